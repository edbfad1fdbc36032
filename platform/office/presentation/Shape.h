#pragma once
// One top-level shape of a slide: a view of its element in the slide's shape tree.

#include "office/presentation/ActionSetting.h"
#include "office/presentation/AnimationSettings.h"
#include "office/presentation/FillFormat.h"
#include "office/presentation/LineFormat.h"
#include "office/presentation/Table.h"
#include "office/presentation/Tags.h"
#include "office/presentation/TextFrame.h"

#include <pugixml.hpp>
#include <string>
#include <utility>

namespace office {

class Slide;

// Shape types as the automation model numbers them.
enum class ShapeType {
  AutoShape = 1,
  Group = 6,
  Picture = 13,
  Placeholder = 14,
  Media = 16,
  TextBox = 17,
  Table = 19,
};

// A box in points.
struct ShapeBox {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
  bool operator==(const ShapeBox&) const = default;
};

class Shape {
public:
  Shape(Slide& slide, pugi::xml_node element) : m_slide(slide), m_element(element) {}

  std::string Name() const;
  void SetName(const std::string& name);
  unsigned Id() const;
  ShapeType Type() const;
  bool HasTextFrame() const;

  // The shape's box; a placeholder without one of its own takes its layout's, then its master's. A
  // table is as tall as its rendered rows.
  ShapeBox Box() const;
  // Stores the box in whole EMU.
  void SetBox(const ShapeBox& box);

  // The size in points the shape has unscaled: a video's frame size and a picture's pixel size at 96
  // pixels per inch, else (no header or picture to tell it) the box's.
  std::pair<double, double> UnscaledSize() const;
  // Scales the width (height) by the factor, of the unscaled size when `relativeToOriginal`, else of the
  // current one, keeping the top left corner (0), the middle (1) or the bottom right corner (2).
  void ScaleWidth(double factor, bool relativeToOriginal, int fromCorner = 0);
  void ScaleHeight(double factor, bool relativeToOriginal, int fromCorner = 0);

  // 0 to the front, 1 to the back, 2 one forward, 3 one backward; other commands do nothing.
  void ZOrder(int command);

  Tags GetTags();
  // 1 on a click, 2 on pointing; throws PackageError for others.
  ActionSetting ActionSettings(int item);
  AnimationSettings GetAnimationSettings();
  // Removes the shape from its slide; the view must not be used after.
  void Delete();
  // The area's and the outline's painting. A group or a frame has no p:spPr: its painting reads as
  // the defaults and changes to it are ignored.
  FillFormat Fill();
  LineFormat Line();
  // The shape's text; throws PackageError for a shape without a text body (HasTextFrame).
  TextFrame GetTextFrame();
  // The frame's table; throws PackageError for a shape that holds none (Type is not Table).
  Table GetTable();
  pugi::xml_node Element() const { return m_element; }

private:
  pugi::xml_node NonVisual() const;
  pugi::xml_node Transform(bool make);

  Slide& m_slide;
  pugi::xml_node m_element;
};

}  // namespace office
