/*
 * Finds, replaces and recolours the child element that says how a container is painted, and
 * converts colour numbers to and from the hexadecimal text of the file. SolidColour builds on
 * FillChoice and ReplaceFillChoice.
 */
#include "office/presentation/SolidFill.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>

namespace office {
namespace {

constexpr std::array<std::string_view, 6> kFillChoices{"a:noFill",   "a:solidFill", "a:gradFill",
                                                       "a:blipFill", "a:pattFill",  "a:grpFill"};

}  // namespace

std::string RgbText(std::uint32_t colour)
{
  char text[7];
  // Red is the low byte, blue the third.
  std::snprintf(text, sizeof text, "%02X%02X%02X", colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu);
  return text;
}

std::uint32_t ColourOfRgbText(const std::string& text)
{
  std::uint32_t rgb = 0;
  // "112233" parses to 0x112233 and is returned as 0x332211. Text of another length or with a
  // non-hex character gives 0, which is also the number for black.
  if (text.size() != 6 || std::from_chars(text.data(), text.data() + 6, rgb, 16).ptr != text.data() + 6)
    return 0;
  // 0xRRGGBB to 0x00BBGGRR.
  return ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
}

pugi::xml_node FillChoice(pugi::xml_node container)
{
  for (auto child : container.children())
    for (const auto choice : kFillChoices)
      if (child.name() == choice)
        return child;
  return {};
}

pugi::xml_node ReplaceFillChoice(pugi::xml_node container, const char* name, const std::vector<const char*>& before)
{
  if (auto old = FillChoice(container)) {
    // The new element takes the old one's place, so `before` matters only when there was no fill
    // choice.
    auto made = container.insert_child_before(name, old);
    container.remove_child(old);
    return made;
  }
  for (auto child : container.children())
    for (const auto* next : before)
      if (std::string_view(child.name()) == next)
        return container.insert_child_before(name, child);
  return container.append_child(name);
}

pugi::xml_node SolidColour(pugi::xml_node container, const std::vector<const char*>& before, std::uint32_t colour)
{
  auto choice = FillChoice(container);
  // A container without a fill choice gives an empty node with an empty name, so it takes this
  // branch too.
  if (std::string_view(choice.name()) != "a:solidFill") {
    choice = ReplaceFillChoice(container, "a:solidFill", before);
    choice.append_child("a:srgbClr").append_attribute("val") = RgbText(colour).c_str();
  }
  // A scheme or preset colour becomes the colour given: the caller sets what is painted.
  auto rgb = choice.child("a:srgbClr");
  // An a:srgbClr already there is returned with its own value; `colour` is used only for one made
  // here.
  if (!rgb) {
    choice.remove_children();
    rgb = choice.append_child("a:srgbClr");
    rgb.append_attribute("val") = RgbText(colour).c_str();
  }
  return rgb;
}

}  // namespace office
