#pragma once
// The library's own services behind the template edit rules: the editor's message boxes, the
// metadata injected into the template file, and the catalogue's entry refreshed from the file.

#include "templates/properties/ITemplateEditServices.h"

class CTemplateDictionary;

namespace template_properties {

class LibraryTemplateEditServices : public ITemplateEditServices {
public:
  // The catalogue must outlive the services.
  explicit LibraryTemplateEditServices(CTemplateDictionary& dictionary) : m_dictionary(dictionary) {}

  // Shown only while [Visual] MessageDisplay is on.
  void ShowMessage(int stringNumber, const std::string& argument, MessageIcon icon) override;
  void WriteMetadata(const std::string& filePath, const std::string& metadata) override;
  void UpdateTemplate(const std::shared_ptr<CTemplateInfo>& info) override;

private:
  CTemplateDictionary& m_dictionary;
};

}  // namespace template_properties
