#include "office/presentation/XmlPart.h"

#include "office/package/Package.h"
#include "office/package/PackageError.h"

#include <sstream>

namespace office {

std::unique_ptr<pugi::xml_document> ParsePart(const Package& package, const std::string& part)
{
  const auto& bytes = package.Part(part);
  auto document = std::make_unique<pugi::xml_document>();
  // Blank text alone in an element is content (a run of spaces); blank text between elements is layout.
  const auto options = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single;
  const auto result = document->load_buffer(bytes.data(), bytes.size(), options, pugi::encoding_utf8);
  if (!result || !document->document_element())
    throw PackageError("The part \"" + part + "\" is damaged: " + result.description());
  return document;
}

std::string WritePart(const pugi::xml_document& document)
{
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out.str();
}

}  // namespace office
