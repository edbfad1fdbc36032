#pragma once
// The keyed texts of a shape's or a document's properties, by 16-bit property number.

#include <cstdint>
#include <map>
#include <string>

using PropertyTexts = std::map<std::uint16_t, std::string>;

// Sets the property's text: number 0 is never stored, and an empty text removes the property.
inline void SetPropertyText(PropertyTexts& properties, std::uint16_t number, const std::string& text)
{
  if (number == 0)
    return;
  if (text.empty())
    properties.erase(number);
  else
    properties[number] = text;
}
