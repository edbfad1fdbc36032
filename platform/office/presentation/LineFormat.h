#pragma once
// A shape's outline (a:ln): painted as a fill is, and a weight in points.

#include "office/presentation/FillFormat.h"

#include <pugixml.hpp>

namespace office {

class LineFormat : public FillFormat {
public:
  // The outline of the shape properties (p:spPr), made empty (the style's) when it has none.
  explicit LineFormat(pugi::xml_node properties);

  double Weight() const;
  // Stores whole EMU (points x 12700).
  void SetWeight(double points);

private:
  static pugi::xml_node Outline(pugi::xml_node properties);

  pugi::xml_node m_line;
};

}  // namespace office
