/*
 * Turns a job's text values into colours and sizes, giving nothing unless the whole text is valid.
 * ParseColour cuts its text at the commas and passes each piece to ParseChannel, while ParseSize
 * reads one number. Both ways trim blanks first, because std::from_chars skips none.
 */
#include "pictrel/PictrelValues.h"

#include <charconv>
#include <cmath>

namespace pictrel {
namespace {

std::string_view Trimmed(std::string_view text)
{
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

// A whole number from 0 to 255 that is the whole text.
std::optional<std::uint8_t> ParseChannel(std::string_view text)
{
  text = Trimmed(text);
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing "12x" stops at the x, so the end test refuses it; "256" parses but fails the range.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > 255)
    return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

std::optional<Rgb> ParseColour(std::string_view text)
{
  std::optional<std::uint8_t> channels[3];
  for (std::optional<std::uint8_t>& channel : channels) {
    const std::size_t comma = text.find(',');
    const bool last = &channel == &channels[2];
    // A comma must follow the first two channels and not the third: "1,2" fails at the second
    // channel, "1,2,3,4" at the third.
    if (last != (comma == std::string_view::npos))
      return std::nullopt;
    channel = ParseChannel(text.substr(0, comma));
    if (!channel)
      return std::nullopt;
    text.remove_prefix(last ? text.size() : comma + 1);
  }
  return Rgb{*channels[0], *channels[1], *channels[2]};
}

std::optional<double> ParseSize(std::string_view text)
{
  text = Trimmed(text);
  double value = 0;
  // The fixed format takes no exponent, so "1e3" stops at the e and is refused.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0)
    return std::nullopt;
  return value;
}

}  // namespace pictrel
