#include "office/presentation/Slides.h"

#include "office/package/PackageError.h"
#include "office/package/PartNames.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/XmlPart.h"

#include <algorithm>

namespace office {
namespace {

// The slide's entry in the presentation's slide id list.
pugi::xml_node SlideIdNode(Presentation& presentation, const Slide& slide)
{
  for (auto node : presentation.MainXml().document_element().child("p:sldIdLst").children("p:sldId"))
    if (node.attribute("id").as_uint() == slide.SlideID())
      return node;
  throw PackageError("The slide " + std::to_string(slide.SlideID()) + " is not in \"" + presentation.MainPart() +
                     "\".");
}

}  // namespace

Slide& Slides::Item(int index) const
{
  if (index < 1 || index > Count())
    throw PackageError("There is no slide " + std::to_string(index) + ".");
  return *m_items[static_cast<std::size_t>(index - 1)];
}

Slide& Slides::Item(const std::string& name) const
{
  const auto found = std::ranges::find_if(m_items, [&](const auto& slide) { return slide->Name() == name; });
  if (found == m_items.end())
    throw PackageError("There is no slide named \"" + name + "\".");
  return **found;
}

Slide* Slides::FindBySlideID(unsigned id) const
{
  const auto found = std::ranges::find_if(m_items, [&](const auto& slide) { return slide->SlideID() == id; });
  return found == m_items.end() ? nullptr : found->get();
}

Slide& Slides::Duplicate(int index)
{
  const Slide& source = Item(index);
  auto& package = m_owner.GetPackage();
  const std::string part = package.FreePartName("/ppt/slides/slide", ".xml");

  // The copy's part and relationships: the same targets under the same ids, which its XML names, but
  // no notes or comments, which belong to the original.
  auto xml = std::make_unique<pugi::xml_document>();
  xml->reset(source.Xml());
  auto relationships = package.RelationshipsOf(source.PartName());
  for (const auto& relationship : std::vector(relationships.All()))
    if (relationship.type == kNotesSlideRelationship || relationship.type == kCommentsRelationship)
      relationships.Remove(relationship.id);
  // Tags belong to their owner: the copy gets tag parts of its own.
  for (const auto& relationship : relationships.All())
    if (const auto tags = package.TargetOf(source.PartName(), relationship.id);
        relationship.type == kTagsRelationship && package.Has(tags))
    {
      const auto copied = package.FreePartName("/ppt/tags/tag", ".xml");
      package.SetPart(copied, package.Part(tags), kTagsType);
      relationships.Retarget(relationship.id, RelativeTarget(part, copied));
    }
  package.SetPart(part, WritePart(*xml), kSlideType);
  package.RelationshipsOf(part) = relationships;

  // Listed right after the source under a new id.
  const unsigned id = m_owner.FreeSlideID();
  const auto relationshipId =
      package.RelationshipsOf(m_owner.MainPart()).Add(kSlideRelationship, RelativeTarget(m_owner.MainPart(), part));
  const auto sourceNode = SlideIdNode(m_owner, source);
  auto node = sourceNode.parent().insert_child_after("p:sldId", sourceNode);
  node.append_attribute("id") = id;
  node.append_attribute("r:id") = relationshipId.c_str();

  auto copy = std::make_unique<Slide>(m_owner, part, std::move(xml), id);
  auto common = copy->Xml().document_element().child("p:cSld");
  common.remove_attribute("name");
  // The default name may be one another slide was given; then the first free one after it, stored.
  const auto taken = [&](const std::string& name) {
    return std::ranges::any_of(m_items, [&](const auto& slide) { return slide->Name() == name; });
  };
  if (taken(copy->Name())) {
    unsigned number = id;
    while (taken("Slide" + std::to_string(++number))) {
    }
    common.append_attribute("name") = ("Slide" + std::to_string(number)).c_str();
  }
  return **m_items.insert(m_items.begin() + index, std::move(copy));
}

void Slides::Delete(int index)
{
  const Slide& slide = Item(index);
  const auto node = SlideIdNode(m_owner, slide);
  m_owner.GetPackage().RelationshipsOf(m_owner.MainPart()).Remove(node.attribute("r:id").value());
  node.parent().remove_child(node);
  m_items.erase(m_items.begin() + (index - 1));
}

int Slides::IndexOf(const Slide& slide) const
{
  const auto found = std::ranges::find_if(m_items, [&](const auto& item) { return item.get() == &slide; });
  return found == m_items.end() ? 0 : static_cast<int>(found - m_items.begin()) + 1;
}

}  // namespace office
