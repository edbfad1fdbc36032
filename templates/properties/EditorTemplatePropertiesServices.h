#pragma once
// The editor's own services behind the template properties rules: the language file's layer labels,
// the application profile, the folders on disk, the editor's template folders and its message boxes.

#include "templates/properties/ITemplatePropertiesServices.h"

namespace template_properties {

// Shows the string with its %1 replaced, with a warning icon when asked; only while [Visual]
// MessageDisplay is on, and nothing without a loaded module.
void ShowTemplateMessage(int stringNumber, const std::string& argument, MessageIcon icon);

class EditorTemplatePropertiesServices : public ITemplatePropertiesServices {
public:
  std::string LayerLabel(const std::string& layerName) const override;
  std::string DefaultTemplateFolder() const override;
  void SetDefaultTemplateFolder(const std::string& folder) override;
  std::string CustomTemplatesFolder() const override;
  std::vector<std::string> TemplateFolders() const override;
  std::vector<std::string> FoldersBelow(const std::string& folder) const override;
  bool IsFolder(const std::string& path) const override;
  bool EnsureFolder(const std::string& path) override;
  // Shown only while [Visual] MessageDisplay is on; nothing without a loaded module.
  void ShowMessage(int stringNumber, const std::string& argument, MessageIcon icon) override;
};

}  // namespace template_properties
