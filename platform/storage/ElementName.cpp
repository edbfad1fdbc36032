/*
 * Turns names from UTF-8 into UTF-16 and back, and orders them. ToElementName adds the
 * reserved-character checks to what ToLookupName does, so a new name can also be looked up.
 * CompareElementNames folds case through UpperUnit, so names differing only in case count as
 * equal.
 */
#include "storage/ElementName.h"

#include <boost/locale/encoding_utf.hpp>
#include <clocale>
#include <cwctype>
#include <locale.h>

namespace storage {

namespace {

// Simple (one unit to one unit) Unicode upper-casing, independent of the process locale so that the
// sibling order never changes with the user's settings.
char16_t UpperUnit(char16_t unit)
{
  if (unit < 0x80)
    return (unit >= u'a' && unit <= u'z') ? static_cast<char16_t>(unit - 0x20) : unit;
  // Half of a surrogate pair has no upper case of its own.
  if (unit >= 0xD800 && unit <= 0xDFFF)
    return unit;
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  if (utf8 == static_cast<locale_t>(nullptr)) {
    // Without that locale only Latin-1 letters are folded: 0xE9 becomes 0xC9. 0xF7 is the division
    // sign, and the capital of 0xFF is not 0x20 below it.
    const bool latinLower = unit >= 0xE0 && unit <= 0xFE && unit != 0xF7;
    return latinLower ? static_cast<char16_t>(unit - 0x20) : unit;
  }
  const wint_t upper = towupper_l(static_cast<wint_t>(unit), utf8);
  return upper <= 0xFFFF ? static_cast<char16_t>(upper) : unit;
}

}  // namespace

Status ToLookupName(std::string_view utf8, std::u16string& name)
{
  try {
    name = boost::locale::conv::utf_to_utf<char16_t>(utf8.data(), utf8.data() + utf8.size(), boost::locale::conv::stop);
  } catch (const boost::locale::conv::conversion_error&) {
    return Status::InvalidName;
  }
  // Units are counted, not characters, so one outside the 16-bit range takes two of the 31.
  return name.empty() || name.size() > kMaxNameUnits ? Status::InvalidName : Status::Ok;
}

Status ToElementName(std::string_view utf8, std::u16string& name)
{
  if (const Status status = ToLookupName(utf8, name); !Succeeded(status))
    return status;
  if (name.find_first_of(u"/\\:!") != std::u16string::npos)
    return Status::InvalidName;
  if (name.find(u'\0') != std::u16string::npos)
    return Status::InvalidName;
  return Status::Ok;
}

std::string ElementNameText(const std::u16string& name)
{
  std::u16string clean = name;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    const char16_t unit = clean[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    // Skips the low half of a valid pair, which would otherwise be replaced as unpaired on the
    // next turn.
    if (high && i + 1 < clean.size() && clean[i + 1] >= 0xDC00 && clean[i + 1] <= 0xDFFF)
      ++i;
    else if (high || low)
      clean[i] = 0xFFFD;
  }
  return boost::locale::conv::utf_to_utf<char>(clean);
}

int CompareElementNames(const std::u16string& a, const std::u16string& b)
{
  // Length decides before any letter does: "b" comes before "AA".
  if (a.size() != b.size())
    return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char16_t ua = UpperUnit(a[i]);
    const char16_t ub = UpperUnit(b[i]);
    if (ua != ub)
      return ua < ub ? -1 : 1;
  }
  return 0;
}

}  // namespace storage
