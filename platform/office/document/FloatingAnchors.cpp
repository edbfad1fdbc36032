/*
 * Finds floating shapes in a story part's XML and reads or edits them in place, with no state kept
 * between calls. CheckAnchors looks at exactly the anchors that AnchorsIn yields, so a shape
 * inside mc:Fallback is neither listed nor checked. The strict number test belongs to
 * CheckAnchors; StackingOf and FreeDrawingId use pugixml's own conversion, which does not reject
 * bad text. DropFallback is the one function here that changes the tree.
 */
#include "office/document/FloatingAnchors.h"

#include "office/document/Document.h"
#include "office/package/PackageError.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <optional>
#include <string_view>

namespace office::docx {
namespace {

// Offsets are 32-bit in the file format; sizes are kept within the same bound for simplicity.
constexpr double kLargestEmu = 2147483647.0;

// The whole text must be consumed: "-3" passes, while "12.5" stops at the point and gives nothing,
// as do an empty text, a leading space and a number too large for long long.
std::optional<long long> WholeNumber(std::string_view text)
{
  long long value = 0;
  const auto* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end)
    return std::nullopt;
  return value;
}

void CheckNumber(pugi::xml_attribute attribute, const std::string& part, const char* what)
{
  // A missing attribute reads as an empty text in pugixml, so it fails here just like a malformed
  // one.
  if (!WholeNumber(attribute.value()))
    throw PackageError("The part \"" + part + "\" holds a floating shape whose " + what + " is no whole number.");
}

// Collects what pugixml prints.
struct TextWriter : pugi::xml_writer {
  std::string text;
  void write(const void* data, std::size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

bool InFallback(pugi::xml_node node)
{
  for (auto up = node.parent(); up; up = up.parent())
    if (std::string_view(up.name()) == "mc:Fallback")
      return true;
  return false;
}

std::vector<pugi::xml_node> AnchorsIn(pugi::xml_node node)
{
  std::vector<pugi::xml_node> anchors;
  for (const auto& found : node.select_nodes(".//wp:anchor"))
    if (!InFallback(found.node()))
      anchors.push_back(found.node());
  return anchors;
}

void CheckAnchors(const pugi::xml_document& xml, const std::string& part)
{
  for (const auto anchor : AnchorsIn(xml.document_element())) {
    const auto properties = anchor.child("wp:docPr");
    if (!properties)
      throw PackageError("The part \"" + part + "\" holds a floating shape without its drawing properties.");
    CheckNumber(properties.attribute("id"), part, "id");
    // Without wp:extent both attributes are null, so such an anchor is refused for its width.
    const auto extent = anchor.child("wp:extent");
    CheckNumber(extent.attribute("cx"), part, "width");
    CheckNumber(extent.attribute("cy"), part, "height");
    // An axis without wp:posOffset passes; only an offset that is present has to be a whole
    // number.
    for (const char* direction : {"wp:positionH", "wp:positionV"})
      if (const auto offset = anchor.child(direction).child("wp:posOffset");
          offset && !WholeNumber(offset.text().get()))
        throw PackageError("The part \"" + part + "\" holds a floating shape whose offset is no whole number.");
  }
}

int FreeDrawingId(Document& document)
{
  long long largest = 0;
  for (const auto& part : document.StoryParts())
    for (const auto& found : document.Xml(part).select_nodes("//wp:docPr"))
      largest = std::max(largest, found.node().attribute("id").as_llong());
  // Clamped before adding: an id read from a damaged part may be the largest number there is.
  return static_cast<int>(std::min(largest, static_cast<long long>(INT32_MAX) - 1) + 1);
}

long long StackingOf(pugi::xml_node anchor)
{
  // A missing or unreadable value counts as 0, a negative one is raised to 0, and one above
  // 4294967295 is lowered to it.
  return std::clamp(anchor.attribute("relativeHeight").as_llong(), 0LL, static_cast<long long>(UINT32_MAX));
}

void DropFallback(pugi::xml_node anchor)
{
  // Climbs to the nearest mc:Choice; an anchor outside any has no alternative form and is left as
  // it is.
  auto choice = anchor.parent();
  while (choice && std::string_view(choice.name()) != "mc:Choice")
    choice = choice.parent();
  if (!choice)
    return;
  // Each first child goes directly before the alternate content, so children A, B end up as A, B
  // in its place. Only the emptied choice and the other branches are then deleted with it.
  const auto alternate = choice.parent();
  // Moves keep the nodes: the anchor handed out stays the shape's.
  while (const auto child = choice.first_child())
    alternate.parent().insert_move_before(child, alternate);
  alternate.parent().remove_child(alternate);
}

pugi::xml_node RunOf(pugi::xml_node anchor)
{
  for (auto up = anchor.parent(); up; up = up.parent())
    if (std::string_view(up.name()) == "w:r")
      return up;
  return {};
}

AnchorFrames FramesOf(pugi::xml_node anchor)
{
  AnchorFrames frames;
  if (const auto from = anchor.child("wp:positionH").attribute("relativeFrom"))
    frames.horizontal = from.value();
  if (const auto from = anchor.child("wp:positionV").attribute("relativeFrom"))
    frames.vertical = from.value();
  // Only the first wrapping element is kept, printed raw so that no indentation or line breaks get
  // into the stored XML.
  for (const auto child : anchor.children())
    if (std::string_view(child.name()).starts_with("wp:wrap")) {
      TextWriter writer;
      child.print(writer, "", pugi::format_raw);
      frames.wrapXml = writer.text;
      break;
    }
  return frames;
}

long long PointsToEmu(double points)
{
  // One point is 12700 EMU, so 72 points give 914400, and the bound is reached a little above
  // 169093 points. The finite test is needed because NaN would pass the comparison and reach the
  // integer cast.
  const double emu = std::round(points * kEmuPerPoint);
  if (!std::isfinite(emu) || std::abs(emu) > kLargestEmu)
    throw PackageError("The size or offset " + std::to_string(points) + " is out of range for a floating shape.");
  return static_cast<long long>(emu);
}

}  // namespace office::docx
