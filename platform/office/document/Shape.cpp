/*
 * Reads and edits one floating shape straight in the document's XML: each object holds a handle to
 * the shape's anchor node and caches nothing, so a getter sees the current markup. Reads go
 * through chained child lookups, where a missing element gives a null handle and the value falls
 * back to 0 or an empty string. Methods that change the shape, and TextRange, call DropFallback
 * before they edit or hand out anything, so that no second form of the shape is left to disagree.
 * Arguments are checked before that call, so a refused one leaves the markup untouched. Anchor
 * links back to the body text: its range carries the shape's frames for a new shape to take over.
 */
#include "office/document/Shape.h"

#include "office/document/Document.h"
#include "office/document/FloatingAnchors.h"
#include "office/document/StoryText.h"
#include "office/package/PackageError.h"
#include "office/presentation/SolidFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace office::docx {
namespace {

// The one command ZOrder accepts.
constexpr int kSendToBack = 1;
// DrawingML alpha: 100000 is opaque.
constexpr double kOpaqueAlpha = 100000.0;
// Passed to SolidColour as the colour for a fill; kBlack is its counterpart for an outline.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0;

// The shape's properties: a text shape's or a picture's.
pugi::xml_node ShapeProperties(pugi::xml_node anchor)
{
  // Anything that is neither a text shape nor a picture gives a null node, which SetTransparency
  // refuses and Transparency reads as opaque.
  const auto data = anchor.child("a:graphic").child("a:graphicData");
  if (const auto shape = data.child("wps:wsp"))
    return shape.child("wps:spPr");
  return data.child("pic:pic").child("pic:spPr");
}

// Converts EMU to points. A position without wp:posOffset gives a null handle, whose text reads as
// 0.
double OffsetOf(pugi::xml_node position)
{
  return static_cast<double>(position.child("wp:posOffset").text().as_llong()) / kEmuPerPoint;
}

// Null for a picture and for a shape without a text box, which is how HasText tells them apart.
pugi::xml_node TextBoxContent(pugi::xml_node anchor)
{
  return anchor.child("a:graphic").child("a:graphicData").child("wps:wsp").child("wps:txbx").child("w:txbxContent");
}

// What follows the fill choice in shape properties, and the line's children after its fill.
const std::vector<const char*> kAfterFill{"a:ln", "a:effectLst", "a:effectDag", "a:scene3d", "a:sp3d", "a:extLst"};
const std::vector<const char*> kAfterLineFill{"a:prstDash", "a:custDash", "a:round",   "a:bevel",
                                              "a:miter",    "a:headEnd",  "a:tailEnd", "a:extLst"};
// The tail of kAfterFill without a:ln itself, used where a missing outline element has to be
// created.
const std::vector<const char*> kAfterLine{"a:effectLst", "a:effectDag", "a:scene3d", "a:sp3d", "a:extLst"};

// Keeps the schema's child order when adding an element: `before` lists the names that must come
// after it. The search follows the container's children, not the list, so the new element lands
// ahead of the earliest of them, or last if none is present.
pugi::xml_node InsertBeforeFirst(pugi::xml_node container, const char* name, const std::vector<const char*>& before)
{
  for (auto child : container.children())
    if (std::ranges::any_of(before, [&](const char* next) { return Named(child, next); }))
      return container.insert_child_before(name, child);
  return container.append_child(name);
}

}  // namespace

// Tests for the text box element, not for characters: an empty text box still counts.
bool TextFrame::HasText() const
{
  return static_cast<bool>(TextBoxContent(m_anchor));
}

Range TextFrame::TextRange() const
{
  // Checked before DropFallback, so that asking a picture for its text fails without changing the
  // document.
  if (!HasText())
    throw PackageError("The shape \"" + std::string(m_anchor.child("wp:docPr").attribute("name").value()) +
                       "\" has no text frame.");
  DropFallback(m_anchor);
  const auto content = TextBoxContent(m_anchor);
  const StoryText map(content);
  // The last position is the closing paragraph end, which stays out of the range: a box holding
  // "abc" has length 4 and gives 0 to 3, an empty paragraph gives 0 to 0. The max covers content
  // with no positions.
  return Range(*m_document, m_document->MainPart(), content, 0, std::max(0, map.Length() - 1));
}

void ShapePaint::SetTransparency(double transparency)
{
  // The finite test is needed for NaN, which passes both comparisons.
  if (!std::isfinite(transparency) || transparency < 0 || transparency > 1)
    throw PackageError("The transparency " + std::to_string(transparency) + " is not between 0 and 1.");
  auto properties = ShapeProperties(m_anchor);
  if (!properties)
    throw PackageError("The shape has no properties to paint.");
  DropFallback(m_anchor);
  // Fill and outline differ in three things: the element that holds the paint, the siblings that
  // must follow it and the default colour. These are the fill's; the branch below swaps in the
  // outline's.
  auto container = properties;
  auto before = kAfterFill;
  std::uint32_t colour = kWhite;
  if (m_part == Part::Line) {
    container = properties.child("a:ln");
    // A shape without its own outline element gets one here, placed by kAfterLine, before any
    // paint can go into it.
    if (!container)
      container = InsertBeforeFirst(properties, "a:ln", kAfterLine);
    before = kAfterLineFill;
    colour = kBlack;
  }
  auto rgb = SolidColour(container, before, colour);
  // The colour stays; only its alpha says how much shows.
  rgb.remove_child("a:alpha");
  // Alpha is opacity, so the value is inverted: a transparency of 0.25 is written as 75000, and 1
  // as 0. The old alpha is removed first, since Transparency reads the first one it finds.
  const auto alpha = static_cast<long long>(std::llround((1.0 - transparency) * kOpaqueAlpha));
  rgb.append_child("a:alpha").append_attribute("val") = std::to_string(alpha).c_str();
}

double ShapePaint::Transparency() const
{
  auto container = ShapeProperties(m_anchor);
  if (m_part == Part::Line)
    container = container.child("a:ln");
  // The colour element is the fill's first child, whatever its kind. With no outline, no fill or
  // no alpha the chain ends in an empty attribute, which reads as 0, opaque.
  const auto alpha = FillChoice(container).first_child().child("a:alpha").attribute("val");
  return alpha ? 1.0 - alpha.as_double() / kOpaqueAlpha : 0.0;
}

int Shape::ID() const
{
  return m_anchor.child("wp:docPr").attribute("id").as_int();
}

std::string Shape::Name() const
{
  return m_anchor.child("wp:docPr").attribute("name").value();
}

void Shape::SetName(const std::string& name)
{
  DropFallback(m_anchor);
  auto properties = m_anchor.child("wp:docPr");
  // An anchor may lack the name attribute; setting a value on an empty handle would do nothing, so
  // it is added first.
  auto attribute = properties.attribute("name");
  (attribute ? attribute : properties.append_attribute("name")).set_value(name.c_str());
}

double Shape::Left() const
{
  return OffsetOf(m_anchor.child("wp:positionH"));
}

double Shape::Top() const
{
  return OffsetOf(m_anchor.child("wp:positionV"));
}

double Shape::Width() const
{
  return static_cast<double>(m_anchor.child("wp:extent").attribute("cx").as_llong()) / kEmuPerPoint;
}

double Shape::Height() const
{
  return static_cast<double>(m_anchor.child("wp:extent").attribute("cy").as_llong()) / kEmuPerPoint;
}

Range Shape::Anchor() const
{
  // Climbs from the anchor to the nearest enclosing paragraph. Paragraphs of the shape's own text
  // box lie below the anchor and are not met on the way.
  auto paragraph = m_anchor.parent();
  while (paragraph && !Named(paragraph, "w:p"))
    paragraph = paragraph.parent();
  const auto body = m_document->Body();
  const StoryText map(body);
  // Position 0 stands in when no paragraph encloses the shape.
  const int start = paragraph ? map.StartOf(paragraph) : 0;
  Range range(*m_document, m_document->MainPart(), body, start, start);
  // NewAnchorRun reads these frames back, so a shape added at this range is measured from the same
  // origins and gets the same wrapping.
  range.SetFrames(FramesOf(m_anchor));
  return range;
}

void Shape::ZOrder(int command)
{
  if (command != kSendToBack)
    throw PackageError("The stacking command " + std::to_string(command) + " is not supported.");
  DropFallback(m_anchor);
  std::vector<pugi::xml_node> others = AnchorsIn(m_document->Body());
  // The shape's own height must not count, or a shape already at the back would be lowered again
  // on each call.
  std::erase(others, m_anchor);
  if (others.empty())
    return;
  long long lowest = StackingOf(others.front());
  for (const auto other : others)
    lowest = std::min(lowest, StackingOf(other));
  // There is room below: with the others at 5 and 8 this shape gets 4, and no other shape is
  // touched.
  if (lowest > 0) {
    m_anchor.attribute("relativeHeight").set_value(lowest - 1);
    return;
  }
  // Nothing is below 0: the others move up one instead.
  for (auto other : others)
    other.attribute("relativeHeight").set_value(std::min(StackingOf(other) + 1, static_cast<long long>(UINT32_MAX)));
  // With the others at 0 and 3, they have become 1 and 4 and this shape takes 0. The cap above
  // keeps heights within the unsigned 32-bit range.
  m_anchor.attribute("relativeHeight").set_value(0);
}

void Shape::Delete()
{
  DropFallback(m_anchor);
  // Looked up while the anchor is still in the tree; removing the drawing destroys the anchor
  // node. This Shape, and any TextFrame or ShapePaint made from it, must not be used afterwards.
  const auto run = RunOf(m_anchor);
  auto drawing = m_anchor.parent();
  drawing.parent().remove_child(drawing);
  // A run left with nothing but its properties goes too.
  if (run && std::ranges::all_of(run.children(), [](pugi::xml_node child) { return Named(child, "w:rPr"); }))
    run.parent().remove_child(run);
}

}  // namespace office::docx
