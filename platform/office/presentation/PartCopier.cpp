/*
 * Copies a graph of parts by mutual recursion: Copy settles the target name of a part, and
 * CopyRelationships walks what it references and calls Copy for each target. m_copies maps source
 * names to target names and is filled before the walk goes deeper, which ends cycles. Reusable
 * kinds are first looked for in the target by type, content and digest. Reserve the slides of one
 * insertion before the first Copy, since a jump to a slide not yet in m_copies is dropped.
 */
#include "office/presentation/PartCopier.h"

#include "office/package/Package.h"
#include "office/package/PartNames.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/XmlPart.h"

#include <algorithm>
#include <array>
#include <functional>
#include <pugixml.hpp>
#include <string_view>

namespace office {
namespace {

// The kinds of part an identical copy of may serve several slides.
bool Reusable(std::string_view type)
{
  // Kinds outside this list, slides among them, get a new part without a search of the target.
  constexpr std::array<std::string_view, 3> kShared{kSlideLayoutType, kSlideMasterType, kThemeType};
  return std::ranges::find(kShared, type) != kShared.end() || type.starts_with("image/") ||
         type.starts_with("video/") || type.starts_with("audio/");
}

// "/ppt/slides/slide3.xml" gives "/ppt/slides/slide" and ".xml": the copy is named as the original
// with the next free number.
std::pair<std::string, std::string> StemAndExtension(const std::string& part)
{
  const auto slash = part.rfind('/');
  const auto dot = part.rfind('.');
  // A dot before the last slash belongs to a folder name, so such a part has no extension.
  const auto end = dot == std::string::npos || dot < slash ? part.size() : dot;
  auto stem = part.substr(0, end);
  // Stops at the slash at the latest: "/ppt/media/12.png" gives "/ppt/media/" and ".png".
  while (!stem.empty() && stem.back() >= '0' && stem.back() <= '9' && stem.size() > slash + 1)
    stem.pop_back();
  return {stem, part.substr(end)};
}

// Removes the slide's hyperlinks that name one of the dropped relationships.
std::string WithoutLinks(const Package& package, const std::string& part, const std::set<std::string>& dropped)
{
  // Works on the part as stored in the package, so its content must have been set before.
  const auto xml = ParsePart(package, part);
  // Gathered first and removed afterwards, so the tree does not change while the matches are
  // walked.
  std::vector<pugi::xml_node> links;
  for (const auto& found : xml->select_nodes("//*[@r:id]"))
    if (std::string_view(found.node().name()).starts_with("a:hlink") &&
        dropped.contains(found.node().attribute("r:id").value()))
      links.push_back(found.node());
  for (auto link : links)
    link.parent().remove_child(link);
  return WritePart(*xml);
}

// The part's content as compared for reuse: a master's layout ids are left out, as a copied master
// gets new ones.
std::string ContentKey(const Package& package, const std::string& part)
{
  // Two masters that differ only in their layout id attributes get the same key; parts of other
  // types are compared by their stored bytes.
  if (package.Types().TypeOf(part) != kSlideMasterType)
    return package.Part(part);
  const auto xml = ParsePart(package, part);
  for (auto layout : xml->document_element().child("p:sldLayoutIdLst").children("p:sldLayoutId"))
    layout.remove_attribute("id");
  return WritePart(*xml);
}

}  // namespace

// Writes nothing yet. The content follows at the first Copy of the slide, which may come from
// another slide's jump to it.
void PartCopier::ReserveSlide(const std::string& sourcePart, const std::string& targetPart)
{
  m_copies[sourcePart] = targetPart;
  m_reservedSlides.insert(sourcePart);
}

// `path` holds the chain from the starting part to this one, not every part seen, and each call
// pops what it pushed. A layout whose master points back to it is digested as layout, master,
// "back 0". Part names inside the package stay out of the text, so equal graphs match under
// different names; relationship ids count, as the XML refers to them.
std::string PartCopier::Digest(const Package& package, const std::string& part, std::vector<std::string>& path) const
{
  path.push_back(part);
  // std::hash promises equal results within one run of the program only, so digests must not be
  // stored in files.
  const std::hash<std::string> hash;
  std::string text = package.Types().TypeOf(part) + '\n' + std::to_string(hash(ContentKey(package, part)));
  for (const auto& relationship : package.RelationshipsOf(part).All()) {
    text += '\n' + relationship.id + ' ' + relationship.type + ' ';
    const auto target = relationship.external ? std::string{} : package.TargetOf(part, relationship.id);
    // External targets and targets absent from the package cannot be followed, so their text
    // stands for them.
    if (relationship.external || !package.Has(target))
      text += relationship.target;
    else if (const auto on = std::ranges::find(path, target); on != path.end())
      // A part on the way (a layout's master): named by its depth in the walk, not followed again.
      text += "back " + std::to_string(on - path.begin());
    else
      text += Digest(package, target, path);
  }
  path.pop_back();
  return std::to_string(hash(text));
}

std::string PartCopier::Identical(const std::string& sourcePart)
{
  const auto type = m_source.Types().TypeOf(sourcePart);
  if (!Reusable(type))
    return {};
  std::vector<std::string> path;
  const auto wanted = Digest(m_source, sourcePart, path);
  for (const auto& candidate : m_target.ReachableParts()) {
    // The comparison of type and content comes first, so the walk along the relationships is made
    // for likely matches alone.
    if (m_target.Types().TypeOf(candidate) != type ||
        ContentKey(m_target, candidate) != ContentKey(m_source, sourcePart))
      continue;
    // Each candidate is digested once and the result kept for later calls on this copier.
    auto [known, added] = m_targetDigests.try_emplace(candidate);
    if (added) {
      std::vector<std::string> walk;
      known->second = Digest(m_target, candidate, walk);
    }
    if (known->second == wanted)
      return candidate;
  }
  return {};
}

std::string PartCopier::Copy(const std::string& sourcePart)
{
  if (const auto known = m_copies.find(sourcePart); known != m_copies.end()) {
    // A reserved slide is copied on its first request; later ones only name it.
    if (!m_reservedSlides.erase(sourcePart))
      return known->second;
    // The reservation is already erased here, so jumps in a circle end: slide A leads to B, B asks
    // for A again and just gets its name.
    CopyRelationships(sourcePart, known->second);
    return known->second;
  }
  // An identical part brings what it references, so nothing below it is copied.
  if (auto same = Identical(sourcePart); !same.empty())
    return m_copies[sourcePart] = same;
  const auto [stem, extension] = StemAndExtension(sourcePart);
  const auto copy = m_target.FreePartName(stem, extension);
  // Must be recorded before the relationships are walked: a layout and its master name each other,
  // and without the entry the recursion would not end.
  m_copies[sourcePart] = copy;
  const auto type = m_source.Types().TypeOf(sourcePart);
  m_target.SetPart(copy, m_source.Part(sourcePart), type);
  if (type == kSlideMasterType)
    m_newMasters.push_back(copy);
  CopyRelationships(sourcePart, copy);
  return copy;
}

void PartCopier::CopyRelationships(const std::string& sourcePart, const std::string& targetPart)
{
  const auto type = m_source.Types().TypeOf(sourcePart);
  // Copy writes no content for a reserved slide, so it is written here.
  if (type == kSlideType)
    m_target.SetPart(targetPart, m_source.Part(sourcePart), type);
  Relationships copied;
  std::set<std::string> dropped;
  for (const auto& relationship : m_source.RelationshipsOf(sourcePart).All()) {
    const auto target = relationship.external ? std::string{} : m_source.TargetOf(sourcePart, relationship.id);
    const bool notes = relationship.type == kNotesSlideRelationship || relationship.type == kCommentsRelationship;
    // The target of a jump counts as copied once it is reserved, even if its content has not been
    // written yet.
    const bool jumpOut = relationship.type == kSlideRelationship && !m_copies.contains(target);
    if (notes || jumpOut || (!relationship.external && !m_source.Has(target))) {
      dropped.insert(relationship.id);
      continue;
    }
    // The entry keeps its id and changes only its target, so the r:id values in the copied XML
    // still fit.
    auto kept = relationship;
    if (!relationship.external)
      kept.target = RelativeTarget(targetPart, Copy(target));
    copied.Append(std::move(kept));
  }
  m_target.RelationshipsOf(targetPart) = copied;
  // Links to dropped ids would point at nothing. This comes after the slide's content was set, as
  // WithoutLinks reads it back from the target.
  if (type == kSlideType && !dropped.empty())
    m_target.SetPart(targetPart, WithoutLinks(m_target, targetPart, dropped), type);
}

}  // namespace office
