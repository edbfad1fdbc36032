/*
 * Lists the body's floating shapes and builds new pictures and rectangles as WordprocessingML.
 * Lookups scan the body's anchors afresh on each call, so they follow every edit. An addition
 * checks its arguments and declares the drawing prefixes on the root, then builds a complete run
 * in a separate holder document and copies it into the body at the range's start. Floating shapes
 * share NewAnchorRun for the anchor and Place for the insertion, while inline pictures build their
 * own simpler frame. Handles into the holder die with it, so what is returned is looked up again
 * in the placed copy.
 */
#include "office/document/Shapes.h"

#include "office/document/Document.h"
#include "office/document/FloatingAnchors.h"
#include "office/document/StoryEdits.h"
#include "office/document/StoryText.h"
#include "office/package/PackageError.h"
#include "office/presentation/PictureParts.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace office::docx {
namespace {

// The one shape type AddShape accepts.
constexpr int kRectangle = 1;

// Serves both as the namespace bound to its prefix and as the uri of a:graphicData, which tells a
// reader what kind of content follows; kShapeUri does the same for shapes.
constexpr const char* kPictureUri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
constexpr const char* kShapeUri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";

// The prefixes new shapes are written with and their namespaces.
constexpr std::array<std::pair<const char*, const char*>, 5> kDrawingNamespaces{{
    {"xmlns:wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
    {"xmlns:a", "http://schemas.openxmlformats.org/drawingml/2006/main"},
    {"xmlns:pic", kPictureUri},
    {"xmlns:wps", kShapeUri},
    {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
}};

// The box of a new shape in EMU.
struct Box {
  // Offsets are measured from the anchor's frames and may be negative, which puts the shape left
  // of or above their origin.
  long long left;
  long long top;
  // Width and height are never negative once BoxOf has made the box.
  long long width;
  long long height;
};

// Converts points to EMU. Offsets pass through with their sign, while a width of -5 becomes 0.
Box BoxOf(double left, double top, double width, double height)
{
  // Sizes below zero are no size.
  return {PointsToEmu(left), PointsToEmu(top), std::max(0LL, PointsToEmu(width)), std::max(0LL, PointsToEmu(height))};
}

// Declares the drawing prefixes on the main part's root; a prefix bound to another namespace there
// cannot be written and throws.
void DeclareDrawingNamespaces(pugi::xml_node root)
{
  // New runs use these prefixes without declaring them, so the root must bind them for the saved
  // XML to be readable.
  for (const auto& [name, space] : kDrawingNamespaces) {
    const auto declared = root.attribute(name);
    // A prefix already bound to the right namespace is left alone, so repeated additions declare
    // nothing twice. In the message, name + 6 skips "xmlns:" and leaves the bare prefix.
    if (!declared)
      root.append_attribute(name) = space;
    else if (std::string_view(declared.value()) != space)
      throw PackageError(std::string("The document binds the prefix \"") + (name + 6) +
                         "\" to another namespace; no shape can be added.");
  }
}

// Appends without looking for an existing attribute of that name, so it suits freshly made nodes
// only. The template lets pugixml pick its own conversion for numbers and strings.
template <typename T>
void Attribute(pugi::xml_node node, const char* name, T value)
{
  node.append_attribute(name) = value;
}

// The drawing's size, without room for effects around it.
void AppendExtent(pugi::xml_node drawing, const Box& box)
{
  // The same box is written again in a:xfrm by AppendFrameAndGeometry, and the two sizes must
  // agree.
  auto extent = drawing.append_child("wp:extent");
  Attribute(extent, "cx", box.width);
  Attribute(extent, "cy", box.height);
  auto effect = drawing.append_child("wp:effectExtent");
  for (const char* side : {"l", "t", "r", "b"})
    Attribute(effect, side, 0);
}

// A run holding a new anchor of the box, in the range's frames, on top of the stacking, with the
// required attributes and children in the order the format prescribes. Returns the anchor, its
// a:graphicData still empty but for its uri.
pugi::xml_node NewAnchorRun(pugi::xml_document& holder, Document& document, const Range& range, const Box& box,
                            const char* name, const char* uri)
{
  // A range that remembers no shape's frames gets the defaults of AnchorFrames.
  const auto frames = range.Frames().value_or(AnchorFrames{});
  // Starting from 0 gives the first shape height 1; beside shapes at 3 and 7 a new one gets 8.
  // Shape::ZOrder works on the same values.
  long long highest = 0;
  for (const auto other : AnchorsIn(document.Body()))
    highest = std::max(highest, StackingOf(other));
  // Taken while the new anchor is not yet in the document. Item(index) sorts by this id, which is
  // what makes the newest shape the last.
  const int id = FreeDrawingId(document);

  // Built in the holder, so the body stays unchanged until Place copies the run. The returned
  // anchor is valid only as long as the holder lives.
  auto anchor = holder.append_child("w:r").append_child("w:drawing").append_child("wp:anchor");
  for (const char* distance : {"distT", "distB", "distL", "distR"})
    Attribute(anchor, distance, 0);
  Attribute(anchor, "simplePos", 0);
  Attribute(anchor, "relativeHeight", highest + 1);
  Attribute(anchor, "behindDoc", 0);
  Attribute(anchor, "locked", 0);
  Attribute(anchor, "layoutInCell", 1);
  Attribute(anchor, "allowOverlap", 1);
  // The format requires this element even though the simplePos attribute is 0 and the position
  // comes from positionH and positionV.
  auto simple = anchor.append_child("wp:simplePos");
  Attribute(simple, "x", 0);
  Attribute(simple, "y", 0);
  auto horizontal = anchor.append_child("wp:positionH");
  // The offset below counts from this frame, so the same box can land elsewhere on the page when
  // the range brings other frames.
  Attribute(horizontal, "relativeFrom", frames.horizontal.c_str());
  horizontal.append_child("wp:posOffset").text() = box.left;
  auto vertical = anchor.append_child("wp:positionV");
  Attribute(vertical, "relativeFrom", frames.vertical.c_str());
  vertical.append_child("wp:posOffset").text() = box.top;
  AppendExtent(anchor, box);
  // The wrap element remembered from the placeholder; a damaged one falls back to no wrapping.
  pugi::xml_document wrap;
  // Both conditions matter: text that parses but holds some other element would break the anchor's
  // content. The element is copied because the temporary document ends with this function.
  const auto parsed = wrap.load_string(frames.wrapXml.c_str());
  if (parsed && std::string_view(wrap.document_element().name()).starts_with("wp:wrap"))
    anchor.append_copy(wrap.document_element());
  else
    anchor.append_child("wp:wrapNone");
  auto properties = anchor.append_child("wp:docPr");
  Attribute(properties, "id", id);
  // The id makes generated names distinct, as in "Picture 7", which matters because lookup by name
  // returns the first match.
  Attribute(properties, "name", (std::string(name) + " " + std::to_string(id)).c_str());
  anchor.append_child("wp:cNvGraphicFramePr");
  Attribute(anchor.append_child("a:graphic").append_child("a:graphicData"), "uri", uri);
  return anchor;
}

// The shape's a:xfrm and rectangle geometry, as pictures and shapes both carry them.
void AppendFrameAndGeometry(pugi::xml_node properties, const Box& box)
{
  // The offset stays 0 because the position is held by the anchor, or by the text for an inline
  // picture; only the size is repeated here.
  auto transform = properties.append_child("a:xfrm");
  auto offset = transform.append_child("a:off");
  Attribute(offset, "x", 0);
  Attribute(offset, "y", 0);
  auto size = transform.append_child("a:ext");
  Attribute(size, "cx", box.width);
  Attribute(size, "cy", box.height);
  auto geometry = properties.append_child("a:prstGeom");
  Attribute(geometry, "prst", "rect");
  // An empty list keeps the preset shape's default adjustments.
  geometry.append_child("a:avLst");
}

// Appends at the end, so the call order decides the place: after the geometry and before a:ln in
// shape properties, and first inside a:ln. The colour is six hex digits without a prefix.
void AppendSolid(pugi::xml_node container, const char* rgb)
{
  Attribute(container.append_child("a:solidFill").append_child("a:srgbClr"), "val", rgb);
}

// Places the new run at the range's position in the body and returns the placed anchor.
Shape Place(Document& document, const Range& range, const pugi::xml_document& holder)
{
  // PlaceAt inserts a copy, before the run at the position or at the end of a paragraph. The
  // anchor is therefore fetched from the placed run, not taken from the holder.
  const auto run = PlaceAt(document.Body(), range.Start(), holder.first_child());
  return Shape(document, run.child("w:drawing").child("wp:anchor"));
}

// Both floating additions call this before they build anything. The story is compared first, so a
// range in another story is refused before the root is touched.
void CheckBodyAnchor(Document& document, const Range& range)
{
  if (range.Story() != document.Body())
    throw PackageError("A floating shape can only be anchored in the document's body.");
  DeclareDrawingNamespaces(RootElement(document.Body()));
}

}  // namespace

int Shapes::Count() const
{
  // Counts the same list that Item(index) sorts, so 1 to Count are the valid indexes.
  return static_cast<int>(AnchorsIn(m_document->Body()).size());
}

Shape Shapes::Item(int index) const
{
  // In the order the shapes were made (their ids), so that a new shape is the last.
  auto anchors = AnchorsIn(m_document->Body());
  // Shapes with ids 5, 2 and 9 come out as 2, 5, 9. The stable sort keeps document order among
  // equal ids, and a missing id reads as 0 and so comes first.
  std::ranges::stable_sort(anchors, {},
                           [](pugi::xml_node anchor) { return anchor.child("wp:docPr").attribute("id").as_llong(); });
  // Also refuses every index when the body has no shapes.
  if (index < 1 || index > static_cast<int>(anchors.size()))
    throw PackageError("There is no shape " + std::to_string(index) + ".");
  return Shape(*m_document, anchors[static_cast<std::size_t>(index - 1)]);
}

Shape Shapes::Item(const std::string& name) const
{
  // The comparison is exact, including case.
  for (const auto anchor : AnchorsIn(m_document->Body()))
    if (name == anchor.child("wp:docPr").attribute("name").value())
      return Shape(*m_document, anchor);
  throw PackageError("There is no shape named \"" + name + "\".");
}

Shape Shapes::AddPicture(const std::filesystem::path& file, bool linkToFile, bool saveWithDocument, double left,
                         double top, double width, double height, const Range& anchor)
{
  // The two flags must ask for an embedded copy, linkToFile false and saveWithDocument true; any
  // other combination is refused before anything is read or changed.
  if (linkToFile || !saveWithDocument)
    throw PackageError("A picture is only embedded in the document, never linked to its file.");
  CheckBodyAnchor(*m_document, anchor);
  const auto box = BoxOf(left, top, width, height);
  // Read before EmbedPicture touches the package, so a failure here adds no picture to it.
  const auto bytes = ReadPictureFile(file);
  // The measured size is not used here because the caller's box decides; the inline variant passes
  // true and reads width and height from the result.
  const auto embedded = EmbedPicture(m_document->GetPackage(), m_document->MainPart(), bytes, false);

  pugi::xml_document holder;
  auto data =
      NewAnchorRun(holder, *m_document, anchor, box, "Picture", kPictureUri).child("a:graphic").child("a:graphicData");
  // Climbs from a:graphicData over a:graphic to the anchor, whose id and name are repeated on the
  // picture so that both carry the same identity.
  const auto properties = data.parent().parent().child("wp:docPr");
  auto picture = data.append_child("pic:pic");
  auto names = picture.append_child("pic:nvPicPr");
  auto own = names.append_child("pic:cNvPr");
  Attribute(own, "id", properties.attribute("id").value());
  Attribute(own, "name", properties.attribute("name").value());
  names.append_child("pic:cNvPicPr");
  auto fill = picture.append_child("pic:blipFill");
  // The image is reached through a relationship of the main part, the part this run is placed in.
  Attribute(fill.append_child("a:blip"), "r:embed", embedded.relationshipId.c_str());
  // Stretches the image over the whole box, so a box of other proportions distorts it.
  fill.append_child("a:stretch").append_child("a:fillRect");
  AppendFrameAndGeometry(picture.append_child("pic:spPr"), box);
  return Place(*m_document, anchor, holder);
}

pugi::xml_node InlineShapes::AddPicture(const std::filesystem::path& file, bool linkToFile, bool saveWithDocument,
                                        const Range& range, double width)
{
  if (linkToFile || !saveWithDocument)
    throw PackageError("A picture is only embedded in the document, never linked to its file.");
  if (range.Story() != m_document->Body())
    throw PackageError("A picture can only be set in the document's body.");
  // Written as a negation so that NaN is refused too.
  if (!(width > 0))
    throw PackageError("A picture needs a width above 0.");
  DeclareDrawingNamespaces(RootElement(m_document->Body()));
  const auto bytes = ReadPictureFile(file);
  // Passes true because the height below is derived from the measured size.
  const auto embedded = EmbedPicture(m_document->GetPackage(), m_document->MainPart(), bytes, true);
  // Guards the division below and refuses a picture whose height would come out as 0; the negated
  // form also catches NaN.
  if (!(embedded.width > 0) || !(embedded.height > 0))
    throw PackageError("The picture " + file.string() + " has no size.");
  // The height follows the proportions: a picture measuring 400 by 300 set 200 points wide becomes
  // 200 * 300 / 400 = 150 points high. An inline picture has no offset, so left and top are 0 and
  // unused.
  const auto box = BoxOf(0, 0, width, width * embedded.height / embedded.width);
  const int id = FreeDrawingId(*m_document);
  const std::string name = "Picture " + std::to_string(id);

  pugi::xml_document holder;
  // An inline frame flows with the text, so it needs none of the anchor's position, stacking or
  // wrapping.
  auto frame = holder.append_child("w:r").append_child("w:drawing").append_child("wp:inline");
  for (const char* distance : {"distT", "distB", "distL", "distR"})
    Attribute(frame, distance, 0);
  AppendExtent(frame, box);
  auto properties = frame.append_child("wp:docPr");
  Attribute(properties, "id", id);
  Attribute(properties, "name", name.c_str());
  // The aspect lock is set on the frame here and again on the picture below.
  auto locks = frame.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks");
  Attribute(locks, "noChangeAspect", 1);
  auto data = frame.append_child("a:graphic").append_child("a:graphicData");
  Attribute(data, "uri", kPictureUri);
  auto picture = data.append_child("pic:pic");
  auto names = picture.append_child("pic:nvPicPr");
  auto own = names.append_child("pic:cNvPr");
  // The same id and name as the frame's wp:docPr, as in a floating picture.
  Attribute(own, "id", id);
  Attribute(own, "name", name.c_str());
  Attribute(names.append_child("pic:cNvPicPr").append_child("a:picLocks"), "noChangeAspect", 1);
  auto fill = picture.append_child("pic:blipFill");
  Attribute(fill.append_child("a:blip"), "r:embed", embedded.relationshipId.c_str());
  fill.append_child("a:stretch").append_child("a:fillRect");
  AppendFrameAndGeometry(picture.append_child("pic:spPr"), box);
  // Returns the element from the placed copy; the frame built above ends with the holder.
  return PlaceAt(m_document->Body(), range.Start(), holder.first_child()).child("w:drawing").child("wp:inline");
}

Shape Shapes::AddShape(int type, double left, double top, double width, double height, const Range& anchor)
{
  // Refused first, before the root gets any namespace declarations.
  if (type != kRectangle)
    throw PackageError("The shape type " + std::to_string(type) + " cannot be added.");
  CheckBodyAnchor(*m_document, anchor);
  const auto box = BoxOf(left, top, width, height);

  pugi::xml_document holder;
  auto data =
      NewAnchorRun(holder, *m_document, anchor, box, "Rectangle", kShapeUri).child("a:graphic").child("a:graphicData");
  // The children are appended in the order the format expects: non-visual properties, shape
  // properties, text box, body properties.
  auto shape = data.append_child("wps:wsp");
  shape.append_child("wps:cNvSpPr");
  auto properties = shape.append_child("wps:spPr");
  // The frame and geometry must come before the fill, and the fill before the outline, since each
  // call only appends.
  AppendFrameAndGeometry(properties, box);
  // Painted as a new rectangle is: white with a thin black outline.
  AppendSolid(properties, "FFFFFF");
  // ShapePaint later finds this element for the outline, and the fill above for the shape, so
  // their transparency can be set without creating a paint.
  auto line = properties.append_child("a:ln");
  // The width is in EMU: 9525 is three quarters of a point.
  Attribute(line, "w", 9525);
  AppendSolid(line, "000000");
  // One empty paragraph, so that the text range exists and can carry a bookmark.
  shape.append_child("wps:txbx").append_child("w:txbxContent").append_child("w:p");
  // Must follow the text box, and is written even though it sets nothing.
  shape.append_child("wps:bodyPr");
  return Place(*m_document, anchor, holder);
}

}  // namespace office::docx
