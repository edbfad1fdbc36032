#pragma once
// What the template properties rules ask of the editor around them: layer labels, the default
// template folder setting, the folders on disk and the user's messages. The window layer passes the
// editor's own services; tests pass a fake.

#include <string>
#include <vector>

namespace template_properties {

// The icon a message of the dialog carries.
enum class MessageIcon { kNone, kWarning };

class ITemplatePropertiesServices {
public:
  virtual ~ITemplatePropertiesServices() = default;
  // The text a layer's list entry shows: its label in the language file, else its name.
  virtual std::string LayerLabel(const std::string& layerName) const = 0;
  // [PrivTemplates] DefaultTemplateFolder, empty when unset.
  virtual std::string DefaultTemplateFolder() const = 0;
  virtual void SetDefaultTemplateFolder(const std::string& folder) = 0;
  virtual std::string CustomTemplatesFolder() const = 0;
  // The template library's folders in their order.
  virtual std::vector<std::string> TemplateFolders() const = 0;
  // Every folder of the tree below a folder, as full paths.
  virtual std::vector<std::string> FoldersBelow(const std::string& folder) const = 0;
  virtual bool IsFolder(const std::string& path) const = 0;
  // Creates a folder with its missing parents; false when that failed.
  virtual bool EnsureFolder(const std::string& path) = 0;
  // Shows string `stringNumber` with its %1 replaced by `argument`.
  virtual void ShowMessage(int stringNumber, const std::string& argument, MessageIcon icon) = 0;
};

}  // namespace template_properties
