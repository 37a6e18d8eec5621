/*
 * Keeps one icon in the notification area and turns the callback messages for it into calls to the
 * owner's handlers. The icon is added only while FLoaded, FActive and FHasIcon are all set, and
 * FShown records whether the area holds it now. Notify filters the messages, and Dispatch maps
 * each one to mouse handlers, clicks, the default item or the popup menu. A menu choice passes
 * through TPopupMenu::Click before OnMenuItem sees it.
 */
#include "core/shell/tray_icon.h"

#include "core/text/utf16.h"

#include <exception>
#include <utility>

namespace norvale {

std::string TrayTipText(std::string_view hint) {
    // The hint Time|extra gives the tip Time; a hint with no | is kept whole before the length
    // cut.
    return std::string(Utf8Prefix(hint.substr(0, hint.find('|')), kTrayTipCharacters));
}

TRxTrayIcon::TRxTrayIcon(NotificationArea& area, TrayIconHandlers handlers)
    : FArea(area), FHandlers(std::move(handlers)) {}

TRxTrayIcon::~TRxTrayIcon() {
    Hide();
}

void TRxTrayIcon::Loaded() {
    FLoaded = true;
    Show();
}

void TRxTrayIcon::SetActive(bool active) {
    FActive = active;
    if (active) {
        Show();
    } else {
        Hide();
    }
}

void TRxTrayIcon::SetHint(std::string hint) {
    FHint = std::move(hint);
    if (FShown) {
        // While the icon is not shown, the hint is only stored and goes out with the next AddIcon.
        FArea.ModifyIcon(TrayTipText(FHint));
    }
}

void TRxTrayIcon::SetHasIcon(bool hasIcon) {
    FHasIcon = hasIcon;
    if (!hasIcon) {
        Hide();
    } else if (FShown) {
        // An icon already shown is modified rather than added again; a hidden one is added by Show
        // only if FLoaded and FActive are also set.
        FArea.ModifyIcon(TrayTipText(FHint));
    } else {
        Show();
    }
}

void TRxTrayIcon::TaskbarCreated() {
    // The new taskbar has already lost the icon, so FShown is cleared without DeleteIcon and Show
    // adds the icon afresh.
    FShown = false;
    Show();
}

void TRxTrayIcon::Show() {
    if (FLoaded && FActive && FHasIcon && !FShown) {
        // A failed add leaves FShown false, so the next Show, for instance after TaskbarCreated,
        // tries again.
        FShown = FArea.AddIcon(TrayTipText(FHint));
    }
}

void TRxTrayIcon::Hide() {
    if (FShown) {
        FArea.DeleteIcon();
        FShown = false;
    }
}

bool TRxTrayIcon::Notify(std::uint32_t message, TShiftState shift, POINT at) {
    // The mouse messages form the range 0x0200 to 0x0209. kTraySelect is accepted here, although
    // Dispatch does nothing for it.
    const bool mouse = message >= kTrayMouseMove && message <= kTrayMButtonDblClk;
    if (!mouse && message != kTrayContextMenu && message != kTraySelect &&
        message != kTrayKeySelect) {
        return false;
    }
    // An error ends this message's handling only; the icon goes on answering the next one.
    try {
        Dispatch(message, shift, at);
    } catch (const std::exception& e) {
        if (FHandlers.OnError) {
            FHandlers.OnError(e.what());
        }
    }
    return true;
}

void TRxTrayIcon::Dispatch(std::uint32_t message, TShiftState shift, POINT at) {
    const auto down = [&](TMouseButton button, TShiftState state) {
        if (FHandlers.OnMouseDown) {
            FHandlers.OnMouseDown(button, state, at);
        }
    };
    const auto up = [&](TMouseButton button) {
        if (FHandlers.OnMouseUp) {
            FHandlers.OnMouseUp(button, shift, at);
        }
    };
    TShiftState doubled = shift;
    doubled.Double = true;
    switch (message) {
    case kTrayMouseMove:
        if (FHandlers.OnMouseMove) {
            FHandlers.OnMouseMove(shift, at);
        }
        break;
    case kTrayLButtonDown:
        down(TMouseButton::mbLeft, shift);
        FLeftDown = true;
        break;
    case kTrayLButtonUp:
        // A click needs a down seen on this icon first, so an up whose press began elsewhere
        // raises only OnMouseUp.
        if (std::exchange(FLeftDown, false)) {
            Click(TMouseButton::mbLeft, shift, at);
        }
        up(TMouseButton::mbLeft);
        break;
    case kTrayLButtonDblClk:
        // A double click first chooses the default item or calls OnDblClick, then reports a second
        // left down with Double set.
        DblClick();
        down(TMouseButton::mbLeft, doubled);
        break;
    case kTrayRButtonDown:
        down(TMouseButton::mbRight, shift);
        FRightDown = true;
        break;
    case kTrayRButtonUp:
        if (std::exchange(FRightDown, false)) {
            Click(TMouseButton::mbRight, shift, at);
        }
        up(TMouseButton::mbRight);
        break;
    case kTrayRButtonDblClk:
        down(TMouseButton::mbRight, doubled);
        break;
    case kTrayMButtonDown:
        down(TMouseButton::mbMiddle, shift);
        break;
    case kTrayMButtonUp:
        up(TMouseButton::mbMiddle);
        break;
    case kTrayMButtonDblClk:
        down(TMouseButton::mbMiddle, doubled);
        break;
    case kTrayContextMenu:
    case kTrayKeySelect:
        ContextMenu(at);
        break;
    default: // the mouse's choice of the icon is its click, already raised
        break;
    }
}

// A right click is the menu's when there is one (the context notice that follows it opens
// the menu); every other click is the owner's.
void TRxTrayIcon::Click(TMouseButton button, TShiftState shift, POINT cursor) {
    const bool menuClick = button == TMouseButton::mbRight && AutoPopup && PopupMenu != nullptr;
    if (!menuClick && FHandlers.OnClick) {
        FHandlers.OnClick(button, shift, cursor);
    }
}

void TRxTrayIcon::ContextMenu(POINT at) {
    if (!AutoPopup || PopupMenu == nullptr || FMenuShown) {
        return;
    }
    FMenuShown = true;
    // The guard clears FMenuShown on every exit, including an exception from the menu or a
    // handler.
    struct Shown {
        bool& Flag;
        ~Shown() { Flag = false; }
    } shown{FMenuShown};
    const TMenuCommand chosen = FArea.PopupMenu(PopupMenu->Items(), at);
    if (chosen == TMenuCommand::None) {
        return;
    }
    // The menu updates its marks before OnMenuItem runs, so the handler reads the new state.
    PopupMenu->Click(chosen);
    if (FHandlers.OnMenuItem) {
        FHandlers.OnMenuItem(chosen);
    }
}

// A double click chooses the menu's enabled default item, or else is the owner's.
void TRxTrayIcon::DblClick() {
    const TMenuItem* item = PopupMenu != nullptr ? PopupMenu->DefaultItem() : nullptr;
    if (item != nullptr && item->Enabled) {
        const TMenuCommand chosen = PopupMenu->Click(item->Command);
        if (FHandlers.OnMenuItem) {
            FHandlers.OnMenuItem(chosen);
        }
    } else if (FHandlers.OnDblClick) {
        FHandlers.OnDblClick();
    }
}

} // namespace norvale
