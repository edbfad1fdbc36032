/*
 * Forwards what the edit rules ask for: messages go to the function shared with the properties
 * services, and metadata to a static function that needs no catalogue object. Only UpdateTemplate
 * uses the catalogue held by reference.
 */
#include "templates/properties/LibraryTemplateEditServices.h"

#include "templates/library/CTemplateDictionary.h"
#include "templates/properties/EditorTemplatePropertiesServices.h"

namespace template_properties {

void LibraryTemplateEditServices::ShowMessage(int stringNumber, const std::string& argument, MessageIcon icon)
{
  ShowTemplateMessage(stringNumber, argument, icon);
}

void LibraryTemplateEditServices::WriteMetadata(const std::string& filePath, const std::string& metadata)
{
  CTemplateDictionary::InjectMetadataIntoTemplateFile(filePath, metadata);
}

void LibraryTemplateEditServices::UpdateTemplate(const std::shared_ptr<CTemplateInfo>& info)
{
  m_dictionary.UpdateTemplate(info);
}

}  // namespace template_properties
