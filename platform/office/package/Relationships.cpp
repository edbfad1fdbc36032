/*
 * Holds one part's relationships as a list that is parsed from XML, edited by id and written back
 * in the same order. Lookups are linear and return the first match. Targets are kept as plain
 * text, so resolving them against the source part is left to the caller.
 */
#include "office/package/Relationships.h"

#include "office/package/PackageError.h"
#include "office/package/PackageXml.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

namespace office {

Relationships Relationships::Parse(std::string_view xml, const std::string& part)
{
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size()))
    throw PackageError("The part \"" + part + "\" is damaged.");
  Relationships relationships;
  // A missing attribute reads as an empty string rather than failing, and a TargetMode other than
  // exactly "External" makes the relationship internal.
  for (auto node : document.document_element().children("Relationship"))
    relationships.m_items.push_back({node.attribute("Id").value(), node.attribute("Type").value(),
                                     node.attribute("Target").value(),
                                     std::string_view(node.attribute("TargetMode").value()) == "External"});
  return relationships;
}

std::string Relationships::ToXml() const
{
  pugi::xml_document document;
  auto root =
      StartPackageXml(document, "Relationships", "http://schemas.openxmlformats.org/package/2006/relationships");
  for (const auto& item : m_items) {
    auto node = root.append_child("Relationship");
    node.append_attribute("Id") = item.id.c_str();
    node.append_attribute("Type") = item.type.c_str();
    node.append_attribute("Target") = item.target.c_str();
    // Internal relationships carry no TargetMode, which Parse reads back as internal.
    if (item.external)
      node.append_attribute("TargetMode") = "External";
  }
  return PackageXmlText(document);
}

// The pointer leads into the vector, so adding or removing relationships may invalidate it.
const Relationship* Relationships::Find(std::string_view id) const
{
  const auto found = std::ranges::find(m_items, id, &Relationship::id);
  return found == m_items.end() ? nullptr : &*found;
}

const Relationship* Relationships::FirstOfType(std::string_view type) const
{
  const auto found = std::ranges::find(m_items, type, &Relationship::type);
  return found == m_items.end() ? nullptr : &*found;
}

std::string Relationships::Add(const std::string& type, const std::string& target, bool external)
{
  unsigned largest = 0;
  for (const auto& item : m_items) {
    unsigned number = 0;
    const std::string_view id = item.id;
    // Ids of another form, or with a number too large for unsigned, are passed over. With "rId2",
    // "rId7" and "logo" present, the new id is "rId8"; gaps are not refilled.
    if (id.starts_with("rId") && std::from_chars(id.data() + 3, id.data() + id.size(), number).ec == std::errc{})
      largest = std::max(largest, number);
  }
  const std::string id = "rId" + std::to_string(largest + 1);
  m_items.push_back({id, type, target, external});
  return id;
}

// Erases every relationship with this id, since Append does not check for duplicates; an unknown
// id changes nothing.
void Relationships::Remove(std::string_view id)
{
  std::erase_if(m_items, [&](const auto& item) { return item.id == id; });
}

void Relationships::Retarget(std::string_view id, const std::string& target)
{
  if (const auto found = std::ranges::find(m_items, id, &Relationship::id); found != m_items.end())
    found->target = target;
}

}  // namespace office
