/*
 * Check picks a package or a folder by the path's extension, compared without case. A folder goes
 * straight to LoadSkinFolderAsGiven; a package is read with ReadSkinPackageFile and loaded through
 * PackagedSkin, with its fonts in a temporary FontFolder. Both paths fill the labels and two
 * buttons created in Check, and PrintReport then prints these with the face size, the variant
 * counts, author, description and the blink warning. Any std::exception during loading is printed
 * as a message, and the exit code is 1 instead of 0.
 */
#include "tools/norvale_skin/check_command.h"

#include "core/raster/label_text.h"
#include "core/skin/package_preview.h"
#include "core/text/ascii.h"
#include "core/text/utf16.h"
#include "tools/norvale_skin/platform.h"
#include "tools/norvale_skin/skin_folder.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace norvale::tools {
namespace {

// How many of the skin's images have each variant, for example "@2x 8/8 @3x 0/8".
std::string Variants(const SkinSources& s) {
    // Seven images always count; DigitalGlass is an eighth only when the skin has it, which gives
    // totals such as "8/8".
    std::vector<const SkinImageFiles*> images = {
        &s.Face, &s.Buttons, &s.Glass, &s.AmPm, &s.Hours.Files, &s.Minutes.Files, &s.Seconds.Files};
    if (s.DigitalGlass) {
        images.push_back(&*s.DigitalGlass);
    }
    std::string text;
    // One "@Nx count/total" group per factor from 2 to kLargestVariant; only the first group has
    // no leading space.
    for (int factor = 2; factor <= kLargestVariant; ++factor) {
        const auto count = std::count_if(images.begin(), images.end(),
                                         [factor](const auto* i) { return i->HasVariant(factor); });
        text += (text.empty() ? "@" : " @") + std::to_string(factor) + "x " +
                std::to_string(count) + "/" + std::to_string(images.size());
    }
    return text;
}

// "left,top widthxheight", for example Box(10, 67, 24, 16) gives "10,67 24x16".
std::string Box(int left, int top, int width, int height) {
    return std::to_string(left) + "," + std::to_string(top) + " " + std::to_string(width) + "x" +
           std::to_string(height);
}

void PrintReport(const TSkin& skin, const std::array<TWindowLabel, kLabelCount>& labels,
                 const std::array<TSknButton, 2>& buttons) {
    std::printf("ok\nface %dx%d\n", skin.Width(), skin.Height());
    for (int i = 0; i < kLabelCount; ++i) {
        const TWindowLabel& l = labels[static_cast<std::size_t>(i)];
        std::printf("label %s %s\n", kLabelNames[i], Box(l.Left, l.Top, l.Width, l.Height).c_str());
    }
    for (const char* side : {"left", "right"}) {
        // The first letter picks index 0 for "left" and 1 for "right".
        const TSknButton& b = buttons[side[0] == 'l' ? 0 : 1];
        std::printf("button %s %s\n", side, Box(b.Left, b.Top, b.Width, b.Height).c_str());
    }
    std::printf("variants %s\n", Variants(*skin.Sources).c_str());
    // The skin's own words, with its control characters escaped like its messages.
    if (!skin.Author.empty()) {
        std::printf("author %s\n", EscapeControls(skin.Author).c_str());
    }
    if (!skin.Description.empty()) {
        std::printf("description %s\n", EscapeControls(skin.Description).c_str());
    }
    // A warning, not a fault: the skin works, but an alarm would hardly show.
    const std::uint32_t readOut = labels[lTime].Font().Color & 0xFFFFFF;
    if (!BlinksVisibly(readOut)) {
        std::printf("warning: the read-out's colour $%06X is too close to white: an alarm's "
                    "blink to white would hardly show\n",
                    static_cast<unsigned>(readOut));
    }
}

// A folder of its own under the system's temporary folder for a package's fonts, removed with
// them at the end.
class FontFolder {
public:
    // A random number in the name keeps two runs from sharing a folder; if create_directories
    // fails it throws, and Check's catch reports it.
    FontFolder()
        : FPath(std::filesystem::temp_directory_path() /
                ("norvale-skin-fonts-" + std::to_string(std::random_device{}()))) {
        std::filesystem::create_directories(FPath);
    }
    // The error_code form keeps the destructor from throwing during unwinding; a failed removal is
    // ignored.
    ~FontFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    // Not copyable, so exactly one object removes the folder.
    FontFolder(const FontFolder&) = delete;
    FontFolder& operator=(const FontFolder&) = delete;

    const std::filesystem::path& Path() const { return FPath; }

private:
    std::filesystem::path FPath;
};

// The extension's bytes are compared ignoring case; a path with no extension gives an empty string
// and is treated as a folder.
bool IsPackage(const std::filesystem::path& path) {
    const std::u8string extension = path.extension().u8string();
    return EqualsNoCase(std::string(extension.begin(), extension.end()), kSkinPackageExtension);
}

} // namespace

int Check(const std::filesystem::path& folderOrPackage) {
    auto rasterizer = MakeTextRasterizer();
    const FormatSettings settings = UserFormatSettings();
    TCursorKind cursor = TCursorKind::Default;
    auto labels = InitialLabels(*rasterizer);
    // Starting boxes of both buttons, at 10,67 and 110,67, each 24 by 16.
    std::array<TSknButton, 2> buttons{TSknButton(10, 67, 24, 16, cursor),
                                      TSknButton(110, 67, 24, 16, cursor)};
    try {
        if (!IsPackage(folderOrPackage)) {
            // PrintReport reads the same labels and buttons objects after the load, so the report
            // shows them as the loader left them.
            PrintReport(*LoadSkinFolderAsGiven(folderOrPackage, *rasterizer, settings, labels,
                                               buttons, DisplayScale(), true),
                        labels, buttons);
            return 0;
        }
        const std::u8string shown = folderOrPackage.u8string();
        const std::string shownText(shown.begin(), shown.end());
        const auto files = MakeFileSystem();
        const SkinPackage package = ReadSkinPackageFile(*files, shownText, shownText);
        // Declared before the skin, so it is destroyed after it and the fonts are removed only
        // once the skin is gone.
        const FontFolder fonts;
        const auto xml = MakeXmlDocument();
        const PackagedSkin skin(
            package, shownText,
            {*files, fonts.Path(), *xml, settings, *rasterizer, DisplayScale(), true}, labels,
            buttons);
        PrintReport(skin.Skin(), labels, buttons);
        return 0;
    } catch (const std::exception& e) {
        // A SkinError or SkinPackageError, or a failure of the tool's own adapters.
        PrintMessage(e.what());
        // Any load failure, including one from FontFolder or the adapters, exits with 1 after its
        // message is printed.
        return 1;
    }
}

} // namespace norvale::tools
