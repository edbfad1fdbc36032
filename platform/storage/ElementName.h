#pragma once
// Element names: UTF-8 at the interface, UTF-16 inside the file, compared the way the format orders a
// storage's children (shorter names first, then unit by unit after upper-casing).

#include "storage/Status.h"

#include <string>
#include <string_view>

namespace storage {

// The longest name in UTF-16 units; the directory entry holds it plus a terminating zero.
constexpr std::size_t kMaxNameUnits = 31;

// Converts and checks a name for a new element: 1 to 31 UTF-16 units, valid UTF-8, none of '/', '\\',
// ':', '!'. InvalidName otherwise.
Status ToElementName(std::string_view utf8, std::u16string& name);

// Converts a name to look up: only its encoding and length are checked, so that an element another
// writer named with a reserved character can still be opened by the name enumeration gave.
Status ToLookupName(std::string_view utf8, std::u16string& name);

// UTF-8 of a stored name; unpaired surrogates become U+FFFD.
std::string ElementNameText(const std::u16string& name);

// Negative, zero or positive as a orders before, equal to or after b among siblings.
int CompareElementNames(const std::u16string& a, const std::u16string& b);

struct ElementNameLess {
  bool operator()(const std::u16string& a, const std::u16string& b) const { return CompareElementNames(a, b) < 0; }
};

}  // namespace storage
