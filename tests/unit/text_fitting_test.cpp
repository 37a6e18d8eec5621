#include "core/clock/title_fit.h"
#include "core/raster/text_fitting.h"
#include "core/text/utf16.h"
#include "support/clock_window_fixture.h"

#include <gtest/gtest.h>

namespace norvale {
namespace {

// Every character as wide as the size.
int Width(std::string_view text, int size) {
    return static_cast<int>(Utf8Characters(text)) * size;
}

TEST(FitTextToWidth, ShrinksToTheFloorThenShortensWithAnEllipsis) {
    struct Case {
        const char* Text;
        int Width;
        FittedText Fitted;
    };
    const Case cases[] = {
        {"Time", 89, {"Time", 7}},
        {"Sri Jayawardenepura", 120, {"Sri Jayawardenepura", 6}},
        {"Sri Jayawardenepura", 80, {"Sri Jayawardene\u2026", 5}},
        {"Sri Jayawardenepura", 25, {"Sri\u2026", 5}}, // no blank before the ellipsis
        {"Sri Jayawardenepura", 0, {"\u2026", 5}},
        {"", 0, {"", 7}},
    };
    for (const Case& c : cases) {
        const FittedText fitted = FitTextToWidth(c.Text, 7, 5, c.Width, Width);
        EXPECT_EQ(fitted.Text, c.Fitted.Text) << c.Text << " in " << c.Width;
        EXPECT_EQ(fitted.Size, c.Fitted.Size) << c.Text << " in " << c.Width;
    }
    EXPECT_EQ(SmallestFittingSize(7), 5);
    EXPECT_EQ(SmallestFittingSize(12), 9);
    EXPECT_EQ(SmallestFittingSize(4), 4); // a small text does not shrink
    EXPECT_EQ(SmallestFittingSize(32), 23);
}

// The title stays centred on its box and clear of a button on its height.
TEST(TitleRoom, IsTheBoxLessTheButtonsBesideIt) {
    TCursorKind cursor = TCursorKind::Default;
    const std::array<TSknButton, 2> buttons{TSknButton(10, 67, 24, 16, cursor),
                                            TSknButton(116, 67, 24, 16, cursor)};
    testing::FakeTextRasterizer text;
    const TWindowLabel below(text, false, 31, 84, 89, 11, "", {});
    const TWindowLabel between(text, false, 31, 77, 89, 11, "", {});
    EXPECT_EQ(TitleRoom(below, buttons, DisplayScale()), 89);
    EXPECT_EQ(TitleRoom(between, buttons, DisplayScale()), 81);
    EXPECT_EQ(TitleRoom(between, buttons, DisplayScale(144)), 122);
}

class TitleFitTest : public testing::ClockWindowTest {};

// A long label is drawn smaller, then shortened, and never under the right button, which
// shares the title's height on the placeholder face.
TEST_F(TitleFitTest, ALongLabelIsFittedBetweenTheButtons) {
    TfrmMain& w = Start();
    w.FClockLabel = "Sri Jayawardenepura Kotte, the capital";
    w.RenderFrame();
    const TWindowLabel& title = w.Labels[lTitle];
    const Bitmap32& layer = w.Skin()->TextLayer.Bitmap();
    int left = layer.Width();
    int right = -1;
    for (int y = title.Top; y < title.Top + title.Height; ++y) {
        for (int x = 0; x < layer.Width(); ++x) {
            if (AlphaOf(layer.At(x, y)) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0);
    EXPECT_LT(right, w.Buttons[1].Left);
    EXPECT_GE(left, title.Left);
    // The fit is kept: the next frame measures nothing.
    const int measured = text.Measured;
    w.RenderFrame();
    EXPECT_EQ(text.Measured, measured);
}

} // namespace
} // namespace norvale
