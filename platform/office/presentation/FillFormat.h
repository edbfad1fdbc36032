#pragma once
// How a shape's area (or, through LineFormat, its outline) is painted: visible or not, a colour and a
// transparency. Transparency 1 is a colour of alpha 0, not "no fill": a hot spot so painted stays
// clickable.

#include <cstdint>
#include <initializer_list>
#include <pugixml.hpp>
#include <vector>

namespace office {

class FillFormat {
public:
  // `container` holds the fill choice (a shape's p:spPr, an outline's a:ln); `before` names the
  // children the choice goes before, in the schema's order.
  FillFormat(pugi::xml_node container, std::initializer_list<const char*> before);

  bool Visible() const;
  // False paints nothing (a:noFill); true leaves the painting to the shape's style again.
  void SetVisible(bool visible);
  // The colour number (red in the low byte); 0 when the fill has no colour of its own.
  std::uint32_t ForeColor() const;
  void SetForeColor(std::uint32_t colour);
  // 0 opaque to 1 clear.
  double Transparency() const;
  void SetTransparency(double transparency);

private:
  pugi::xml_node m_container;
  std::vector<const char*> m_before;
};

}  // namespace office
