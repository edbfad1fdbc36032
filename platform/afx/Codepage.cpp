/*
 * Converts text between UTF-8 and Windows-1252, with a table for the bytes 0x80 to 0x9F and equal
 * numbers for the rest. Cp1252ToUtf8 accepts every byte, while Utf8ToCp1252 replaces what it
 * cannot express, so a caller that must notice malformed input asks IsValidUtf8.
 */
#include "afx/Codepage.h"

#include <algorithm>
#include <array>
#include <boost/locale/utf.hpp>
#include <cstdint>
#include <iterator>
#include <optional>

namespace {

using Utf8 = boost::locale::utf::utf_traits<char>;

// Code points of bytes 0x80..0x9F; the rest of 1252 equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The reverse of the table: U+20AC is entry 0 and gives byte 0x80. U+0080 itself is in no entry
// and gives no value.
std::optional<char> ToCp1252(char32_t c)
{
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<char>(c);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c)
      return static_cast<char>(0x80 + i);
  return std::nullopt;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
  // ASCII is the same in both: the run of it at the start is copied whole.
  const auto ascii =
      std::find_if(bytes.begin(), bytes.end(), [](char b) { return static_cast<std::uint8_t>(b) >= 0x80; });
  std::string out(bytes.begin(), ascii);
  if (ascii == bytes.end())
    return out;
  // Only a first guess, as each byte from 0x80 up becomes two or three bytes.
  out.reserve(bytes.size());
  for (const char b : std::string_view(ascii, bytes.end())) {
    // Where char is signed, bytes from 0x80 up are negative and would fail the range test below.
    const auto byte = static_cast<std::uint8_t>(b);
    Utf8::encode(byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char32_t{byte}, std::back_inserter(out));
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view text)
{
  std::string out;
  // Enough for any input, since each character or malformed byte yields one byte.
  out.reserve(text.size());
  const char* const end = text.data() + text.size();
  for (const char* at = text.data(); at != end;) {
    // decode moves the pointer forward even when it fails, so the start is kept to return to.
    const char* const start = at;
    const boost::locale::utf::code_point c = Utf8::decode(at, end);
    if (c == boost::locale::utf::illegal || c == boost::locale::utf::incomplete) {
      // Each byte of a malformed, overlong or surrogate sequence becomes one '?'.
      at = start + 1;
      out += '?';
    } else {
      out += ToCp1252(c).value_or('?');
    }
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes)
{
  const char* const end = bytes.data() + bytes.size();
  // An empty string counts as valid; a sequence cut short at the end does not.
  for (const char* at = bytes.data(); at != end;) {
    const boost::locale::utf::code_point c = Utf8::decode(at, end);
    if (c == boost::locale::utf::illegal || c == boost::locale::utf::incomplete)
      return false;
  }
  return true;
}
