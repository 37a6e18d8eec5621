/*
 * Converts text between UTF-8 and UTF-16, turns XML bytes in either form into UTF-8, escapes
 * control characters and counts characters. DecodeAt alone decides whether a UTF-8 sequence is
 * well formed. Utf8ToUtf16, EscapeControls and IsWellFormedUtf8 walk the text with it and treat a
 * Length of 0 as one bad byte, stepping over that byte alone. Utf8Prefix and Utf8Characters do not
 * decode: they count only the bytes that are not continuation bytes.
 */
#include "core/text/utf16.h"

#include <algorithm>

namespace norvale {
namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

struct CodePoint {
    char32_t Code = 0;
    std::size_t Length = 0; // 0: no well-formed sequence starts here
};

// The lead byte fixes the length, its low bits start the value, and each continuation byte adds
// six bits. For C3 A9, code starts at 0x03, then becomes (0x03 << 6) | 0x29 = 0xE9. Leads 0x80 to
// 0xC1 and leads above 0xF4 fail. A sequence that would run past the end fails before any of its
// later bytes is read.
CodePoint DecodeAt(std::string_view utf8, std::size_t i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = (lead < 0x80 || lead >= 0xC2) && lead <= 0xF4 && i + length <= utf8.size();
    for (std::size_t k = 1; valid && k < length; ++k) {
        const auto next = static_cast<unsigned char>(utf8[i + k]);
        valid = IsContinuation(next);
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not well formed.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    valid =
        valid && code >= kLeast[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
    return valid ? CodePoint{code, length} : CodePoint{};
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Reserving utf8.size() units always suffices: a bad byte or a sequence of one to three bytes
    // gives one unit, and a four-byte sequence gives two.
    out.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const CodePoint point = DecodeAt(utf8, i);
        if (point.Length == 0) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        char32_t code = point.Code;
        // Values above U+FFFF become a surrogate pair. U+1F600 less 0x10000 is 0xF600, giving
        // 0xD800 + 0x3D = 0xD83D and 0xDC00 + 0x200 = 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += point.Length;
    }
    return out;
}

// Stops at the lead byte that would be character number characters + 1 and returns the bytes
// before it. With characters 2 and the bytes a C3 A9 b, the count reaches 3 at b, so the prefix is
// a C3 A9.
std::string_view Utf8Prefix(std::string_view text, std::size_t characters) {
    std::size_t count = 0;
    for (std::size_t end = 0; end < text.size(); ++end) {
        if (!IsContinuation(static_cast<unsigned char>(text[end])) && ++count > characters) {
            return text.substr(0, end);
        }
    }
    return text;
}

std::size_t Utf8Characters(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return !IsContinuation(static_cast<unsigned char>(c));
    }));
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t code = utf16[i];
        // Only a high surrogate directly followed by a low one forms a pair, and ++i consumes the
        // low one. Any other surrogate unit takes the next branch and is written as U+FFFD.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = kReplacement;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::string XmlTextAsUtf8(std::string_view bytes) {
    // Past the end byte() gives 0x100, which equals no byte, so a text shorter than a mark is
    // never taken for it.
    const auto byte = [&](std::size_t i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0x100u;
    };
    if (byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
        return std::string(bytes.substr(3));
    }
    const bool littleBom = byte(0) == 0xFF && byte(1) == 0xFE;
    const bool bigBom = byte(0) == 0xFE && byte(1) == 0xFF;
    // Without a mark, a first character '<' stored in one unit reads '<' 0 in little-endian order
    // and 0 '<' in big-endian order. The two tests exclude each other.
    const bool little = littleBom || (byte(0) == '<' && byte(1) == 0 && byte(2) != 0);
    const bool big = bigBom || (byte(0) == 0 && byte(1) == '<');
    if (!little && !big) {
        return std::string(bytes);
    }
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = littleBom || bigBom ? 2 : 0; i + 1 < bytes.size(); i += 2) {
        const unsigned first = byte(i);
        const unsigned second = byte(i + 1);
        units.push_back(static_cast<char16_t>(little ? second << 8 | first : first << 8 | second));
    }
    return Utf16ToUtf8(units);
}

// A control character gets one escape for its whole sequence: U+0085, the bytes C2 85, becomes
// \x85. Each byte of an ill-formed sequence gets its own escape. C1 values end at 0x9F, so two hex
// digits always suffice.
std::string EscapeControls(std::string_view text, bool keepNewlines) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&](unsigned value) {
        out += "\\x";
        out += kHex[value >> 4 & 0xF];
        out += kHex[value & 0xF];
    };
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint point = DecodeAt(text, i);
        if (point.Length == 0) {
            escape(static_cast<unsigned char>(text[i++]));
            continue;
        }
        const char32_t code = point.Code;
        if ((code < 0x20 && !(keepNewlines && code == '\n')) || (code >= 0x7F && code <= 0x9F)) {
            escape(static_cast<unsigned>(code));
        } else {
            out.append(text.substr(i, point.Length));
        }
        i += point.Length;
    }
    return out;
}

bool IsWellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const CodePoint point = DecodeAt(text, i);
        if (point.Length == 0) {
            return false;
        }
        i += point.Length;
    }
    return true;
}

} // namespace norvale
