/*
 * Reads and edits name and value pairs that live in a separate XML part, reached from the holder
 * element through a relationship id. Each public call looks the part up again and parses it into
 * its own document, so nothing is cached between calls and an edit counts only once Store has
 * written that document back. Reading and deleting treat a missing part as an empty list; only Add
 * creates one, through MakeTagPart.
 */
#include "office/presentation/Tags.h"

#include "office/package/Package.h"
#include "office/package/PackageError.h"
#include "office/package/PartNames.h"
#include "office/presentation/PresentationTypes.h"
#include "office/presentation/XmlPart.h"

#include <algorithm>
#include <cctype>

namespace office {
namespace {

std::string Upper(std::string text)
{
  // The lambda takes unsigned char because std::toupper is undefined for negative values, which a
  // byte of a UTF-8 character can be as a plain char.
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// Folds both names, so a tag stored in lower case is still found. Among duplicates the first in
// file order wins, and no match gives a null node.
pugi::xml_node FindTag(const pugi::xml_document& document, const std::string& name)
{
  const auto wanted = Upper(name);
  for (auto tag : document.document_element().children("p:tag"))
    if (Upper(tag.attribute("name").value()) == wanted)
      return tag;
  return {};
}

pugi::xml_node TagAt(const pugi::xml_document& document, int index)
{
  // Raised before the comparison, so index 1 is the first tag, while 0 or a negative index matches
  // nothing and ends in the throw.
  int position = 0;
  for (auto tag : document.document_element().children("p:tag"))
    if (++position == index)
      return tag;
  throw PackageError("There is no tag " + std::to_string(index) + ".");
}

}  // namespace

Tags::Tags(Package& package, std::string part, pugi::xml_node holder)
    : m_package(package), m_part(std::move(part)), m_holder(holder)
{}

int Tags::Count() const
{
  const auto part = TagPart();
  if (part.empty())
    return 0;
  const auto document = Load(part);
  const auto tags = document->document_element().children("p:tag");
  return static_cast<int>(std::distance(tags.begin(), tags.end()));
}

std::string Tags::Name(int index) const
{
  const auto part = TagPart();
  if (part.empty())
    throw PackageError("There is no tag " + std::to_string(index) + ".");
  // The parsed document is a temporary that lasts until the end of this statement, long enough for
  // the value to be copied into the returned string.
  return TagAt(*Load(part), index).attribute("name").value();
}

std::string Tags::Value(int index) const
{
  const auto part = TagPart();
  if (part.empty())
    throw PackageError("There is no tag " + std::to_string(index) + ".");
  return TagAt(*Load(part), index).attribute("val").value();
}

std::string Tags::Item(const std::string& name) const
{
  const auto part = TagPart();
  // A null node from FindTag reads as an empty value, so an unknown name needs no check.
  return part.empty() ? std::string{} : FindTag(*Load(part), name).attribute("val").value();
}

void Tags::Add(const std::string& name, const std::string& value)
{
  const auto part = MakeTagPart();
  const auto document = Load(part);
  // A tag already there keeps its position and the spelling of its name; only its value changes.
  auto tag = FindTag(*document, name);
  if (!tag) {
    tag = document->document_element().append_child("p:tag");
    tag.append_attribute("name") = Upper(name).c_str();
    tag.append_attribute("val");
  }
  tag.attribute("val").set_value(value.c_str());
  Store(part, *document);
}

void Tags::Delete(const std::string& name)
{
  const auto part = TagPart();
  if (part.empty())
    return;
  const auto document = Load(part);
  // The part is rewritten only when a tag was removed, and it stays in place after its last tag
  // goes.
  if (const auto tag = FindTag(*document, name)) {
    document->document_element().remove_child(tag);
    Store(part, *document);
  }
}

std::string Tags::TagPart() const
{
  const auto reference = m_holder.child("p:custDataLst").child("p:tags");
  const auto part = reference ? m_package.TargetOf(m_part, reference.attribute("r:id").value()) : std::string{};
  // A reference whose target is not in the package counts as no tag part, so the next Add makes a
  // new one.
  return m_package.Has(part) ? part : std::string{};
}

std::string Tags::MakeTagPart()
{
  if (auto existing = TagPart(); !existing.empty())
    return existing;
  // A new tag part, referenced where the schema wants the list: before the slide's controls and the
  // extension list.
  const auto part = m_package.FreePartName("/ppt/tags/tag", ".xml");
  m_package.SetPart(part,
                    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                    R"(<p:tagLst xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main"/>)",
                    kTagsType);
  // The id is registered with m_part because TagPart resolves it against that same part.
  const auto id = m_package.RelationshipsOf(m_part).Add(kTagsRelationship, RelativeTarget(m_part, part));
  auto list = m_holder.child("p:custDataLst");
  if (!list) {
    auto before = m_holder.child("p:controls") ? m_holder.child("p:controls") : m_holder.child("p:extLst");
    list = before ? m_holder.insert_child_before("p:custDataLst", before) : m_holder.append_child("p:custDataLst");
  }
  // A p:tags left with a dangling reference is reused and its id overwritten, so no second one is
  // added. This changes the holder's own document, which Store does not write.
  auto tags = list.child("p:tags") ? list.child("p:tags") : list.append_child("p:tags");
  (tags.attribute("r:id") ? tags.attribute("r:id") : tags.append_attribute("r:id")).set_value(id.c_str());
  return part;
}

std::unique_ptr<pugi::xml_document> Tags::Load(const std::string& tagPart) const
{
  return ParsePart(m_package, tagPart);
}

void Tags::Store(const std::string& tagPart, const pugi::xml_document& document)
{
  m_package.SetPart(tagPart, WritePart(document), kTagsType);
}

}  // namespace office
