/*
 * Builds the short texts that describe an alarm for display: its title, its next due moment, and a
 * tray tip that puts the upcoming alarm under the fixed hint. NextAlarmText goes through
 * AlarmMomentText, and TrayHintWithAlarm joins the title to that text. It shortens only the name,
 * so that the tip stays within kTrayTipCharacters, counted in UTF-8 characters.
 */
#include "core/alarms/alarm_display.h"

#include "core/platform/notification_area.h"
#include "core/text/ascii.h"
#include "core/text/utf16.h"
#include "core/time/format_date_time.h"

#include <algorithm>

namespace norvale {
namespace {

constexpr std::string_view kEllipsis = "...";

} // namespace

std::string AlarmTitle(const TAlarm& alarm) {
    // A name made only of blanks counts as none and shows as "Alarm"; any other name is returned
    // as it is, untrimmed.
    return TrimBlanks(alarm.Name).empty() ? std::string("Alarm") : alarm.Name;
}

std::string AlarmMomentText(DateTime moment, const FormatSettings& fs) {
    // The "ddd " prefix comes first, then the short date and the long time, each formatted with
    // fs.
    return FormatDateTime("ddd ", moment, fs) + FormatDateTime(fs.ShortDateFormat, moment, fs) +
           " " + FormatDateTime(fs.LongTimeFormat, moment, fs);
}

std::string NextAlarmText(const TScheduledAlarm& alarm, const FormatSettings& fs) {
    // A disabled alarm reads "off" before any due moment is looked for; an enabled one with no due
    // moment reads "never".
    if (!alarm.Alarm.Enabled) {
        return "off";
    }
    const std::optional<DateTime> due = DueMoment(alarm);
    return due ? AlarmMomentText(*due, fs) : "never";
}

std::string TrayHintWithAlarm(const TScheduledAlarm* upcoming, const FormatSettings& fs) {
    std::string hint(kTrayHint);
    if (upcoming == nullptr) {
        return hint;
    }
    // A "|" would end the tip there.
    std::string name = AlarmTitle(upcoming->Alarm);
    std::replace(name.begin(), name.end(), '|', '/');
    const std::string when = " " + NextAlarmText(*upcoming, fs);
    // The hint, the newline and the time text are counted first, and the name gets what is left.
    // With a room of 10 and a 14-character name, kept is 7, so the name becomes its first 7
    // characters plus "...".
    const std::size_t used = Utf8Characters(hint) + 1 + Utf8Characters(when);
    const std::size_t room = kTrayTipCharacters > used ? kTrayTipCharacters - used : 0;
    if (Utf8Characters(name) > room) {
        const std::size_t kept = room > kEllipsis.size() ? room - kEllipsis.size() : 0;
        name = std::string(Utf8Prefix(name, kept)) + std::string(kEllipsis);
    }
    return hint + "\n" + name + when;
}

} // namespace norvale
