/*
 * Lists the one adapter, pugixml, that the XmlDocument contract tests run on Linux.
 */
#include "contract/xml_document_contract.h"
#include "linux/pugixml_document.h"

namespace norvale::testing {

std::vector<XmlAdapter> XmlAdapters() {
    return {{"pugixml", &linux_adapter::MakePugixmlDocument}};
}

} // namespace norvale::testing
