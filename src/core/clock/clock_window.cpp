/*
 * Runs the clock window's logic: its defaults, the 100 ms tick, and the drawing of each frame from
 * the skin. Timer1Timer reads the zone time and a monotonic count, and asks FContinuity whether
 * time ran on by itself. It then fires the countdown, timer and scheduled alarms, moves the hands
 * and chimes. Hands are redrawn only when a per-mode key differs from FLastKey, so setting
 * FLastKey to -1 forces the next update to draw. RenderFrame checks visibility, the skin and
 * FFrameBroken; DrawFrame then fills the text layer, the buttons and the hands, and ComposeFrame
 * blends them.
 */
#include "core/clock/clock_window.h"

#include "core/alarms/alarm_display.h"
#include "core/clock/alarm_edge.h"
#include "core/clock/presentation.h"
#include "core/raster/label_text.h"
#include "core/skin/skin_values.h"
#include "core/time/time_parts.h"
#include "core/timezone/zone_conversion.h"

#include <cmath>
#include <utility>

namespace norvale {
namespace {

// The title's colour while the mouse is over it.
constexpr std::uint32_t kWhite = 0xFFFFFF;
// Glyph indices in the skin's button glyphs: the left button shows start or pause, the right
// button always shows its own icon.
constexpr int kStartIcon = 3;
constexpr int kPauseIcon = 4;
constexpr int kRightButtonIcon = 5;

// The label's box in physical pixels, its font at the scale's dots per inch.
LabelPlacement PlacementOf(const TWindowLabel& label, std::uint32_t colour, DisplayScale scale) {
    // The width is taken between the two scaled edges rather than by scaling Width alone, so the
    // box ends exactly where the scaled right edge falls.
    const int left = scale.ToPhysical(label.Left);
    TextFont font = label.Font();
    font.Dpi = scale.Dpi();
    return {left, scale.ToPhysical(label.Top), scale.ToPhysical(label.Left + label.Width) - left,
            std::move(font), colour};
}

} // namespace

// Both stopwatches and the alarm scheduler read the same clock. The two buttons start at skin
// positions (10,67) and (110,67), each 24 by 16.
TfrmMain::TfrmMain(const SystemClock& clock, const TVeskRegistryTimeZones& zones,
                   ClockWindowHost& host, const TextRasterizer& rasterizer)
    : StopWatch1(clock), swTimer(clock), Alarms(clock),
      Labels(InitialLabels(rasterizer)), Buttons{TSknButton(10, 67, 24, 16, Cursor),
                                                 TSknButton(110, 67, 24, 16, Cursor)},
      FClock(clock), FZones(zones), FHost(host), FRasterizer(&rasterizer) {}

void TfrmMain::SetDefaults() {
    FClockSkin = kDefaultSkin;
    FShownSkin = kDefaultSkin;
    // A new user sees the computer's own time, and the Countdown dialog proposes it.
    FTimeZoneId = -1;
    // FStartTarget records this same moment. While the two stay equal, no countdown alarm fires
    // and the Countdown dialog proposes the current zone time instead.
    FCountdownTarget = FClock.Now();
    FStartTarget = FCountdownTarget;
    FTimerLength = 10 * kOneSecond;
    FCountdownArmed = false;
    FDisplayArrows = true;
    FTimerArmed = false;
    FClockLabel = "Time";
    FTimeDiff = 0;
    // Set through SetClockType, so that the host's button tips match the mode.
    SetClockType(ctClock);
    FTitleHot = false;
    FCenterHot = false;
    // -1 matches no key, so the first hand update draws.
    FLastKey = -1;
}

DateTime TfrmMain::ZoneNow() const {
    // The zone's rules are read in place: the tick asks twice per 100 ms and must not copy
    // the zone's names onto the heap each time.
    if (FTimeZoneId >= 0 && FTimeZoneId < FZones.ZoneCount()) {
        return ZoneUtcToLocal(FZones.ZoneAt(FTimeZoneId).Info, FClock.UtcNow());
    }
    return FClock.Now();
}

void TfrmMain::SetClockType(std::uint8_t mode) {
    FClockType = mode;
    FHost.SetButtonTips(ButtonTipsFor(mode));
}

void TfrmMain::SetHandAngles(DateTime value) {
    FAngles = HandAnglesFor(value);
}

bool TfrmMain::Away() const {
    // A window fading out towards the tray is still visible; it turns back all the same.
    const bool leaving = FFade.Enabled() && FFade.FadingOut() && !FFade.Closing();
    return !FHost.WindowVisible() || leaving;
}

void TfrmMain::BringUpForAlarm() {
    // A clock that is already shown is left alone, so an alarm does not restart its fade-in.
    if (!Away()) {
        return;
    }
    FHost.ShowAndActivate();
    FFade.StartFadeIn();
}

void TfrmMain::UpdateHands(DateTime value, std::int64_t key) {
    // An unchanged key means the hands would show the same thing, so nothing is drawn; the key is
    // stored only after the frame is drawn.
    if (key == FLastKey) {
        return;
    }
    SetHandAngles(value);
    RenderFrame();
    FLastKey = key;
}

void TfrmMain::StartTick() {
    const DateTime t = ZoneNow();
    // Gives the chime its starting minute and gives FContinuity its first reading, which the first
    // tick is compared with.
    FLastMinute = DecodeTimeParts(t).Minute;
    FContinuity.Observe(t, FClock.MonotonicMilliseconds());
}

void TfrmMain::Timer1Timer() {
    const DateTime t = ZoneNow();
    const std::int64_t count = FClock.MonotonicMilliseconds();
    const TimeStep step = FContinuity.Observe(t, count);
    // After a sleep or a jump of the clock the face is drawn anew whatever the mode's key.
    if (step != TimeStep::Continuous) {
        FLastKey = -1;
    }
    // The countdown can fire only once a target other than the start's own moment is set; AlarmDue
    // also takes the armed flag.
    if (FCountdownTarget != FStartTarget && AlarmDue(FCountdownArmed, t, FCountdownTarget)) {
        BringUpForAlarm();
        SetClockType(ctCountdown);
        FHost.StartBeep();
    }

    // The Alarms window's alarms: two comparisons while none is due or waiting. After a jump
    // of the clock every moment is taken afresh; after a sleep the first tick finds what was
    // missed.
    const DateTime local = FClock.Now();
    if (step == TimeStep::ClockChanged) {
        RescheduleAlarms(local, count);
    }
    if (Alarms.Due(local, count) || Alarms.HasQueued()) {
        CheckAlarms(local, count);
    }

    switch (FClockType) {
    case ctClock:
        UpdateHands(t, SecondOfYearKey(t));
        break;
    case ctUpTime: {
        // Up time is the monotonic count turned into days: 90 000 000 ms gives 1.0416667, one day
        // and one hour.
        const DateTime up =
            static_cast<double>(FClock.MonotonicMilliseconds()) / kMillisecondsPerDay;
        UpdateHands(up, SecondOfYearKey(up));
        break;
    }
    case ctStopwatch: {
        const DateTime elapsed = StopWatch1.ElapsedTime();
        UpdateHands(elapsed, MillisecondBucketKey(elapsed));
        break;
    }
    case ctTimer: {
        const DateTime left = FTimerLength - swTimer.ElapsedTime();
        UpdateHands(left, MillisecondBucketKey(left));
        break;
    }
    default:
        break;
    }

    // The timer is stopped before the beep starts, so the time it shows stays where it ran out.
    if (AlarmDue(FTimerArmed, swTimer.ElapsedTime(), FTimerLength)) {
        swTimer.Stop();
        BringUpForAlarm();
        SetClockType(ctTimer);
        FHost.StartBeep();
    }

    if (FClockType == ctCountdown) {
        // The countdown key is the whole seconds between the target and now, on either side of the
        // target. The hands get only the part under a day: for a target 2.25 days ahead, days is 2
        // and the hands get 0.25 days, 06:00:00.
        const double span = std::fabs(FCountdownTarget - t);
        const auto key = static_cast<std::int64_t>(span * kSecondsPerDay);
        if (key != FLastKey) {
            const double days = std::trunc(span);
            SetHandAngles(FCountdownTarget - (t + days));
            RenderFrame();
            FLastKey = static_cast<std::int32_t>(key);
        }
    }

    // The hour chimes only when the zone's time ran into minute 0 by itself: not when the
    // clock was set or the zone changed, nor for hours that passed while the computer slept.
    const int minute = DecodeTimeParts(ZoneNow()).Minute;
    // FLastMinute is updated on every tick, jumps included, so a jump into minute 0 does not chime
    // on the tick after it either.
    if (step == TimeStep::Continuous && minute != FLastMinute && minute == 0 && Chimes1Checked) {
        FHost.PlayChime();
    }
    FLastMinute = minute;
    WatchFullScreen();
    // An alarm may have begun to sound.
    ApplyClickThrough();
}

void TfrmMain::TimeChanged() {
    // Forces the tick below to redraw the face even when the mode's key is unchanged.
    FLastKey = -1;
    // The zone's rules may have changed with the clock standing still.
    RescheduleAlarms(FClock.Now(), FClock.MonotonicMilliseconds());
    Timer1Timer();
}

void TfrmMain::FormatSettingsChanged(const FormatSettings& settings) {
    FFormatSettings = settings;
    RenderFrame();
}

void TfrmMain::SystemColoursChanged() {
    Redraw();
}

void TfrmMain::Redraw() {
    if (FHost.WindowVisible()) {
        RenderFrame();
    } else if (FSkin) {
        DrawFrame();
    }
}

std::uint32_t TfrmMain::DrawnColour(std::uint32_t colour) const {
    // The system colour's index is taken from the low byte.
    if (IsSystemColour(colour) && FServices.Colours) {
        return FServices.Colours->SystemColour(static_cast<int>(colour & 0xFF));
    }
    return colour;
}

void TfrmMain::DrawTextLayer(const TFrameTexts& texts) {
    Bitmap32& layer = FSkin->TextLayer.Bitmap();
    const TextRasterizer& rasterizer = *FRasterizer;
    // Every label is drawn with the fade's blend, so the text fades with the rest of the frame.
    const BLENDFUNCTION blend = ComposingBlend(FFade.Blend());
    const auto draw = [&](LabelIndex i, const std::string& text, std::uint32_t colour) {
        DrawLabel(layer, PlacementOf(Labels[i], DrawnColour(colour), FScale), text, rasterizer,
                  blend, FSkin->LabelRasters[i]);
    };
    const TWindowLabel& time = Labels[lTime];
    // While a beep runs, the time flashes in kBlinkColour on the even seconds of the computer's
    // clock.
    const bool blink = FHost.BeepRunning() && DecodeTimeParts(FClock.Now()).Second % 2 == 0;
    draw(lTimeBg, Labels[lTimeBg].Text(), Labels[lTimeBg].Font().Color);
    draw(lTime, texts.Time, blink ? kBlinkColour : time.Font().Color);
    // The title keeps to its room: a long one is shrunk, then shortened.
    LabelPlacement title = PlacementOf(
        Labels[lTitle], DrawnColour(FTitleHot ? kWhite : Labels[lTitle].Font().Color), FScale);
    // The fit returns a font size and a text that may be shortened; only the size of the
    // placement's font is replaced before drawing.
    const FittedText& fitted = FTitleFit.Fit(
        texts.Title, title.Font, TitleRoom(Labels[lTitle], Buttons, FScale), rasterizer);
    title.Font.Size = fitted.Size;
    DrawLabel(layer, title, fitted.Text, rasterizer, blend, FSkin->LabelRasters[lTitle]);
    draw(lDate, texts.Date, Labels[lDate].Font().Color);
    if (!texts.AmPm.empty()) {
        draw(lAmPm, texts.AmPm, Labels[lAmPm].Font().Color);
    }
    // The week day is shown only in clock mode, and only with the hands hidden.
    if (FClockType == ctClock && !FDisplayArrows) {
        draw(lWeekDay, texts.WeekDay, Labels[lWeekDay].Font().Color);
    }
}

void TfrmMain::RenderFrame() {
    // After a failed draw, nothing more is drawn until FFrameBroken is cleared; the failure is
    // reported only on the draw that set it.
    if (!FHost.WindowVisible() || !FSkin || FFrameBroken) {
        return;
    }
    // The fade's window position is refreshed before drawing, so a frame presented here goes where
    // the window stands.
    FFade.SetWindowPos(FHost.WindowPosition());
    try {
        DrawFrame();
    } catch (const std::exception& e) {
        FFrameBroken = true;
        FHost.SkinCannotBeDrawn("The skin \"" + FShownSkin + "\" cannot be drawn.\n" + e.what());
        return;
    }
    if (!FFade.Enabled()) {
        FHost.PresentFrame(FrameRequest(FSkin->Frame, FFade.WindowPos(), FFade.WindowAlpha()));
    }
}

TFrameInputs TfrmMain::FrameInputs() {
    TFrameInputs in;
    in.Mode = FClockType;
    in.ZoneTime = ZoneNow();
    in.ClockLabel = FClockLabel;
    in.AmPm = AMPM1Checked;
    in.CountdownTarget = FCountdownTarget;
    in.TickCountMs = static_cast<std::uint64_t>(FClock.MonotonicMilliseconds());
    in.StopwatchElapsed = StopWatch1.ElapsedTime();
    in.TimerLength = FTimerLength;
    in.TimerElapsed = swTimer.ElapsedTime();
    in.TimeDiff = FTimeDiff;
    return in;
}

TFrameTexts TfrmMain::FaceTexts() {
    TFrameTexts texts = ComputeFrameTexts(FrameInputs(), FFormatSettings);
    if (const TAlarm* sounding = Alarms.Sounding()) {
        texts.Title = AlarmTitle(*sounding);
    }
    return texts;
}

void TfrmMain::DrawFrame() {
    const TFrameTexts texts = FaceTexts();
    // When the texts call for it, the hands are drawn at zero rather than at their last angles.
    if (texts.HandsAtZero) {
        FAngles = {};
    }

    // The text layer is cleared and drawn anew for each frame. Buttons and hands are painted onto
    // it afterwards, so they lie over the text.
    FSkin->TextLayer.Bitmap().Clear();
    DrawTextLayer(texts);

    const bool running = (FClockType == ctStopwatch && StopWatch1.Running()) ||
                         (FClockType == ctTimer && swTimer.Running());
    // The glyphs are pointed at again on every draw, because FSkin may have been replaced since
    // the last frame.
    Buttons[0].Glyphs = &FSkin->ButtonGlyphs;
    // The left button shows pause only while the current mode's stopwatch or timer runs; in every
    // other mode it shows start.
    Buttons[0].Icon = running ? kPauseIcon : kStartIcon;
    Buttons[0].DrawTo(FSkin->TextLayer.Bitmap(), FScale);
    Buttons[1].Glyphs = &FSkin->ButtonGlyphs;
    Buttons[1].Icon = kRightButtonIcon;
    Buttons[1].DrawTo(FSkin->TextLayer.Bitmap(), FScale);

    if (FDisplayArrows) {
        // The hands are painted in the order hour, minute, second, so each lies over the one
        // before.
        const std::array<std::pair<TRotLayer*, float>, 3> hands = {{
            {&FSkin->HourHand, FAngles.Hour},
            {&FSkin->MinuteHand, FAngles.Minute},
            {&FSkin->SecondHand, FAngles.Second},
        }};
        for (const auto& [hand, angle] : hands) {
            hand->SetAngle(angle);
            hand->AdjustTransformation();
            hand->PaintLayer(FSkin->TextLayer.Bitmap());
        }
    }

    ComposeFrame(*FSkin, ComposingBlend(FFade.Blend()));
}

} // namespace norvale
