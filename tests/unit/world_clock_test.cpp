/*
 * Checks how PlaceNames splits a zone's display name into place names, and how TfrmWorldClock
 * lists zones and offers those names as clock labels. Zones come from TVeskRegistryTimeZones
 * reading a FakeRegistry that SetUp fills with four zones, each with a Display string and a TZI
 * value of kTziSize bytes. The tests drive the form as its dialog would: they choose a list index
 * and click, or call SelectZone, then read back the label, its drop-down words and the selection.
 */
#include "core/timezone/world_clock.h"
#include "support/fake_registry.h"

#include <gtest/gtest.h>

namespace norvale {
namespace {

using testing::FakeRegistry;
using Words = std::vector<std::string>;

// Each place whole, as the label a user would give the clock.
TEST(PlaceNames, AreTheWholePlacesAfterTheOffset) {
    // The leading bracketed offset is dropped, and the rest is split at commas and at " : ".
    // Pieces are trimmed and empty ones dropped, while brackets inside a place, as in "(US &
    // Canada)", stay. A name without a leading offset, or with nothing after it, gives no places.
    const std::pair<const char*, Words> cases[] = {
        {"(UTC+05:30) Sri Jayawardenepura", {"Sri Jayawardenepura"}},
        {"(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna",
         {"Amsterdam", "Berlin", "Bern", "Rome", "Stockholm", "Vienna"}},
        {"(UTC-05:00) Eastern Time (US & Canada)", {"Eastern Time (US & Canada)"}},
        {"(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon",
         {"Greenwich Mean Time", "Dublin", "Edinburgh", "Lisbon"}},
        {"(UTC+01:00) Belgrade,, Bratislava ,", {"Belgrade", "Bratislava"}},
        {"(UTC+02:00)", {}},
        {"Coordinated Universal Time", {}},
        {"", {}},
    };
    for (const auto& [name, places] : cases) {
        // Streaming name labels a failing case with its input.
        EXPECT_EQ(PlaceNames(name), places) << name;
    }
}

class WorldClockTest : public ::testing::Test {
protected:
    // Writes a zone key under the path TimeZonesKeyPath(true) gives, holding the display name and
    // a TZI value of the size kTziSize. Each test passes true to TVeskRegistryTimeZones as well.
    void Zone(const std::string& id, const std::string& display) {
        const std::string path = std::string(TimeZonesKeyPath(true)) + "\\" + id;
        registry.SetValue(RegistryRoot::LocalMachine, path, "Display", RegistryValueType::String,
                          display);
        registry.SetValue(RegistryRoot::LocalMachine, path, "TZI", RegistryValueType::Binary,
                          std::string(kTziSize, '\0'));
    }
    void SetUp() override {
        Zone("Eastern Standard Time", "(UTC-05:00) Eastern Time (US & Canada)");
        Zone("GMT Standard Time", "(GMT) Greenwich Mean Time : Dublin, Edinburgh, Lisbon");
        Zone("W. Europe Standard Time",
             "(GMT+01:00) Amsterdam, Berlin, Bern, Rome, Stockholm, Vienna");
        // Plain has an offset and no places, for the case where a zone offers no label.
        Zone("Plain", "(UTC+02:00)");
    }
    // The list position of a zone by its place names.
    int Position(const TfrmWorldClock& form, std::string_view part) {
        // Returns the first item containing part, so each part a test uses must occur in only one
        // of the four display names. A miss fails the test and returns -1, which SelectZone takes
        // as clearing the selection.
        const auto& items = form.ListZonesItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].find(part) != std::string::npos) {
                return static_cast<int>(i);
            }
        }
        ADD_FAILURE() << "no zone " << part;
        return -1;
    }

    FakeRegistry registry;
};

// The form's items are the zones' display names in the zones' own order, and no zone starts
// selected.
TEST_F(WorldClockTest, ListsTheZonesInTheirListOrder) {
    const TVeskRegistryTimeZones zones(registry, true);
    const TfrmWorldClock form(zones);
    ASSERT_EQ(form.ListZonesItems().size(), 4u);
    for (int i = 0; i < zones.ZoneCount(); ++i) {
        EXPECT_EQ(form.ListZonesItems()[static_cast<std::size_t>(i)], zones.ZoneAt(i).DisplayName);
    }
    EXPECT_EQ(form.SelectedZone(), -1);
}

TEST_F(WorldClockTest, ClickingAZoneOffersItsPlacesAndTakesTheFirst) {
    const TVeskRegistryTimeZones zones(registry, true);
    TfrmWorldClock form(zones);
    // Setting the index and then clicking fills the drop-down with the zone's places and sets the
    // label to the first of them.
    form.SetListZonesItemIndex(Position(form, "Amsterdam"));
    form.ListZonesClick();
    EXPECT_EQ(form.GetClockLabel(), "Amsterdam");
    EXPECT_EQ(form.ClockLabelItems(),
              (Words{"Amsterdam", "Berlin", "Bern", "Rome", "Stockholm", "Vienna"}));

    form.SetListZonesItemIndex(Position(form, "Eastern"));
    form.ListZonesClick();
    EXPECT_EQ(form.GetClockLabel(), "Eastern Time (US & Canada)");
    EXPECT_EQ(form.ClockLabelItems(), (Words{"Eastern Time (US & Canada)"}));
}

// Plain yields no places, so the typed label stays and the drop-down stays empty.
TEST_F(WorldClockTest, AZoneWithoutPlaceNamesKeepsTheLabel) {
    const TVeskRegistryTimeZones zones(registry, true);
    TfrmWorldClock form(zones);
    form.SetClockLabel("Mine");
    form.SelectZone(Position(form, "(UTC+02:00)"));
    EXPECT_EQ(form.GetClockLabel(), "Mine");
    EXPECT_TRUE(form.ClockLabelItems().empty());
}

// Setting the label after selecting a zone keeps the selection and the zone's words; only the text
// changes.
TEST_F(WorldClockTest, SelectZoneThenSetClockLabelOpensWithTheCurrentLabel) {
    const TVeskRegistryTimeZones zones(registry, true);
    TfrmWorldClock form(zones);
    const int gmt = Position(form, "Greenwich");
    form.SelectZone(gmt);
    form.SetClockLabel("Time");
    EXPECT_EQ(form.SelectedZone(), gmt);
    EXPECT_EQ(form.GetClockLabel(), "Time");
    EXPECT_EQ(form.ClockLabelItems(),
              (Words{"Greenwich Mean Time", "Dublin", "Edinburgh", "Lisbon"}));
}

// Index 4 is one past the last of the four zones, and it is ignored whether or not a zone is
// selected. -1 clears the selection, but not the words already offered.
TEST_F(WorldClockTest, SelectZoneMinusOneClearsAndPastTheEndKeeps) {
    const TVeskRegistryTimeZones zones(registry, true);
    TfrmWorldClock form(zones);
    form.SelectZone(4); // past the end with nothing selected: still nothing
    EXPECT_EQ(form.SelectedZone(), -1);
    EXPECT_TRUE(form.ClockLabelItems().empty());

    const int eastern = Position(form, "Eastern");
    form.SelectZone(eastern);
    form.SelectZone(4);
    EXPECT_EQ(form.SelectedZone(), eastern);
    form.SelectZone(-1);
    EXPECT_EQ(form.SelectedZone(), -1);
    EXPECT_FALSE(form.ClockLabelItems().empty()); // the offered words stay
}

// Reset clears the selection and sets the label to "Clock"; Amsterdam's six words stay in the
// drop-down.
TEST_F(WorldClockTest, ResetMeansTheComputersOwnTimeUnderClock) {
    const TVeskRegistryTimeZones zones(registry, true);
    TfrmWorldClock form(zones);
    form.SelectZone(Position(form, "Amsterdam"));
    form.bResetClick();
    EXPECT_EQ(form.SelectedZone(), -1);
    EXPECT_EQ(form.GetClockLabel(), "Clock");
    EXPECT_EQ(form.ClockLabelItems().size(), 6u); // the drop-down keeps its words
}

// The label is stored without trimming, and an empty label stays empty.
TEST_F(WorldClockTest, TheLabelIsKeptExactlyAsTyped) {
    const TVeskRegistryTimeZones zones(registry, true);
    TfrmWorldClock form(zones);
    form.SetClockLabel("  Home ");
    EXPECT_EQ(form.GetClockLabel(), "  Home ");
    form.SetClockLabel("");
    EXPECT_EQ(form.GetClockLabel(), "");
}

} // namespace
} // namespace norvale
