#include "dialog_driver.h"
#include "support/fake_registry.h"
#include "win32/about_dialog_win32.h"
#include "win32/resources/dialog_ids.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvale::win32 {
namespace {

using testing::ModalDriver;
using testing::PressKey;

class RecordingShell final : public ShellOpener {
public:
    // Records the address instead of opening it and reports success.
    bool Open(std::string_view address, int) override {
        Opened.emplace_back(address);
        return true;
    }
    std::vector<std::string> Opened;
};

// Reads at most 255 characters of a control's text; a longer text is cut.
std::wstring Text(HWND dialog, int id) {
    wchar_t text[256] = {};
    GetDlgItemTextW(dialog, id, text, 256);
    return text;
}

// The box names the program, its version, copyright and licence; its link opens the page
// with the shell, and Escape closes it.
TEST(Win32AboutDialog, ShowsTheProgramAndOpensItsPageFromTheLink) {
    norvale::testing::FakeRegistry registry;
    RecordingShell shell;
    Win32AboutDialog about(nullptr, registry, shell);
    std::wstring version;
    std::wstring copyright;
    std::wstring link;
    ModalDriver driver([] { return testing::FindThreadWindow(L"About Norvale Time Clock"); },
                       [&](HWND dialog) {
                           version = Text(dialog, IDC_ABOUT_VERSION);
                           copyright = Text(dialog, IDC_ABOUT_COPYRIGHT);
                           link = Text(dialog, IDC_ABOUT_LINK);
                           // The click is made by sending the dialog the WM_NOTIFY with NM_CLICK
                           // that the link control itself would send.
                           NMLINK click{};
                           click.hdr = {GetDlgItem(dialog, IDC_ABOUT_LINK), IDC_ABOUT_LINK,
                                        static_cast<UINT>(NM_CLICK)};
                           SendMessageW(dialog, WM_NOTIFY, IDC_ABOUT_LINK,
                                        reinterpret_cast<LPARAM>(&click));
                           // Escape closes the box with the keyboard on the link too.
                           SetFocus(GetDlgItem(dialog, IDC_ABOUT_LINK));
                           PressKey(VK_ESCAPE);
                       });
    // Escape ends the dialog with IDCANCEL.
    EXPECT_EQ(about.ShowModal(), IDCANCEL);
    EXPECT_EQ(version.rfind(L"Version ", 0), 0u);
    EXPECT_NE(copyright.find(L"Brannick"), std::wstring::npos);
    EXPECT_NE(link.find(L"www.brannick.example/norvale-time-clock"), std::wstring::npos);
    EXPECT_EQ(shell.Opened, std::vector<std::string>{std::string(kMakerPage)});
}

} // namespace
} // namespace norvale::win32
