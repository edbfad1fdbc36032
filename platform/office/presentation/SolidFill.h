#pragma once
// The fill choice of a shape's properties or of its outline: the one child that says how the area or
// line is painted (a:noFill, a:solidFill, ...). Colour numbers have red in the low byte, as the callers
// keep them; files want "RRGGBB".

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office {

// "RRGGBB" of a colour number (0x00BBGGRR).
std::string RgbText(std::uint32_t colour);
// The colour number of "RRGGBB"; 0 for text that is no such colour.
std::uint32_t ColourOfRgbText(const std::string& text);

// The container's fill choice element; empty when it has none (the style or theme decides).
pugi::xml_node FillChoice(pugi::xml_node container);
// Replaces the fill choice with an element of the name, placed before the first child named in
// `before` (or last); returns it.
pugi::xml_node ReplaceFillChoice(pugi::xml_node container, const char* name, const std::vector<const char*>& before);
// The a:srgbClr of a solid fill choice, made solid (of `colour`) when it is not.
pugi::xml_node SolidColour(pugi::xml_node container, const std::vector<const char*>& before, std::uint32_t colour);

}  // namespace office
