#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace norvale {

inline constexpr std::string_view kEllipsis = "\u2026";

// A line of text as it fits a width, and the size to draw it at.
struct FittedText {
    std::string Text;
    int Size = 0;
};

// The width of a text drawn at a size, in the unit the width to fit is given in.
using TextWidthAt = std::function<int(std::string_view text, int size)>;

// How small a text may shrink to fit: seven tenths of its size, rounded up, but not below 5
// (points, or pixels for a heading) where it is still read; a text smaller than that keeps
// its size.
int SmallestFittingSize(int size);

// The text at the largest size from `size` down to `smallest` at which it is no wider than
// `width`; when even `smallest` is too wide, the longest start of the text that fits at
// `smallest` with an ellipsis after it (only the ellipsis when no character fits).
FittedText FitTextToWidth(std::string_view text, int size, int smallest, int width,
                          const TextWidthAt& widthAt);

} // namespace norvale
