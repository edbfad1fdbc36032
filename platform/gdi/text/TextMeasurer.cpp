/*
 * Steps through UTF-8 one character at a time; counting and finding offsets are both loops over
 * that step. Malformed bytes count as one character each, so every step advances and the loops
 * end.
 */
#include "gdi/text/TextMeasurer.h"

namespace {

// Length of the sequence a lead byte starts; continuation and invalid bytes count as one.
std::size_t SequenceLength(unsigned char lead)
{
  if (lead >= 0xF0 && lead <= 0xF4)
    return 4;
  if (lead >= 0xE0)
    return lead <= 0xEF ? 3 : 1;
  // C0 and C1 could only start overlong forms, so they count as invalid.
  if (lead >= 0xC2)
    return 2;
  return 1;
}

}  // namespace

std::size_t Utf8Next(std::string_view text, std::size_t at)
{
  // Reads the byte at `at` unchecked: callers must keep it below the size.
  const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
  if (at + length > text.size())
    return at + 1;
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80)
      return at + 1;
  return at + length;
}

std::size_t Utf8Length(std::string_view text)
{
  std::size_t count = 0;
  for (std::size_t at = 0; at < text.size(); at = Utf8Next(text, at))
    ++count;
  return count;
}

std::size_t Utf8Offset(std::string_view text, std::size_t index)
{
  std::size_t at = 0;
  // An index past the last character gives the text's size.
  for (std::size_t i = 0; i < index && at < text.size(); ++i)
    at = Utf8Next(text, at);
  return at;
}
