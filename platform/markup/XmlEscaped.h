#pragma once
// Text written into XML or HTML by hand, outside the project's XML writer (markup/XmlCursor.h), which
// escapes on its own.

#include <string>
#include <string_view>

namespace markup {

// Which quotes become references as well: none for element content, the double quote for attribute
// values in double quotes and for HTML, both where the text may land in either kind of attribute.
enum class EscapedQuotes { None, Double, Both };

// The text with "&", "<" and ">" written as "&amp;", "&lt;" and "&gt;", and the quotes asked for as
// "&quot;" and "&apos;". The ampersand of a reference already in the text is escaped too.
std::string XmlEscaped(std::string_view text, EscapedQuotes quotes = EscapedQuotes::None);

}  // namespace markup
