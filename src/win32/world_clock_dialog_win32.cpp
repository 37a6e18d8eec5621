/*
 * Shows the world clock choice as a modal Win32 dialog built from an in-memory template, with its
 * controls made in code at the dialog's display scale. ShowModal passes this object through
 * DialogBoxIndirectParamW, DialogProc stores it in DWLP_USER on WM_INITDIALOG, and Handle then
 * routes each message. WM_INITDIALOG sizes and places the window, creates the controls and fills
 * them from FForm. List selection, Reset and OK then push the user's edits back into FForm through
 * OnCommand. The label box is read back before the zone changes and before OK closes the dialog,
 * so a typed label is not lost.
 */
#include "win32/world_clock_dialog_win32.h"

#include "core/shell/screen_placement.h"
#include "win32/dialog_window.h"
#include "win32/display_metrics_win32.h"
#include "win32/monitor_layout_win32.h"
#include "win32/resources/dialog_ids.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace norvale::win32 {
namespace {

// The client size in pixels at 100 %; CreateControls scales it to the dialog's DPI. The designed
// left and top are a screen position and are not scaled.
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 219;
constexpr int kDesignedLeft = 255;
constexpr int kDesignedTop = 216;
// The template and AdjustWindowRectForDpi both use this style, so the outer size worked out in
// CreateControls matches the real frame.
constexpr DWORD kDialogStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

// A dialog template without controls (they are made in pixels at start), in the dialog's
// font: MS Sans Serif, 8 points.
std::vector<WORD> DialogTemplate() {
    // The header's bytes fill the first words. The menu, class, title and font fields follow as
    // WORD arrays, and each string ends in a 0 word. With cdit left at 0 the template has no
    // controls.
    std::vector<WORD> words(sizeof(DLGTEMPLATE) / sizeof(WORD));
    DLGTEMPLATE header{};
    header.style = kDialogStyle;
    // These are dialog units and matter only until CreateControls resizes the window with
    // SetWindowPos.
    header.cx = 200;
    header.cy = 140;
    std::memcpy(words.data(), &header, sizeof header);
    words.push_back(0); // no menu
    words.push_back(0); // the standard dialog class
    // A wstring_view of the literal leaves out its terminator, so the 0 word is pushed separately
    // after it.
    for (const wchar_t c : std::wstring_view(L"World Clock")) {
        words.push_back(static_cast<WORD>(c));
    }
    words.push_back(0);
    // kDialogStyle has DS_SETFONT, so the title must be followed by the point size and the face
    // name, or the template would be misread.
    words.push_back(8); // point size
    for (const wchar_t c : std::wstring_view(L"MS Sans Serif")) {
        words.push_back(static_cast<WORD>(c));
    }
    words.push_back(0);
    return words;
}

// A control at a place designed in pixels at 100 %, mapped to the dialog's display scale.
HWND Control(HWND dialog, const wchar_t* windowClass, const wchar_t* text, DWORD style, int x,
             int y, int width, int height, int id) {
    // For example, at 200 % a 75 by 25 button at (152, 189) becomes a rectangle twice as large, at
    // twice those coordinates.
    const RECT r = WindowScale(dialog).ToPhysical({x, y, x + width, y + height});
    HWND control = CreateWindowExW(0, windowClass, text, WS_CHILD | WS_VISIBLE | style, r.left,
                                   r.top, RectWidth(r), RectHeight(r), dialog,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                   GetModuleHandleW(nullptr), nullptr);
    if (!control) {
        throw std::runtime_error("Cannot create the World Clock dialog's controls");
    }
    // A control made with CreateWindowExW starts with the system font, so it is given the dialog's
    // template font here.
    SendMessageW(control, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    return control;
}

std::wstring WindowText(HWND window) {
    // The extra character is room for the terminator that GetWindowTextW writes. The resize then
    // keeps only the count it returns, so an empty box or a failed call gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

Win32WorldClockDialog::Win32WorldClockDialog(HWND parent, const TVeskRegistryTimeZones& zones)
    : FParent(parent), FForm(zones) {}

int Win32WorldClockDialog::ShowModal() {
    const std::vector<WORD> dialogTemplate = DialogTemplate();
    // The this pointer passed as the last argument comes back as lParam of WM_INITDIALOG.
    const INT_PTR result = DialogBoxIndirectParamW(
        GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(dialogTemplate.data()),
        FParent, &Win32WorldClockDialog::DialogProc, reinterpret_cast<LPARAM>(this));
    // -1 means the dialog could not be created; any other value is the one passed to EndDialog.
    if (result == -1) {
        throw std::runtime_error("Cannot show the World Clock dialog");
    }
    // Only IDOK maps to mrOk; IDCANCEL and any other result map to mrCancel.
    return result == IDOK ? mrOk : mrCancel;
}

INT_PTR CALLBACK Win32WorldClockDialog::DialogProc(HWND dialog, UINT message, WPARAM wParam,
                                                   LPARAM lParam) {
    // Messages that come before WM_INITDIALOG, such as the WM_SETFONT that DS_SETFONT sends, find
    // DWLP_USER still 0 and return FALSE for default handling.
    if (message == WM_INITDIALOG) {
        auto* self = reinterpret_cast<Win32WorldClockDialog*>(lParam);
        self->FDialog = dialog;
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    }
    auto* self = reinterpret_cast<Win32WorldClockDialog*>(GetWindowLongPtrW(dialog, DWLP_USER));
    return self ? self->Handle(message, wParam, lParam) : FALSE;
}

INT_PTR Win32WorldClockDialog::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        CreateControls();
        FHeadingFont.reset(FitHeading(FDialog));
        // Returning TRUE lets the system put the focus on the first tab stop, which is the zone
        // list because it is the first WS_TABSTOP control created.
        return TRUE;
    case WM_DRAWITEM:
        // Only the title is owner-drawn; WM_DRAWITEM for any other control returns FALSE.
        if (wParam == IDC_TITLE) {
            DrawEmbossedTitle(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND:
        OnCommand(LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_NCDESTROY:
        // Clearing the handle keeps the object from holding a destroyed window once ShowModal has
        // returned.
        FDialog = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void Win32WorldClockDialog::CreateControls() {
    const DisplayScale scale = WindowScale(FDialog);
    ::RECT frame{0, 0, scale.Length(kClientWidth), scale.Length(kClientHeight)};
    // Grows the client rectangle to the outer window size, adding caption and borders at the
    // dialog's DPI.
    AdjustWindowRectForDpi(frame, kDialogStyle,
                           static_cast<DWORD>(GetWindowLongPtrW(FDialog, GWL_EXSTYLE)),
                           scale.Dpi());
    // The designed place is a screen position, kept as it is; the grown dialog still shows
    // whole.
    const RECT placed{kDesignedLeft, kDesignedTop, kDesignedLeft + frame.right - frame.left,
                      kDesignedTop + frame.bottom - frame.top};
    // FitOnScreen picks the top-left corner from the monitors' work areas, and the size stays that
    // of placed.
    const POINT at = FitOnScreen(placed, Win32MonitorLayout().WorkAreas());
    SetWindowPos(FDialog, nullptr, at.x, at.y, placed.right - placed.left,
                 placed.bottom - placed.top, SWP_NOZORDER | SWP_NOACTIVATE);

    Control(FDialog, L"STATIC", L"World Clock", SS_OWNERDRAW, 9, 0, 189, 38, IDC_TITLE);
    Control(FDialog, L"STATIC", L"Select Time Zone:", SS_LEFT, 16, 88, 150, 13, -1);
    Control(FDialog, L"STATIC", L"", SS_ETCHEDHORZ, 8, 176, 305, 2, -1);
    Control(FDialog, L"STATIC", L"Clock Label:", SS_LEFT, 16, 40, 150, 13, -1);
    // The order of creation is the tab order. The list is as wide as the dialog allows, and
    // scrolls sideways to the ends of the longest names.
    HWND list = Control(FDialog, L"LISTBOX", L"",
                        WS_TABSTOP | WS_GROUP | WS_VSCROLL | WS_HSCROLL | WS_BORDER | LBS_NOTIFY |
                            LBS_NOINTEGRALHEIGHT,
                        8, 104, 305, 65, kListZonesId);
    Control(FDialog, L"BUTTON", L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 152, 189, 75, 25, IDOK);
    Control(FDialog, L"BUTTON", L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 240, 189, 75, 25, IDCANCEL);
    Control(FDialog, L"BUTTON", L"Reset", WS_TABSTOP | BS_PUSHBUTTON, 8, 189, 75, 25, kResetId);
    // A drop-down's height includes its open list.
    HWND combo =
        Control(FDialog, L"COMBOBOX", L"", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                16, 56, 145, 21 + 8 * 13, kClockLabelId);
    // For example, items are 26 pixels high at 200 %.
    SendMessageW(list, LB_SETITEMHEIGHT, 0, scale.Length(13));
    SendMessageW(combo, CB_SETITEMHEIGHT, 0, scale.Length(13));

    // Widths are measured with the list's own font selected, because the DC's default font would
    // give other widths. The old font goes back before the DC is released.
    HDC dc = GetDC(list);
    const HGDIOBJ oldFont =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
    LONG widest = 0;
    // The list has no LBS_SORT, so its indexes match positions in ListZonesItems. LB_SETCURSEL and
    // SetListZonesItemIndex rely on that match.
    for (const std::string& name : FForm.ListZonesItems()) {
        const std::wstring wide = ToWide(name);
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
        ::SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        widest = std::max(widest, size.cx);
    }
    SelectObject(dc, oldFont);
    ReleaseDC(list, dc);
    // The item's text starts a few pixels in from the list's edge.
    SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + scale.Length(6)), 0);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(FForm.SelectedZone()), 0);
    ShowClockLabel();
}

void Win32WorldClockDialog::ShowClockLabel() {
    HWND combo = GetDlgItem(FDialog, kClockLabelId);
    // This runs again on each zone change, so the old items are removed first or they would pile
    // up.
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::string& word : FForm.ClockLabelItems()) {
        // The temporary wide string lives until the end of the full expression, so its pointer
        // stays valid for the whole SendMessageW call.
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(word).c_str()));
    }
    const std::wstring label = ToWide(FForm.GetClockLabel());
    // A start index of -1 makes the search cover the whole list from the first item.
    const auto found = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(label.c_str()));
    // NOTE: the search ignores case, so a found item is taken only when it matches exactly.
    if (found != CB_ERR &&
        FForm.ClockLabelItems()[static_cast<std::size_t>(found)] == FForm.GetClockLabel()) {
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    } else {
        // Text not among the choices, or differing only in case, is kept as it is. For example, a
        // label "clock" with an item "Clock" is found but not taken, so the box shows "clock".
        SetWindowTextW(combo, label.c_str());
    }
}

void Win32WorldClockDialog::ReadClockLabel() {
    // Reads the edit text, not the selection, so both a typed label and a chosen item count.
    FForm.SetClockLabel(ToUtf8(WindowText(GetDlgItem(FDialog, kClockLabelId))));
}

void Win32WorldClockDialog::OnCommand(int id, int code) {
    switch (id) {
    case kListZonesId:
        // The list sends LBN_SELCHANGE because it was created with LBS_NOTIFY.
        if (code == LBN_SELCHANGE) {
            // The edited label goes to the form before the zone changes, so ListZonesClick sees
            // the user's text.
            ReadClockLabel();
            const auto index = SendMessageW(GetDlgItem(FDialog, kListZonesId), LB_GETCURSEL, 0, 0);
            // With no selection LB_GETCURSEL gives LB_ERR, which is passed to the form as -1.
            FForm.SetListZonesItemIndex(index == LB_ERR ? -1 : static_cast<int>(index));
            FForm.ListZonesClick();
            ShowClockLabel();
        }
        break;
    case kResetId:
        if (code == BN_CLICKED) {
            FForm.bResetClick();
            // After the form's reset the controls are set directly, with no selection and the
            // label "Clock", rather than read back from the form.
            SendMessageW(GetDlgItem(FDialog, kListZonesId), LB_SETCURSEL, static_cast<WPARAM>(-1),
                         0);
            SetWindowTextW(GetDlgItem(FDialog, kClockLabelId), L"Clock");
        }
        break;
    case IDOK:
        // Read before EndDialog so the label stays readable after ShowModal returns. Cancel reads
        // nothing back, but zone changes have already reached FForm through list clicks.
        ReadClockLabel();
        EndDialog(FDialog, IDOK);
        break;
    case IDCANCEL:
        EndDialog(FDialog, IDCANCEL);
        break;
    default:
        break;
    }
}

} // namespace norvale::win32
