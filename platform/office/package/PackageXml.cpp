/*
 * Starts a pugixml document that callers fill from the returned root, then turns the finished
 * document into a string.
 */
#include "office/package/PackageXml.h"

#include <sstream>

namespace office {

pugi::xml_node StartPackageXml(pugi::xml_document& document, const char* root, const char* space)
{
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  declaration.append_attribute("standalone") = "yes";
  auto element = document.append_child(root);
  // pugixml stores xmlns as a plain attribute, so children appended by bare name belong to this
  // namespace once the text is parsed.
  element.append_attribute("xmlns") = space;
  return element;
}

std::string PackageXmlText(const pugi::xml_document& document)
{
  std::ostringstream out;
  document.save(out, "", pugi::format_raw);
  return out.str();
}

}  // namespace office
