/*
 * Finds the work folder and builds the paths of temporary files in it. Both creating methods start
 * with PrepareWorkFolder, which clears their outputs, resolves the folder and makes it; an empty
 * answer ends the call. One method then forms a fresh name around a new GUID, the other reuses a
 * fixed name and first removes what stood there.
 */
#include "core/settings/kAppdataPath.h"

#include "core/base/GuidText.h"
#include "core/base/StringHelpers.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/TempFileNames.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

IMPLEMENT_DYNAMIC(kAppdataPath, CObject)

namespace {

constexpr UINT kNoAppDataFolderString = 5170;

// Clears both outputs and answers the work folder, made when missing. Empty, with `error` set, when
// it is not a folder afterwards.
std::string PrepareWorkFolder(const kAppdataPath& paths, std::string& path, std::string& error)
{
  path.clear();
  error.clear();
  const std::string folder = paths.GetAppDataFolder();
  if (folder.empty()) {
    error = LoadResString(kNoAppDataFolderString);
    return {};
  }
  // A code left by an earlier call must not pass for the cause of this failure.
  errno = 0;
  if (!FileUtil::EnsureDir(folder)) {
    // A work folder that cannot be made would only make the caller's write fail later.
    const std::string cause = GetLastErrorText();
    error = LoadResString(kNoAppDataFolderString) + (cause.empty() ? std::string() : " " + cause);
    return {};
  }
  return folder;
}

}  // namespace

std::string kAppdataPath::GetAppDataFolder() const
{
  // The setting wins and is returned without being created here; only the per-user fallback is
  // made on the spot.
  std::string folder = IniReadString("Folders", "AppData", "");
  if (!folder.empty())
    return folder;
  if (const kGlobals* globals = GetCurrentGlobals()) {
    folder = globals->GetUserFldr();
    if (!folder.empty())
      FileUtil::EnsureDir(folder);
  }
  return folder;
}

bool kAppdataPath::CreateTempFileName(std::string& path, const std::string& extension, std::int64_t lifetimeSeconds,
                                      std::string& error) const
{
  const std::string folder = PrepareWorkFolder(*this, path, error);
  if (folder.empty())
    return false;
  const std::string guid = CreateGuidString();
  // Without a GUID the call fails with path and error both still empty.
  if (guid.empty())
    return false;
  path = (std::filesystem::path(folder) / MakeLifetimeTempFileName(lifetimeSeconds, guid, extension)).string();
  return true;
}

bool kAppdataPath::CreateNamedTempFile(const std::string& name, const std::string& extension, std::string& path,
                                       std::string& error) const
{
  const std::string folder = PrepareWorkFolder(*this, path, error);
  if (folder.empty())
    return false;
  path = (std::filesystem::path(folder) / MakeNamedTempFileName(name, extension)).string();
  // lstat looks at a link itself, so a dangling symbolic link also counts as an earlier file and
  // is removed.
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
    return true;
  FileUtil::Remove(path, true);
  // Success is judged by looking again, not by what Remove reports. Only ENOENT counts as gone;
  // another lstat error gives false.
  const bool gone = ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
  if (!gone)
    path.clear();
  return gone;
}
