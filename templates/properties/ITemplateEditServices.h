#pragma once
// What the template edit rules ask of the library around them: the user's messages, writing the
// metadata into the template's file and handing the changed record back to the catalogue. The window
// layer passes the library's own; tests pass a fake.

#include "templates/properties/ITemplatePropertiesServices.h"

#include <memory>
#include <string>

class CTemplateInfo;

namespace template_properties {

class ITemplateEditServices {
public:
  virtual ~ITemplateEditServices() = default;
  // Shows string `stringNumber` with its %1 replaced by `argument`.
  virtual void ShowMessage(int stringNumber, const std::string& argument, MessageIcon icon) = 0;
  // Rewrites the metadata in the header of the template file.
  virtual void WriteMetadata(const std::string& filePath, const std::string& metadata) = 0;
  // The catalogue re-reads the template and puts the record in its entry's place.
  virtual void UpdateTemplate(const std::shared_ptr<CTemplateInfo>& info) = 0;
};

}  // namespace template_properties
