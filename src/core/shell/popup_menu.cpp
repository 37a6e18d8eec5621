/*
 * Builds the clock's popup menu as a tree of TMenuItem values and keeps its radio and check marks
 * in step with the clock. Items are found by command: FindIn searches the tree depth first. Skin
 * and opacity commands are ranges counted from FirstSkin and FirstOpacity, so an index becomes a
 * command by addition. Skin items mirror the entries of FSkins position by position. AccessKeys
 * picks unique access keys for the captions of one menu level.
 */
#include "core/shell/popup_menu.h"

#include "core/text/ascii.h"

#include <array>
#include <set>
#include <stdexcept>

namespace norvale {
namespace {

using Kind = TMenuItemKind;
using Cmd = TMenuCommand;

TMenuItem Plain(const char* name, const char* caption, Cmd command) {
    return {name, caption, Kind::Plain, command, {}, false, true, true, false, false, {}};
}

TMenuItem Separator(const char* name) {
    return {name, "-", Kind::Separator, Cmd::None, {}, false, true, true, false, false, {}};
}

// A mode item takes caption and key from its action.
TMenuItem Mode(const char* name, const char* caption, Cmd command, const char* key) {
    return {name, caption, Kind::Radio, command, key, false, true, true, false, false, {}};
}

// Check items start checked; Unchecked clears that mark for the settings that start off.
TMenuItem Check(const char* name, const char* caption, Cmd command) {
    return {name, caption, Kind::Check, command, {}, false, true, true, true, true, {}};
}

TMenuItem Unchecked(TMenuItem item) {
    item.Checked = false;
    return item;
}

// For 85 this gives the item named Opacity85 with the caption 85% and the command FirstOpacity
// plus 1.
TMenuItem Level(int percent) {
    const std::string text = std::to_string(percent);
    return {"Opacity" + text,
            text + "%",
            Kind::Radio,
            OpacityCommand(percent),
            {},
            false,
            true,
            true,
            false,
            false,
            {}};
}

std::vector<TMenuItem> OpacityItems() {
    std::vector<TMenuItem> items;
    items.reserve(kOpacityLevels.size());
    for (const int percent : kOpacityLevels) {
        items.push_back(Level(percent));
    }
    return items;
}

TMenuItem Submenu(const char* name, const char* caption, std::vector<TMenuItem> items) {
    return {name, caption, Kind::Submenu, Cmd::None,       {}, false, true,
            true, false,   false,         std::move(items)};
}

// The mode items in the order of their actions' tags (display modes 0 to 4).
constexpr std::array kModeCommands{Cmd::Clock, Cmd::Countdown, Cmd::UpTime, Cmd::Stopwatch,
                                   Cmd::Timer};

template <typename Items>
auto FindIn(Items& items, Cmd command) -> decltype(&items.front()) {
    for (auto& item : items) {
        // None is never matched, so separators and submenus, which carry it, are passed over while
        // their children are still searched.
        if (command != Cmd::None && item.Command == command) {
            return &item;
        }
        // Each item's Items list is searched before the next sibling; Plain, Check, mode and
        // separator items have an empty list.
        if (auto* found = FindIn(item.Items, command)) {
            return found;
        }
    }
    return nullptr;
}

bool IsKeyCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || IsDigitAscii(c);
}

// The index of the first character of the caption that `wanted` accepts and no other item
// holds yet; npos when there is none.
template <typename Wanted>
std::size_t FreeKey(const std::string& caption, const std::set<char>& taken, Wanted wanted) {
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // Keys are compared lowercased, so C and c count as the same key.
        if (IsKeyCharacter(caption[i]) && wanted(i) && !taken.contains(ToLowerAscii(caption[i]))) {
            return i;
        }
    }
    return std::string::npos;
}

} // namespace

std::vector<std::size_t> AccessKeys(const std::vector<std::string>& captions) {
    std::vector<std::size_t> keys(captions.size(), std::string::npos);
    std::set<char> taken;
    const auto take = [&](std::size_t item, std::size_t at) {
        keys[item] = at;
        if (at != std::string::npos) {
            taken.insert(ToLowerAscii(captions[item][at]));
        }
    };
    for (std::size_t item = 0; item < captions.size(); ++item) {
        const std::string& c = captions[item];
        // Pass one looks only at each caption's first letter or digit and assigns it only when no
        // earlier caption took that character: for Clock, Countdown and Chimes, only Clock gets
        // index 0 here.
        const std::size_t first = FreeKey(c, {}, [](std::size_t) { return true; });
        if (first != std::string::npos && !taken.contains(ToLowerAscii(c[first]))) {
            take(item, first);
        }
    }
    // Pass two visits the rest in order. It prefers the first free character that starts a word
    // and falls back to any free one: Countdown then gets 1 (o) and Chimes gets 1 (h), and after
    // Snooze, Stop Alarm gets 5 (A). A caption with nothing free keeps npos.
    for (std::size_t item = 0; item < captions.size(); ++item) {
        if (keys[item] != std::string::npos) {
            continue;
        }
        const std::string& c = captions[item];
        const auto wordStart = [&c](std::size_t i) { return i == 0 || !IsKeyCharacter(c[i - 1]); };
        const std::size_t at = FreeKey(c, taken, wordStart);
        take(item,
             at != std::string::npos ? at : FreeKey(c, taken, [](std::size_t) { return true; }));
    }
    return keys;
}

bool IsSkinCommand(TMenuCommand command) {
    // Every command at or past FirstSkin counts as a skin, so no other command may lie above
    // FirstSkin.
    return command >= Cmd::FirstSkin;
}

std::size_t SkinIndex(TMenuCommand command) {
    // SkinIndex and SkinCommand are inverses: the command FirstSkin plus 2 is skin index 2.
    return static_cast<std::size_t>(command) - static_cast<std::size_t>(Cmd::FirstSkin);
}

TMenuCommand SkinCommand(std::size_t index) {
    return static_cast<Cmd>(static_cast<std::size_t>(Cmd::FirstSkin) + index);
}

bool IsOpacityCommand(TMenuCommand command) {
    return command >= Cmd::FirstOpacity && command <= Cmd::LastOpacity;
}

int OpacityOf(TMenuCommand command) {
    // at throws std::out_of_range for an offset past the last level; FirstOpacity plus 2 gives 70.
    return kOpacityLevels.at(static_cast<std::size_t>(command) -
                             static_cast<std::size_t>(Cmd::FirstOpacity));
}

TMenuCommand OpacityCommand(int percent) {
    for (std::size_t i = 0; i < kOpacityLevels.size(); ++i) {
        if (kOpacityLevels[i] == percent) {
            return static_cast<Cmd>(static_cast<std::size_t>(Cmd::FirstOpacity) + i);
        }
    }
    // A percent that is not a level, such as 60, maps to None, which FindIn never matches.
    return Cmd::None;
}

TPopupMenu::TPopupMenu() {
    TMenuItem showHide = Plain("ShowHide1", "Show/Hide", Cmd::ShowHide);
    // DefaultItem returns this item, and a double click on the tray icon chooses it.
    showHide.Default = true;
    FItems = {
        Plain("Snooze1", "Snooze", Cmd::Snooze),
        Plain("StopAlarm1", "Stop Alarm", Cmd::StopAlarm),
        Separator("N5"),
        showHide,
        Separator("N4"),
        Plain("About1", "About Norvale Time Clock...", Cmd::About),
        Separator("N1"),
        Mode("Clock1", "Clock", Cmd::Clock, "1"),
        Mode("Countdown1", "Countdown", Cmd::Countdown, "2"),
        Mode("UpTime1", "UpTime", Cmd::UpTime, "3"),
        Mode("Stopwatch2", "Stopwatch", Cmd::Stopwatch, "4"),
        Mode("imer1", "Timer", Cmd::Timer, "5"),
        Separator("N3"),
        Plain("WorldClock1", "World Clock...", Cmd::WorldClock),
        Plain("Countdown2", "Countdown...", Cmd::SetCountdown),
        Plain("imer2", "Timer...", Cmd::SetTimer),
        Plain("Alarms1", "Alarms...", Cmd::Alarms),
        Submenu("imnSkins", "Skins", {}),
        Submenu("Settings1", "Settings",
                {Check("OnTop1", "On Top", Cmd::OnTop),
                 Check("LoadatStartup1", "Load at Startup", Cmd::LoadAtStartup),
                 Check("Chimes1", "Chimes", Cmd::Chimes), Check("AMPM1", "AM/PM", Cmd::AmPm),
                 Unchecked(Check("LockPosition1", "Lock Position", Cmd::LockPosition)),
                 Unchecked(Check("ClickThrough1", "Click Through", Cmd::ClickThrough)),
                 Submenu("Opacity1", "Opacity", OpacityItems()),
                 Unchecked(Check("HideWhenFullScreen1", "Hide When Full Screen",
                                 Cmd::HideWhenFullScreen))}),
        Separator("N2"),
        Plain("Exit1", "Exit", Cmd::Exit),
    };
    // The first mode, Clock, until the clock says otherwise.
    SetChecked(kModeCommands.front(), true);
    UpdateOpacityItems(kOpacityLevels.front());
    // Hides Snooze, Stop Alarm and the separator N5 until ShowAlarmItems shows them.
    ShowAlarmItems(false, false);
}

const TMenuItem* TPopupMenu::Find(TMenuCommand command) const {
    return FindIn(FItems, command);
}

TMenuItem* TPopupMenu::FindItem(TMenuCommand command) {
    return FindIn(FItems, command);
}

const TMenuItem* TPopupMenu::DefaultItem() const {
    for (const TMenuItem& item : FItems) {
        if (item.Default) {
            return &item;
        }
    }
    return nullptr;
}

bool TPopupMenu::Checked(TMenuCommand command) const {
    const TMenuItem* item = Find(command);
    return item != nullptr && item->Checked;
}

void TPopupMenu::SetChecked(TMenuCommand command, bool checked) {
    if (TMenuItem* item = FindItem(command)) {
        item->Checked = checked;
    }
}

void TPopupMenu::UpdateModeItems(std::uint8_t clockType) {
    for (std::size_t mode = 0; mode < kModeCommands.size(); ++mode) {
        // A clockType of 5 or more lies past the five mode items and leaves all of them unchecked.
        SetChecked(kModeCommands[mode], mode == clockType);
    }
}

void TPopupMenu::ShowAlarmItems(bool ringing, bool snoozable) {
    for (TMenuItem& item : FItems) {
        if (item.Name == "Snooze1") {
            item.Visible = snoozable;
        } else if (item.Name == "StopAlarm1") {
            item.Visible = ringing;
        } else if (item.Name == "N5") {
            item.Visible = ringing || snoozable;
        }
    }
}

void TPopupMenu::UpdateOpacityItems(int percent) {
    for (const int level : kOpacityLevels) {
        // A percent that is not a level leaves every Opacity item unchecked.
        SetChecked(OpacityCommand(level), level == percent);
    }
}

TMenuItem& TPopupMenu::SkinsSubmenu() {
    for (TMenuItem& item : FItems) {
        if (item.Name == "imnSkins") {
            return item;
        }
    }
    throw std::logic_error("the popup menu has no Skins submenu");
}

void TPopupMenu::AddSkin(const std::string& name, const std::string& clockSkin) {
    FSkins.AddSkinMenuItem(name, clockSkin);
    // The new entry is the last of FSkins, so its index is size minus 1 and it pairs with the
    // submenu item appended at the same position. Its name comes from the entry's Hint, which
    // SkinName returns for the command.
    const TSkinMenuItem& skin = FSkins.Items().back();
    TMenuItem item{skin.Hint, skin.Caption, Kind::Radio, SkinCommand(FSkins.Items().size() - 1),
                   {},        false,        true,        true,
                   false,     false,        {}};
    SkinsSubmenu().Items.push_back(std::move(item));
    SyncSkinItems();
}

const std::string& TPopupMenu::SkinName(TMenuCommand command) const {
    return FSkins.Items().at(SkinIndex(command)).Hint;
}

void TPopupMenu::SyncSkinItems() {
    std::vector<TMenuItem>& items = SkinsSubmenu().Items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Indexing FSkins.Items() by the submenu's positions relies on both lists having the same
        // length and order, which AddSkin keeps by appending to both.
        items[i].Checked = FSkins.Items()[i].Checked;
    }
}

TMenuCommand TPopupMenu::Click(TMenuCommand command) {
    if (IsSkinCommand(command)) {
        // FSkins decides which entry becomes checked; the submenu then copies its marks.
        FSkins.Choose(SkinIndex(command));
        SyncSkinItems();
    } else if (IsOpacityCommand(command)) {
        UpdateOpacityItems(OpacityOf(command));
    } else if (TMenuItem* item = FindItem(command); item != nullptr && item->AutoCheck) {
        // Only self-toggling check items flip; any other command, including one with no item,
        // leaves the menu unchanged.
        item->Checked = !item->Checked;
    }
    return command;
}

} // namespace norvale
