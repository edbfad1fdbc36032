#include "office/presentation/Slides.h"

#include "office/package/PackageError.h"
#include "office/package/PartNames.h"
#include "office/presentation/PartCopier.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/Slide.h"
#include "office/presentation/XmlPart.h"

#include <algorithm>

namespace office {
namespace {

// The first master or layout id: ids below are slide ids.
constexpr unsigned long long kFirstMasterID = 2147483648ULL;

// The slide's entry in the presentation's slide id list.
pugi::xml_node SlideIdNode(pugi::xml_document& main, const Slide& slide)
{
  for (auto node : main.document_element().child("p:sldIdLst").children("p:sldId"))
    if (node.attribute("id").as_uint() == slide.SlideID())
      return node;
  throw PackageError("The slide " + std::to_string(slide.SlideID()) + " is not listed.");
}

// The slide id list, placed after the master lists where the schema wants it.
pugi::xml_node AddSlideIdList(pugi::xml_node root)
{
  pugi::xml_node previous;
  for (const char* name : {"p:sldMasterIdLst", "p:notesMasterIdLst", "p:handoutMasterIdLst"})
    if (root.child(name))
      previous = root.child(name);
  return previous ? root.insert_child_after("p:sldIdLst", previous) : root.prepend_child("p:sldIdLst");
}

// Lists the masters copied in with new master and layout ids: unique among all masters and layouts of
// the presentation and at least 2147483648.
void ListNewMasters(Package& package, const std::string& mainPart, pugi::xml_node root,
                    const std::vector<std::string>& masters)
{
  if (masters.empty())
    return;
  auto list = root.child("p:sldMasterIdLst") ? root.child("p:sldMasterIdLst") : root.prepend_child("p:sldMasterIdLst");
  // The largest id in use, of the listed masters and of their layouts.
  unsigned long long largest = kFirstMasterID - 1;
  for (auto node : list.children("p:sldMasterId")) {
    largest = std::max(largest, node.attribute("id").as_ullong());
    const auto master = package.TargetOf(mainPart, node.attribute("r:id").value());
    if (!package.Has(master))
      continue;
    const auto xml = ParsePart(package, master);
    for (auto layout : xml->document_element().child("p:sldLayoutIdLst").children())
      largest = std::max(largest, layout.attribute("id").as_ullong());
  }
  for (const auto& master : masters) {
    auto node = list.append_child("p:sldMasterId");
    node.append_attribute("id") = ++largest;
    node.append_attribute("r:id") =
        package.RelationshipsOf(mainPart).Add(kSlideMasterRelationship, RelativeTarget(mainPart, master)).c_str();
    auto xml = ParsePart(package, master);
    for (auto layout : xml->document_element().child("p:sldLayoutIdLst").children("p:sldLayoutId"))
      layout.attribute("id").set_value(++largest);
    package.SetPart(master, WritePart(*xml), kSlideMasterType);
  }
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
  const auto sourceNode = SlideIdNode(m_owner.MainXml(), source);
  auto node = sourceNode.parent().insert_child_after("p:sldId", sourceNode);
  node.append_attribute("id") = id;
  node.append_attribute("r:id") = relationshipId.c_str();

  auto copy = std::make_unique<Slide>(m_owner, part, std::move(xml), id);
  copy->Xml().document_element().child("p:cSld").remove_attribute("name");
  NameApart(*copy);
  return **m_items.insert(m_items.begin() + index, std::move(copy));
}

void Slides::NameApart(Slide& slide) const
{
  const auto taken = [&](const std::string& name) {
    return std::ranges::any_of(m_items,
                               [&](const auto& other) { return other.get() != &slide && other->Name() == name; });
  };
  if (!taken(slide.Name()))
    return;
  auto common = slide.Xml().document_element().child("p:cSld");
  common.remove_attribute("name");
  if (!taken(slide.Name()))
    return;
  // The default name is one another slide was given: the first free one after it, stored.
  unsigned number = slide.SlideID();
  while (taken("Slide" + std::to_string(++number))) {
  }
  common.append_attribute("name") = ("Slide" + std::to_string(number)).c_str();
}

int Slides::InsertFromFile(const std::filesystem::path& path, int index, int first, int last)
{
  if (index < 0 || index > Count())
    throw PackageError("There is no slide " + std::to_string(index) + " to insert after.");
  const auto source = Presentation::Open(path);
  const auto& from = source->GetSlides();
  last = last < 0 ? from.Count() : last;
  if (first < 1 || first > last || last > from.Count())
    throw PackageError(path.string() + ": it has no slides " + std::to_string(first) + " to " + std::to_string(last) +
                       ".");

  // Everything is built on copies of the package and the main part, taken over only when all went well.
  Package package = m_owner.GetPackage();
  pugi::xml_document main;
  main.reset(m_owner.MainXml());
  PartCopier copier(source->GetPackage(), package);
  std::vector<std::string> parts;
  for (int number = first; number <= last; ++number) {
    const auto& original = from.Item(number).PartName();
    parts.push_back(package.FreePartName("/ppt/slides/slide", ".xml"));
    // Held empty until copied, so the next free name is another.
    package.SetPart(parts.back(), {}, kSlideType);
    copier.ReserveSlide(original, parts.back());
  }
  for (int number = first; number <= last; ++number)
    copier.Copy(from.Item(number).PartName());

  const auto& mainPart = m_owner.MainPart();
  auto root = main.document_element();
  ListNewMasters(package, mainPart, root, copier.NewMasters());

  // Listed after the slide at `index`, under new ids.
  auto list = root.child("p:sldIdLst") ? root.child("p:sldIdLst") : AddSlideIdList(root);
  auto after = index == 0 ? pugi::xml_node{} : SlideIdNode(main, Item(index));
  unsigned id = m_owner.FreeSlideID();
  std::vector<std::unique_ptr<Slide>> inserted;
  for (const auto& part : parts) {
    auto node = after ? list.insert_child_after("p:sldId", after) : list.prepend_child("p:sldId");
    node.append_attribute("id") = id;
    node.append_attribute("r:id") =
        package.RelationshipsOf(mainPart).Add(kSlideRelationship, RelativeTarget(mainPart, part)).c_str();
    after = node;
    inserted.push_back(std::make_unique<Slide>(m_owner, part, ParsePart(package, part), id++));
  }

  m_owner.GetPackage() = std::move(package);
  m_owner.MainXml().reset(main);
  for (auto& slide : inserted) {
    auto& placed = **m_items.insert(m_items.begin() + index++, std::move(slide));
    NameApart(placed);
  }
  return static_cast<int>(parts.size());
}

void Slides::Delete(int index)
{
  const Slide& slide = Item(index);
  const auto node = SlideIdNode(m_owner.MainXml(), slide);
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
