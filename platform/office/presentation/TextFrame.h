#pragma once
// The text frame of a shape: its text, how the shape sizes to it, where it sits vertically and the
// insets between the shape's edges and the text.

#include "office/presentation/TextRange.h"

namespace office {

class TextFrame {
public:
  explicit TextFrame(TextHost host) : m_host(std::move(host)) {}

  TextRange GetTextRange() const;
  // 0 none, 1 the shape fits the text (a:spAutoFit), 2 the text shrinks to the shape (a:normAutofit).
  int AutoSize() const;
  void SetAutoSize(int autoSize);
  // 1 top, 3 middle, 4 bottom.
  int VerticalAnchor() const;
  void SetVerticalAnchor(int anchor);
  // Points: 3.6 above and below, 7.2 left and right unless the body says otherwise.
  double MarginTop() const;
  double MarginBottom() const;
  double MarginLeft() const;
  double MarginRight() const;
  void SetMarginTop(double points);
  void SetMarginBottom(double points);

private:
  pugi::xml_node BodyProperties() const;
  // Sides 0 left, 1 top, 2 right, 3 bottom.
  const char* InsetName(int side) const;
  pugi::xml_node Insets() const;

  TextHost m_host;
};

// The inset the element gives on one side (lIns, tIns, rIns, bIns of body properties; marL, marT,
// marR, marB of a cell's), in points.
double InsetOf(pugi::xml_node element, const char* side);

}  // namespace office
