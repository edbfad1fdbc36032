#pragma once
// The values of an image job as its XML holds them: colours as "r,g,b" and sizes as decimal text.

#include <cstdint>
#include <optional>
#include <string_view>

namespace pictrel {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  bool operator==(const Rgb&) const = default;
};

// Three whole numbers from 0 to 255 separated by commas, blanks allowed around each; nothing else
// (a colour name or a marker left unreplaced) is a colour.
std::optional<Rgb> ParseColour(std::string_view text);

// A decimal number such as "4" or "4.5" with blanks allowed around it, read the same in every locale;
// nothing for any other text, a number that is not finite or one below zero.
std::optional<double> ParseSize(std::string_view text);

}  // namespace pictrel
