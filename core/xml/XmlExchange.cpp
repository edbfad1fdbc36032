/*
 * Moves single values between variables and child elements of an XML document, in the direction
 * the storing flag gives. The integer routines share one template, which widens to 64 bits for
 * writing and narrows after parsing. Each read searches again from the parent's first child, so
 * fields may stand in any order and the first of several with one name counts. An element entered
 * through XmlEnterElement is left by the caller.
 */
#include "core/xml/XmlExchange.h"

#include "markup/XmlCursor.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace XmlExchangeFields {
// The field's text as a 64-bit integer: leading blanks skipped, an optional sign, the digits up to
// the first other character; 0 when there are none.
std::int64_t ParseInteger(const std::string& text)
{
  std::size_t at = text.find_first_not_of(" \t\r\n");
  if (at == std::string::npos)
    return 0;
  const bool negative = text[at] == '-';
  // The number is parsed as unsigned, for which from_chars accepts no sign, so the sign is stepped
  // over here. A lone sign leaves an empty range and gives 0.
  if (text[at] == '-' || text[at] == '+')
    ++at;
  std::uint64_t magnitude = 0;
  const char* first = text.data() + at;
  // With no digits, or a number beyond 64 bits, from_chars leaves magnitude untouched, so the
  // result is 0.
  std::from_chars(first, text.data() + text.size(), magnitude);
  // Wraps modulo 2^64, so the casts of the callers keep the low bits of any written value.
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Unsigned writes an int16 of -1 as 4294967295; reading that back keeps the low 16 bits, 65535,
// which is -1 again.
std::string FormatInteger(std::int64_t value, XmlNumberFormat format)
{
  if (format == XmlNumberFormat::Signed)
    return std::to_string(value);
  // "%u" of a field promoted to int: the 32-bit pattern of the value.
  return std::to_string(static_cast<std::uint32_t>(value));
}

// Reads the field as an integer into the narrower type (the low bits); 0 when missing.
template <class Integer>
void ExchangeInteger(XmlCursor& xml, bool storing, std::string_view name, Integer& value, XmlNumberFormat format)
{
  if (storing) {
    xml.AddElement(name, FormatInteger(static_cast<std::int64_t>(value), format));
    return;
  }
  value = XmlFindField(xml, name) ? static_cast<Integer>(ParseInteger(xml.Data())) : Integer{0};
}
}  // namespace XmlExchangeFields

bool XmlFindField(XmlCursor& xml, std::string_view name)
{
  // Without going back, a field standing before the one read last would not be found.
  xml.ResetMain();
  return xml.FindNext(name);
}

bool XmlEnterElement(XmlCursor& xml, bool storing, std::string_view name)
{
  if (storing)
    return xml.AddElement(name) && xml.Enter();
  return XmlFindField(xml, name) && xml.Enter();
}

void XmlExchangeText(XmlCursor& xml, bool storing, std::string_view name, std::string& value)
{
  if (storing)
    xml.AddElement(name, value);
  else
    value = XmlFindField(xml, name) ? xml.Data() : std::string();
}

void XmlExchangeFixedText(XmlCursor& xml, bool storing, std::string_view name, char* value, std::size_t size)
{
  if (storing) {
    xml.AddElement(name, std::string_view(value, strnlen(value, size)));
    return;
  }
  std::string text = XmlFindField(xml, name) ? xml.Data() : std::string();
  // Keeps room for the terminator.
  const std::size_t kept = size == 0 ? 0 : std::min(text.size(), size - 1);
  // Clearing the whole buffer first supplies the terminator and removes what is left of a longer
  // old text. With size 8 and a text of 10 bytes, 7 are copied and the last byte stays 0.
  std::memset(value, 0, size);
  std::memcpy(value, text.data(), kept);
}

void XmlExchangeUInt32(XmlCursor& xml, bool storing, std::string_view name, std::uint32_t& value)
{
  XmlExchangeFields::ExchangeInteger(xml, storing, name, value, XmlNumberFormat::Unsigned);
}

void XmlExchangeInt32(XmlCursor& xml, bool storing, std::string_view name, std::int32_t& value, XmlNumberFormat format)
{
  XmlExchangeFields::ExchangeInteger(xml, storing, name, value, format);
}

void XmlExchangeInt16(XmlCursor& xml, bool storing, std::string_view name, std::int16_t& value, XmlNumberFormat format)
{
  XmlExchangeFields::ExchangeInteger(xml, storing, name, value, format);
}

void XmlExchangeUInt16(XmlCursor& xml, bool storing, std::string_view name, std::uint16_t& value,
                       XmlNumberFormat format)
{
  XmlExchangeFields::ExchangeInteger(xml, storing, name, value, format);
}

void XmlExchangeUInt8(XmlCursor& xml, bool storing, std::string_view name, std::uint8_t& value, XmlNumberFormat format)
{
  XmlExchangeFields::ExchangeInteger(xml, storing, name, value, format);
}

void XmlExchangeDouble(XmlCursor& xml, bool storing, std::string_view name, double& value)
{
  if (storing) {
    // Holds any double in this form: the largest has 309 digits before the point, so sign, point
    // and six decimals make 317 characters.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    xml.AddElement(name, std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
    return;
  }
  value = 0.0;
  if (!XmlFindField(xml, name))
    return;
  const std::string text = xml.Data();
  // from_chars takes a minus but no plus, so a plus is skipped along with the blanks. Text it
  // cannot parse leaves the 0.0 set above.
  const std::size_t at = text.find_first_not_of(" \t\r\n+");
  if (at != std::string::npos)
    std::from_chars(text.data() + at, text.data() + text.size(), value);
}

void XmlExchangeOptionalUInt16(XmlCursor& xml, bool storing, std::string_view name, std::uint16_t& value,
                               std::uint8_t& includeBits, std::uint8_t bit)
{
  if (storing) {
    if (includeBits & bit)
      XmlExchangeUInt16(xml, true, name, value);
    return;
  }
  // The other bits are kept: with includeBits 5 and bit 4 this gives 1, and finding the element
  // makes it 5 again. When the element is missing, value keeps its old content.
  includeBits = static_cast<std::uint8_t>(includeBits & ~bit);
  if (XmlFindField(xml, name)) {
    XmlExchangeUInt16(xml, false, name, value);
    includeBits = static_cast<std::uint8_t>(includeBits | bit);
  }
}

void XmlExchangeOptionalUInt8(XmlCursor& xml, bool storing, std::string_view name, std::uint8_t& value,
                              std::uint8_t& includeBits, std::uint8_t bit)
{
  if (storing) {
    if (includeBits & bit)
      XmlExchangeUInt8(xml, true, name, value);
    return;
  }
  includeBits = static_cast<std::uint8_t>(includeBits & ~bit);
  // The bit records that the element exists, not what it holds: one without digits sets the bit
  // and gives 0.
  if (XmlFindField(xml, name)) {
    XmlExchangeUInt8(xml, false, name, value);
    includeBits = static_cast<std::uint8_t>(includeBits | bit);
  }
}
