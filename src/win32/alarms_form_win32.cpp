/*
 * Runs the modeless Alarms form over an AlarmEditing. After each RefreshList, list row i shows
 * EditedAlarms()[i], and a one-second timer rewrites the rows' texts and check boxes. The selected
 * row's alarm is shown in the settings panels, and a change in a panel is read back and stored
 * with ChangeAlarm. FUpdating is set while the form fills its own controls, so the notifications
 * this raises are ignored rather than written back as edits. FPlacement and FStorage keep the
 * window's place; OnInitDialog creates them, and Show, Hide and OnDestroy use them.
 */
#include "win32/alarms_form_win32.h"

#include "core/alarms/alarm_display.h"
#include "core/alarms/alarm_text.h"
#include "core/platform/settings_paths.h"
#include "core/shell/screen_placement.h"
#include "core/time/calendar.h"
#include "win32/alarm_editor_win32.h"
#include "win32/date_time_picker_win32.h"
#include "win32/display_metrics_win32.h"
#include "win32/main_window.h"
#include "win32/monitor_layout_win32.h"
#include "win32/resources/dialog_ids.h"
#include "win32/resources/icon_ids.h"
#include "win32/wide_text.h"

#include <commctrl.h>
#include <commdlg.h>
#include <stdexcept>

namespace norvale::win32 {
namespace {

// The form is moved to this screen place before it is fitted to the work areas, when its placement
// reports it as centred when shown.
constexpr int kDesignedLeft = 766;
constexpr int kDesignedTop = 201;
// This timer calls RefreshList each second while the form is shown, so the Next column follows the
// clock.
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 1000;
constexpr int kNameColumn = 0;
constexpr int kNextColumn = 1;

// The list's check boxes are its items' state images: 1 unchecked, 2 checked.
constexpr UINT kCheckedImage = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT kUncheckedImage = INDEXTOSTATEIMAGEMASK(1);

HWND List(HWND dialog) {
    return GetDlgItem(dialog, IDC_ALARM_LIST);
}

// Sets a cell only when its text differs, so the refresh each second leaves unchanged cells alone.
void SetCellText(HWND list, int row, int column, const std::string& text) {
    std::wstring wide = ToWide(text);
    wchar_t current[256] = {};
    ListView_GetItemText(list, row, column, current, 256);
    if (wide != current) {
        ListView_SetItemText(list, row, column, wide.data());
    }
}

bool IsDatePicker(int id) {
    return id == IDC_ALARM_START || id == IDC_ALARM_END || id == IDC_ALARM_TIME ||
           id == IDC_ALARM_SNOOZE;
}

} // namespace

TfAlarms::TfAlarms(HWND owner, AlarmEditing& alarms, Registry& settings)
    : DialogWindow(owner, IDD_ALARMS), FAlarms(alarms), FSettings(settings) {
    CreateModeless();
    if (!FDialog) {
        // Throwing here means a constructed TfAlarms has a dialog window.
        throw std::runtime_error("Cannot create the Alarms form");
    }
}

TfAlarms::~TfAlarms() = default;

void TfAlarms::Show() {
    if (!FPlaced) {
        // The first showing puts it where it was left, or at its designed screen place; either
        // way it shows whole on the screens there are now.
        FPlaced = true;
        // FPlaced makes this happen once. FormShow restores the place before GetWindowRect reads
        // it.
        FStorage->FormShow();
        ::RECT r{};
        GetWindowRect(FDialog, &r);
        if (FPlacement->CentredWhenShown()) {
            OffsetRect(&r, kDesignedLeft - r.left, kDesignedTop - r.top);
        }
        const POINT at =
            FitOnScreen({r.left, r.top, r.right, r.bottom}, Win32MonitorLayout().WorkAreas());
        SetWindowPos(FDialog, nullptr, at.x, at.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The list and panels are brought up to date before the window appears, and the timer
    // restarts. Hide stops the timer again, so no refresh runs while the form is hidden.
    RefreshList();
    ShowSelected();
    SetTimer(FDialog, kRefreshTimer, kRefreshMs, nullptr);
    ShowWindow(FDialog, SW_SHOW);
    SetForegroundWindow(FDialog);
}

void TfAlarms::Hide() {
    KillTimer(FDialog, kRefreshTimer);
    FStorage->FormCloseQuery(true);
    ShowWindow(FDialog, SW_HIDE);
}

void TfAlarms::OnInitDialog() {
    HINSTANCE program = GetModuleHandleW(nullptr);
    const DisplayScale scale = WindowScale(FDialog);
    // Icons are loaded at the sizes for the dialog's DPI. LR_SHARED leaves them to the system, so
    // they are not destroyed here.
    const auto icon = [&](int metric) {
        const int size = SystemMetricForDpi(metric, scale.Dpi());
        return reinterpret_cast<LPARAM>(LoadImageW(program, MAKEINTRESOURCEW(NORVALE_ALARMS_ICON),
                                                   IMAGE_ICON, size, size, LR_SHARED));
    };
    SendMessageW(FDialog, WM_SETICON, ICON_BIG, icon(SM_CXICON));
    SendMessageW(FDialog, WM_SETICON, ICON_SMALL, icon(SM_CXSMICON));

    HWND list = List(FDialog);
    ListView_SetExtendedListViewStyle(list, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    ::RECT client{};
    GetClientRect(list, &client);
    // The columns share the client width less a vertical scroll bar: one third for the name, the
    // rest for the next time. For example, 300 pixels give 100 and 200.
    const int width = client.right - client.left - SystemMetricForDpi(SM_CXVSCROLL, scale.Dpi());
    const std::pair<const wchar_t*, int> columns[] = {{L"Name", width / 3},
                                                      {L"Next", width - width / 3}};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.pszText = const_cast<wchar_t*>(columns[i].first);
        column.cx = columns[i].second;
        ListView_InsertColumn(list, i, &column);
    }
    SetPickerFormat(GetDlgItem(FDialog, IDC_ALARM_TIME), L"H:mm:ss");
    SetPickerFormat(GetDlgItem(FDialog, IDC_ALARM_SNOOZE), L"mm:ss");
    HWND units = GetDlgItem(FDialog, IDC_ALARM_EVERY_UNIT);
    for (const std::string_view unit : kEveryUnitNames) {
        SendMessageW(units, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ToWide(unit).c_str()));
    }
    SendDlgItemMessageW(FDialog, IDC_ALARM_EVERY, EM_SETLIMITTEXT, 4, 0);

    FPlacement = std::make_unique<Win32PlacementWindow>(FDialog, false, true);
    // Only the window's place is kept here; the alarms have subkeys of the same key.
    FStorage = std::make_unique<TFormStorage>(FSettings, *FPlacement, ".");
    FStorage->IniFileName = std::string(kMainSettingsPath);
    FStorage->IniSection = "Alarms";
    FStorage->Options = fpPosition;
    // Nothing is selected yet, so this shows an empty alarm with its panels disabled.
    ShowSelected();
}

bool TfAlarms::OnCommand(int id) {
    return OnControlCommand(id, BN_CLICKED);
}

bool TfAlarms::OnControlCommand(int id, int code) {
    if (FUpdating) {
        return false;
    }
    switch (id) {
    case IDCANCEL:
        Hide();
        return true;
    case IDC_ALARM_ADD:
        AddAlarm();
        return true;
    case IDC_ALARM_DELETE:
        DeleteAlarm();
        return true;
    case IDC_ALARM_BROWSE:
        ChooseSound();
        return true;
    case IDC_ALARM_BEEP:
        SetSound("");
        return true;
    case IDC_ALARM_NAME:
    case IDC_ALARM_EVERY:
        // The edit boxes apply only on EN_CHANGE and the unit box only on CBN_SELCHANGE. Other
        // notices from them are left unhandled.
        if (code == EN_CHANGE) {
            ApplySettings();
        }
        return code == EN_CHANGE;
    case IDC_ALARM_EVERY_UNIT:
        if (code == CBN_SELCHANGE) {
            ApplySettings();
        }
        return code == CBN_SELCHANGE;
    default:
        break;
    }
    // Any other control counts only when clicked. FollowDateBoxes runs when FollowAllBox does not
    // take the click, and the panels are then read back.
    if (code != BN_CLICKED) {
        return false;
    }
    if (!FollowAllBox(FDialog, id)) {
        FollowDateBoxes(FDialog);
    }
    ApplySettings();
    return true;
}

bool TfAlarms::OnNotify(const NMHDR& notice) {
    if (FUpdating) {
        return false;
    }
    // The Delete key in the list deletes the selected alarm, after asking.
    if (notice.idFrom == IDC_ALARM_LIST && notice.code == LVN_KEYDOWN &&
        reinterpret_cast<const NMLVKEYDOWN&>(notice).wVKey == VK_DELETE) {
        DeleteAlarm();
        return true;
    }
    if (IsDatePicker(static_cast<int>(notice.idFrom)) && notice.code == DTN_DATETIMECHANGE) {
        ApplySettings();
        return true;
    }
    if (notice.idFrom != IDC_ALARM_LIST || notice.code != LVN_ITEMCHANGED) {
        return false;
    }
    const auto& change = reinterpret_cast<const NMLISTVIEW&>(notice);
    if ((change.uChanged & LVIF_STATE) == 0 || change.iItem < 0) {
        return false;
    }
    const UINT images = (change.uNewState ^ change.uOldState) & LVIS_STATEIMAGEMASK;
    // Toggling a check box swaps the state image between 1 and 2. A change from no state image
    // (old bits 0) is not taken as a switch, so only a move between the unchecked and checked
    // images reaches SwitchAlarm.
    if (images != 0 && (change.uOldState & LVIS_STATEIMAGEMASK) != 0) {
        SwitchAlarm(static_cast<std::size_t>(change.iItem),
                    (change.uNewState & LVIS_STATEIMAGEMASK) == kCheckedImage);
    }
    if ((change.uNewState ^ change.uOldState) & LVIS_SELECTED) {
        ShowSelected();
    }
    return true;
}

void TfAlarms::OnTimer(UINT_PTR id) {
    if (id == kRefreshTimer) {
        RefreshList();
    }
}

void TfAlarms::OnDestroy() {
    // A form destroyed while shown hands its window to the storage as Hide does. A hidden form
    // already did so in Hide.
    if (IsWindowVisible(FDialog)) {
        FStorage->FormCloseQuery(true);
    }
}

void TfAlarms::RefreshList() {
    HWND list = List(FDialog);
    const std::vector<TScheduledAlarm>& alarms = FAlarms.EditedAlarms();
    // FUpdating stays set while rows and check boxes change, so the LVN_ITEMCHANGED notices this
    // raises neither switch alarms nor reload the panels.
    FUpdating = true;
    while (ListView_GetItemCount(list) > static_cast<int>(alarms.size())) {
        ListView_DeleteItem(list, ListView_GetItemCount(list) - 1);
    }
    while (ListView_GetItemCount(list) < static_cast<int>(alarms.size())) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = ListView_GetItemCount(list);
        item.pszText = const_cast<wchar_t*>(L"");
        ListView_InsertItem(list, &item);
    }
    for (std::size_t i = 0; i < alarms.size(); ++i) {
        const int row = static_cast<int>(i);
        SetCellText(list, row, kNameColumn, AlarmTitle(alarms[i].Alarm));
        SetCellText(list, row, kNextColumn, NextAlarmText(alarms[i], FAlarms.DisplayFormat()));
        if ((ListView_GetCheckState(list, row) != FALSE) != alarms[i].Alarm.Enabled) {
            ListView_SetCheckState(list, row, alarms[i].Alarm.Enabled ? TRUE : FALSE);
        }
    }
    FUpdating = false;
}

void TfAlarms::Select(int row) {
    HWND list = List(FDialog);
    // Changing the selection raises LVN_ITEMCHANGED, which OnNotify answers with ShowSelected.
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(list, row, FALSE);
}

std::optional<std::size_t> TfAlarms::Selected() const {
    const int row = ListView_GetNextItem(List(FDialog), -1, LVNI_SELECTED);
    // A selected row past the edited alarms, as happens before the list catches up, counts as no
    // selection.
    if (row < 0 || static_cast<std::size_t>(row) >= FAlarms.EditedAlarms().size()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(row);
}

void TfAlarms::ShowSelected() {
    const std::optional<std::size_t> index = Selected();
    const DateTime now = FAlarms.LocalNow();
    // FFirstYear is taken from the current year here and passed to ReadAlarmSettings later, so
    // showing and reading use the same year.
    FFirstYear = DecodeDate(now).Year;
    FUpdating = true;
    ShowAlarmSettings(FDialog, index ? FAlarms.EditedAlarms()[*index].Alarm : TAlarm{}, FFirstYear,
                      now);
    EnableAlarmSettings(FDialog, index.has_value());
    FUpdating = false;
}

void TfAlarms::ApplySettings() {
    const std::optional<std::size_t> index = Selected();
    if (!index) {
        return;
    }
    const TAlarm& shown = FAlarms.EditedAlarms()[*index].Alarm;
    TAlarm alarm = ReadAlarmSettings(FDialog, shown, FFirstYear);
    // When AnchorDateSteps changes the alarm, the Start on box is ticked and the date boxes follow
    // it, with notifications suppressed.
    if (AnchorDateSteps(alarm, FAlarms.LocalNow())) {
        FUpdating = true;
        CheckDlgButton(FDialog, IDC_ALARM_START_ON, BST_CHECKED);
        FollowDateBoxes(FDialog);
        FUpdating = false;
    }
    // An unchanged alarm is neither stored nor redrawn.
    if (alarm == shown) {
        return;
    }
    FAlarms.ChangeAlarm(*index, std::move(alarm));
    RefreshList();
}

void TfAlarms::AddAlarm() {
    FAlarms.AddAlarm(NewAlarm(FAlarms.LocalNow(), FAlarms.EditedAlarms()));
    RefreshList();
    // The new alarm is the last row. Its name is focused with all its text selected, so typing
    // replaces it.
    Select(ListView_GetItemCount(List(FDialog)) - 1);
    HWND name = GetDlgItem(FDialog, IDC_ALARM_NAME);
    SetFocus(name);
    SendMessageW(name, EM_SETSEL, 0, -1);
}

void TfAlarms::DeleteAlarm() {
    const std::optional<std::size_t> index = Selected();
    if (!index) {
        return;
    }
    const std::string name = AlarmTitle(FAlarms.EditedAlarms()[*index].Alarm);
    const std::wstring question = L"Delete the alarm \"" + ToWide(name) + L"\"?";
    if (MessageBoxW(FDialog, question.c_str(), kAppTitle, MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    FAlarms.RemoveAlarm(*index);
    RefreshList();
    const int count = ListView_GetItemCount(List(FDialog));
    if (count > 0) {
        // The same position stays selected, or the last row when the deleted alarm was last.
        // Deleting index 2 of 3 leaves 2 rows and selects index 1.
        Select(std::min(static_cast<int>(*index), count - 1));
    }
    ShowSelected();
    KeepKeyboard();
}

// Without an alarm the Delete button and the panels are disabled, and a disabled control
// takes no keys: the keyboard goes to the list, or to Add when the list is empty.
void TfAlarms::KeepKeyboard() {
    HWND focus = GetFocus();
    if (focus && IsChild(FDialog, focus) && IsWindowEnabled(focus)) {
        return;
    }
    HWND list = List(FDialog);
    HWND target = ListView_GetItemCount(list) > 0 ? list : GetDlgItem(FDialog, IDC_ALARM_ADD);
    // WM_NEXTDLGCTL with lParam TRUE moves the focus to the given handle the way the dialog
    // manager does.
    SendMessageW(FDialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

void TfAlarms::ChooseSound() {
    wchar_t file[MAX_PATH] = {};
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = FDialog;
    // The filter is a pair of strings ended by an extra null. OFN_NOCHANGEDIR leaves the working
    // directory as it was.
    open.lpstrFilter = L"Sounds (*.mp3, *.wav)\0*.mp3;*.wav\0";
    open.lpstrFile = file;
    open.nMaxFile = MAX_PATH;
    open.lpstrTitle = L"Sound of the alarm";
    open.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (GetOpenFileNameW(&open)) {
        SetSound(ToUtf8(file));
    }
}

void TfAlarms::SetSound(std::string sound) {
    const std::optional<std::size_t> index = Selected();
    // An empty sound, as the Beep button sets it, is stored like any other. Nothing happens
    // without a selection.
    if (!index) {
        return;
    }
    TAlarm alarm = FAlarms.EditedAlarms()[*index].Alarm;
    alarm.Sound = std::move(sound);
    ShowSound(FDialog, alarm.Sound);
    FAlarms.ChangeAlarm(*index, std::move(alarm));
}

void TfAlarms::SwitchAlarm(std::size_t index, bool enabled) {
    // An index past the edited alarms or an unchanged state is ignored.
    if (index >= FAlarms.EditedAlarms().size()) {
        return;
    }
    TAlarm alarm = FAlarms.EditedAlarms()[index].Alarm;
    if (alarm.Enabled == enabled) {
        return;
    }
    alarm.Enabled = enabled;
    FAlarms.ChangeAlarm(index, std::move(alarm));
    RefreshList();
}

} // namespace norvale::win32
