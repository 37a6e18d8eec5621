#include "win32/about_dialog_win32.h"

#include "win32/display_metrics_win32.h"
#include "win32/program_icons.h"
#include "win32/resources/dialog_ids.h"
#include "win32/wide_text.h"

#include <array>
#include <commctrl.h>

namespace norvale::win32 {
namespace {

constexpr int kClientWidth = 360;
constexpr int kIconSize = 32;
constexpr int kTextLeft = 54;
constexpr int kTextWidth = 294;
// The licence's top; what follows it is placed below the height its text takes.
constexpr int kLicenceTop = 78;

constexpr std::array<ControlPlace, 5> kLayout{{
    {IDC_ABOUT_ICON, 12, 8, kIconSize, kIconSize},
    {IDC_TITLE, 52, 0, 300, 38},
    {IDC_ABOUT_VERSION, kTextLeft, 42, kTextWidth, 14},
    {IDC_ABOUT_COPYRIGHT, kTextLeft, 58, kTextWidth, 14},
    {IDC_ABOUT_LICENCE, kTextLeft, kLicenceTop, kTextWidth, 14},
}};

constexpr wchar_t kVersion[] = L"Version " NORVALE_VERSION;
constexpr wchar_t kCopyright[] = L"Copyright \u00A9 2026 Brannick";
constexpr wchar_t kLicence[] =
    L"Free for anyone to use and to pass on unchanged, at home and at work. It comes as it "
    L"is, without warranty of any kind. The default skin's fonts come with their own "
    L"licences, in its fonts folder.";

// The height in pixels at 100 % the licence takes, wrapped to its width in the dialog's font
// (which differs from system to system).
int LicenceHeight(HWND dialog) {
    HWND licence = GetDlgItem(dialog, IDC_ABOUT_LICENCE);
    const DisplayScale scale = WindowScale(dialog);
    HDC dc = GetDC(licence);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(licence, WM_GETFONT, 0, 0)));
    ::RECT r{0, 0, scale.Length(kTextWidth), 0};
    DrawTextW(dc, kLicence, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(licence, dc);
    return scale.ToSkin(r.bottom - 1) + 1;
}

} // namespace

Win32AboutDialog::Win32AboutDialog(HWND owner, Registry& registry, ShellOpener& shell)
    : DialogWindow(owner, IDD_ABOUT), FRegistry(registry), FShell(shell) {}

void Win32AboutDialog::OnInitDialog() {
    const int licence = LicenceHeight(FDialog);
    const int linkTop = kLicenceTop + licence + 6;
    const int bevelTop = linkTop + 22;
    const std::array<ControlPlace, 4> below{{
        {IDC_ABOUT_LICENCE, kTextLeft, kLicenceTop, kTextWidth, licence},
        {IDC_ABOUT_LINK, kTextLeft, linkTop, kTextWidth, 14},
        {IDC_BEVEL, 8, bevelTop, kClientWidth - 16, 2},
        {IDCANCEL, kClientWidth - 83, bevelTop + 11, 75, 25},
    }};
    SetClientSize(FDialog, kClientWidth, bevelTop + 44);
    PlaceControls(FDialog, kLayout);
    PlaceControls(FDialog, below);
    const int iconSize = WindowScale(FDialog).Length(kIconSize);
    SendDlgItemMessageW(
        FDialog, IDC_ABOUT_ICON, STM_SETICON,
        reinterpret_cast<WPARAM>(ProgramIconImage(GetModuleHandleW(nullptr), iconSize)), 0);
    SetDlgItemTextW(FDialog, IDC_ABOUT_VERSION, kVersion);
    SetDlgItemTextW(FDialog, IDC_ABOUT_COPYRIGHT, kCopyright);
    SetDlgItemTextW(FDialog, IDC_ABOUT_LICENCE, kLicence);
    // The address as people write it, without its scheme; a click opens the whole address.
    std::wstring page = ToWide(kMakerPage);
    page = page.substr(page.find(L"//") + 2);
    if (page.ends_with(L'/')) {
        page.pop_back();
    }
    SetDlgItemTextW(FDialog, IDC_ABOUT_LINK, (L"<a>" + page + L"</a>").c_str());
    CentreOnScreen(FDialog);
}

bool Win32AboutDialog::OnCommand(int id) {
    if (id != IDOK && id != IDCANCEL) {
        return false;
    }
    EndDialog(FDialog, id);
    return true;
}

// A click on the link, or Enter while it has the keyboard, opens the page; a failure is
// shown by the dialog's error report and the box stays open.
bool Win32AboutDialog::OnNotify(const NMHDR& notice) {
    if (notice.idFrom != IDC_ABOUT_LINK || (notice.code != NM_CLICK && notice.code != NM_RETURN)) {
        return false;
    }
    OpenMakerPage(FRegistry, FShell, kMakerPage);
    return true;
}

} // namespace norvale::win32
