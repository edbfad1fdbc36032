/*
 * Connects the properties rules to the running editor: settings go through the application
 * profile, folder questions to the disk helpers or the editor's folder list, and messages to the
 * application object. The class keeps no state, so each call asks its source afresh. Where the
 * globals or the application object are absent, the calls that need them give an empty text or do
 * nothing.
 */
#include "templates/properties/EditorTemplatePropertiesServices.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "core/app/CEditorInstance.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/MessageTexts.h"
#include "core/settings/ProfileAccess.h"

namespace template_properties {

namespace {

// The getter and the setter share this section and key, so a folder that is stored is read back
// from the same place.
constexpr const char* kSection = "PrivTemplates";
constexpr const char* kDefaultFolderKey = "DefaultTemplateFolder";

}  // namespace

std::string EditorTemplatePropertiesServices::LayerLabel(const std::string& layerName) const
{
  // The leading :: is needed, since the plain name would find this member function and call it
  // again.
  return ::LayerLabel(layerName);
}

std::string EditorTemplatePropertiesServices::DefaultTemplateFolder() const
{
  return IniReadString(kSection, kDefaultFolderKey, "");
}

void EditorTemplatePropertiesServices::SetDefaultTemplateFolder(const std::string& folder)
{
  IniWriteString(kSection, kDefaultFolderKey, folder);
}

std::string EditorTemplatePropertiesServices::CustomTemplatesFolder() const
{
  const kGlobals* globals = GetCurrentGlobals();
  return globals ? globals->GetFolders().customCanonical : std::string();
}

std::vector<std::string> EditorTemplatePropertiesServices::TemplateFolders() const
{
  // The folder list the template library was loaded from.
  CEditorInstance instance;
  // Refreshed before it is read, because the instance is created just for this call. The list is
  // returned by value and so outlives it.
  instance.RefreshTemplateFolders();
  return instance.GetTemplateFolders();
}

std::vector<std::string> EditorTemplatePropertiesServices::FoldersBelow(const std::string& folder) const
{
  std::vector<std::string> paths;
  FileUtil::FindFoldersInDir(folder, paths);
  return paths;
}

bool EditorTemplatePropertiesServices::IsFolder(const std::string& path) const
{
  return FileUtil::IsDir(path);
}

bool EditorTemplatePropertiesServices::EnsureFolder(const std::string& path)
{
  return FileUtil::EnsureDir(path);
}

// A free function so that the template edit services can show messages in the same way without an
// object of this class.
void ShowTemplateMessage(int stringNumber, const std::string& argument, MessageIcon icon)
{
  CAppCommon* app = GetAppCommon();
  if (!app) {
    return;
  }
  // Without the warning the icon part is 0, which leaves a plain OK box.
  const UINT type = MB_OK | (icon == MessageIcon::kWarning ? MB_ICONWARNING : 0);
  // The one-element list supplies the text for %1.
  app->ShowMessage(FormatNumberedMessage(static_cast<UINT>(stringNumber), {argument}), type);
}

void EditorTemplatePropertiesServices::ShowMessage(int stringNumber, const std::string& argument, MessageIcon icon)
{
  ShowTemplateMessage(stringNumber, argument, icon);
}

}  // namespace template_properties
