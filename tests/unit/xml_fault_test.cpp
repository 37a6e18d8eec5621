/*
 * Checks that FindXmlFault reports the first well-formedness fault of a text as a line, a
 * character and a reason, and reports nothing for a well-formed skin. Each case pairs a text with
 * its expected fault, and a failure prints the text.
 */
#include "core/text/xml_fault.h"

#include <gtest/gtest.h>

namespace norvale {
namespace {

// Each fault where an editor shows it: line and character, both from 1.
TEST(FindXmlFault, NamesTheLineAndCharacterOfTheFirstFault) {
    struct Case {
        const char* Text;
        XmlFault Fault;
    };
    // Characters are counted, not bytes. In the case with a byte-order mark, the mark is not
    // counted and each two-byte é counts once, so the missing blank before b is character 11.
    const Case cases[] = {
        {"<skin>\n<clockface>face.png</skin>\n",
         {2, 20, "the end tag does not match the open element"}},
        {"<skin>\n  <clockface>face.png</clockface>\n", {3, 1, "an element is not closed"}},
        {"<skin>\n  <a x=\"1\" x=\"2\"/></skin>", {2, 12, "the attribute is written twice"}},
        {"<skin><a x=1/></skin>", {1, 12, "a quoted value is expected"}},
        {"<skin><a x=\"<\"/></skin>", {1, 13, "\"<\" is not allowed in a value"}},
        {"<skin>&nbsp;</skin>", {1, 7, "an entity other than &amp; &lt; &gt; &quot; &apos;"}},
        {"<skin>a &amp b</skin>", {1, 9, "the reference does not end with \";\""}},
        {"<skin/><skin/>", {1, 8, "only one top-level element is allowed"}},
        {"<skin/>x", {1, 8, "text is not allowed outside the top-level element"}},
        {"<!DOCTYPE skin><skin/>", {1, 1, "a DOCTYPE is not allowed"}},
        {"<skin><!-- a -- b --></skin>", {1, 14, "\"--\" is not allowed in a comment"}},
        {"<skin><![CDATA[x</skin>", {1, 24, "the CDATA section is not closed"}},
        {"\xEF\xBB\xBF<\xC3\xA9t\xC3\xA9 a=\"1\"b=\"2\"/>", {1, 11, "a blank is expected"}},
        {"<skin>\x01</skin>", {1, 7, "a character XML does not allow"}},
        {"", {1, 1, "the document has no element"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindXmlFault(c.Text), c.Fault) << c.Text;
    }
    // A byte-order mark, a declaration, comments, both quote styles, named and numeric references,
    // CDATA and a blank before ">" in an end tag are all accepted.
    EXPECT_EQ(FindXmlFault("\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- skin -->\n"
                           "<skin a='1' b=\"&lt;&#65;&#x42;\"><x/><![CDATA[<>]]>t</skin >\n"),
              std::nullopt);
    std::string deep;
    // 100000 nested open tags still yield a fault, an unclosed element.
    for (int i = 0; i < 100000; ++i) {
        deep += "<a>";
    }
    EXPECT_EQ(FindXmlFault(deep).value().Reason, "an element is not closed");
}

} // namespace
} // namespace norvale
