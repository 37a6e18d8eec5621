/*
 * Finds the first place where a text stops being well-formed XML and reports it by line and
 * character. Scan walks the bytes once from left to right with i as its only cursor. Each
 * construct's method begins at its opening mark and leaves i just past its end. A fault is thrown
 * as Stop with a byte offset and a static reason, which ends the scan at once. FindXmlFault then
 * turns that offset into a line and a character. Names are views into the text, so the text must
 * outlive the Scan.
 */
#include "core/text/xml_fault.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

namespace norvale {
namespace {

// Thrown inside the scan, caught at its top.
struct Stop {
    // A byte offset into the whole text, byte order mark included; it equals the text's size when
    // the text ends too soon.
    std::size_t At;
    const char* Reason;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Any byte from 0x80 up is accepted, so names with non-ASCII letters pass without being
    // decoded.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A forbidden control character: below a blank, other than tab, line feed and return.
bool IsForbidden(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// The scan of one document, left to right; elements are kept on a stack of their own, so a
// deep document cannot exhaust the program's.
class Scan {
public:
    explicit Scan(std::string_view text) : s(text) {}

    // The order matters: the byte order mark is skipped first, then comments, processing
    // instructions (the XML declaration is read as one named xml) and blanks. A DOCTYPE that
    // follows them is therefore still caught before the element.
    void Document() {
        if (Starts("\xEF\xBB\xBF")) {
            i += 3;
        }
        Misc();
        if (Starts("<!DOCTYPE")) {
            throw Stop{i, "a DOCTYPE is not allowed"};
        }
        if (i == s.size()) {
            throw Stop{i, "the document has no element"};
        }
        if (s[i] != '<') {
            throw Stop{i, "text is not allowed outside the top-level element"};
        }
        Elements();
        Misc();
        if (i < s.size()) {
            throw Stop{i, s[i] == '<' ? "only one top-level element is allowed"
                                      : "text is not allowed outside the top-level element"};
        }
    }

private:
    bool Starts(std::string_view prefix) const { return s.substr(i).starts_with(prefix); }

    void SkipSpace() {
        while (i < s.size() && IsSpace(s[i])) {
            ++i;
        }
    }

    // Skips to the end of a construct that ends with `end`, which must come.
    void Through(std::string_view end, const char* unclosed) {
        // Fails at the end of the text when end never comes. Otherwise the first forbidden control
        // character before end is reported at its own offset.
        const std::size_t found = s.find(end, i);
        if (found == std::string_view::npos) {
            throw Stop{s.size(), unclosed};
        }
        const auto bad = std::find_if(s.begin() + static_cast<std::ptrdiff_t>(i),
                                      s.begin() + static_cast<std::ptrdiff_t>(found), IsForbidden);
        if (bad != s.begin() + static_cast<std::ptrdiff_t>(found)) {
            throw Stop{static_cast<std::size_t>(bad - s.begin()), "a character XML does not allow"};
        }
        i = found + end.size();
    }

    std::string_view Name() {
        if (i == s.size() || !IsNameStart(s[i])) {
            throw Stop{i, "a name is expected"};
        }
        const std::size_t start = i;
        while (i < s.size() && IsNameChar(s[i])) {
            ++i;
        }
        return s.substr(start, i - start);
    }

    void Comment() {
        i += 4; // "<!--"
        // The first "--" after the opening must begin "-->". In "<!-- a -- b -->" it is followed
        // by a blank, so the Stop points at it.
        const std::size_t end = s.find("--", i);
        if (end == std::string_view::npos) {
            throw Stop{s.size(), "the comment is not closed"};
        }
        if (end + 2 >= s.size() || s[end + 2] != '>') {
            throw Stop{end, "\"--\" is not allowed in a comment"};
        }
        Through("-->", "the comment is not closed");
    }

    void Instruction() {
        i += 2; // "<?"
        Name();
        Through("?>", "the processing instruction is not closed");
    }

    // Comments, processing instructions and blanks around the top-level element.
    void Misc() {
        for (;;) {
            SkipSpace();
            if (Starts("<!--")) {
                Comment();
            } else if (Starts("<?")) {
                Instruction();
            } else {
                return;
            }
        }
    }

    // "&amp;", "&#65;", "&#x41;" and the other predefined entities; i at the "&".
    void Reference() {
        // Every fault in a reference is reported at its "&".
        const std::size_t start = i++;
        if (Starts("#x")) {
            i += 2;
            const std::size_t digits = i;
            while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
                ++i;
            }
            if (i == digits) {
                throw Stop{start, "a character reference is expected"};
            }
        } else if (Starts("#")) {
            ++i;
            const std::size_t digits = i;
            while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
                ++i;
            }
            if (i == digits) {
                throw Stop{start, "a character reference is expected"};
            }
        } else {
            static const std::set<std::string_view> predefined{"amp", "lt", "gt", "quot", "apos"};
            // IsNameStart is tested first so that a missing name gets this reason rather than
            // Name's own. "&nbsp;" reads the name nbsp, which the set lacks.
            if (i == s.size() || !IsNameStart(s[i]) || !predefined.contains(Name())) {
                throw Stop{start, "an entity other than &amp; &lt; &gt; &quot; &apos;"};
            }
        }
        if (i == s.size() || s[i] != ';') {
            throw Stop{start, "the reference does not end with \";\""};
        }
        ++i;
    }

    void AttributeValue() {
        if (i == s.size() || (s[i] != '"' && s[i] != '\'')) {
            throw Stop{i, "a quoted value is expected"};
        }
        const char quote = s[i++];
        for (;;) {
            if (i == s.size()) {
                throw Stop{i, "the value is not closed"};
            }
            const char c = s[i];
            if (c == quote) {
                ++i;
                return;
            }
            // A quote of the other kind is plain text inside the value. "<" and forbidden control
            // characters are faults, and "&" must begin a reference.
            if (c == '<') {
                throw Stop{i, "\"<\" is not allowed in a value"};
            }
            if (c == '&') {
                Reference();
            } else if (IsForbidden(c)) {
                throw Stop{i, "a character XML does not allow"};
            } else {
                ++i;
            }
        }
    }

    // A start tag with its attributes; i at the "<". False for an empty-element tag.
    bool StartTag(std::vector<std::string_view>& open) {
        ++i;
        open.push_back(Name());
        std::set<std::string_view> attributes;
        for (;;) {
            // Attributes must be set off from the name and from each other by a blank. In <a
            // b="1"c="2"> nothing is skipped before c, so i equals before and the Stop asks for a
            // blank. At the end of the text the same test reports an unclosed tag.
            const std::size_t before = i;
            SkipSpace();
            if (Starts("/>")) {
                i += 2;
                open.pop_back();
                return false;
            }
            if (Starts(">")) {
                ++i;
                return true;
            }
            if (i == before) {
                throw Stop{i, i == s.size() ? "the tag is not closed" : "a blank is expected"};
            }
            const std::size_t at = i;
            // The offset is taken before Name moves i, so a repeated attribute is reported at its
            // first character.
            if (!attributes.insert(Name()).second) {
                throw Stop{at, "the attribute is written twice"};
            }
            SkipSpace();
            if (!Starts("=")) {
                throw Stop{i, "\"=\" is expected"};
            }
            ++i;
            SkipSpace();
            AttributeValue();
        }
    }

    void EndTag(std::vector<std::string_view>& open) {
        const std::size_t at = i;
        i += 2; // "</"
        // open is never empty here, as Elements calls EndTag only while an element is open.
        if (Name() != open.back()) {
            throw Stop{at, "the end tag does not match the open element"};
        }
        open.pop_back();
        SkipSpace();
        if (!Starts(">")) {
            throw Stop{i, "\">\" is expected"};
        }
        ++i;
    }

    // The top-level element and everything in it.
    void Elements() {
        // open holds the names of the elements not yet closed, innermost last. An empty-element
        // top-level tag leaves nothing open and ends the scan of elements at once.
        std::vector<std::string_view> open;
        if (!StartTag(open)) {
            return;
        }
        while (!open.empty()) {
            if (i == s.size()) {
                throw Stop{i, "an element is not closed"};
            }
            // The longer marks are tested before the bare "<" that starts a child element. Any
            // other byte of text is passed one at a time.
            if (Starts("</")) {
                EndTag(open);
            } else if (Starts("<!--")) {
                Comment();
            } else if (Starts("<![CDATA[")) {
                i += 9;
                Through("]]>", "the CDATA section is not closed");
            } else if (Starts("<?")) {
                Instruction();
            } else if (Starts("<")) {
                StartTag(open);
            } else if (s[i] == '&') {
                Reference();
            } else if (Starts("]]>")) {
                throw Stop{i, "\"]]>\" is not allowed in text"};
            } else if (IsForbidden(s[i])) {
                throw Stop{i, "a character XML does not allow"};
            } else {
                ++i;
            }
        }
    }

    std::string_view s;
    std::size_t i = 0;
};

} // namespace

std::optional<XmlFault> FindXmlFault(std::string_view text) {
    try {
        Scan(text).Document();
        return std::nullopt;
    } catch (const Stop& stop) {
        XmlFault fault{1, 1, stop.Reason};
        // An editor shows no byte-order mark.
        const std::size_t first = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
        for (std::size_t k = first; k < stop.At && k < text.size(); ++k) {
            if (text[k] == '\n') {
                ++fault.Line;
                fault.Position = 1;
            } else if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) {
                ++fault.Position;
            }
        }
        return fault;
    }
}

} // namespace norvale
