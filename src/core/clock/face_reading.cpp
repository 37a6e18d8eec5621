#include "core/clock/face_reading.h"

#include "core/shell/tray_icon.h"
#include "core/text/utf16.h"

namespace norvale {

TFaceReading ReadFace(const TFrameTexts& texts, bool weekDayShown) {
    std::string value = texts.Time;
    if (!texts.AmPm.empty()) {
        value += " " + texts.AmPm;
    }
    if (!texts.Date.empty()) {
        value += ", " + texts.Date;
    }
    if (weekDayShown && !texts.WeekDay.empty()) {
        value += ", " + texts.WeekDay;
    }
    std::string name = texts.Title.empty() ? value : texts.Title + " " + value;
    return {std::move(name), std::move(value)};
}

std::string TrayHintWithReading(std::string_view hint, const TFaceReading& reading) {
    const std::size_t firstLine = hint.find('\n');
    const std::string_view name = hint.substr(0, firstLine);
    const std::string_view rest =
        firstLine == std::string_view::npos ? std::string_view() : hint.substr(firstLine);
    // A "|" would end the tip there: the label's own shows as a broken bar.
    std::string line;
    for (const char c : reading.Name) {
        line += c == '|' ? std::string("\u00A6") : std::string(1, c);
    }
    // The next alarm is what the tip is read for: a long reading gives way to it.
    const std::size_t others = Utf8Characters(name) + 1 + Utf8Characters(rest);
    const std::size_t room = kTrayTipCharacters > others ? kTrayTipCharacters - others : 0;
    if (!rest.empty() && Utf8Characters(line) > room) {
        line = std::string(Utf8Prefix(line, room > 3 ? room - 3 : 0)) + "...";
    }
    return std::string(name) + "\n" + line + std::string(rest);
}

} // namespace norvale
