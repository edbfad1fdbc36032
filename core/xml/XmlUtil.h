#pragma once
// Readers of single optional values out of an XML document held by a cursor, and the conversion of
// an element path's zero-based indices into one-based ones.
//
// Every reader looks for the next child element of the given name below the cursor's current element
// (XmlCursor::FindChild: the search goes on after the child found last). With `save` set the cursor is
// left exactly where it was, so values can be read in any order; without it the cursor moves on, so
// repeated calls walk the children of that name in document order. No reader fails, raises or logs:
// a missing element or an empty text gives the default.

#include <cstdint>
#include <string>
#include <string_view>

class XmlCursor;

namespace XmlUtil {

// The integer a text starts with, as the C library reads decimal numbers: leading blanks skipped, an
// optional sign, the digits up to the first other character (0 when none; beyond the 32-bit range the
// nearest limit). An attribute's number is read this way too.
std::int32_t LeadingInt(const std::string& text);

// The child element's text; the default when the element is missing or its text is empty.
std::string ParseXmlString(XmlCursor& xml, std::string_view name, const std::string& defaultValue, bool save);

// The text of the "LocText" child of the named child element. Without `save` the cursor stays inside
// the element found (its parent is the element the cursor was on), so its other children can be read.
std::string ParseXmlLocalizeableString(XmlCursor& xml, std::string_view name, const std::string& defaultValue,
                                       bool save);

// The child element's text read as a decimal integer: leading blanks skipped, an optional sign, the
// digits up to the first other character (0 when none; beyond the 32-bit range the nearest limit).
// The default only when the element is missing or its text is empty (or no name is given).
std::int32_t ParseXmlIntSz(XmlCursor& xml, const char* name, std::int32_t defaultValue, bool save);
std::int32_t ParseXmlInt(XmlCursor& xml, std::string_view name, std::int32_t defaultValue, bool save);

// True for "true" in any letter case or exactly "1", false for "false" in any case or exactly "0";
// the default for every other text, an empty text and a missing element.
bool ParseXmlBool(XmlCursor& xml, std::string_view name, bool defaultValue, bool save);

// Every bracketed index increased by one: 'Form[0]/Row[2]/Cell' gives 'Form[1]/Row[3]/Cell'. An index
// that is no number counts as 0; a "[" without a closing "]" is dropped with the rest of the path.
std::string IncrementPathIndices(std::string_view path);

}  // namespace XmlUtil
