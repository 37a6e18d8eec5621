/*
 * Checks how TRxTrayIcon turns its own calls and tray messages into requests on a notification
 * area and into events for its handlers. A fake area records each add, modify, delete and popup as
 * a line of text, and answers with a set add result and a set menu choice. The fixture's handlers
 * log each raised event as a line too. Tests compare both logs with whole expected lists, so the
 * order and count of entries are what is checked. Send feeds messages at the point 30,40 and
 * expects each to be handled.
 */
#include "core/shell/tray_icon.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace norvale {
namespace {

// Records what the icon asks of the notification area; the popup answers a set choice.
class FakeNotificationArea final : public NotificationArea {
public:
    // Returns AddSucceeds, so a test can make the add fail and then check that the icon does not
    // count as shown.
    bool AddIcon(std::string_view tip) override {
        Calls.push_back("add " + std::string(tip));
        return AddSucceeds;
    }
    // Modify always succeeds; only a failing add is exercised here.
    bool ModifyIcon(std::string_view tip) override {
        Calls.push_back("modify " + std::string(tip));
        return true;
    }
    void DeleteIcon() override { Calls.push_back("delete"); }
    // The menu items are ignored. The logged point is where the icon asked the menu to open, and
    // Choice is returned as if picked, so None stands for a dismissed menu.
    TMenuCommand PopupMenu(const std::vector<TMenuItem>&, POINT at) override {
        Calls.push_back("popup " + std::to_string(at.x) + "," + std::to_string(at.y));
        return Choice;
    }

    // One line per request, in call order; an extra or missing request makes a whole-list
    // comparison fail.
    std::vector<std::string> Calls;
    bool AddSucceeds = true;
    TMenuCommand Choice = TMenuCommand::None;
};

using Log = std::vector<std::string>;

// Gives the button's word in the event log; "?" is reached only for a value outside the three
// cases.
const char* Name(TMouseButton button) {
    switch (button) {
    case TMouseButton::mbLeft:
        return "left";
    case TMouseButton::mbRight:
        return "right";
    case TMouseButton::mbMiddle:
        return "middle";
    }
    return "?";
}

class TrayIconTest : public ::testing::Test {
protected:
    // Each lambda captures this and appends to events, so the handlers are only usable while the
    // fixture lives.
    TrayIconHandlers Handlers() {
        TrayIconHandlers h;
        h.OnClick = [this](TMouseButton b, TShiftState, POINT) {
            events.push_back(std::string("click ") + Name(b));
        };
        h.OnDblClick = [this] { events.push_back("dblclick"); };
        h.OnMouseDown = [this](TMouseButton b, TShiftState s, POINT) {
            // A double-click message reaches OnMouseDown with Double set, and it is logged as
            // "down <button> double".
            events.push_back(std::string("down ") + Name(b) + (s.Double ? " double" : ""));
        };
        h.OnMouseMove = [this](TShiftState, POINT) { events.push_back("move"); };
        h.OnMouseUp = [this](TMouseButton b, TShiftState, POINT) {
            events.push_back(std::string("up ") + Name(b));
        };
        h.OnMenuItem = [this](TMenuCommand c) {
            events.push_back("menu " + std::to_string(static_cast<int>(c)));
        };
        h.OnError = [this](std::string_view text) {
            events.push_back("error " + std::string(text));
        };
        return h;
    }
    // Every message gets an empty shift state and the point 30,40, which is the point later
    // expected in the popup log. EXPECT_TRUE requires Notify to claim each message.
    void Send(TRxTrayIcon& icon, std::initializer_list<std::uint32_t> messages) {
        for (const std::uint32_t message : messages) {
            EXPECT_TRUE(icon.Notify(message, {}, {30, 40}));
        }
    }

    FakeNotificationArea area;
    Log events;
};

// The tip is the hint before "|", capped at 127 characters, and the cap counts characters, not
// bytes.
TEST(TrayTipText, IsTheHintUpToTheBarCutTo127Characters) {
    EXPECT_EQ(TrayTipText("Norvale Time Clock"), "Norvale Time Clock");
    EXPECT_EQ(TrayTipText("Short|long help"), "Short");
    EXPECT_EQ(TrayTipText(std::string(130, 'x')), std::string(127, 'x'));
    // 127 characters of two bytes each stay whole.
    std::string umlauts;
    for (int i = 0; i < 128; ++i) {
        umlauts += "\xC3\xA4";
    }
    // 128 two-byte characters make 256 bytes; the expected 254 bytes are 127 whole characters, so
    // the cut never splits a UTF-8 sequence.
    EXPECT_EQ(TrayTipText(umlauts), umlauts.substr(0, 254));
}

// The inner block ends the icon's life, so the final delete comes from its destructor.
TEST_F(TrayIconTest, AddedOnceLoadedAndRemovedWhenDestroyed) {
    {
        TRxTrayIcon icon(area, Handlers());
        EXPECT_TRUE(area.Calls.empty()); // not before the components are loaded
        icon.Loaded();
        EXPECT_TRUE(icon.Shown());
        icon.SetHint("Other|help");
        // The first add uses the default hint; SetHint on a shown icon modifies it with the part
        // before the bar.
        EXPECT_EQ(area.Calls, (Log{"add Norvale Time Clock", "modify Other"}));
    }
    EXPECT_EQ(area.Calls.back(), "delete");
}

// Inactive at load adds nothing. Activating adds, dropping the icon deletes, and the hint change
// while absent sends nothing. Restoring the icon adds it with the new hint. The first deactivation
// deletes; the second sends no second delete.
TEST_F(TrayIconTest, ActiveAndIconDecideWhetherItIsThere) {
    TRxTrayIcon icon(area, Handlers());
    icon.SetActive(false);
    icon.Loaded();
    EXPECT_TRUE(area.Calls.empty());
    icon.SetActive(true);
    icon.SetHasIcon(false);
    icon.SetHint("hidden"); // nothing to modify while it is not there
    icon.SetHasIcon(true);
    icon.SetActive(false);
    icon.SetActive(false);
    EXPECT_EQ(area.Calls, (Log{"add Norvale Time Clock", "delete", "add hidden", "delete"}));
}

// The failed add at load leaves Shown false. Each TaskbarCreated adds again, whether or not the
// icon was shown, so three adds are expected.
TEST_F(TrayIconTest, AFailedAddLeavesItHiddenAndANewTaskbarGetsItBack) {
    TRxTrayIcon icon(area, Handlers());
    area.AddSucceeds = false;
    icon.Loaded();
    EXPECT_FALSE(icon.Shown());
    area.AddSucceeds = true;
    icon.TaskbarCreated();
    EXPECT_TRUE(icon.Shown());
    icon.TaskbarCreated(); // the new taskbar holds none of the old icons
    EXPECT_EQ(area.Calls,
              (Log{"add Norvale Time Clock", "add Norvale Time Clock", "add Norvale Time Clock"}));
    // Calls is cleared after deactivating, so only what TaskbarCreated sends is counted.
    icon.SetActive(false);
    area.Calls.clear();
    icon.TaskbarCreated(); // an inactive icon stays away
    EXPECT_TRUE(area.Calls.empty());
}

TEST_F(TrayIconTest, AClickNeedsItsButtonToGoDownOnTheIcon) {
    TRxTrayIcon icon(area, Handlers());
    // The first up has no down before it, so it raises only an up. Down, move and up raise a click
    // before the up. The last up again lacks a fresh down, so it raises no click.
    Send(icon, {kTrayLButtonUp, kTrayLButtonDown, kTrayMouseMove, kTrayLButtonUp, kTrayLButtonUp});
    EXPECT_EQ(events, (Log{"up left", "down left", "move", "click left", "up left", "up left"}));
}

// The menu opens where the notification area says: at the cursor after a right click, at the
// icon when the keyboard asked (the menu key, Enter or Space on the icon).
TEST_F(TrayIconTest, TheMenuOpensWhereAskedForAndRunsTheChoice) {
    TPopupMenu menu;
    TRxTrayIcon icon(area, Handlers());
    icon.PopupMenu = &menu;
    area.Choice = TMenuCommand::Chimes;
    // Together these open exactly one popup, at 30,40. The chosen Chimes item is raised through
    // OnMenuItem after the right up event.
    Send(icon, {kTrayRButtonUp, kTrayRButtonDown, kTrayRButtonUp, kTrayContextMenu});
    EXPECT_EQ(area.Calls, (Log{"popup 30,40"}));
    EXPECT_EQ(events, (Log{"up right", "down right", "up right",
                           "menu " + std::to_string(static_cast<int>(TMenuCommand::Chimes))}));
    EXPECT_FALSE(menu.Checked(TMenuCommand::Chimes)); // the item toggled itself

    events.clear();
    area.Choice = TMenuCommand::None; // dismissed
    // A keyboard select opens the menu at the point it carries. With None chosen, no menu event
    // follows.
    EXPECT_TRUE(icon.Notify(kTrayKeySelect, {}, {1200, 760}));
    EXPECT_TRUE(icon.Notify(kTraySelect, {}, {1200, 760})); // a choice, not a menu
    EXPECT_EQ(area.Calls, (Log{"popup 30,40", "popup 1200,760"}));
    EXPECT_TRUE(events.empty());
}

// Without a menu, a right down and up give down, click and up. With a menu but AutoPopup off, the
// pair is still a click. The double-click message gives only a double down, and the context-menu
// message raises nothing and opens no popup.
TEST_F(TrayIconTest, RightClickWithoutAMenuIsAClick) {
    TPopupMenu menu;
    TRxTrayIcon icon(area, Handlers());
    Send(icon, {kTrayRButtonDown, kTrayRButtonUp});
    icon.PopupMenu = &menu;
    icon.AutoPopup = false;
    Send(icon, {kTrayRButtonDown, kTrayRButtonUp, kTrayRButtonDblClk, kTrayContextMenu});
    EXPECT_TRUE(area.Calls.empty());
    EXPECT_EQ(events, (Log{"down right", "click right", "up right", "down right", "click right",
                           "up right", "down right double"}));
}

TEST_F(TrayIconTest, DoubleClickChoosesTheDefaultItemAfterTheFirstClick) {
    TPopupMenu menu;
    TRxTrayIcon icon(area, Handlers());
    icon.PopupMenu = &menu;
    // The first click is raised as usual. The double-click message then runs the menu's default
    // item, ShowHide here, before its double down. The last up raises no click.
    Send(icon, {kTrayLButtonDown, kTrayLButtonUp, kTrayLButtonDblClk, kTrayLButtonUp});
    const std::string showHide = "menu " + std::to_string(static_cast<int>(TMenuCommand::ShowHide));
    EXPECT_EQ(events,
              (Log{"down left", "click left", "up left", showHide, "down left double", "up left"}));
}

TEST_F(TrayIconTest, DoubleClickWithoutADefaultItemIsTheOwners) {
    TRxTrayIcon icon(area, Handlers());
    // With no menu there is no default item, so OnDblClick is raised instead, again before the
    // double down.
    Send(icon, {kTrayLButtonDblClk});
    EXPECT_EQ(events, (Log{"dblclick", "down left double"}));
}

TEST_F(TrayIconTest, TheMiddleButtonOnlyReportsDownAndUp) {
    TPopupMenu menu;
    TRxTrayIcon icon(area, Handlers());
    icon.PopupMenu = &menu;
    // Middle-button messages raise only down and up, or a double down, with no click, no default
    // item and no popup even though a menu is set.
    Send(icon, {kTrayMButtonDown, kTrayMButtonUp, kTrayMButtonDblClk});
    EXPECT_EQ(events, (Log{"down middle", "up middle", "down middle double"}));
    EXPECT_TRUE(area.Calls.empty());
}

TEST_F(TrayIconTest, OtherMessagesGoToTheDefaultHandling) {
    TRxTrayIcon icon(area, Handlers());
    // Messages the icon does not handle return false so the caller can pass them on; none of them
    // raises an event.
    EXPECT_FALSE(icon.Notify(0x0100, {}, {})); // WM_KEYDOWN
    EXPECT_FALSE(icon.Notify(0x020A, {}, {})); // WM_MOUSEWHEEL
    EXPECT_FALSE(icon.Notify(0x01FF, {}, {}));
    EXPECT_TRUE(events.empty());
}

TEST_F(TrayIconTest, AHandlersErrorIsReportedAndTheIconGoesOn) {
    TrayIconHandlers handlers = Handlers();
    int clicks = 0;
    handlers.OnClick = [&](TMouseButton, TShiftState, POINT) {
        // Only the first click throws. The icon hands the exception's text to OnError and stays
        // usable, so the second pair is clicked without error.
        if (++clicks == 1) {
            throw std::runtime_error("Failed to set data for 'x'");
        }
    };
    TRxTrayIcon icon(area, handlers);
    Send(icon, {kTrayLButtonDown, kTrayLButtonUp, kTrayLButtonDown, kTrayLButtonUp});
    EXPECT_EQ(clicks, 2);
    // The failing message ends at the error: its mouse-up event is not raised.
    EXPECT_EQ(events,
              (Log{"down left", "error Failed to set data for 'x'", "down left", "up left"}));
}

TEST_F(TrayIconTest, TheShiftStateReachesTheHandlers) {
    // Only OnMouseDown is set; the empty handlers are skipped.
    TrayIconHandlers handlers;
    TShiftState seen;
    POINT where;
    handlers.OnMouseDown = [&](TMouseButton, TShiftState s, POINT p) {
        seen = s;
        where = p;
    };
    TRxTrayIcon icon(area, handlers);
    // The shift state and the point reach the handler unchanged.
    icon.Notify(kTrayLButtonDown, {true, false, true, false}, {5, 6});
    EXPECT_EQ(seen, (TShiftState{true, false, true, false}));
    EXPECT_EQ(where.x, 5);
    EXPECT_EQ(where.y, 6);
    icon.Notify(kTrayLButtonUp, {}, {}); // no handler for the click: nothing happens
}

} // namespace
} // namespace norvale
