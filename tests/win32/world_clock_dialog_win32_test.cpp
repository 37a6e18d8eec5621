/*
 * Tests drive the modal World Clock dialog from inside its own message loop. ShowWith stores an
 * action in gOnDialog, starts a 50 ms thread timer and calls ShowModal; ActOnDialog finds the
 * dialog by its class and title, runs the action once, and the action ends the dialog with a
 * button click or WM_CLOSE. SelectZone and SetClockLabel called before ShowModal set the dialog's
 * starting state. The tests then check the zone list against RegistryTimeZones, the dialog's
 * designed size and place, and the SelectedZone and GetClockLabel results after OK, Reset or
 * Cancel.
 */
#include "win32/registry_time_zones.h"
#include "win32/wide_text.h"
#include "win32/world_clock_dialog_win32.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace norvale::win32 {
namespace {

// Runs an action on the World Clock dialog once it is up, from inside its modal loop.
std::function<void(HWND)> gOnDialog;

// Until the dialog is up this returns without killing the timer, so it retries every 50 ms.
void CALLBACK ActOnDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = FindWindowW(L"#32770", L"World Clock");
    if (!dialog || !gOnDialog) {
        return;
    }
    KillTimer(nullptr, timer);
    // gOnDialog is emptied before the action runs, so a tick delivered while the action pumps
    // messages finds nothing to run and the action runs once.
    std::exchange(gOnDialog, nullptr)(dialog);
}

// Returns ShowModal's result, which these tests compare with mrOk or mrCancel.
int ShowWith(Win32WorldClockDialog& dialog, std::function<void(HWND)> action) {
    gOnDialog = std::move(action);
    SetTimer(nullptr, 0, 50, &ActOnDialog);
    return dialog.ShowModal();
}

std::wstring Text(HWND window) {
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

void Click(HWND dialog, int id) {
    // BM_CLICK presses and releases the button, which sends its WM_COMMAND to the dialog as a
    // mouse click would.
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// The user picks a list item with the mouse.
void PickZone(HWND dialog, int index) {
    HWND list = GetDlgItem(dialog, Win32WorldClockDialog::kListZonesId);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE notice, so the test sends the WM_COMMAND the list would
    // send when the user picks an item.
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(Win32WorldClockDialog::kListZonesId, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
}

HWND LabelBox(HWND dialog) {
    return GetDlgItem(dialog, Win32WorldClockDialog::kClockLabelId);
}

// Index of the first zone whose display name contains part, or -1 when none does; the result
// depends on the time zones in the machine's registry.
int ZoneWith(std::string_view part) {
    const TVeskRegistryTimeZones& zones = RegistryTimeZones();
    for (int i = 0; i < zones.ZoneCount(); ++i) {
        if (zones.ZoneAt(i).DisplayName.find(part) != std::string::npos) {
            return i;
        }
    }
    return -1;
}

TEST(Win32WorldClockDialog, ListsTheZonesAtItsDesignedPlaceAndSize) {
    const TVeskRegistryTimeZones& zones = RegistryTimeZones();
    ASSERT_GT(zones.ZoneCount(), 100);
    Win32WorldClockDialog dialog(GetDesktopWindow(), zones);
    const int gmt = zones.IndexOfZoneId("GMT Standard Time");
    // GMT is preselected and must come up as the list's current item.
    dialog.SelectZone(gmt);
    dialog.SetClockLabel("Time");
    const int result = ShowWith(dialog, [&](HWND window) {
        HWND list = GetDlgItem(window, Win32WorldClockDialog::kListZonesId);
        EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), zones.ZoneCount());
        // First, GMT and last item: the list keeps the registry's order and names.
        for (const int i : {0, gmt, zones.ZoneCount() - 1}) {
            wchar_t item[256] = {};
            SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
            EXPECT_EQ(ToUtf8(item), zones.ZoneAt(i).DisplayName);
        }
        EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), gmt);
        EXPECT_EQ(Text(LabelBox(window)), L"Time"); // the current label, not the first word
        ::RECT client{};
        GetClientRect(window, &client);
        // Client area 320 by 219 and frame at 255,216: the dialog's fixed designed size and place.
        EXPECT_EQ(client.right, 320);
        EXPECT_EQ(client.bottom, 219);
        ::RECT frame{};
        GetWindowRect(window, &frame);
        EXPECT_EQ(frame.left, 255);
        EXPECT_EQ(frame.top, 216);
        EXPECT_EQ(Text(GetDlgItem(window, IDOK)), L"OK");
        EXPECT_EQ(Text(GetDlgItem(window, IDCANCEL)), L"Cancel");
        EXPECT_EQ(Text(GetDlgItem(window, Win32WorldClockDialog::kResetId)), L"Reset");
        // A pick followed by Cancel must leave the result at mrCancel.
        PickZone(window, ZoneWith("Eastern Time"));
        Click(window, IDCANCEL);
    });
    EXPECT_EQ(result, mrCancel);
}

// The whole place is the label; the list scrolls sideways to the end of its longest name.
TEST(Win32WorldClockDialog, AChosenZoneAndItsFirstPlaceComeBackWithOk) {
    Win32WorldClockDialog dialog(GetDesktopWindow(), RegistryTimeZones());
    const int sriLanka = ZoneWith("Sri Jayawardenepura");
    ASSERT_GE(sriLanka, 0);
    // -1 selects nothing, so the label box starts with no entries (CB_GETCOUNT 0 below).
    dialog.SelectZone(-1);
    dialog.SetClockLabel("Time");
    LRESULT scrolled = 0;
    ::RECT list{};
    const int result = ShowWith(dialog, [&](HWND window) {
        EXPECT_EQ(SendMessageW(LabelBox(window), CB_GETCOUNT, 0, 0), 0);
        PickZone(window, sriLanka);
        // Picking a zone replaces the label with the zone's first place and adds that place as the
        // box's single entry.
        EXPECT_EQ(Text(LabelBox(window)), L"Sri Jayawardenepura");
        EXPECT_EQ(SendMessageW(LabelBox(window), CB_GETCOUNT, 0, 0), 1);
        HWND zones = GetDlgItem(window, Win32WorldClockDialog::kListZonesId);
        scrolled = SendMessageW(zones, LB_GETHORIZONTALEXTENT, 0, 0);
        GetClientRect(zones, &list);
        Click(window, IDOK);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dialog.SelectedZone(), sriLanka);
    EXPECT_EQ(dialog.GetClockLabel(), "Sri Jayawardenepura");
    // The horizontal extent exceeds the list's client width, so the list can scroll sideways to
    // the end of its longest name.
    EXPECT_GT(scrolled, list.right); // "Belgrade, Bratislava, Budapest, Ljubljana, Prague"
}

TEST(Win32WorldClockDialog, ResetThenOkMeansNoZoneUnderClock) {
    Win32WorldClockDialog dialog(GetDesktopWindow(), RegistryTimeZones());
    // A preselected zone that Reset clears: the list has no current item (LB_ERR), and OK then
    // reports -1 and the label "Clock".
    dialog.SelectZone(ZoneWith("Amsterdam"));
    const int result = ShowWith(dialog, [](HWND window) {
        Click(window, Win32WorldClockDialog::kResetId);
        EXPECT_EQ(SendMessageW(GetDlgItem(window, Win32WorldClockDialog::kListZonesId),
                               LB_GETCURSEL, 0, 0),
                  LB_ERR);
        Click(window, IDOK);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dialog.SelectedZone(), -1);
    EXPECT_EQ(dialog.GetClockLabel(), "Clock");
}

TEST(Win32WorldClockDialog, ATypedLabelIsTakenAsItStands) {
    Win32WorldClockDialog dialog(GetDesktopWindow(), RegistryTimeZones());
    // ZoneCount is one past the last index, so no zone is selected and OK reports -1.
    dialog.SelectZone(RegistryTimeZones().ZoneCount()); // past the end: nothing selected
    dialog.SetClockLabel("Time");
    const int result = ShowWith(dialog, [](HWND window) {
        // Leading and trailing spaces are kept, and the é comes back as its two UTF-8 bytes.
        SetWindowTextW(LabelBox(window), L" Home \x00e9");
        Click(window, IDOK);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(dialog.SelectedZone(), -1);
    EXPECT_EQ(dialog.GetClockLabel(), " Home \xC3\xA9");
}

TEST(Win32WorldClockDialog, ClosingTheWindowCancels) {
    Win32WorldClockDialog dialog(GetDesktopWindow(), RegistryTimeZones());
    dialog.SetClockLabel("Time");
    const int result = ShowWith(dialog, [](HWND window) {
        SetWindowTextW(LabelBox(window), L"changed");
        // WM_CLOSE ends the dialog with mrCancel and drops the typed label, so GetClockLabel still
        // returns "Time".
        SendMessageW(window, WM_CLOSE, 0, 0);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(dialog.GetClockLabel(), "Time");
}

} // namespace
} // namespace norvale::win32
