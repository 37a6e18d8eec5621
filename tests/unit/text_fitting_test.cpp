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
        EXPECT_EQ(fitted.Text + "/" + std::to_string(fitted.Size),
                  c.Fitted.Text + "/" + std::to_string(c.Fitted.Size));
    }
    // Seven tenths, but a small text keeps its size.
    EXPECT_EQ(
        (std::vector{SmallestFittingSize(7), SmallestFittingSize(32), SmallestFittingSize(4)}),
        (std::vector{5, 23, 4}));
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
    std::vector<int> inked; // the columns of the title's rows with ink
    for (int x = 0; x < layer.Width(); ++x) {
        for (int y = title.Top; y < title.Top + title.Height; ++y) {
            if (AlphaOf(layer.At(x, y)) != 0) {
                inked.push_back(x);
                break;
            }
        }
    }
    ASSERT_FALSE(inked.empty());
    EXPECT_GE(inked.front(), title.Left);
    EXPECT_LT(inked.back(), w.Buttons[1].Left);
    // The fit is kept: the next frame measures nothing.
    const int measured = text.Measured;
    w.RenderFrame();
    EXPECT_EQ(text.Measured, measured);
}

} // namespace
} // namespace norvale
