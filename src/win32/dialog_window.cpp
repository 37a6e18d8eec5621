/*
 * Runs dialogs built from the program's templates and hands their window messages to the virtual
 * handlers of a DialogWindow object, along with helpers that size, place and centre windows and
 * fit and draw an embossed heading. RunModal or CreateModeless passes the object as the creation
 * parameter. DialogProc stores it in the dialog's DWLP_USER slot at WM_INITDIALOG and forwards
 * every later message to HandleMessage, which clears the link again at WM_NCDESTROY. An exception
 * from a handler is caught there and shown as an error report instead of crossing the system's
 * dialog code.
 */
#include "win32/dialog_window.h"

#include "core/raster/text_fitting.h"
#include "win32/display_metrics_win32.h"
#include "win32/error_report_win32.h"
#include "win32/resources/dialog_ids.h"
#include "win32/wide_text.h"

#include <algorithm>
#include <commctrl.h>
#include <exception>
#include <string>

namespace norvale::win32 {
namespace {

// The module whose resources hold the dialog templates: the running program.
HINSTANCE ProgramInstance() {
    // A null module name yields the handle of the executable, not of any loaded DLL.
    return GetModuleHandleW(nullptr);
}

// Called from every DialogWindow constructor, so the date, list-view and link classes are
// registered before a template can name them.
void LoadCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC =
        ICC_DATE_CLASSES | ICC_STANDARD_CLASSES | ICC_LISTVIEW_CLASSES | ICC_LINK_CLASS;
    InitCommonControlsEx(&controls);
}

::SIZE CaptionSize(HWND control) {
    const int length = GetWindowTextLengthW(control);
    // One extra character for the terminating null that GetWindowTextW writes.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    HDC dc = GetDC(control);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
    ::SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), length, &size);
    SelectObject(dc, old);
    ReleaseDC(control, dc);
    return size;
}

std::wstring WindowText(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    // Trimmed to the count actually copied, which drops the null and covers text that shrank
    // meanwhile.
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

// A heading's font: bold Arial, `pixels` high (the characters, without the leading above).
HFONT HeadingFont(int pixels) {
    // A negative height asks for the character height rather than the cell height.
    return CreateFontW(-pixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                       DEFAULT_PITCH | FF_SWISS, L"Arial");
}

} // namespace

DialogWindow::DialogWindow(HWND owner, int templateId) : FOwner(owner), FTemplateId(templateId) {
    LoadCommonControls();
}

DialogWindow::~DialogWindow() {
    // Only a dialog whose window still exists gets here, because WM_NCDESTROY nulls FDialog once
    // the window is gone.
    if (FDialog) {
        DestroyWindow(FDialog);
    }
}

int DialogWindow::RunModal() {
    const INT_PTR result =
        DialogBoxParamW(ProgramInstance(), MAKEINTRESOURCEW(FTemplateId), FOwner,
                        &DialogWindow::DialogProc, reinterpret_cast<LPARAM>(this));
    // This is the value given to EndDialog, such as IDOK or IDCANCEL from DialogProc's fallback,
    // or -1 when the dialog could not be made.
    return static_cast<int>(result);
}

void DialogWindow::CreateModeless() {
    CreateDialogParamW(ProgramInstance(), MAKEINTRESOURCEW(FTemplateId), FOwner,
                       &DialogWindow::DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK DialogWindow::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // Messages sent before WM_INITDIALOG find no object in DWLP_USER and get the default handling.
    if (message == WM_INITDIALOG) {
        auto* creating = reinterpret_cast<DialogWindow*>(lParam);
        creating->FDialog = dialog;
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    }
    auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
    if (!self) {
        return FALSE;
    }
    // NOTE: an exception must not unwind through the system's dialog code.
    try {
        return self->HandleMessage(message, wParam, lParam);
    } catch (const std::exception& error) {
        // Once the report is shown, control falls through, so a failed message is still answered
        // below.
        ShowErrorReport(dialog, error.what());
    }
    // The dialog manager ends a modal dialog only at EndDialog: a failed close still closes.
    if (message == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
        EndDialog(dialog, LOWORD(wParam));
    }
    // A message whose handler threw counts as handled, so the default processing does not act on
    // it as well.
    return TRUE;
}

INT_PTR DialogWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        OnInitDialog();
        // Runs after OnInitDialog, so the heading is fitted to the size the subclass gave the
        // dialog.
        if (GetDlgItem(FDialog, IDC_TITLE)) {
            FHeadingFont.reset(FitHeading(FDialog));
        }
        // TRUE lets the dialog manager give the focus to its first control.
        return TRUE;
    case WM_COMMAND:
        return OnControlCommand(LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY:
        return OnNotify(*reinterpret_cast<const NMHDR*>(lParam)) ? TRUE : FALSE;
    case WM_TIMER:
        OnTimer(wParam);
        return TRUE;
    case WM_DRAWITEM:
        // For WM_DRAWITEM, wParam carries the id of the control to draw.
        if (wParam == IDC_TITLE) {
            DrawEmbossedTitle(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        return FALSE;
    case WM_DESTROY:
        OnDestroy();
        return FALSE;
    case WM_NCDESTROY:
        // Detaches the object, so any stray message after this gets the default handling and the
        // destructor does not destroy the window a second time.
        SetWindowLongPtrW(FDialog, DWLP_USER, 0);
        FDialog = nullptr;
        return FALSE;
    default:
        return FALSE;
    }
}

void SetClientSize(HWND window, int width, int height) {
    const DisplayScale scale = WindowScale(window);
    ::RECT frame{0, 0, scale.Length(width), scale.Length(height)};
    // The frame grows the scaled client rectangle by the borders and caption that this style and
    // extended style add at the window's DPI.
    AdjustWindowRectForDpi(frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)),
                           static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)), scale.Dpi());
    SetWindowPos(window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceControls(HWND dialog, std::span<const ControlPlace> places) {
    const DisplayScale scale = WindowScale(dialog);
    for (const ControlPlace& place : places) {
        HWND control = GetDlgItem(dialog, place.Id);
        const RECT r = scale.ToPhysical(
            {place.Left, place.Top, place.Left + place.Width, place.Top + place.Height});
        // The caption is measured in the dialog's font, which has the dialog's scale already.
        const ::SIZE size =
            place.Width == 0 ? CaptionSize(control) : ::SIZE{RectWidth(r), RectHeight(r)};
        SetWindowPos(control, nullptr, r.left, r.top, size.cx, size.cy,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CentreOnScreen(HWND window) {
    ::RECT r{};
    GetWindowRect(window, &r);
    // SM_CXSCREEN and SM_CYSCREEN measure the primary display, so the window is centred there,
    // over the taskbar too.
    const int left = (GetSystemMetrics(SM_CXSCREEN) - (r.right - r.left)) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - (r.bottom - r.top)) / 2;
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HFONT FitHeading(HWND dialog) {
    HWND title = GetDlgItem(dialog, IDC_TITLE);
    const DisplayScale scale = WindowScale(dialog);
    ::RECT client{};
    GetClientRect(dialog, &client);
    ::RECT box{};
    GetWindowRect(title, &box);
    // Turns the heading's two screen corners into client coordinates of the dialog.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<::POINT*>(&box), 2);
    // Only the right edge moves, so the heading keeps its designed left edge and height.
    box.right = client.right - scale.Length(kHeadingMargin);

    const std::wstring caption = WindowText(title);
    HDC dc = GetDC(title);
    const auto extentAt = [dc](std::wstring_view text, int pixels) {
        HFONT font = HeadingFont(pixels);
        const HGDIOBJ old = SelectObject(dc, font);
        ::SIZE size{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        SelectObject(dc, old);
        DeleteObject(font);
        return size;
    };
    // The embossed copy lies a pixel (at 100 %) to the right of and below the text.
    const int shift = scale.Length(1);
    const int size = scale.Length(kHeadingPixels);
    const FittedText fitted =
        FitTextToWidth(ToUtf8(caption), size, SmallestFittingSize(size),
                       box.right - box.left - shift, [&](std::string_view text, int pixels) {
                           return static_cast<int>(extentAt(ToWide(text), pixels).cx);
                       });
    const std::wstring shown = ToWide(fitted.Text);
    // The heading grows to fit the chosen font plus the shift but never shrinks below its designed
    // height.
    const int height = std::max<int>(box.bottom - box.top, extentAt(shown, fitted.Size).cy + shift);
    ReleaseDC(title, dc);
    SetWindowPos(title, nullptr, 0, 0, box.right - box.left, height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The caption is only replaced when fitting shortened it.
    if (shown != caption) {
        SetWindowTextW(title, shown.c_str());
    }
    // A fresh font is made because every font built while measuring was deleted; WM_SETFONT does
    // not take ownership, so the returned handle must outlive the control.
    HFONT font = HeadingFont(fitted.Size);
    SendMessageW(title, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return font;
}

void DrawEmbossedTitle(const DRAWITEMSTRUCT& item) {
    const std::wstring text = WindowText(item.hwndItem);
    const int length = static_cast<int>(text.size());

    HDC dc = item.hDC;
    // An owner-drawn control paints its own background, so the old caption is wiped first.
    FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNFACE));
    const DisplayScale scale = WindowScale(item.hwndItem);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(item.hwndItem, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    constexpr UINT kFormat = DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX;
    const int shift = scale.Length(1);
    ::RECT white = item.rcItem;
    // The white copy is drawn first and the grey one over it, giving raised light edges to the
    // bottom and right.
    white.left += shift;
    white.top += shift;
    SetTextColor(dc, RGB(255, 255, 255));
    DrawTextW(dc, text.c_str(), length, &white, kFormat);
    ::RECT grey = item.rcItem;
    grey.right -= shift;
    grey.bottom -= shift;
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), length, &grey, kFormat);
    SelectObject(dc, old);
}

} // namespace norvale::win32
