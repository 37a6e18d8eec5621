/*
 * Works out the width a face title may take and fits the title's text to it. TitleRoom gives the
 * room in physical pixels, which TitleFit::Fit takes as its limit. Fit passes the room to
 * FitTextToWidth and keeps the result while its inputs stay the same.
 */
#include "core/clock/title_fit.h"

#include <algorithm>

namespace norvale {

int TitleRoom(const TWindowLabel& title, const std::array<TSknButton, 2>& buttons,
              DisplayScale scale) {
    // The free span [left, right) in skin pixels; a button's box includes its far edges.
    int left = title.Left;
    int right = title.Left + title.Width;
    const double centre = title.Left + title.Width / 2.0;
    for (const TSknButton& b : buttons) {
        const bool sameHeight = b.Top < title.Top + title.Height && title.Top < b.Top + b.Height;
        if (!sameHeight || b.Left + b.Width < left || b.Left >= right) {
            continue;
        }
        // A button whose middle lies left of the title's centre trims the left edge, and any other
        // trims the right. For example, a title at 10 with width 100 and a button at 0 with width
        // 20 moves left to 21.
        if (b.Left + b.Width / 2.0 < centre) {
            left = std::max(left, b.Left + b.Width + 1);
        } else {
            right = std::min(right, b.Left);
        }
    }
    const double physicalCentre =
        (scale.ToPhysical(title.Left) + scale.ToPhysical(title.Left + title.Width)) / 2.0;
    // Doubling the nearer edge's distance keeps the text centred on its box; at unit scale the
    // example gives 2 × 39 = 78. A button reaching past the centre makes half negative, hence the
    // floor of 0.
    const double half =
        std::min(physicalCentre - scale.ToPhysical(left), scale.ToPhysical(right) - physicalCentre);
    return std::max(0, static_cast<int>(2 * half));
}

const FittedText& TitleFit::Fit(std::string_view text, const TextFont& font, int room,
                                const TextRasterizer& rasterizer) {
    // The colour is not part of the key, since only widths are measured. The null rasterizer a new
    // object starts with makes its first call measure.
    const bool same = FRasterizer == &rasterizer && FText == text && FFont.Name == font.Name &&
                      FFont.Size == font.Size && FFont.Dpi == font.Dpi && FRoom == room;
    if (!same) {
        TextFont sized = font;
        FFitted = FitTextToWidth(text, font.Size, SmallestFittingSize(font.Size), room,
                                 [&](std::string_view t, int size) {
                                     sized.Size = size;
                                     return rasterizer.MeasureText(sized, t).Width;
                                 });
        FRasterizer = &rasterizer;
        FText = text;
        FFont = font;
        FRoom = room;
    }
    return FFitted;
}

} // namespace norvale
