#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace norvale {

// Where a text stops being well-formed XML, as a person finds it in an editor: the line and
// the character in it (both from 1), and what is wrong there.
struct XmlFault {
    int Line = 1;
    int Position = 1;
    std::string Reason;
    bool operator==(const XmlFault&) const = default;
};

// The first fault of an XML 1.0 document without a DOCTYPE (one is a fault here, as the skin
// readers refuse it): tags that are not closed or do not match, a missing or second top-level
// element, names, attributes written twice or without a quoted value, entities other than
// the five predefined and character references, comments, CDATA sections and processing
// instructions that are not closed, characters XML does not allow. None for a well-formed
// document. For the readers that say only that a document failed, not where.
std::optional<XmlFault> FindXmlFault(std::string_view text);

} // namespace norvale
