/*
 * Parses, formats and filters UTF-8 text without consulting the process locale. The number readers
 * share one white-space skipper and take the longest valid start of a text. The character filters
 * first cut the text into whole characters, then look each one up in a set by substring search, so
 * a multi-byte character is kept or dropped as a unit. The trimming functions hand over to
 * TextUtil.
 */
#include "core/base/StringHelpers.h"

#include "afx/TextUtil.h"
#include "core/base/GlobalUtil.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <limits>

namespace {

std::string_view SkipLeadingWhiteSpace(std::string_view text)
{
  // The range from tab to carriage return also covers line feed, vertical tab and form feed, which
  // with the blank makes the white space of the classic locale.
  while (!text.empty() && (text.front() == ' ' || (text.front() >= '\t' && text.front() <= '\r')))
    text.remove_prefix(1);
  return text;
}

// Length of the UTF-8 sequence starting with `lead`; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead)
{
  // Tested from the highest lead byte down, so the later tests need only a lower bound: 0xC3 fails
  // the first two and gives 2.
  if (lead >= 0xF0 && lead < 0xF8)
    return 4;
  if (lead >= 0xE0)
    return 3;
  if (lead >= 0xC0)
    return 2;
  return 1;
}

// The whole characters of a text, one string_view each.
std::vector<std::string_view> Characters(std::string_view text)
{
  // The views point into the caller's text, which must outlive them.
  std::vector<std::string_view> characters;
  for (std::size_t i = 0; i < text.size();) {
    // A sequence cut off by the end of the text is shortened to the bytes left: a three-byte lead
    // with one byte after it gives a piece of two.
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

bool IsLetter(std::string_view character)
{
  if (character.size() == 1) {
    const char c = character[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  if (character.size() != 2)
    return false;
  // U+00C0 to U+00FF except the multiplication and division signs.
  const unsigned lead = static_cast<unsigned char>(character[0]);
  const unsigned trail = static_cast<unsigned char>(character[1]);
  // Five bits come from the lead and six from the trail: C3 A9 gives (3 << 6) | 0x29 = 0xE9, a
  // letter.
  const unsigned codePoint = ((lead & 0x1F) << 6) | (trail & 0x3F);
  return codePoint >= 0xC0 && codePoint <= 0xFF && codePoint != 0xD7 && codePoint != 0xF7;
}

bool Contains(std::string_view set, std::string_view character)
{
  return set.find(character) != std::string_view::npos;
}
}  // namespace

std::string IntToString(int value)
{
  return std::to_string(value);
}

std::string FormatFixed(double value, int decimals)
{
  // The largest double has 309 digits before the point, so with a sign and the point 89 decimals
  // still fit. A result that does not fit comes back as "0".
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("0");
}

double AtofClassic(std::string_view text)
{
  text = SkipLeadingWhiteSpace(text);
  // from_chars accepts a leading minus but no plus, so the plus has to go first.
  if (!text.empty() && text.front() == '+')
    text.remove_prefix(1);
  double value = 0.0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  return result.ec == std::errc() ? value : 0.0;
}

void AppendUtf8Character(std::string& text, unsigned code)
{
  // The code picks one, two or three bytes, six bits in each continuation byte: 0xE9 becomes C3 A9
  // and 0x20AC becomes E2 82 AC.
  if (code < 0x80) {
    text += static_cast<char>(code);
  } else if (code < 0x800) {
    text += static_cast<char>(0xC0 | (code >> 6));
    text += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
    text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (code & 0x3F));
  }
}

void RemoveLastUtf8Character(std::string& text)
{
  // Continuation bytes first, then the lead byte.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
    text.pop_back();
  if (!text.empty())
    text.pop_back();
}

int AtoiClamped(std::string_view text)
{
  text = SkipLeadingWhiteSpace(text);
  // Remembered before the sign is removed. Only one sign is skipped, so "--5" stops at the second
  // minus and gives 0.
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+'))
    text.remove_prefix(1);
  // Accumulate the magnitude in 64 bits, stopping once it is past either end of the 32-bit range.
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<int>::max()} + 1;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      break;
    // Capping at every digit keeps the next product far inside 64 bits, however long the digit
    // run. The cap is 2147483648, the magnitude of the smallest int, so "-2147483648" survives
    // exactly while the same digits without a sign end as 2147483647.
    magnitude = std::min(magnitude * 10 + (c - '0'), kLimit);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string AsciiUpper(std::string_view text)
{
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

std::string GetKeyValue(std::string_view text, std::string_view key, std::string_view defaultValue)
{
  const std::string pattern = std::string(key) + "=";
  const std::size_t at = text.find(pattern);
  if (at == std::string_view::npos)
    return std::string(defaultValue);
  const std::string_view rest = text.substr(at + pattern.size());
  // With no terminator the search gives npos and the value runs to the end of the text: key "b" in
  // "a=1;b=2" gives "2".
  return std::string(rest.substr(0, rest.find_first_of(";\r\n")));
}

std::string RemoveChar(std::string_view text, char removed)
{
  std::string result;
  // Compares bytes. An ASCII character cannot match inside a multi-byte one, whose bytes are all
  // 0x80 or above.
  std::copy_if(text.begin(), text.end(), std::back_inserter(result), [removed](char c) { return c != removed; });
  return result;
}

std::string KeepOnlyChars(std::string_view text, std::string_view allowed)
{
  std::string result;
  for (std::string_view character : Characters(text))
    if (Contains(allowed, character))
      result.append(character);
  return result;
}

bool FindInvalidChars(std::string_view text, bool lettersAllowed, std::string_view allowed, std::string& found)
{
  // Cleared before the text is read, so `text` must not be a view of `found`.
  found.clear();
  for (std::string_view character : Characters(text)) {
    const bool digit = character.size() == 1 && character[0] >= '0' && character[0] <= '9';
    // Looking in `found` as well keeps repeats out: "1-2-3" with nothing else allowed collects a
    // single "-" and returns false.
    if (digit || (lettersAllowed && IsLetter(character)) || Contains(allowed, character) || Contains(found, character))
      continue;
    found.append(character);
  }
  return found.empty();
}

std::string TrimTrailingDigits(std::string_view text)
{
  return TextUtil::TrimRight(text, "0123456789 \t\r\n\v\f");
}

std::string TrimTrailingChar(std::string_view text, char trimmed)
{
  // The one-character view refers to the parameter itself and needs no terminator; it is valid
  // until this function returns.
  return TextUtil::TrimRight(text, std::string_view(&trimmed, 1));
}

std::string TrimTrailingChars(std::string_view text, std::string_view set)
{
  return TextUtil::TrimRight(text, set);
}

bool IsInStringArray(std::string_view text, const std::vector<std::string>& array)
{
  return std::find(array.begin(), array.end(), text) != array.end();
}

std::string GetLastErrorText()
{
  // Copied at once, because later library calls may change errno.
  const int error = errno;
  return error == 0 ? std::string() : GlobalUtil::GetSystemErrorText(error);
}
