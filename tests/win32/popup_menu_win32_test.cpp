/*
 * Tests build a native popup menu from the TPopupMenu model with BuildPopupMenu and read it back
 * by position through GetMenuItemInfoW. They check captions with access keys, separators, command
 * ids, radio and check marks, the default item and the Settings, Opacity and Skins submenus. Each
 * test changes the model first (ShowAlarmItems, UpdateModeItems, SetChecked, AddSkin) and then
 * builds, so a menu shows the model's state at build time. The last test opens the menu with
 * TrackPopupMenu and closes it from a timer to check that a dismissed menu returns
 * TMenuCommand::None.
 */
#include "core/shell/popup_menu.h"
#include "win32/popup_menu_win32.h"

#include <gtest/gtest.h>
#include <string>

namespace norvale::win32 {
namespace {

// One item's fields as read back from the built menu, so tests compare plain values.
struct BuiltItem {
    std::wstring Text;
    UINT Id = 0;
    UINT Type = 0;
    UINT State = 0;
    HMENU Submenu = nullptr;
};

// Reads by position (TRUE for the by-position flag), not by command id; a separator comes back
// with empty text. The position is streamed into the expectation so a failed read names the item.
BuiltItem ItemAt(HMENU menu, UINT position) {
    wchar_t text[128] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    info.dwTypeData = text;
    // One less than the buffer, so the last of the 128 characters stays zero and the text always
    // ends; a longer caption would be cut short.
    info.cch = 127;
    EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info)) << position;
    return {text, info.wID, info.fType, info.fState, info.hSubMenu};
}

// Every item has an access key ("&" before it), its caption's text otherwise unchanged.
TEST(Win32PopupMenu, BuildsTheVisibleItemsInOrderWithTheirKeys) {
    TPopupMenu model;
    const OwnedMenu menu = BuildPopupMenu(model.Items());
    const wchar_t* const expected[] = {L"&Show/Hide",
                                       L"",
                                       L"&About Norvale Time Clock...",
                                       L"",
                                       L"&Clock\t1",
                                       L"C&ountdown\t2",
                                       L"&UpTime\t3",
                                       L"Sto&pwatch\t4",
                                       L"&Timer\t5",
                                       L"",
                                       L"&World Clock...",
                                       L"Cou&ntdown...",
                                       L"T&imer...",
                                       L"A&larms...",
                                       L"S&kins",
                                       L"Settin&gs",
                                       L"",
                                       L"&Exit"};
    // 18 items on a fresh model; with the alarm items shown the count becomes 21.
    ASSERT_EQ(GetMenuItemCount(menu.Get()), 18); // the alarm items and their line are not shown
    for (UINT i = 0; i < 18; ++i) {
        const BuiltItem item = ItemAt(menu.Get(), i);
        EXPECT_EQ(item.Text, expected[i]) << i;
        // The same table checks both captions and lines: an empty expected caption must be a
        // separator, and any other must not be.
        EXPECT_EQ((item.Type & MFT_SEPARATOR) != 0, expected[i][0] == L'\0') << i;
    }
    // Ids are the TMenuCommand values cast to UINT; position 13 is "A&larms..." and 17 is "&Exit".
    EXPECT_EQ(ItemAt(menu.Get(), 13).Id, static_cast<UINT>(TMenuCommand::Alarms));
    EXPECT_EQ(ItemAt(menu.Get(), 17).Id, static_cast<UINT>(TMenuCommand::Exit));

    // While an alarm of the Alarms window sounds, "Snooze" and "Stop Alarm" come first, over a
    // line.
    model.ShowAlarmItems(true, true);
    // 21 items: the 18 above plus Snooze, Stop Alarm and their line, so everything moves down by
    // three.
    const OwnedMenu sounding = BuildPopupMenu(model.Items());
    ASSERT_EQ(GetMenuItemCount(sounding.Get()), 21);
    EXPECT_EQ(ItemAt(sounding.Get(), 0).Text, L"&Snooze");
    EXPECT_EQ(ItemAt(sounding.Get(), 0).Id, static_cast<UINT>(TMenuCommand::Snooze));
    EXPECT_EQ(ItemAt(sounding.Get(), 1).Text, L"St&op Alarm");
    EXPECT_EQ(ItemAt(sounding.Get(), 1).Id, static_cast<UINT>(TMenuCommand::StopAlarm));
    EXPECT_TRUE(ItemAt(sounding.Get(), 2).Type & MFT_SEPARATOR);
    // Snooze now takes "S", so Show/Hide's access key moves from S to H.
    EXPECT_EQ(ItemAt(sounding.Get(), 3).Text, L"Show/&Hide");
}

TEST(Win32PopupMenu, MarksTheDefaultTheModeAndTheSettings) {
    TPopupMenu model;
    // The mode index counts from zero over the five mode items at positions 4 to 8, so mode 3 is
    // position 4 + 3 = 7, Stopwatch.
    model.UpdateModeItems(3);
    model.SetChecked(TMenuCommand::Chimes, false);
    const OwnedMenu menu = BuildPopupMenu(model.Items());
    // With FALSE, GetMenuDefaultItem returns the default item's command id, not its position.
    EXPECT_EQ(GetMenuDefaultItem(menu.Get(), FALSE, 0), static_cast<UINT>(TMenuCommand::ShowHide));
    for (UINT i = 4; i <= 8; ++i) {
        const BuiltItem item = ItemAt(menu.Get(), i);
        EXPECT_TRUE(item.Type & MFT_RADIOCHECK) << i;
        EXPECT_EQ((item.State & MFS_CHECKED) != 0, i == 7) << i; // Stopwatch
    }
    const BuiltItem settings = ItemAt(menu.Get(), 15);
    ASSERT_NE(settings.Submenu, nullptr);
    ASSERT_EQ(GetMenuItemCount(settings.Submenu), 8);
    const wchar_t* const names[] = {L"&On Top",  L"&Load at Startup",      L"&Chimes",
                                    L"&AM/PM",   L"Lock &Position",        L"Click &Through",
                                    L"Opac&ity", L"&Hide When Full Screen"};
    for (UINT i = 0; i < 8; ++i) {
        const BuiltItem item = ItemAt(settings.Submenu, i);
        EXPECT_EQ(item.Text, names[i]);
        EXPECT_FALSE(item.Type & MFT_RADIOCHECK);
        // Checked are On Top, Load at Startup and AM/PM (indices 0, 1 and 3); Chimes (2) was
        // cleared above, and indices 4 to 7 are unchecked on a fresh model.
        EXPECT_EQ((item.State & MFS_CHECKED) != 0, i < 4 && i != 2) << i;
    }
    // The opacities: radio items, the window's own marked.
    const BuiltItem opacity = ItemAt(settings.Submenu, 6);
    ASSERT_NE(opacity.Submenu, nullptr);
    ASSERT_EQ(GetMenuItemCount(opacity.Submenu), 4);
    const wchar_t* const levels[] = {L"&100%", L"&85%", L"&70%", L"&50%"};
    for (UINT i = 0; i < 4; ++i) {
        const BuiltItem item = ItemAt(opacity.Submenu, i);
        EXPECT_EQ(item.Text, levels[i]);
        EXPECT_TRUE(item.Type & MFT_RADIOCHECK) << i;
        // On a fresh model only 100% is marked.
        EXPECT_EQ((item.State & MFS_CHECKED) != 0, i == 0) << i;
    }
}

TEST(Win32PopupMenu, SkinsAreRadioItemsWithTheirCommands) {
    TPopupMenu model;
    // Both calls pass "R&B" as the second argument; below, only the skin whose first argument
    // equals it comes out checked.
    model.AddSkin("norvale", "R&B");
    model.AddSkin("R&B", "R&B");
    const OwnedMenu menu = BuildPopupMenu(model.Items());
    const BuiltItem skins = ItemAt(menu.Get(), 14);
    ASSERT_NE(skins.Submenu, nullptr);
    ASSERT_EQ(GetMenuItemCount(skins.Submenu), 2);
    const BuiltItem second = ItemAt(skins.Submenu, 1);
    // The builder puts "&" before the first character as the access key and doubles the skin's own
    // "&".
    EXPECT_EQ(second.Text, L"&R&&B"); // shown as "R&B": its own "&" is no access key
    // The second skin added gets SkinCommand(1), so skins are numbered in the order they were
    // added.
    EXPECT_EQ(second.Id, static_cast<UINT>(SkinCommand(1)));
    EXPECT_TRUE(second.Type & MFT_RADIOCHECK);
    EXPECT_TRUE(second.State & MFS_CHECKED);
    EXPECT_FALSE(ItemAt(skins.Submenu, 0).State & MFS_CHECKED);
}

// Thread timer (no window), so it is killed by the id it was given and fires once; EndMenu closes
// the open menu, which makes TrackPopupMenu return.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    EndMenu();
}

TEST(Win32PopupMenu, ADismissedMenuChoosesNothing) {
    // A hidden owner window for the menu: WS_POPUP without WS_VISIBLE is never shown.
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(owner, nullptr);
    // The owner is brought to the foreground first, as the system needs for a popup menu to close
    // when the user clicks elsewhere.
    SetForegroundWindow(owner);
    SetTimer(nullptr, 0, 200, &CloseMenu);
    // Blocks in the menu's modal loop until the timer dismisses the menu after about 200 ms.
    EXPECT_EQ(TrackPopupMenu(TPopupMenu().Items(), owner, {100, 100}), TMenuCommand::None);
    DestroyWindow(owner);
}

} // namespace
} // namespace norvale::win32
