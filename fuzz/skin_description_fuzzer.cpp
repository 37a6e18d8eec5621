#include "core/skin/skin_description.h"
#include "core/text/xml_fault.h"
#include "linux/pugixml_document.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Any byte string as "skin.xml": either an XmlError, or a description with a list of
// problems; never a crash, whatever the locale's decimal separator. A document the reader
// refuses has a fault the fault finder places too, as the Windows reader relies on it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace norvale;
    static const auto document = linux_adapter::MakePugixmlDocument();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool placed = FindXmlFault(text).has_value();
    try {
        document->LoadText(text);
    } catch (const XmlError&) {
        if (!placed) {
            __builtin_trap();
        }
        return 0;
    }
    FormatSettings settings = FormatSettings::EnglishUnitedStates();
    for (const char* separator : {".", ","}) {
        settings.DecimalSeparator = separator;
        std::vector<std::string> problems;
        ReadSkinDescription(*document, settings, problems);
    }
    document->Close();
    return 0;
}
