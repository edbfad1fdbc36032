#pragma once
// The top-level shapes of a slide in drawing order, back to front; group members are not listed.

#include "office/presentation/Shape.h"

#include <string>
#include <vector>

namespace office {

class Slide;

class Shapes {
public:
  explicit Shapes(Slide& slide);

  int Count() const { return static_cast<int>(m_elements.size()); }
  // By 1-based position or by name (the first of that name); throws PackageError when there is none.
  Shape Item(int index) const;
  Shape Item(const std::string& name) const;

  // A rectangle (type 1; no other type is drawn) added last under the largest id + 1, with the box.
  Shape AddShape(int type, const ShapeBox& box);

  // Whether an element of the shape tree is a shape.
  static bool IsShape(pugi::xml_node element);

private:
  Slide& m_slide;
  std::vector<pugi::xml_node> m_elements;
};

}  // namespace office
