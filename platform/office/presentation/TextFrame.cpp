/*
 * Reads and changes the autofit, vertical anchor and insets of a text body directly in its XML, so
 * a setter's effect is seen by the next getter. Getters look at a:bodyPr without creating it,
 * while setters that need it go through BodyProperties, which adds it. For a table cell the insets
 * come from another element under other attribute names, and Insets and InsetName make that
 * choice.
 */
#include "office/presentation/TextFrame.h"

#include "office/presentation/PresentationTypes.h"

#include <cmath>
#include <string_view>

namespace office {
namespace {

// The position is the AutoSize number, so the order must not change.
constexpr const char* kAutofits[] = {"a:noAutofit", "a:spAutoFit", "a:normAutofit"};

void SetInset(pugi::xml_node properties, const char* side, double points)
{
  auto attribute = properties.attribute(side) ? properties.attribute(side) : properties.append_attribute(side);
  // The file holds whole EMUs, hence the rounding: 7.2 points become 91440.
  attribute.set_value(static_cast<long long>(std::llround(points * kEmuPerPoint)));
}

}  // namespace

double InsetOf(pugi::xml_node element, const char* side)
{
  // The file's defaults: 0.1 inch left and right, 0.05 inch top and bottom.
  const std::string_view name = side;
  // The default applies only when the attribute is absent, so a stored 0 stays 0. A missing marT,
  // for example, gives 3.6.
  const bool horizontal = name == "lIns" || name == "rIns" || name == "marL" || name == "marR";
  const auto inset = element.attribute(side);
  return inset ? inset.as_llong() / kEmuPerPoint : (horizontal ? 7.2 : 3.6);
}

const char* TextFrame::InsetName(int side) const
{
  static constexpr const char* kBody[] = {"lIns", "tIns", "rIns", "bIns"};
  static constexpr const char* kCell[] = {"marL", "marT", "marR", "marB"};
  return (m_host.cell ? kCell : kBody)[side];
}

pugi::xml_node TextFrame::Insets() const
{
  // A cell returns early here, so setting its margin never adds an a:bodyPr to its text body.
  return m_host.cell ? m_host.insets : BodyProperties();
}

pugi::xml_node TextFrame::BodyProperties() const
{
  // A node is a handle: the copy allows the insertion in a const method and still edits the same
  // tree. The new element goes first, ahead of the paragraphs.
  auto body = m_host.body;
  auto properties = body.child("a:bodyPr");
  return properties ? properties : body.prepend_child("a:bodyPr");
}

TextRange TextFrame::GetTextRange() const
{
  return TextRange(m_host, 0, TextBody::Read(m_host.body).Length());
}

int TextFrame::AutoSize() const
{
  const auto properties = m_host.body.child("a:bodyPr");
  // Starts at 1, so an explicit a:noAutofit and no autofit element both read as 0.
  for (int kind = 1; kind <= 2; ++kind)
    if (properties.child(kAutofits[kind]))
      return kind;
  return 0;
}

void TextFrame::SetAutoSize(int autoSize)
{
  auto properties = BodyProperties();
  // Clears the earlier choice first, so that two autofit elements never stand side by side. Values
  // other than 1 and 2 then write a:noAutofit.
  for (const char* autofit : kAutofits)
    properties.remove_child(autofit);
  // The choice comes first, after a text warp when there is one.
  const char* name = kAutofits[autoSize == 1 || autoSize == 2 ? autoSize : 0];
  if (const auto warp = properties.child("a:prstTxWarp"))
    properties.insert_child_after(name, warp);
  else
    properties.prepend_child(name);
}

int TextFrame::VerticalAnchor() const
{
  const std::string_view anchor = m_host.body.child("a:bodyPr").attribute("anchor").value();
  // A missing anchor, or one other than these two, reads as top.
  return anchor == "ctr" ? 3 : anchor == "b" ? 4 : 1;
}

void TextFrame::SetVerticalAnchor(int anchor)
{
  auto properties = BodyProperties();
  auto attribute =
      properties.attribute("anchor") ? properties.attribute("anchor") : properties.append_attribute("anchor");
  attribute.set_value(anchor == 3 ? "ctr" : anchor == 4 ? "b" : "t");
}

double TextFrame::MarginTop() const
{
  // Reads a:bodyPr directly instead of calling Insets, which could insert one during a mere read.
  return InsetOf(m_host.cell ? m_host.insets : m_host.body.child("a:bodyPr"), InsetName(1));
}

double TextFrame::MarginBottom() const
{
  return InsetOf(m_host.cell ? m_host.insets : m_host.body.child("a:bodyPr"), InsetName(3));
}

double TextFrame::MarginLeft() const
{
  return InsetOf(m_host.cell ? m_host.insets : m_host.body.child("a:bodyPr"), InsetName(0));
}

double TextFrame::MarginRight() const
{
  return InsetOf(m_host.cell ? m_host.insets : m_host.body.child("a:bodyPr"), InsetName(2));
}

void TextFrame::SetMarginTop(double points)
{
  SetInset(Insets(), InsetName(1), points);
}

void TextFrame::SetMarginBottom(double points)
{
  SetInset(Insets(), InsetName(3), points);
}

}  // namespace office
