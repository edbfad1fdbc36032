/*
 * Makes random UUIDs as upper-case text or as a GUID structure with matching text, and tests
 * whether a text has GUID form. Both makers go through one helper that turns a generator exception
 * into a plain failure.
 */
#include "core/GuidText.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <algorithm>
#include <cctype>
#include <exception>

namespace
{
std::string UpperText(const boost::uuids::uuid& id)
{
  std::string text = boost::uuids::to_string(id);
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

bool NewUuid(boost::uuids::uuid& id)
{
  try
  {
    boost::uuids::random_generator generator;
    id = generator();
    return true;
  }
  catch (const std::exception&)
  {
    return false;
  }
}
}  // namespace

std::string CreateGuidString()
{
  boost::uuids::uuid id;
  return NewUuid(id) ? UpperText(id) : std::string();
}

bool CreateGuidValue(GUID& guid, std::string& text)
{
  boost::uuids::uuid id;
  // On failure both outputs keep what the caller had in them.
  if (!NewUuid(id))
    return false;
  // The text reads Data1, Data2 and Data3 most significant byte first, then Data4 in order.
  const auto* b = id.data;
  // Shifts make the result independent of the host's byte order: bytes 12 34 56 78 (hex) give
  // Data1 0x12345678.
  guid.Data1 = (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
  guid.Data2 = static_cast<std::uint16_t>((b[4] << 8) | b[5]);
  guid.Data3 = static_cast<std::uint16_t>((b[6] << 8) | b[7]);
  std::copy(b + 8, b + 16, guid.Data4);
  text = UpperText(id);
  return true;
}

bool IsGuidText(std::string_view text)
{
  // 38 is the 36 characters plus two braces; a lone brace leaves a wrong length or a non-hex
  // character and fails below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}')
    text = text.substr(1, 36);
  if (text.size() != 36)
    return false;
  for (std::size_t i = 0; i < text.size(); ++i)
  {
    // These positions split the digits 8-4-4-4-12.
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i])))
      return false;
  }
  return true;
}
