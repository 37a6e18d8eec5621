// The About box, and every dialog's heading whole at the system's display scale (the
// end-to-end script of display scales runs this file's headings test at 150 % and 200 % too).

#include "dialog_driver.h"
#include "support/fake_registry.h"
#include "win32/about_dialog_win32.h"
#include "win32/countdown_dialog_win32.h"
#include "win32/display_metrics_win32.h"
#include "win32/registry_time_zones.h"
#include "win32/resources/dialog_ids.h"
#include "win32/timer_dialog_win32.h"
#include "win32/world_clock_dialog_win32.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace norvale::win32 {
namespace {

using testing::ModalDriver;

class RecordingShell final : public ShellOpener {
public:
    bool Open(std::string_view address, int) override {
        Opened.emplace_back(address);
        return true;
    }
    std::vector<std::string> Opened;
};

std::wstring Text(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Runs `act` on the dialog captioned `caption` once `show` has opened it, then Escape.
template <typename Show, typename Act>
void WithDialog(const wchar_t* caption, Show show, Act act) {
    ModalDriver driver([caption] { return testing::FindThreadWindow(caption); },
                       [&](HWND dialog) {
                           act(dialog);
                           testing::PressKey(VK_ESCAPE);
                       });
    show();
    EXPECT_TRUE(driver.Acted()) << "no dialog";
}

// The heading's text in its own font, with the embossed copy a pixel beside and below it,
// inside its box; and still large.
void ExpectWholeHeading(HWND dialog, const wchar_t* designed) {
    HWND title = GetDlgItem(dialog, IDC_TITLE);
    EXPECT_EQ(Text(title), designed);
    HDC dc = GetDC(title);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(title, WM_GETFONT, 0, 0)));
    ::SIZE extent{};
    GetTextExtentPoint32W(dc, designed, lstrlenW(designed), &extent);
    SelectObject(dc, old);
    ReleaseDC(title, dc);
    ::RECT box{};
    GetClientRect(title, &box);
    const DisplayScale scale = WindowScale(dialog);
    EXPECT_LE(extent.cx + scale.Length(1), box.right) << designed;
    EXPECT_LE(extent.cy + scale.Length(1), box.bottom) << designed;
    EXPECT_GT(extent.cy, scale.Length(24)) << designed;
}

TEST(DialogHeadings, EveryHeadingShowsWholeAtTheDisplayScale) {
    norvale::testing::FakeRegistry registry;
    Win32CountdownDialog countdown(nullptr);
    Win32TimerDialog timer(nullptr, registry);
    Win32WorldClockDialog worldClock(nullptr, RegistryTimeZones());
    RecordingShell shell;
    Win32AboutDialog about(nullptr, registry, shell);
    const auto expect = [](const wchar_t* heading) {
        return [heading](HWND dialog) { ExpectWholeHeading(dialog, heading); };
    };
    WithDialog(
        L"Countdown to ...", [&] { countdown.ShowModal(); }, expect(L"Countdown to..."));
    WithDialog(
        L"Timer", [&] { timer.ShowModal(); }, expect(L"Timer"));
    WithDialog(
        L"World Clock", [&] { worldClock.ShowModal(); }, expect(L"World Clock"));
    WithDialog(
        L"About Norvale Time Clock", [&] { about.ShowModal(); }, expect(L"Norvale Time Clock"));
}

// The box names the version and the maker; its link opens the page with the shell, and
// Escape closes it with the keyboard on the link.
TEST(Win32AboutDialog, ShowsTheProgramAndOpensItsPageFromTheLink) {
    norvale::testing::FakeRegistry registry;
    RecordingShell shell;
    Win32AboutDialog about(nullptr, registry, shell);
    std::wstring version, copyright, link;
    int result = 0;
    WithDialog(
        L"About Norvale Time Clock", [&] { result = about.ShowModal(); },
        [&](HWND dialog) {
            version = Text(GetDlgItem(dialog, IDC_ABOUT_VERSION));
            copyright = Text(GetDlgItem(dialog, IDC_ABOUT_COPYRIGHT));
            HWND control = GetDlgItem(dialog, IDC_ABOUT_LINK);
            link = Text(control);
            NMLINK click{};
            click.hdr = {control, IDC_ABOUT_LINK, static_cast<UINT>(NM_CLICK)};
            SendMessageW(dialog, WM_NOTIFY, IDC_ABOUT_LINK, reinterpret_cast<LPARAM>(&click));
            SetFocus(control);
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(version.rfind(L"Version ", 0), 0u);
    EXPECT_NE(copyright.find(L"Brannick"), std::wstring::npos);
    EXPECT_NE(link.find(L"www.brannick.example/norvale-time-clock"), std::wstring::npos);
    EXPECT_EQ(shell.Opened, std::vector<std::string>{std::string(kMakerPage)});
}

} // namespace
} // namespace norvale::win32
