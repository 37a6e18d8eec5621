#include "core/raster/text_fitting.h"

#include "core/text/utf16.h"

#include <algorithm>

namespace norvale {
namespace {

constexpr int kReadableSize = 5;

// The first `characters` characters of the text with an ellipsis after them; blanks before
// the ellipsis would only widen it.
std::string Shortened(std::string_view text, std::size_t characters) {
    std::string_view start = Utf8Prefix(text, characters);
    while (!start.empty() && start.back() == ' ') {
        start.remove_suffix(1);
    }
    return std::string(start) + std::string(kEllipsis);
}

} // namespace

int SmallestFittingSize(int size) {
    return std::min(size, std::max(kReadableSize, (size * 7 + 9) / 10));
}

FittedText FitTextToWidth(std::string_view text, int size, int smallest, int width,
                          const TextWidthAt& widthAt) {
    if (text.empty()) {
        return {{}, size};
    }
    const int whole = widthAt(text, size);
    if (whole <= width) {
        return {std::string(text), size};
    }
    // A text's width grows about in proportion to its size: the size that proportion gives is
    // a step or two from the largest that fits, so few sizes are measured (a font engine keeps
    // each size it was asked for).
    int s = size - 1;
    if (whole > 0) {
        s = static_cast<int>(static_cast<long long>(size) * std::max(width, 0) / whole);
    }
    s = std::clamp(s, std::min(smallest, size), std::max(size - 1, smallest));
    while (s + 1 < size && widthAt(text, s + 1) <= width) {
        ++s;
    }
    while (s > smallest && widthAt(text, s) > width) {
        --s;
    }
    if (s < size && widthAt(text, s) <= width) {
        return {std::string(text), s};
    }
    s = std::min(size, smallest);
    // The widths of the shortened texts grow with their length: the longest that fits is
    // found by halving.
    std::size_t fits = 0;
    std::size_t tooWide = Utf8Characters(text);
    while (tooWide - fits > 1) {
        const std::size_t middle = fits + (tooWide - fits) / 2;
        if (widthAt(Shortened(text, middle), s) <= width) {
            fits = middle;
        } else {
            tooWide = middle;
        }
    }
    return {Shortened(text, fits), s};
}

} // namespace norvale
