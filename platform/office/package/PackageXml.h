#pragma once
// The package's own XML parts ([Content_Types].xml, relationships): a new document with the declaration
// office suites write, and its text without added layout.

#include <pugixml.hpp>
#include <string>

namespace office {

// Starts `document` with the declaration and returns its root element, in the namespace.
pugi::xml_node StartPackageXml(pugi::xml_document& document, const char* root, const char* space);

std::string PackageXmlText(const pugi::xml_document& document);

}  // namespace office
