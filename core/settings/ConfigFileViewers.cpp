#include "core/settings/ConfigFileViewers.h"

#include "afx/MessageBox.h"
#include "core/base/Log.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/FolderMacros.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/UserFolderPath.h"
#include "profile/ProfileFile.h"
#include "shell/OpenWithUserProgram.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr UINT kDeleteConfigurationFileString = 5042;
// Where settings go once the profile file is deleted, until the module unloads.
constexpr const char* kStandInProfileName = "_hembrix.tmp";

// A relative path handed over as it is could begin with '-' and pass for an option of the program.
// The path comes from a setting: only an existing regular file is handed on, never a folder or a
// device for the desktop to run or browse.
void OpenInTextEditor(const std::string& path)
{
  if (path.empty()) {
    QLOG(kLogWarning) << "No file to open";
    return;
  }
  std::error_code error;
  const fs::path absolute = fs::absolute(path, error);
  const std::string target = error ? path : absolute.string();
  if (error || !fs::is_regular_file(absolute, error)) {
    QLOG(kLogWarning) << "Not a file to open: " << target;
    return;
  }
  if (!OpenWithUserProgram(target))
    QLOG(kLogWarning) << "Unable to open " << target;
}

bool UserConsents(const std::string& question)
{
  return IsMessageDisplayOn() && AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void OpenToolXmlFile(const char* key, int ask, const char* question)
{
  if (ask != 0 && !UserConsents(question))
    return;
  OpenInTextEditor(ExpandFolderMacros(IniReadString("ToolXml", key, "")));
}

}  // namespace

void SetProfileFileName(const std::string& name)
{
  const std::string file = ResolveInUserFolder(name);
  if (file.empty()) {
    QLOG(kLogWarning) << "No per-user folder for the profile file " << name;
    return;
  }
  profile::SetApplicationProfile(file);
}

void OpenProfileInNotepad()
{
  OpenInTextEditor(profile::ApplicationProfile().string());
}

bool DeleteProfileFile()
{
  if (!UserConsents(LoadResString(kDeleteConfigurationFileString)))
    return false;
  const fs::path file = profile::ApplicationProfile();
  std::error_code error;
  if (file.empty() || !fs::remove(file, error)) {
    QLOG(kLogWarning) << "Unable to delete the profile file " << file.string() << " " << error.message();
    return false;
  }
  SetProfileFileName(kStandInProfileName);
  return true;
}

void OpenSymbolDirectoryFile(int ask)
{
  OpenToolXmlFile("Symbols", ask, "Open symbol directory file?");
}

void OpenShapePropertiesFile(int ask)
{
  OpenToolXmlFile("PropBar", ask, "Open shape properties file?");
}
