/*
 * Drives the alarm scheduler through a fake clock set to London, checking when alarms fall due,
 * the order they sound in, snoozes, missed alarms and clock changes. Each test adds alarms, then
 * collects at a wall time and its monotonic count to queue what is due. SoundNext takes the head
 * of that queue, and Dismiss or Snooze ends it so the next queued alarm can sound. Alarms() lists
 * the alarms in the order they were added, which the index checks rely on. The last test checks
 * the tray tip and next-alarm text built from the scheduled alarms.
 */
#include "core/alarms/alarm_display.h"
#include "core/alarms/alarm_scheduler.h"
#include "core/shell/tray_icon.h"
#include "support/alarm_testing.h"
#include "support/fake_clock.h"
#include "support/zone_rules.h"

#include <gtest/gtest.h>

namespace norvale {
namespace {

using testing::At;
using testing::DailyAlarm;

// The scheduler on a computer in London, on a Monday morning.
class AlarmSchedulerTest : public ::testing::Test {
protected:
    // Count gives the same fifty minutes on both nights of the clock-change test, so only this
    // zone lets the scheduler tell those nights apart.
    AlarmSchedulerTest() { clock.Zone = testing::kLondon; }

    // The names of the alarms that sound, one after another, each dismissed at once.
    std::vector<std::string> SoundAll() {
        // Each alarm is dismissed before the next is asked for, so queued alarms come out one by
        // one and the loop ends when SoundNext returns null.
        std::vector<std::string> names;
        while (const TAlarm* alarm = alarms.SoundNext()) {
            names.push_back(alarm->Name);
            alarms.Dismiss();
        }
        return names;
    }

    // The monotonic count at a local time, when the wall clock ran on with it.
    static std::int64_t Count(DateTime t) {
        // Milliseconds since the base midnight, with DateTime counted in days; llround rounds
        // instead of truncating, so floating error cannot drop a millisecond. The fixture's now,
        // 6.25 days in, gives 540,000,000.
        return std::llround((t - At(2026, 12, 1)) * kMillisecondsPerDay);
    }
    // Gives a count that agrees with the wall time, as if the clock had never been set.
    bool Due(DateTime t) const { return alarms.Due(t, Count(t)); }
    void Collect(DateTime t) { alarms.CollectDue(t, Count(t)); }

    testing::FakeClock clock;
    TAlarmScheduler alarms{clock};
    DateTime now = At(2026, 12, 7, 6, 0);
};

TEST_F(AlarmSchedulerTest, IsDueOnlyFromTheEarliestMomentOn) {
    // Late is added first, so Alarms()[1] below is Early.
    alarms.Add(DailyAlarm("Late", 8, 0), now);
    alarms.Add(DailyAlarm("Early", 7, 0), now);
    EXPECT_FALSE(Due(At(2026, 12, 7, 6, 59, 59)));
    EXPECT_TRUE(Due(At(2026, 12, 7, 7, 0)));
    // Collecting moves Early's next moment to 07:00 the following day and leaves Late at 08:00.
    Collect(At(2026, 12, 7, 7, 0));
    EXPECT_EQ(alarms.Alarms()[1].Next, At(2026, 12, 8, 7, 0));
    EXPECT_FALSE(Due(At(2026, 12, 7, 7, 59, 59)));
    // Only Early was queued, because Late's 08:00 had not come by the collect time.
    EXPECT_EQ(SoundAll(), std::vector<std::string>{"Early"});
    // Nothing enabled: never due.
    TAlarm off = DailyAlarm("Off", 6, 30);
    off.Enabled = false;
    TAlarmScheduler quiet(clock);
    // A disabled alarm has no next moment, so it is not due and Upcoming names nothing, even years
    // on.
    quiet.Add(off, now);
    EXPECT_FALSE(quiet.Due(At(2030, 1, 1), Count(At(2030, 1, 1))));
    EXPECT_EQ(quiet.Upcoming(), nullptr);
}

TEST_F(AlarmSchedulerTest, AlarmsDueTogetherSoundOneAfterAnotherInTheOrderOfTheirMoments) {
    alarms.Add(DailyAlarm("Second", 7, 0, 1), now);
    alarms.Add(DailyAlarm("First A", 7, 0), now);
    alarms.Add(DailyAlarm("First B", 7, 0), now);
    // At two seconds past seven all three are due; First A and First B share a moment and sound in
    // the order they were added, both ahead of Second.
    Collect(At(2026, 12, 7, 7, 0, 2));
    const TAlarm* sounding = alarms.SoundNext();
    ASSERT_NE(sounding, nullptr);
    EXPECT_EQ(sounding->Name, "First A");
    // While one sounds the others wait; the one that sounds is the one asked about.
    EXPECT_TRUE(alarms.HasQueued());
    EXPECT_EQ(alarms.Sounding(), sounding);
    alarms.Dismiss();
    EXPECT_EQ(alarms.Sounding(), nullptr);
    EXPECT_EQ(SoundAll(), (std::vector<std::string>{"First B", "Second"}));
}

TEST_F(AlarmSchedulerTest, AnAlarmIsNeverQueuedTwice) {
    TAlarm often = DailyAlarm("Often", 6, 0);
    often.Rule.Unit = TEveryUnit::Minute;
    alarms.Add(often, now);
    Collect(At(2026, 12, 7, 6, 1));
    ASSERT_NE(alarms.SoundNext(), nullptr);
    // It sounds on through the next minutes: those pass, and it comes again after them.
    Collect(At(2026, 12, 7, 6, 2));
    Collect(At(2026, 12, 7, 6, 3, 30));
    EXPECT_FALSE(alarms.HasQueued());
    alarms.Dismiss();
    // The next moment is the first whole minute after the last collect at 06:03:30, not 06:02 or
    // 06:03.
    EXPECT_EQ(alarms.Alarms()[0].Next, At(2026, 12, 7, 6, 4));
}

TEST_F(AlarmSchedulerTest, SnoozeBringsTheAlarmBackAfterItsLength) {
    TAlarm tea = DailyAlarm("Tea", 7, 0);
    tea.SnoozeSeconds = 5;
    alarms.Add(tea, now);
    Collect(At(2026, 12, 7, 7, 0));
    alarms.SoundNext();
    // The alarm is snoozed at 07:00:03 for 5 seconds, so it returns at 07:00:08, counted from the
    // snooze and not from its moment.
    alarms.Snooze(At(2026, 12, 7, 7, 0, 3), Count(At(2026, 12, 7, 7, 0, 3)));
    EXPECT_EQ(alarms.Sounding(), nullptr);
    EXPECT_EQ(alarms.Upcoming(), &alarms.Alarms()[0]);
    EXPECT_EQ(DueMoment(alarms.Alarms()[0]), At(2026, 12, 7, 7, 0, 8));
    EXPECT_FALSE(Due(At(2026, 12, 7, 7, 0, 7)));
    EXPECT_TRUE(Due(At(2026, 12, 7, 7, 0, 8)));
    Collect(At(2026, 12, 7, 7, 0, 8));
    // Sounding from the snooze clears SnoozedUntil, and the due moment falls back to the rule's
    // 07:00 on the next day.
    EXPECT_EQ(SoundAll(), std::vector<std::string>{"Tea"});
    EXPECT_EQ(alarms.Alarms()[0].SnoozedUntil, std::nullopt);
    EXPECT_EQ(DueMoment(alarms.Alarms()[0]), At(2026, 12, 8, 7, 0));
}

TEST_F(AlarmSchedulerTest, AfterEightHoursOfSleepOnlyAlarmsLessThanAnHourLateGoOff) {
    alarms.Add(DailyAlarm("Skipped", 7, 0), now);
    alarms.Add(DailyAlarm("Caught", 13, 20), now);
    TAlarm often = DailyAlarm("Every minute", 0, 0);
    often.Rule.Unit = TEveryUnit::Minute;
    alarms.Add(often, now);
    // Asleep from 06:00 to 14:00.
    const DateTime wake = At(2026, 12, 7, 14, 0);
    ASSERT_TRUE(Due(wake));
    // Skipped is seven hours late and is dropped; Caught, at 13:20, is forty minutes late and
    // sounds.
    Collect(wake);
    // The minute alarm missed 480 times goes off once, first in line for its 13:01.
    EXPECT_EQ(SoundAll(), (std::vector<std::string>{"Every minute", "Caught"}));
    // Whether dropped or sounded, each next moment is the first one after the wake time: 07:00 and
    // 13:20 tomorrow, and 14:01 today.
    EXPECT_EQ(alarms.Alarms()[0].Next, At(2026, 12, 8, 7, 0));
    EXPECT_EQ(alarms.Alarms()[1].Next, At(2026, 12, 8, 13, 20));
    EXPECT_EQ(alarms.Alarms()[2].Next, At(2026, 12, 7, 14, 1));
}

TEST_F(AlarmSchedulerTest, ThePendingMomentsStoredAtTheEndCountAsMissedAtStart) {
    std::vector<TScheduledAlarm> stored(3);
    stored[0].Alarm = DailyAlarm("Twenty minutes late", 5, 40);
    // This moment is twenty minutes before the fixture's 06:00 now, so it is inside the hour.
    stored[0].Next = At(2026, 12, 7, 5, 40);
    stored[1].Alarm = DailyAlarm("Two hours late", 4, 0);
    stored[1].Next = At(2026, 12, 7, 4, 0);
    // A pending moment still ahead is taken afresh: the clock was set back meanwhile.
    stored[2].Alarm = DailyAlarm("Ahead", 9, 0);
    stored[2].Next = At(2027, 6, 1, 9, 0);
    // Load treats each stored moment as missed at the time of loading: 05:40 sounds, and 04:00,
    // two hours late, moves to the next day.
    alarms.Load(stored, now);
    // The moment still ahead is replaced by the rule's first moment from now, 09:00 today.
    EXPECT_EQ(alarms.Alarms()[2].Next, At(2026, 12, 7, 9, 0));
    ASSERT_TRUE(Due(now));
    Collect(now);
    EXPECT_EQ(SoundAll(), std::vector<std::string>{"Twenty minutes late"});
    EXPECT_EQ(alarms.Alarms()[1].Next, At(2026, 12, 8, 4, 0));
}

TEST_F(AlarmSchedulerTest, LatenessIsRealTimeAcrossTheNightTheClocksGoBack) {
    // 00:30 in summer time; at 01:20 winter time, after the repeated hour, an hour and fifty
    // minutes have passed although the wall clock says fifty.
    alarms.Add(DailyAlarm("Night", 0, 30), At(2027, 10, 30, 23, 0));
    // Count differs here by only the fifty wall-clock minutes, so the skip comes from the London
    // rules held by the clock.
    Collect(At(2027, 10, 31, 1, 20));
    EXPECT_FALSE(alarms.HasQueued());
    alarms.Remove(0);
    // The next night has no change, so 00:30 to 01:20 is fifty real minutes and the alarm sounds.
    alarms.Add(DailyAlarm("Night again", 0, 30), At(2027, 10, 31, 23, 0));
    Collect(At(2027, 11, 1, 1, 20));
    EXPECT_EQ(SoundAll(), (std::vector<std::string>{"Night again"}));
}

TEST_F(AlarmSchedulerTest, ChangesRescheduleAndRemovalsLeaveTheQueue) {
    alarms.Add(DailyAlarm("A", 7, 0), now);
    alarms.Add(DailyAlarm("B", 7, 0), now);
    Collect(At(2026, 12, 7, 7, 0));
    alarms.SoundNext();
    // Removing a queued alarm also drops it from the queue.
    alarms.Remove(1); // B, queued
    EXPECT_FALSE(alarms.HasQueued());
    alarms.Snooze(At(2026, 12, 7, 7, 0, 5), Count(At(2026, 12, 7, 7, 0, 5)));
    TAlarm later = DailyAlarm("A", 20, 0);
    // Changing an alarm clears its snooze and takes its next moment afresh from the given time,
    // which here is 20:00 the same day.
    alarms.Change(0, later, At(2026, 12, 7, 7, 1));
    EXPECT_EQ(alarms.Alarms()[0].SnoozedUntil, std::nullopt);
    EXPECT_EQ(alarms.Alarms()[0].Next, At(2026, 12, 7, 20, 0));
    later.Enabled = false;
    alarms.Change(0, later, At(2026, 12, 7, 7, 1));
    // Once disabled, the alarm has no next moment at all.
    EXPECT_EQ(alarms.Alarms()[0].Next, std::nullopt);
    alarms.Remove(0);
    EXPECT_TRUE(alarms.Alarms().empty());
}

TEST_F(AlarmSchedulerTest, ASetClockCollectsWhatItPassedAndTakesEveryMomentAfresh) {
    alarms.Add(DailyAlarm("Passed", 6, 30), now);
    alarms.Add(DailyAlarm("Breakfast", 8, 0), now);
    // Forward by 45 minutes: 06:30 was passed less than an hour ago.
    alarms.Reschedule(At(2026, 12, 7, 6, 45), Count(At(2026, 12, 7, 6, 45)));
    EXPECT_EQ(SoundAll(), std::vector<std::string>{"Passed"});
    // Back by a day: tomorrow's moments would be a day late.
    Collect(At(2026, 12, 7, 8, 0));
    SoundAll();
    // The wall clock goes back to 09:00 the day before while the count runs on. From there the
    // next 06:30 and 08:00 are the following morning's, not the moments held before, which were a
    // day further on.
    alarms.Reschedule(At(2026, 12, 6, 9, 0), Count(At(2026, 12, 7, 8, 0, 1)));
    EXPECT_EQ(alarms.Alarms()[0].Next, At(2026, 12, 7, 6, 30));
    EXPECT_EQ(alarms.Alarms()[1].Next, At(2026, 12, 7, 8, 0));
}

TEST_F(AlarmSchedulerTest, ASnoozeLastsItsLengthWhateverTheClockDoes) {
    alarms.Add(DailyAlarm("Tea", 7, 0), now);
    Collect(At(2026, 12, 7, 7, 0));
    alarms.SoundNext();
    // With its default length of nine minutes, the snooze ends at count snoozed + 540,000.
    const std::int64_t snoozed = Count(At(2026, 12, 7, 7, 0));
    alarms.Snooze(At(2026, 12, 7, 7, 0), snoozed);
    // Two minutes on, the clock is set back an hour.
    const std::int64_t later = snoozed + 120'000;
    alarms.Reschedule(At(2026, 12, 7, 6, 2), later);
    // Seven of the nine minutes remain at the new 06:02, so the wall-clock end moves to 06:09.
    EXPECT_EQ(alarms.Alarms()[0].SnoozedUntil, At(2026, 12, 7, 6, 9));
    // Due follows the count: one millisecond short of 540,000, the alarm is not due.
    EXPECT_FALSE(alarms.Due(At(2026, 12, 7, 6, 8, 59), snoozed + 539'999));
    EXPECT_TRUE(alarms.Due(At(2026, 12, 7, 6, 9), snoozed + 540'000));
    alarms.CollectDue(At(2026, 12, 7, 6, 9), snoozed + 540'000);
    EXPECT_EQ(SoundAll(), std::vector<std::string>{"Tea"});
    // A snooze slept through for more than the missed window is skipped.
    alarms.Add(DailyAlarm("Coffee", 6, 10), now);
    alarms.CollectDue(At(2026, 12, 7, 6, 10), snoozed + 600'000);
    alarms.SoundNext();
    alarms.Snooze(At(2026, 12, 7, 6, 10), snoozed + 600'000);
    // Two hours pass on the count, beyond the hour in which a late alarm may still sound, so the
    // snooze is dropped instead of sounding.
    alarms.CollectDue(At(2026, 12, 7, 8, 0), snoozed + 600'000 + 2 * 3'600'000);
    EXPECT_TRUE(SoundAll().empty());
    EXPECT_EQ(alarms.Alarms()[1].SnoozedUntil, std::nullopt);
}

TEST_F(AlarmSchedulerTest, TheTrayTipNamesTheAlarmThatComesFirstWithinItsLength) {
    const FormatSettings fs = FormatSettings::EnglishUnitedStates();
    // With no upcoming alarm, the tip is the program title alone.
    EXPECT_EQ(TrayHintWithAlarm(nullptr, fs), "Norvale Time Clock");
    alarms.Add(DailyAlarm("Later", 9, 0), now);
    alarms.Add(DailyAlarm("Tea|time", 7, 30), now);
    // Tea|time comes first at 07:30 although it was added second, and its bar shows as a slash in
    // the tip.
    EXPECT_EQ(TrayHintWithAlarm(alarms.Upcoming(), fs),
              "Norvale Time Clock\nTea/time Mon 12/7/2026 7:30:00 AM");
    alarms.Change(1, DailyAlarm(std::string(100, 'n').c_str(), 7, 30), now);
    const std::string hint = TrayHintWithAlarm(alarms.Upcoming(), fs);
    // The 100-character name is cut to 80 and given an ellipsis; 19 + 80 + 3 + 25 characters make
    // 127, which must equal kTrayTipCharacters.
    EXPECT_EQ(hint, "Norvale Time Clock\n" + std::string(80, 'n') + "... Mon 12/7/2026 7:30:00 AM");
    EXPECT_EQ(hint.size(), kTrayTipCharacters);
    alarms.Change(1, DailyAlarm("  ", 7, 30), now);
    // A name made only of blanks gives no name in the text, and the title falls back to Alarm.
    EXPECT_EQ(NextAlarmText(alarms.Alarms()[1], fs), "Mon 12/7/2026 7:30:00 AM");
    EXPECT_EQ(AlarmTitle(alarms.Alarms()[1].Alarm), "Alarm");
    TAlarm never = DailyAlarm("Never", 7, 0);
    never.Rule.Months = TValueSet::Only({});
    alarms.Change(1, never, now);
    // A rule that allows no month has no moment and reads never; once the alarm is disabled as
    // well, it reads off instead.
    EXPECT_EQ(NextAlarmText(alarms.Alarms()[1], fs), "never");
    never.Enabled = false;
    alarms.Change(1, never, now);
    EXPECT_EQ(NextAlarmText(alarms.Alarms()[1], fs), "off");
}

} // namespace
} // namespace norvale
