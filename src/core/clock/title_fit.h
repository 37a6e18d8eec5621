#pragma once

#include "core/platform/text_rasterizer.h"
#include "core/raster/display_scale.h"
#include "core/raster/text_fitting.h"
#include "core/skin/skin_button.h"
#include "core/skin/window_label.h"

#include <array>
#include <string>
#include <string_view>

namespace norvale {

// How wide, in physical pixels, the title may be drawn: centred on its box, within the box,
// and clear of a face button beside it on the same height.
int TitleRoom(const TWindowLabel& title, const std::array<TSknButton, 2>& buttons,
              DisplayScale scale);

// The title as the face draws it: a typed label or a long city is shrunk, then shortened, to
// its room. The fit is kept until the text, the font or the room change, so a frame measures
// nothing.
class TitleFit {
public:
    const FittedText& Fit(std::string_view text, const TextFont& font, int room,
                          const TextRasterizer& rasterizer);

private:
    const TextRasterizer* FRasterizer = nullptr;
    std::string FText;
    TextFont FFont;
    int FRoom = -1;
    FittedText FFitted;
};

} // namespace norvale
