#pragma once
// Where a shape's text gets the formatting its runs and paragraphs do not carry: the shape's list
// style, its layout placeholder's, its master placeholder's, the master's text styles (title, body or
// other) and the presentation's default text style, in that order, level by level; theme fonts and
// colours resolve through the master's theme.

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace office {

class Slide;

class TextStyles {
public:
  // The chain of a text body of `shape` (a p:sp or a frame) on the slide.
  TextStyles(const Slide& slide, pugi::xml_node shape, pugi::xml_node body);
  ~TextStyles();
  TextStyles(TextStyles&&) noexcept;

  // The level properties (a:lvlNpPr) for 0-based `level`, most specific first.
  const std::vector<pugi::xml_node>& Levels(int level) const;
  // A typeface as the file names it, theme fonts ("+mn-lt", "+mj-lt", ...) resolved.
  std::string Typeface(const std::string& typeface) const;
  // The colour number (red in the low byte) of a colour element's parent (a:solidFill and the like):
  // a:srgbClr as it stands, a:schemeClr through the master's colour map and the theme.
  std::optional<std::uint32_t> Colour(pugi::xml_node fill) const;

private:
  struct Parts;
  std::unique_ptr<Parts> m_parts;
  std::vector<std::vector<pugi::xml_node>> m_levels;
};

}  // namespace office
