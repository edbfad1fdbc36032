/*
 * Turns the package's [Content_Types].xml into two maps and back, and answers a part's type from
 * them. Extensions go through ExtensionOf both when parsed and when looked up, so the keys agree;
 * part names are matched exactly, case included.
 */
#include "office/package/ContentTypes.h"

#include "office/package/PackageError.h"
#include "office/package/PackageXml.h"
#include "office/package/PartNames.h"

#include <pugixml.hpp>

namespace office {

ContentTypes ContentTypes::Parse(std::string_view xml)
{
  pugi::xml_document document;
  if (!document.load_buffer(xml.data(), xml.size()))
    throw PackageError("The part \"/[Content_Types].xml\" is damaged.");
  ContentTypes types;
  for (auto node : document.document_element().children()) {
    // Elements of other names are skipped, a missing attribute reads as an empty string, and a
    // repeated key keeps its last type.
    const std::string name = node.name();
    // The file gives a bare extension such as "xml"; the dot makes it ".xml", a name ExtensionOf
    // can take the extension from.
    if (name == "Default")
      types.m_defaults[ExtensionOf(std::string(".") + node.attribute("Extension").value())] =
          node.attribute("ContentType").value();
    else if (name == "Override")
      types.m_overrides[node.attribute("PartName").value()] = node.attribute("ContentType").value();
  }
  return types;
}

std::string ContentTypes::ToXml() const
{
  pugi::xml_document document;
  auto root = StartPackageXml(document, "Types", "http://schemas.openxmlformats.org/package/2006/content-types");
  // Both maps are walked in key order, so equal contents give equal XML.
  for (const auto& [extension, type] : m_defaults) {
    auto node = root.append_child("Default");
    node.append_attribute("Extension") = extension.c_str();
    node.append_attribute("ContentType") = type.c_str();
  }
  for (const auto& [part, type] : m_overrides) {
    auto node = root.append_child("Override");
    node.append_attribute("PartName") = part.c_str();
    node.append_attribute("ContentType") = type.c_str();
  }
  return PackageXmlText(document);
}

std::string ContentTypes::TypeOf(std::string_view part) const
{
  if (const auto found = m_overrides.find(std::string(part)); found != m_overrides.end())
    return found->second;
  if (const auto found = m_defaults.find(ExtensionOf(part)); found != m_defaults.end())
    return found->second;
  return {};
}

}  // namespace office
