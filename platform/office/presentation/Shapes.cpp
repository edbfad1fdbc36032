/*
 * Lists a slide's top-level shapes and builds new ones as XML. The Add methods share one path: any
 * file is embedded first, AppendShape then creates the element with its id and name, the method
 * appends the remaining children in the order the schema fixes, and SetBox puts the transform in
 * last. Embedded pictures and videos are tied to the element by relationship ids of the slide's
 * part.
 */
#include "office/presentation/Shapes.h"

#include "office/package/PackageError.h"
#include "office/presentation/AnimationSettings.h"
#include "office/presentation/MediaParts.h"
#include "office/presentation/PictureParts.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Slide.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace office {
namespace {

// The tree also holds its own p:nvGrpSpPr and p:grpSpPr and perhaps an extension list; whatever is
// not named here is neither listed nor counted in drawing order.
constexpr std::array<std::string_view, 6> kShapeElements{"p:sp",    "p:pic",   "p:graphicFrame",
                                                         "p:grpSp", "p:cxnSp", "p:contentPart"};

pugi::xml_node TreeOf(Slide& slide)
{
  return slide.Xml().document_element().child("p:cSld").child("p:spTree");
}

// One past the largest shape id of the slide, group members included: ids are unique per slide.
unsigned FreeShapeId(Slide& slide)
{
  // The search also meets the tree's own p:cNvPr. With ids 1 and 4 and a group member 7 the result
  // is 8; in a tree without ids it is 1.
  unsigned largest = 0;
  for (const auto& found : TreeOf(slide).select_nodes(".//p:cNvPr"))
    largest = std::max(largest, found.node().attribute("id").as_uint());
  return largest + 1;
}

// A rectangle's geometry in new shape properties.
void AppendRectangle(pugi::xml_node element)
{
  auto geometry = element.append_child("p:spPr").append_child("a:prstGeom");
  geometry.append_attribute("prst") = "rect";
  geometry.append_child("a:avLst");
}

// A picture element's picture, stretched over its box, and its rectangle.
void AppendPictureBody(pugi::xml_node element, const std::string& pictureRelationship)
{
  auto fill = element.append_child("p:blipFill");
  fill.append_child("a:blip").append_attribute("r:embed") = pictureRelationship.c_str();
  fill.append_child("a:stretch").append_child("a:fillRect");
  AppendRectangle(element);
}

}  // namespace

bool Shapes::IsShape(pugi::xml_node element)
{
  return std::ranges::find(kShapeElements, std::string_view(element.name())) != kShapeElements.end();
}

Shapes::Shapes(Slide& slide) : m_slide(slide)
{
  // The handles are collected once, in tree order. AppendShape extends the list, while moving or
  // deleting through a Shape does not touch it.
  for (auto element : TreeOf(slide).children())
    if (IsShape(element))
      m_elements.push_back(element);
}

Shape Shapes::Item(int index) const
{
  if (index < 1 || index > Count())
    throw PackageError("There is no shape " + std::to_string(index) + ".");
  return Shape(m_slide, m_elements[static_cast<std::size_t>(index - 1)]);
}

Shape Shapes::Item(const std::string& name) const
{
  // Names need not be unique: the rearmost match wins, and the comparison is case-sensitive.
  for (const auto element : m_elements)
    if (Shape shape(m_slide, element); shape.Name() == name)
      return shape;
  throw PackageError("There is no shape named \"" + name + "\".");
}

pugi::xml_node Shapes::AppendShape(const char* name, const char* nonVisualName, const char* kind)
{
  // Taken before the new element exists, so that the element does not count itself.
  const unsigned id = FreeShapeId(m_slide);
  auto tree = TreeOf(m_slide);
  // Last among the shapes: before the tree's extension list, if it has one.
  auto element =
      tree.child("p:extLst") ? tree.insert_child_before(name, tree.child("p:extLst")) : tree.append_child(name);
  // Has to be the element's first child, as Shape finds the name, id and placeholder through
  // first_child.
  auto nonVisual = element.append_child(nonVisualName);
  auto properties = nonVisual.append_child("p:cNvPr");
  properties.append_attribute("id") = id;
  // Id 5 gives "Rectangle 4": the tree itself usually holds id 1, so the first shape is numbered
  // 1.
  properties.append_attribute("name") = (std::string(kind) + " " + std::to_string(id - 1)).c_str();
  m_elements.push_back(element);
  // The caller adds the rest of the non-visual group to this node and reaches the new element as
  // its parent.
  return nonVisual;
}

Shape Shapes::AddShape(int type, const ShapeBox& box)
{
  if (type != static_cast<int>(ShapeType::AutoShape))
    throw PackageError("The shape type " + std::to_string(type) + " cannot be added.");
  auto nonVisual = AppendShape("p:sp", "p:nvSpPr", "Rectangle");
  nonVisual.append_child("p:cNvSpPr");
  nonVisual.append_child("p:nvPr");
  // Makes p:spPr without a transform; SetBox needs it to be there and puts a:xfrm in front of the
  // geometry.
  AppendRectangle(nonVisual.parent());
  Shape shape(m_slide, nonVisual.parent());
  shape.SetBox(box);
  return shape;
}

Shape Shapes::AddTextbox(int, const ShapeBox& box)
{
  auto nonVisual = AppendShape("p:sp", "p:nvSpPr", "TextBox");
  // This flag is what makes Shape::Type report a text box rather than an AutoShape.
  nonVisual.append_child("p:cNvSpPr").append_attribute("txBox") = 1;
  nonVisual.append_child("p:nvPr");
  auto element = nonVisual.parent();
  auto properties = element.append_child("p:spPr");
  auto geometry = properties.append_child("a:prstGeom");
  geometry.append_attribute("prst") = "rect";
  geometry.append_child("a:avLst");
  // The fill has to follow the geometry in p:spPr.
  properties.append_child("a:noFill");
  auto body = element.append_child("p:txBody");
  auto bodyProperties = body.append_child("a:bodyPr");
  bodyProperties.append_attribute("wrap") = "square";
  bodyProperties.append_attribute("rtlCol") = 0;
  // Asks for the shape to be resized to its text, so the height given is a starting value.
  bodyProperties.append_child("a:spAutoFit");
  body.append_child("a:lstStyle");
  // A text body needs at least one paragraph; with no runs in it, the language sits on the
  // paragraph's end mark.
  body.append_child("a:p").append_child("a:endParaRPr").append_attribute("lang") = "en-US";
  Shape shape(m_slide, element);
  shape.SetBox(box);
  return shape;
}

Shape Shapes::AddPicture(const std::filesystem::path& file, bool, bool, double left, double top, double width,
                         double height)
{
  // Everything that can fail comes before the slide changes.
  const auto bytes = ReadPictureFile(file);
  // The last argument is true just when a side has to come from the picture's own size.
  const auto picture = EmbedPicture(m_slide.Owner().GetPackage(), m_slide.PartName(), bytes, width < 0 || height < 0);
  auto nonVisual = AppendShape("p:pic", "p:nvPicPr", "Picture");
  nonVisual.append_child("p:cNvPicPr").append_child("a:picLocks").append_attribute("noChangeAspect") = 1;
  nonVisual.append_child("p:nvPr");
  AppendPictureBody(nonVisual.parent(), picture.relationshipId);
  Shape shape(m_slide, nonVisual.parent());
  // Each side is decided separately: for a picture of 120 x 60 points, width -1 with height 90
  // gives 120 x 90, so the proportions are kept only if both are negative.
  shape.SetBox({left, top, width < 0 ? picture.width : width, height < 0 ? picture.height : height});
  return shape;
}

Shape Shapes::AddMediaObject(const std::filesystem::path& file, double left, double top, double width, double height)
{
  // Everything that can fail comes before the slide changes.
  const auto video = EmbedVideo(m_slide.Owner().GetPackage(), m_slide.PartName(), file);
  auto nonVisual = AppendShape("p:pic", "p:nvPicPr", "Media");
  // A click on the shape plays it.
  auto play = nonVisual.child("p:cNvPr").append_child("a:hlinkClick");
  play.append_attribute("r:id") = "";
  play.append_attribute("action") = "ppaction://media";
  nonVisual.append_child("p:cNvPicPr").append_child("a:picLocks").append_attribute("noChangeAspect") = 1;
  auto details = nonVisual.append_child("p:nvPr");
  // Shape::Type and UnscaledSize recognise a video by this element, so it must be in place before
  // the size is asked for below.
  details.append_child("a:videoFile").append_attribute("r:link") = video.videoRelationship.c_str();
  auto extension = details.append_child("p:extLst").append_child("p:ext");
  extension.append_attribute("uri") = "{DAA4B4D4-6A0B-4B23-A4E3-8BB2A0A7E6B7}";
  auto media = extension.append_child("p14:media");
  // The prefix is declared on the element itself, so the slide's root need not declare it.
  media.append_attribute("xmlns:p14") = "http://schemas.microsoft.com/office/powerpoint/2010/main";
  media.append_attribute("r:embed") = video.mediaRelationship.c_str();
  // What the slide shows until the video plays is the poster, held as an ordinary picture fill.
  AppendPictureBody(nonVisual.parent(), video.posterRelationship);

  Shape shape(m_slide, nonVisual.parent());
  // Read while the shape has no box yet, so a size can come only from the video, not from an
  // earlier box.
  const auto unscaled = shape.UnscaledSize();
  shape.SetBox({left, top, width < 0 ? unscaled.first : width, height < 0 ? unscaled.second : height});
  // Ties the timing to the shape by id; Shape::Delete removes it again by the same id.
  AddMediaTiming(m_slide.Xml(), shape.Id());
  // Played when the slide starts, right after what comes before.
  auto animation = shape.GetAnimationSettings();
  animation.SetPlayOnEntry(true);
  animation.SetAdvanceMode(2);
  animation.SetAdvanceTime(0);
  return shape;
}

}  // namespace office
