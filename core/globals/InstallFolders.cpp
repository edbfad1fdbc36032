/*
 * Works out where the product's program, data, user and template folders lie. The sources are
 * gathered first, and DiscoverInstallFolders then derives the folders from them, so other sources
 * can be passed in. It tells an installation inside the local application data from one shared by
 * all users by comparing the program folder with the expected local product folder. The remaining
 * functions build single paths from the same name and root helpers.
 */
#include "core/globals/InstallFolders.h"

#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/base/ProductIdentity.h"
#include "core/files/FileUtil.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// A folder text without trailing separators (the root stays "/").
std::string WithoutTrailingSeparator(std::string folder)
{
  // Stopping at one character keeps the root from becoming an empty text.
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\'))
    folder.pop_back();
  return folder;
}

std::string Join(const std::string& folder, std::string_view sub)
{
  return FileUtil::ResolvePathIgnoringCase((fs::path(folder) / sub).string());
}

std::string ProductFolder(const std::string& base, const std::string& product, std::string_view leaf)
{
  return (fs::path(base) / kMakerFolderWord / product / leaf).string();
}

// The installation folder of the product under the application-data folder, or under the application
// data of all users when the shell gives no such folder.
std::string ActiveXFolder(const std::string& appData, const std::string& product)
{
  const std::string base = appData.empty() ? CommonAppDataRoot() : appData;
  return base.empty() ? std::string() : ProductFolder(base, product, kInstallKind);
}

bool SameFolder(const std::string& a, const std::string& b)
{
  // Two empty texts would compare as equal below, and an unknown local folder would then pass for
  // the program folder.
  if (a.empty() || b.empty())
    return false;
  std::error_code error;
  // Asks the file system first, which also recognises one folder reached through a link. It gives
  // false with an error where a path does not exist, and the comparison of the normalised texts
  // then decides.
  if (fs::equivalent(a, b, error))
    return true;
  // lexically_normal keeps a trailing separator, so "/a/b/" and "/a/b" would differ if it were not
  // removed first.
  return fs::path(WithoutTrailingSeparator(a)).lexically_normal() ==
         fs::path(WithoutTrailingSeparator(b)).lexically_normal();
}

}  // namespace

// The first three texts are both input and output: one that is already set stays, an empty one
// takes the given value, and the default is used only when that is empty too. Only the user folder
// is created.
void FillLibraryFolders(std::string& program, std::string& data, std::string& user, const std::string& givenProgram,
                        const std::string& givenData, const std::string& givenUser)
{
  if (program.empty())
    program = givenProgram.empty() ? DefaultProgramFolder() : givenProgram;
  if (data.empty())
    data = givenData.empty() ? FileUtil::GetCommonAppDataFolder() : givenData;
  if (user.empty())
    user = givenUser.empty() ? FileUtil::GetUserAppDataFolder() : givenUser;
  FileUtil::EnsureDir(user);
}

std::string DefaultProgramFolder()
{
  // The environment variable wins over the module's own folder; set but empty, it counts as not
  // set.
  const char* programDir = std::getenv("QUENDA_PROGRAM_DIR");
  return programDir && *programDir ? std::string(programDir)
                                   : fs::path(GlobalUtil::GetModuleFilePath()).parent_path().string();
}

InstallFolderSources GetDefaultInstallFolderSources()
{
  InstallFolderSources sources;
  sources.moduleFile = GlobalUtil::GetModuleFilePath();
  sources.programFolder = DefaultProgramFolder();
  sources.roamingAppData = FileUtil::GetRoamingAppDataFolder();
  sources.localAppData = FileUtil::GetLocalAppDataFolder();
  sources.commonAppData = CommonAppDataRoot();
  return sources;
}

std::string CommonAppDataRoot()
{
  // FileUtil's common folder ends with the module's application name; the maker's folder lies beside it.
  const std::string common = FileUtil::GetCommonAppDataFolder();
  return common.empty() ? common : fs::path(common).parent_path().string();
}

std::string CurrentProductFolderName()
{
  return std::string(kProductName) + " " + kMajorVersion;
}

std::string PreviousProductFolderName()
{
  // Subtracts one from the major version as a number, so "10" leads to "9".
  return std::string(kProductName) + " " + std::to_string(std::atoi(kMajorVersion) - 1);
}

std::string BuildActiveXFolderPath()
{
  return ActiveXFolder(FileUtil::GetRoamingAppDataFolder(), CurrentProductFolderName());
}

std::string BuildLocalActiveXFolderPath()
{
  return ActiveXFolder(FileUtil::GetLocalAppDataFolder(), CurrentProductFolderName());
}

// Looks under the local application data, unlike BuildActiveXFolderPath, which starts from the
// roaming one.
std::string BuildPreviousActiveXFolderPath()
{
  return ActiveXFolder(FileUtil::GetLocalAppDataFolder(), PreviousProductFolderName());
}

// Fills the folders and logs the result. False means that the data folder could not be created or
// that there is no user folder. In the first case the function stops early, leaving the template,
// system, symbol, image and form folders as the caller passed them; in the second all steps have
// run.
bool DiscoverInstallFolders(const InstallFolderSources& sources, InstallFolders& folders)
{
  const std::string current = CurrentProductFolderName();
  const std::string previous = PreviousProductFolderName();
  folders.program = WithoutTrailingSeparator(sources.programFolder);
  folders.user =
      sources.roamingAppData.empty() ? std::string() : ProductFolder(sources.roamingAppData, current, kInstallKind);

  const std::string localProduct =
      sources.localAppData.empty() ? std::string() : ProductFolder(sources.localAppData, current, kInstallKind);
  // A program folder equal to the local product folder marks an installation for one user: data
  // lives beside the program, and there is no shared folder.
  if (SameFolder(localProduct, folders.program)) {
    folders.data = localProduct;
    folders.previousData = ProductFolder(sources.localAppData, previous, kInstallKind);
    folders.shared.clear();
  } else if (!sources.commonAppData.empty()) {
    // Installed for all users: data, shared and previous data lie under the common root. Only the
    // data folder is created. With no common root either, these three keep the values they came in
    // with.
    folders.data = ProductFolder(sources.commonAppData, current, kInstallKind);
    folders.shared = ProductFolder(sources.commonAppData, current, "Shared");
    folders.previousData = ProductFolder(sources.commonAppData, previous, kInstallKind);
    if (!FileUtil::EnsureDir(folders.data))
      return false;
  }

  // Without a data folder there is nowhere to put templates: the template folders stay empty rather
  // than pointing at the file system's root.
  if (!folders.data.empty()) {
    folders.canonicalTemplate = folders.data + "/System/Templates/Data/Canonical/";
    folders.customCanonical = folders.data + "/System/Templates/Data/Canonical/Custom";
    folders.userTemplate = folders.data + "/System/Template/";
  }
  if (!folders.previousData.empty())
    folders.previousTemplate = folders.previousData + "/System/Template/";

  // The symbols folder is joined to the resolved system folder, so this order matters.
  folders.system = Join(folders.program, "System");
  folders.symbols = Join(folders.system, "Symbols");
  folders.image = Join(folders.program, "Img");
  folders.forms = Join(folders.program, "Forms");

  QLOG(kLogInfo) << "ProgramInstallFolder    : " << folders.program;
  QLOG(kLogInfo) << "ProgramDataFolder       : " << folders.data;
  QLOG(kLogInfo) << "ProgramDataFolderShared : " << folders.shared;
  QLOG(kLogInfo) << "UserDataFolder          : " << folders.user;
  QLOG(kLogInfo) << "TemplateFolder          : " << folders.canonicalTemplate;
  return !folders.user.empty();
}

// Maps a folder kind to its sub-folder of the program folder, so kind 4 gives "system/formtools"
// in the disk's spelling. A number without a case, such as 2, gives the program folder exactly as
// passed.
std::string GetSystemFolderOfKind(const std::string& programFolder, unsigned kind)
{
  std::string_view sub;
  switch (kind) {
  case 1:
    sub = "system";
    break;
  case 3:
    sub = "forms";
    break;
  case 4:
    sub = "system/formtools";
    break;
  case 5:
    sub = "system/symbols";
    break;
  case 6:
    sub = "system/symbdev";
    break;
  case 9:
    sub = "system/ppt";
    break;
  case 10:
    sub = "Img";
    break;
  case 11:
    sub = "system/script";
    break;
  default:
    return programFolder;
  }
  return Join(programFolder, sub);
}
