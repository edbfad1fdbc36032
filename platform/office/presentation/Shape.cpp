/*
 * Reads and edits one shape straight in the slide's XML. A Shape keeps just its slide and an
 * element handle, so getters see the tree as it is and setters change it at once. Position and
 * size go through the transform element, whose name and place depend on the kind of shape; Box
 * falls back to the layout and master where a placeholder has none, and SetBox gives the shape its
 * own. Scaling is a Box, a Rescale and a SetBox. Pictures, videos and layouts are found through
 * the relationships of the slide's part.
 */
#include "office/presentation/Shape.h"

#include "office/package/Package.h"
#include "office/package/PackageError.h"
#include "office/presentation/MediaParts.h"
#include "office/presentation/PictureParts.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Shapes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/XmlPart.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace office {
namespace {

// Pixels at 96 per inch, in points.
constexpr double kPointsPerPixel = 72.0 / 96.0;
// Box starts its search for an inherited box here, going from the slide's part to its layout.
constexpr const char* kLayoutRelationship =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/slideLayout";

std::optional<ShapeBox> BoxOf(pugi::xml_node transform)
{
  // Both children are needed for a box; a null transform has neither and gives none, which sends
  // Box on to the placeholder search. An extent cx of 914400 becomes 914400 / 12700 = 72 points.
  const auto offset = transform.child("a:off");
  const auto extent = transform.child("a:ext");
  if (!offset || !extent)
    return std::nullopt;
  // EMU as 64-bit integers, then points.
  return ShapeBox{offset.attribute("x").as_llong() / kEmuPerPoint, offset.attribute("y").as_llong() / kEmuPerPoint,
                  extent.attribute("cx").as_llong() / kEmuPerPoint, extent.attribute("cy").as_llong() / kEmuPerPoint};
}

// The element holding a shape's a:xfrm: a frame holds its own p:xfrm, a group its group properties.
pugi::xml_node PropertiesOf(pugi::xml_node element)
{
  // Pictures and connectors keep their transform in p:spPr as plain shapes do, so only frames and
  // groups need their own case.
  const std::string_view name = element.name();
  if (name == "p:graphicFrame")
    return element;
  return element.child(name == "p:grpSp" ? "p:grpSpPr" : "p:spPr");
}

pugi::xml_node TransformOf(pugi::xml_node element)
{
  return PropertiesOf(element).child(std::string_view(element.name()) == "p:graphicFrame" ? "p:xfrm" : "a:xfrm");
}

// The placeholder's type as the file defaults it.
std::string PlaceholderType(pugi::xml_node placeholder)
{
  const auto type = placeholder.attribute("type");
  return type ? type.value() : "obj";
}

// The box of the placeholder in `part` of the same type and index, else the same type; none when the
// part has no such placeholder with a box.
std::optional<ShapeBox> InheritedBox(const Package& package, const std::string& part, pugi::xml_node placeholder)
{
  // RelatedPart returns an empty name when there is no such relationship, which ends the search
  // here.
  if (part.empty() || !package.Has(part))
    return std::nullopt;
  const auto xml = ParsePart(package, part);
  std::optional<ShapeBox> sameType;
  for (auto element : xml->document_element().child("p:cSld").child("p:spTree").children()) {
    if (!Shapes::IsShape(element))
      continue;
    // The first child is the non-visual group whatever its name (p:nvSpPr, p:nvPicPr), so
    // placeholders of different element kinds are compared alike.
    const auto candidate = element.first_child().child("p:nvPr").child("p:ph");
    if (!candidate || PlaceholderType(candidate) != PlaceholderType(placeholder))
      continue;
    const auto box = BoxOf(TransformOf(element));
    // A missing idx reads as 0 on both sides. For a body placeholder with idx 2, a layout body
    // with idx 1 is only remembered, and the search goes on until one with idx 2 and a box returns
    // at once.
    if (box && candidate.attribute("idx").as_uint() == placeholder.attribute("idx").as_uint())
      return box;
    // Keeps the first box of the same type, the answer if no index matches.
    if (box && !sameType)
      sameType = box;
  }
  return sameType;
}

// Gives one side of a box a new length, keeping its start (0), its middle (1) or its end (2).
void Rescale(double& start, double& length, double scaled, int fromCorner)
{
  // With start 100 and length 50 scaled to 80, the start stays 100 for 0, becomes 85 for 1 (middle
  // still 125) and 70 for 2 (end still 150). The start must move before `length` is overwritten,
  // as the shift needs the old length.
  start -= fromCorner == 1 ? (scaled - length) / 2 : fromCorner == 2 ? scaled - length : 0;
  length = scaled;
}

std::string RelatedPart(const Package& package, const std::string& source, const char* type)
{
  const auto* relationship = package.RelationshipsOf(source).FirstOfType(type);
  return relationship ? package.TargetOf(source, relationship->id) : std::string{};
}

}  // namespace

pugi::xml_node Shape::NonVisual() const
{
  return m_element.first_child();
}

std::string Shape::Name() const
{
  return NonVisual().child("p:cNvPr").attribute("name").value();
}

void Shape::SetName(const std::string& name)
{
  auto properties = NonVisual().child("p:cNvPr");
  (properties.attribute("name") ? properties.attribute("name") : properties.append_attribute("name"))
      .set_value(name.c_str());
}

unsigned Shape::Id() const
{
  // Reads as 0 when the attribute is missing; the slide's timing refers to the shape by this
  // number.
  return NonVisual().child("p:cNvPr").attribute("id").as_uint();
}

// The order of the tests decides: a picture filling a placeholder is reported as Picture or Media,
// and a text box flag wins over a placeholder. Connectors and frames without a table end as
// AutoShape unless they are placeholders.
ShapeType Shape::Type() const
{
  const std::string_view name = m_element.name();
  const auto details = NonVisual().child("p:nvPr");
  if (name == "p:graphicFrame" && m_element.child("a:graphic").child("a:graphicData").child("a:tbl"))
    return ShapeType::Table;
  if (name == "p:grpSp")
    return ShapeType::Group;
  if (name == "p:pic")
    return details.child("a:videoFile") || details.child("a:audioFile") ? ShapeType::Media : ShapeType::Picture;
  if (NonVisual().child("p:cNvSpPr").attribute("txBox").as_bool())
    return ShapeType::TextBox;
  if (details.child("p:ph"))
    return ShapeType::Placeholder;
  return ShapeType::AutoShape;
}

bool Shape::HasTextFrame() const
{
  return static_cast<bool>(m_element.child("p:txBody"));
}

ShapeBox Shape::Box() const
{
  // The stored height of a table is replaced because its rows can render taller than the file
  // says; left, top and width are still the stored ones.
  if (auto own = BoxOf(TransformOf(m_element))) {
    if (Type() == ShapeType::Table)
      own->height = Table(m_slide, m_element).Height();
    return *own;
  }
  const auto placeholder = NonVisual().child("p:nvPr").child("p:ph");
  // Without a transform or a placeholder to inherit through, the box is all zeros.
  if (!placeholder)
    return {};
  const auto& package = m_slide.Owner().GetPackage();
  const auto layout = RelatedPart(package, m_slide.PartName(), kLayoutRelationship);
  if (const auto box = InheritedBox(package, layout, placeholder))
    return *box;
  // The master is reached through the layout, not from the slide, and is searched with the slide's
  // own placeholder; finding nothing there also gives zeros.
  return InheritedBox(package, RelatedPart(package, layout, kSlideMasterRelationship), placeholder)
      .value_or(ShapeBox{});
}

pugi::xml_node Shape::Transform(bool make)
{
  auto transform = TransformOf(m_element);
  if (transform || !make)
    return transform;
  // The transform is the properties' first child; a frame's comes after its non-visual properties.
  const bool frame = std::string_view(m_element.name()) == "p:graphicFrame";
  // The order of children is fixed by the schema, so a new transform cannot simply be appended;
  // a:off must likewise precede a:ext.
  auto properties = PropertiesOf(m_element);
  transform = frame ? properties.insert_child_after("p:xfrm", NonVisual()) : properties.prepend_child("a:xfrm");
  transform.append_child("a:off");
  transform.append_child("a:ext");
  return transform;
}

void Shape::SetBox(const ShapeBox& box)
{
  // Creates the transform if there is none, so a placeholder that inherited its box has its own
  // from now on and no longer follows the layout. A left of 72.5 points is stored as 920750.
  auto transform = Transform(true);
  auto offset = transform.child("a:off");
  auto extent = transform.child("a:ext");
  // Whole EMU, rounded to the nearest.
  const auto emu = [](double points) { return static_cast<long long>(std::llround(points * kEmuPerPoint)); };
  const auto set = [](pugi::xml_node node, const char* name, long long value) {
    (node.attribute(name) ? node.attribute(name) : node.append_attribute(name)).set_value(value);
  };
  set(offset, "x", emu(box.left));
  set(offset, "y", emu(box.top));
  set(extent, "cx", emu(box.width));
  set(extent, "cy", emu(box.height));
}

void Shape::ZOrder(int command)
{
  auto tree = m_element.parent();
  // The neighbouring shapes: the tree's group properties and other content are no place to move to.
  auto previous = m_element.previous_sibling();
  // Steps over anything that is not a shape, so one step forward or backward passes exactly one
  // shape.
  while (previous && !Shapes::IsShape(previous))
    previous = previous.previous_sibling();
  auto next = m_element.next_sibling();
  while (next && !Shapes::IsShape(next))
    next = next.next_sibling();
  auto first = tree.first_child();
  while (first && !Shapes::IsShape(first))
    first = first.next_sibling();
  auto last = tree.last_child();
  while (last && !Shapes::IsShape(last))
    last = last.previous_sibling();

  // Later in the tree is drawn on top, so the front is the last shape. Moving relative to shapes,
  // not to the tree's ends, keeps the group properties first and an extension list last. A shape
  // already at the end asked for stays where it is.
  switch (command) {
  case 0:
    if (last != m_element)
      tree.insert_move_after(m_element, last);
    break;
  case 1:
    if (first != m_element)
      tree.insert_move_before(m_element, first);
    break;
  case 2:
    if (next)
      tree.insert_move_after(m_element, next);
    break;
  case 3:
    if (previous)
      tree.insert_move_before(m_element, previous);
    break;
  default:
    break;
  }
}

FillFormat Shape::Fill()
{
  // The names are the children that follow the fill in the schema's order for p:spPr.
  return FillFormat(m_element.child("p:spPr"),
                    {"a:ln", "a:effectLst", "a:effectDag", "a:scene3d", "a:sp3d", "a:extLst"});
}

LineFormat Shape::Line()
{
  return LineFormat(m_element.child("p:spPr"));
}

std::pair<double, double> Shape::UnscaledSize() const
{
  const auto& package = m_slide.Owner().GetPackage();
  const auto details = NonVisual().child("p:nvPr");
  // Video comes first because a media shape is also a p:pic, whose embedded picture is only the
  // poster. A frame of 320 x 240 pixels gives 240 x 180 points.
  if (const auto video = details.child("a:videoFile"))
    if (const auto facts = VideoFactsOf(package, m_slide.PartName(), video.attribute("r:link").value());
        facts && facts->width > 0)
      return {facts->width * kPointsPerPixel, facts->height * kPointsPerPixel};
  if (Type() == ShapeType::Picture) {
    const auto picture = package.TargetOf(m_slide.PartName(),
                                          m_element.child("p:blipFill").child("a:blip").attribute("r:embed").value());
    // A picture that is not in the package, or whose bytes cannot be measured, falls through to
    // the current box.
    if (!picture.empty() && package.Has(picture)) {
      const auto& bytes = package.Part(picture);
      if (const auto size = MeasurePicture({bytes.begin(), bytes.end()}))
        return *size;
    }
  }
  const auto box = Box();
  return {box.width, box.height};
}

void Shape::ScaleWidth(double factor, bool relativeToOriginal, int fromCorner)
{
  auto box = Box();
  // A width of 200 at left 100, scaled by 1.5 about the middle, becomes 300 at left 50. The height
  // is written back unchanged, since each method scales one side and no aspect ratio is kept.
  Rescale(box.left, box.width, (relativeToOriginal ? UnscaledSize().first : box.width) * factor, fromCorner);
  SetBox(box);
}

void Shape::ScaleHeight(double factor, bool relativeToOriginal, int fromCorner)
{
  auto box = Box();
  Rescale(box.top, box.height, (relativeToOriginal ? UnscaledSize().second : box.height) * factor, fromCorner);
  SetBox(box);
}

AnimationSettings Shape::GetAnimationSettings()
{
  return AnimationSettings(m_slide.Xml(), Id());
}

ActionSetting Shape::ActionSettings(int item)
{
  return ActionSetting(m_slide, NonVisual().child("p:cNvPr"), item);
}

void Shape::Delete()
{
  // Its slide jumps go first, so their relationships go with them.
  for (int item = 1; item <= 2; ++item)
    ActionSettings(item).SetAction(ActionKind::None);
  // Its timing goes too: effects aimed at a shape that is not there fault the slide.
  RemoveMediaTiming(m_slide.Xml(), Id());
  // Must come last: the steps above read the element and its id, and the handle is dead once the
  // node is removed.
  m_element.parent().remove_child(m_element);
}

TextFrame Shape::GetTextFrame()
{
  const auto body = m_element.child("p:txBody");
  if (!body)
    throw PackageError("The shape \"" + Name() + "\" holds no text.");
  // The text wraps inside the insets of the box as it is when measured.
  return TextFrame({&m_slide, m_element, body,
                    [shape = *this, body]() {
                      // Worked out at each call, so a box or inset changed later counts. The shape
                      // is captured by value because the frame can outlive this view. A box 200
                      // wide with insets of 7.2 on both sides leaves 185.6.
                      const auto properties = body.child("a:bodyPr");
                      return shape.Box().width - InsetOf(properties, "lIns") - InsetOf(properties, "rIns");
                    },
                    body.child("a:bodyPr")});
}

Table Shape::GetTable()
{
  if (!TableOf(m_element))
    throw PackageError("The shape \"" + Name() + "\" holds no table.");
  return Table(m_slide, m_element);
}

Tags Shape::GetTags()
{
  // The slide's part is passed along because relationships belong to a part, not to a shape within
  // it.
  return Tags(m_slide.Owner().GetPackage(), m_slide.PartName(), NonVisual().child("p:nvPr"));
}

}  // namespace office
