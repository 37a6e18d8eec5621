/*
 * Turns a label's text into a premultiplied bitmap in its colour and blends it onto a layer.
 * RenderLabelText recovers each pixel's coverage from two opaque paintings. LabelRaster keeps one
 * measurement and one painted region of it. DrawLabel centres the text, clips it to the layer, and
 * draws either that cached region or, for a large text, bands made afresh.
 */
#include "core/raster/label_text.h"

#include <algorithm>

namespace norvale {

// Colours are 0x00BBGGRR, with red in the low byte. The weights sum to 8, so 1024 is mid-grey:
// 0x808080 gives exactly 1024 and so black, pure green gives 1275 and black, and pure blue gives
// 255 and white.
std::uint32_t ContrastColour(std::uint32_t colour) {
    const std::uint32_t r = colour & 0xFF;
    const std::uint32_t g = colour >> 8 & 0xFF;
    const std::uint32_t b = colour >> 16 & 0xFF;
    return 2 * r + 5 * g + b < 1024 ? 0xFFFFFF : 0x000000;
}

bool BlinksVisibly(std::uint32_t colour) {
    constexpr std::uint32_t kVisibleGap = 96;
    for (const int shift : {0, 8, 16}) {
        const std::uint32_t channel = colour >> shift & 0xFF;
        const std::uint32_t blink = kBlinkColour >> shift & 0xFF;
        // This is the absolute difference per channel. 0xA0A0A0 is 95 from full in each channel
        // and fails, while 0x9FFFFF is 96 from full in blue and passes.
        if ((blink > channel ? blink - channel : channel - blink) >= kVisibleGap) {
            return true;
        }
    }
    return false;
}

Bitmap32 RenderLabelText(std::string_view text, const TextFont& font,
                         const TextRasterizer& rasterizer, const RECT& region) {
    const int w = RectWidth(region);
    const int h = RectHeight(region);
    const std::uint32_t contrast = ContrastColour(font.Color);
    Bitmap32 onWhite(w, h, 0xFFFFFFFF);
    // The negative offsets put the region's top-left corner at the bitmap's origin, so only the
    // region is painted.
    rasterizer.PaintText(onWhite, font, contrast, text, -region.left, -region.top);
    Bitmap32 onBlack(w, h, 0xFF000000);
    rasterizer.PaintText(onBlack, font, contrast, text, -region.left, -region.top);

    const Pixel32 colour = OpaquePixelOf(font.Color);
    Pixel32* p = onWhite.Bits();
    const Pixel32* q = onBlack.Bits();
    const std::size_t pixels = static_cast<std::size_t>(onWhite.Width()) * onWhite.Height();
    for (std::size_t i = 0; i < pixels; ++i) {
        const auto diff = [&](int shift) {
            // This is the low byte of the channel difference. A pixel fully covered by text is the
            // contrast colour on both backgrounds, giving 0; a bare pixel is 255 white over 0
            // black.
            return static_cast<std::uint8_t>((p[i] >> shift) - (q[i] >> shift));
        };
        const std::uint32_t d = diff(0) + diff(8) + diff(16);
        // A sum of 0 gives alpha 255 and a sum of 765 gives alpha 0, with partial coverage in
        // between. The font colour is scaled by alpha to premultiply it.
        const std::uint32_t alpha = 255 - d / 3;
        p[i] = MakePixel(BlueOf(colour) * alpha / 255, GreenOf(colour) * alpha / 255,
                         RedOf(colour) * alpha / 255, alpha);
    }
    // Blending these premultiplied pixels onto a transparent bitmap would copy them.
    return onWhite;
}

Bitmap32 RenderLabelText(std::string_view text, const TextFont& font,
                         const TextRasterizer& rasterizer) {
    const TextExtent extent = rasterizer.MeasureText(font, text);
    return RenderLabelText(text, font, rasterizer, {0, 0, extent.Width + 2, extent.Height + 2});
}

int CentredTextLeft(int left, int width, int textWidth) {
    // Twice the exact position is an integer; an odd one lies halfway and goes to the even
    // neighbour.
    const long long twice = 2LL * left + width - textWidth;
    // Division truncates toward zero, so an odd negative value is lowered by one first to round
    // down: -3 gives -2.
    const long long lower = twice >= 0 ? twice / 2 : (twice - 1) / 2;
    // Ties go to the even neighbour. Left 10, width 101 and text 50 give twice 71, lower 35 and
    // result 36; width 99 gives twice 69, and lower 34 is kept.
    if (twice % 2 == 0 || lower % 2 == 0) {
        return static_cast<int>(lower);
    }
    return static_cast<int>(lower + 1);
}

TextExtent LabelRaster::Measure(std::string_view text, const TextFont& font,
                                const TextRasterizer& rasterizer) {
    // Unlike in TitleFit, the colour is part of the key here, because it changes the painted
    // bitmap.
    const bool same = FRasterizer == &rasterizer && FText == text && FFont.Name == font.Name &&
                      FFont.Size == font.Size && FFont.Color == font.Color && FFont.Dpi == font.Dpi;
    if (!same) {
        // No text is drawn wider or higher than this, whatever a font says.
        constexpr int kMost = 1 << 30;
        const TextExtent measured = rasterizer.MeasureText(font, text);
        // Clamping sets a negative extent to zero and leaves room for the +2 added later without
        // int overflow.
        FExtent = {std::clamp(measured.Width, 0, kMost), std::clamp(measured.Height, 0, kMost)};
        FRasterizer = &rasterizer;
        FText = text;
        FFont = font;
        // Render measures first, so this reset makes a new text, font or rasterizer repaint.
        FRendered = false;
    }
    return FExtent;
}

const Bitmap32& LabelRaster::Render(std::string_view text, const TextFont& font,
                                    const TextRasterizer& rasterizer, const RECT& region) {
    Measure(text, font, rasterizer);
    const bool sameRegion = FRegion.left == region.left && FRegion.top == region.top &&
                            FRegion.right == region.right && FRegion.bottom == region.bottom;
    if (!FRendered || !sameRegion) {
        FBitmap = RenderLabelText(text, font, rasterizer, region);
        FRegion = region;
        FRendered = true;
    }
    return FBitmap;
}

void DrawLabel(Bitmap32& layer, const LabelPlacement& label, std::string_view text,
               const TextRasterizer& rasterizer, BLENDFUNCTION blend, LabelRaster& raster) {
    TextFont font = label.Font;
    font.Color = label.DrawingColour;
    const TextExtent extent = raster.Measure(text, font, rasterizer);
    // The text's bitmap is the measured text with a pixel on each side; only the part of it
    // that lands on the layer is made, whatever size the font and the text give it.
    const long long x = CentredTextLeft(label.Left, label.Width, extent.Width);
    const long long y = label.Top;
    const long long left = std::max(0LL, x);
    const long long top = std::max(0LL, y);
    // Uses long long so that x + width + 2 cannot overflow. For example, a layer 200 wide with x =
    // -10 and text 50 wide gives columns 0 to 42, which are region columns 10 to 52.
    const long long right = std::min<long long>(layer.Width(), x + extent.Width + 2);
    const long long bottom = std::min<long long>(layer.Height(), y + extent.Height + 2);
    if (left >= right || top >= bottom) {
        return;
    }
    const auto width = static_cast<int>(right - left);
    // Each band has at most kLabelBandPixels / width rows: 1024 columns give 1024 rows. A band
    // always has at least one row, however wide the text.
    const int bandRows = std::max(1, kLabelBandPixels / width);
    if (bottom - top <= bandRows) {
        const RECT region{static_cast<int>(left - x), static_cast<int>(top - y),
                          static_cast<int>(right - x), static_cast<int>(bottom - y)};
        AlphaBlend(layer, static_cast<int>(left), static_cast<int>(top),
                   raster.Render(text, font, rasterizer, region), blend);
        return;
    }
    // These bands are not kept, so raster's single bitmap is used only when the whole clipped part
    // fits in one band.
    for (long long band = top; band < bottom; band += bandRows) {
        const long long end = std::min(bottom, band + bandRows);
        const RECT region{static_cast<int>(left - x), static_cast<int>(band - y),
                          static_cast<int>(right - x), static_cast<int>(end - y)};
        AlphaBlend(layer, static_cast<int>(left), static_cast<int>(band),
                   RenderLabelText(text, font, rasterizer, region), blend);
    }
}

void DrawLabel(Bitmap32& layer, const LabelPlacement& label, std::string_view text,
               const TextRasterizer& rasterizer, BLENDFUNCTION blend) {
    // This raster lives on the stack, so its cache ends with the call and the text is measured and
    // painted every time.
    LabelRaster fresh;
    DrawLabel(layer, label, text, rasterizer, blend, fresh);
}

} // namespace norvale
