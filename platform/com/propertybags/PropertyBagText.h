#pragma once
// A property bag as text, one value a line: "<name>\t<type>\t<value>\n". The type is one of bool, i2,
// i4, ui4, r4, r8 and bstr; numbers are written in the "C" locale (reals in their shortest form that
// reads back to the same value), booleans as -1 and 0. In names and values a backslash, TAB, line
// feed and carriage return are written as \\, \t, \n and \r.

#include <string>
#include <string_view>

class CPropertyBag;

// The text of the bag's values in their order; false (and `text` unchanged) when a value has a type
// that has no text form.
bool PropertyBagToText(const CPropertyBag& bag, std::string& text);

// Writes the values of the text into the bag. The text is outside input: a line that is not
// "<name>\t<type>\t<value>" with a known type and a value of that type, an unknown escape or an empty
// name makes the whole text refused (false, the bag unchanged, `error` says which line).
bool PropertyBagFromText(std::string_view text, CPropertyBag& bag, std::string& error);
