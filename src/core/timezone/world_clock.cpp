/*
 * Turns zone display names into label choices and keeps the World Clock dialog's selection and
 * label in step. The constructor copies every display name into the list. SelectZone and
 * SetListZonesItemIndex move the selected index, and an out-of-range index becomes -1.
 * ListZonesClick reads the selected name's places into the label items.
 */
#include "core/timezone/world_clock.h"

#include "core/text/ascii.h"

namespace norvale {

std::vector<std::string> PlaceNames(std::string_view displayName) {
    std::vector<std::string> places;
    const std::size_t offsetEnd = displayName.find(')');
    if (offsetEnd == std::string_view::npos) {
        return places;
    }
    std::string_view rest = displayName.substr(offsetEnd + 1);
    while (!rest.empty()) {
        // For "(UTC+05:30) Chennai, Kolkata" the colon lies before the ")", so the pieces are
        // "Chennai" and "Kolkata".
        const std::size_t end = rest.find_first_of(",:");
        const std::string_view place = TrimBlanks(rest.substr(0, end));
        if (!place.empty()) {
            places.emplace_back(place);
        }
        // Without a further separator the last piece empties rest. Pieces left empty by ",," or a
        // trailing comma are dropped.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return places;
}

TfrmWorldClock::TfrmWorldClock(const TVeskRegistryTimeZones& zones) {
    FListZones.reserve(static_cast<std::size_t>(zones.ZoneCount()));
    for (int i = 0; i < zones.ZoneCount(); ++i) {
        FListZones.push_back(zones.ZoneAt(i).DisplayName);
    }
}

void TfrmWorldClock::SetListZonesItemIndex(int index) {
    FListZonesIndex = index >= 0 && index < static_cast<int>(FListZones.size()) ? index : -1;
}

void TfrmWorldClock::SelectZone(int position) {
    // A negative position reaches SetListZonesItemIndex and clears the selection. ListZonesClick
    // runs either way.
    if (position < static_cast<int>(FListZones.size())) {
        SetListZonesItemIndex(position);
    }
    ListZonesClick();
}

void TfrmWorldClock::ListZonesClick() {
    if (FListZonesIndex < 0) {
        return;
    }
    FClockLabelItems = PlaceNames(FListZones[static_cast<std::size_t>(FListZonesIndex)]);
    if (!FClockLabelItems.empty()) {
        FClockLabel = FClockLabelItems.front();
    }
}

void TfrmWorldClock::bResetClick() {
    FClockLabel = "Clock";
    FListZonesIndex = -1;
}

} // namespace norvale
