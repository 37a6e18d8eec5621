/*
 * Builds a Win32 popup menu from a tree of TMenuItem and runs it. AppendItems inserts the visible
 * items in order and recurses into submenus. At each level AccessKeys picks an access key from the
 * captions of the visible items that are not separators. OwnedMenu destroys the built menu handle
 * when it goes out of scope. TrackPopupMenu returns the chosen command.
 */
#include "win32/popup_menu_win32.h"

#include "core/shell/popup_menu.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <stdexcept>

namespace norvale::win32 {
namespace {

// The caption with an "&" before its access key (the byte at `key`, an ASCII letter or
// digit); an "&" of the caption itself is doubled so that it shows as one.
std::wstring MenuText(const TMenuItem& item, std::size_t key) {
    std::string marked;
    for (std::size_t i = 0; i < item.Caption.size(); ++i) {
        // With no access key, key is npos and only doubling happens. "Fish & Chips" with key 0
        // becomes "&Fish && Chips".
        if (i == key || item.Caption[i] == '&') {
            marked += '&';
        }
        marked += item.Caption[i];
    }
    std::wstring text = ToWide(marked);
    if (!item.ShortCut.empty()) {
        text += L'\t' + ToWide(item.ShortCut);
    }
    return text;
}

void AppendItems(HMENU target, const std::vector<TMenuItem>& items) {
    // shown and captions stay parallel, so keys[i] belongs to shown[i].
    std::vector<const TMenuItem*> shown;
    std::vector<std::string> captions;
    for (const TMenuItem& item : items) {
        if (item.Visible && item.Kind != TMenuItemKind::Separator) {
            shown.push_back(&item);
            captions.push_back(item.Caption);
        }
    }
    const std::vector<std::size_t> keys = AccessKeys(captions);
    const auto keyOf = [&](const TMenuItem& item) {
        const auto at = std::find(shown.begin(), shown.end(), &item);
        return at == shown.end() ? std::string::npos
                                 : keys[static_cast<std::size_t>(at - shown.begin())];
    };
    // Only inserted items count, so hidden items leave no gaps in the positions.
    UINT position = 0;
    for (const TMenuItem& item : items) {
        if (!item.Visible) {
            continue;
        }
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        std::wstring text = MenuText(item, keyOf(item));
        if (item.Kind == TMenuItemKind::Separator) {
            info.fMask = MIIM_FTYPE;
            info.fType = MFT_SEPARATOR;
        } else {
            info.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE | MIIM_STATE;
            info.fType = item.Kind == TMenuItemKind::Radio ? MFT_RADIOCHECK : MFT_STRING;
            // The command value is the item id, and that is what TrackPopupMenu hands back.
            info.wID = static_cast<UINT>(item.Command);
            // text lives until the end of this iteration, past the insert that reads it.
            info.dwTypeData = text.data();
            info.fState = (item.Checked ? MFS_CHECKED : 0u) | (item.Default ? MFS_DEFAULT : 0u) |
                          (item.Enabled ? 0u : MFS_DISABLED);
        }
        if (item.Kind == TMenuItemKind::Submenu) {
            info.fMask |= MIIM_SUBMENU;
            info.hSubMenu = CreatePopupMenu();
            // The submenu is filled before its parent item is inserted. If that insert fails, the
            // submenu is destroyed here.
            AppendItems(info.hSubMenu, item.Items);
        }
        // TRUE makes position an index rather than a command id.
        if (!InsertMenuItemW(target, position++, TRUE, &info)) {
            if (info.hSubMenu) {
                DestroyMenu(info.hSubMenu);
            }
            throw std::runtime_error("Cannot build the popup menu");
        }
    }
}

} // namespace

OwnedMenu::~OwnedMenu() {
    if (FMenu) {
        DestroyMenu(FMenu);
    }
}

OwnedMenu BuildPopupMenu(const std::vector<TMenuItem>& items) {
    OwnedMenu built(CreatePopupMenu());
    if (!built.Get()) {
        throw std::runtime_error("Cannot build the popup menu");
    }
    AppendItems(built.Get(), items);
    return built;
}

TMenuCommand TrackPopupMenu(const std::vector<TMenuItem>& items, HWND owner, ::POINT at) {
    const OwnedMenu built = BuildPopupMenu(items);
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, and gives 0 when the menu
    // is dismissed. TPM_RIGHTBUTTON lets either button choose. The menu is destroyed when built
    // goes out of scope.
    const BOOL chosen = ::TrackPopupMenu(built.Get(), TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y,
                                         0, owner, nullptr);
    return static_cast<TMenuCommand>(chosen);
}

} // namespace norvale::win32
