/*
 * Translates between slides and the text "id,index,title", and settles the slide links of a part's
 * XML. BoundSlide reads such text and DescribeSlide writes it. ResolveSlideJumps goes through the
 * click and hover links of shapes: one whose relationship already leads to a listed slide stays,
 * another is bound by slide name through a new relationship, and the rest are removed with a
 * warning.
 */
#include "office/presentation/SlideJumps.h"

#include "office/package/Package.h"
#include "office/package/PartNames.h"
#include "office/presentation/Hyperlink.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Slide.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace office {
namespace {

// The whole text as a decimal number; none for anything else.
std::optional<long long> Number(std::string_view text)
{
  long long value = 0;
  // Parsing must use up the whole text: "12a" stops at the "a" and gives none, as does a number
  // too large for long long.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

Slide* SlideAt(const Presentation& presentation, long long position)
{
  const auto& slides = presentation.GetSlides();
  // The range is checked on the 64-bit value, so a huge number cannot wrap into a valid position
  // when narrowed to int.
  return position >= 1 && position <= slides.Count() ? &slides.Item(static_cast<int>(position)) : nullptr;
}

// The text of the slide's title placeholder; empty for a slide without one.
std::string TitleOf(const Slide& slide)
{
  for (const auto& found : slide.Xml().select_nodes("/p:sld/p:cSld/p:spTree/p:sp[p:nvSpPr/p:nvPr/p:ph]")) {
    const std::string_view type =
        found.node().child("p:nvSpPr").child("p:nvPr").child("p:ph").attribute("type").value();
    // A placeholder without a type attribute reads as empty text here and is passed over.
    if (type != "title" && type != "ctrTitle")
      continue;
    std::string title;
    // Runs are joined with nothing between them, even across paragraphs: "Sales " and "2024" give
    // "Sales 2024".
    for (const auto& text : found.node().select_nodes("p:txBody//a:t"))
      title += text.node().text().get();
    return title;
  }
  return {};
}

}  // namespace

Slide* BoundSlide(const Presentation& presentation, const std::string& subAddress)
{
  std::string_view text = subAddress;
  // For text of blanks alone the search gives npos; the minimum caps it at the size, since
  // removing more than that is undefined.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (const auto position = Number(text))
    return SlideAt(presentation, *position);
  // "id,index,title": the slide of the id, else the slide at the index.
  const auto comma = text.find(',');
  // Without a first comma npos is passed on, because npos + 1 would wrap to 0 and search from the
  // start.
  const auto second = comma == std::string_view::npos ? comma : text.find(',', comma + 1);
  if (second == std::string_view::npos)
    return nullptr;
  // In "256,3,Costs" the commas are at 3 and 5, giving id 256 and index 3. The title is not read,
  // so it may hold commas itself.
  const auto id = Number(text.substr(0, comma));
  const auto index = Number(text.substr(comma + 1, second - comma - 1));
  if (!id || !index)
    return nullptr;
  // Checked before the cast: 4294967296 would otherwise turn into id 0. An id outside the range
  // falls through to the index.
  if (*id >= 0 && *id <= 0xFFFFFFFFLL)
    if (auto* slide = presentation.GetSlides().FindBySlideID(static_cast<unsigned>(*id)))
      return slide;
  return SlideAt(presentation, *index);
}

std::string DescribeSlide(const Slide& slide)
{
  return std::to_string(slide.SlideID()) + "," + std::to_string(slide.SlideIndex()) + "," + TitleOf(slide);
}

Slide* JumpTarget(const Presentation& presentation, const Package& package, const std::string& part,
                  const std::string& relationshipId)
{
  const auto* relationship = package.RelationshipsOf(part).Find(relationshipId);
  if (!relationship || relationship->type != kSlideRelationship || relationship->external)
    return nullptr;
  const auto target = package.TargetOf(part, relationshipId);
  // The slide list is searched, not the package, so a deleted slide whose part is still held does
  // not count as a target.
  for (const auto& slide : presentation.GetSlides().All())
    if (slide->PartName() == target)
      return slide.get();
  return nullptr;
}

void ResolveSlideJumps(const Presentation& presentation, Package& package, const Slide& slide, pugi::xml_document& xml,
                       std::vector<std::string>& warnings)
{
  const auto& part = slide.PartName();
  std::vector<pugi::xml_node> dropped;
  for (const auto& found : xml.select_nodes("//p:cNvPr/a:hlinkClick | //p:cNvPr/a:hlinkHover")) {
    auto link = found.node();
    const std::string written = link.attribute(kWrittenSubAddress).value();
    // Taken off before any branch, so the attribute stays on none of the links visited. The value
    // was copied first because removal frees it.
    link.remove_attribute(kWrittenSubAddress);
    if (written.empty() && std::string_view(link.attribute("action").value()) != kSlideJumpAction)
      continue;
    if (JumpTarget(presentation, package, part, link.attribute("r:id").value()))
      continue;
    // Kept by text: the slide of that name, found now.
    const auto& slides = presentation.GetSlides().All();
    const auto named = std::ranges::find_if(slides, [&](const auto& other) { return other->Name() == written; });
    // The test for empty text keeps a link without kept text from matching a slide whose stored
    // name is blank.
    if (!written.empty() && named != slides.end()) {
      const auto id = package.RelationshipsOf(part).Add(kSlideRelationship, RelativeTarget(part, (*named)->PartName()));
      (link.attribute("r:id") ? link.attribute("r:id") : link.append_attribute("r:id")).set_value(id.c_str());
      continue;
    }
    warnings.push_back("The link \"" + written + "\" of the shape \"" + link.parent().attribute("name").as_string() +
                       "\" on the slide \"" + slide.Name() + "\" names no slide of the presentation; it was left out.");
    dropped.push_back(link);
  }
  // Removed after the walk, so the query's results hold no dead nodes while they are still being
  // read.
  for (auto link : dropped)
    link.parent().remove_child(link);
}

}  // namespace office
