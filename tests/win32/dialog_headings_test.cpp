// Every dialog's heading shows whole: its text, in the font it is drawn in, fits its box with
// the embossed copy a pixel beside it. Run at the system's display scale, so the end-to-end
// script of display scales runs it again at 150 % and 200 %.

#include "dialog_driver.h"
#include "support/fake_registry.h"
#include "win32/about_dialog_win32.h"
#include "win32/countdown_dialog_win32.h"
#include "win32/display_metrics_win32.h"
#include "win32/registry_time_zones.h"
#include "win32/resources/dialog_ids.h"
#include "win32/shell_opener_win32.h"
#include "win32/timer_dialog_win32.h"
#include "win32/world_clock_dialog_win32.h"

#include <gtest/gtest.h>
#include <string>

namespace norvale::win32 {
namespace {

using testing::ModalDriver;
using testing::PressKey;

struct Heading {
    std::wstring Text;
    ::SIZE Extent{};
    ::SIZE Box{};
    int Shift = 0;
    int Large = 0; // three quarters of the designed size
};

// What the heading shows and how much room its text takes in its own font.
Heading Measure(HWND dialog) {
    HWND title = GetDlgItem(dialog, IDC_TITLE);
    Heading heading;
    wchar_t text[128] = {};
    GetWindowTextW(title, text, 128);
    heading.Text = text;
    HDC dc = GetDC(title);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(title, WM_GETFONT, 0, 0)));
    GetTextExtentPoint32W(dc, text, static_cast<int>(heading.Text.size()), &heading.Extent);
    SelectObject(dc, old);
    ReleaseDC(title, dc);
    ::RECT box{};
    GetClientRect(title, &box);
    heading.Box = {box.right, box.bottom};
    heading.Shift = WindowScale(dialog).Length(1);
    heading.Large = WindowScale(dialog).Length(24);
    return heading;
}

// Opens the dialog through `show`, measures its heading and closes it with Escape.
template <typename Show>
Heading HeadingOf(const wchar_t* caption, Show show) {
    Heading heading;
    ModalDriver driver([caption] { return testing::FindThreadWindow(caption); },
                       [&](HWND dialog) {
                           heading = Measure(dialog);
                           PressKey(VK_ESCAPE);
                       });
    show();
    EXPECT_TRUE(driver.Acted()) << "no dialog";
    return heading;
}

TEST(DialogHeadings, EveryHeadingShowsWholeAtTheDisplayScale) {
    norvale::testing::FakeRegistry registry;
    Win32CountdownDialog countdown(nullptr);
    Win32TimerDialog timer(nullptr, registry);
    Win32WorldClockDialog worldClock(nullptr, RegistryTimeZones());
    Win32ShellOpener shell;
    Win32AboutDialog about(nullptr, registry, shell);
    const std::pair<Heading, const wchar_t*> headings[] = {
        {HeadingOf(L"Countdown to ...", [&] { countdown.ShowModal(); }), L"Countdown to..."},
        {HeadingOf(L"Timer", [&] { timer.ShowModal(); }), L"Timer"},
        {HeadingOf(L"World Clock", [&] { worldClock.ShowModal(); }), L"World Clock"},
        {HeadingOf(L"About Norvale Time Clock", [&] { about.ShowModal(); }), L"Norvale Time Clock"},
    };
    for (const auto& [heading, designed] : headings) {
        EXPECT_EQ(heading.Text, designed);
        EXPECT_LE(heading.Extent.cx + heading.Shift, heading.Box.cx) << designed;
        EXPECT_LE(heading.Extent.cy + heading.Shift, heading.Box.cy) << designed;
        EXPECT_GT(heading.Extent.cy, heading.Large) << designed;
    }
}

} // namespace
} // namespace norvale::win32
