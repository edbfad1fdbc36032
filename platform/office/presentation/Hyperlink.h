#pragma once
// The hyperlink of a shape's action setting, as far as this model keeps links: jumps to slides of the
// same presentation, never to other files or addresses.
//
// A sub-address reads back what the caller wrote. "id,index,title" (leading blanks allowed) is bound at
// once to the slide of that id, else to the slide at that index; a bare number to the slide at that
// position. Any other text is kept and bound, when saving, to the slide of that name. A jump a file
// brought along reads as "id,index,title"; no link reads "".

#include <pugixml.hpp>
#include <string>

namespace office {

class Slide;

// The attribute in which a link keeps the sub-address its caller wrote until the presentation is
// saved; no saved file holds it.
inline constexpr const char* kWrittenSubAddress = "quenda:subAddress";
inline constexpr const char* kSlideJumpAction = "ppaction://hlinksldjump";

class Hyperlink {
public:
  // `properties` is the shape's p:cNvPr; `element` the link's name there (a:hlinkClick, a:hlinkHover).
  Hyperlink(Slide& slide, pugi::xml_node properties, const char* element)
      : m_slide(slide), m_properties(properties), m_element(element)
  {}

  // Whether the shape has a link of a kind this model keeps (a slide jump or a written sub-address,
  // not a media shape's play link).
  bool Exists() const;
  std::string SubAddress() const;
  // An empty text removes the link.
  void SetSubAddress(const std::string& text);
  void Remove();

private:
  pugi::xml_node Link() const { return m_properties.child(m_element); }

  Slide& m_slide;
  pugi::xml_node m_properties;
  const char* m_element;
};

}  // namespace office
