/*
 * Finds the user's configuration folder and the temporary folder from environment variables with
 * fixed fallbacks. The configuration folder is also created on the way; the temporary folder is
 * only named.
 */
#include "core/FileUtil.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name)
{
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
  std::string home = Environment("HOME");
  if (home.empty()) {
    // Without HOME, the account database entry of the effective user supplies the folder.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_dir)
      home = entry->pw_dir;
  }
  return home;
}

// An environment folder when it is set to an absolute path, else `fallback` under the home folder.
std::string XdgFolder(const char* override, const char* xdg, const char* fallback)
{
  std::string folder = Environment(override);
  // The override is used as it stands; only the XDG value must be absolute, and a relative one is
  // treated as unset.
  if (folder.empty()) {
    folder = Environment(xdg);
    if (!fs::path(folder).is_absolute())
      folder.clear();
  }
  if (folder.empty()) {
    const std::string home = HomeFolder();
    if (home.empty())
      return {};
    folder = (fs::path(home) / fallback).string();
  }
  // A failed creation is ignored and the path still returned, so callers must expect that the
  // folder may not exist.
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

}  // namespace

namespace FileUtil {

std::string GetUserAppDataFolder()
{
  return XdgFolder("QUENDA_USER_APPDATA", "XDG_CONFIG_HOME", ".config");
}

std::string GetTempFolder()
{
  const std::string folder = Environment("TMPDIR");
  return folder.empty() ? std::string("/tmp") : folder;
}

}  // namespace FileUtil
