#include "shell/XdgFolders.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace shell {

namespace {

// The per-user and all-users folders: this system's variable, taken as given when it is not empty;
// else the XDG variable when it holds an absolute path; else a folder below the home folder.
struct FolderRule {
  const char* override;
  const char* xdg;
  const char* underHome;
};

FolderRule RuleOf(XdgFolder which)
{
  switch (which) {
  case XdgFolder::UserData:
    return {"QUENDA_LOCAL_APPDATA", "XDG_DATA_HOME", ".local/share"};
  case XdgFolder::CommonData:
    return {"QUENDA_COMMON_APPDATA", "XDG_DATA_HOME", ".local/share"};
  default:
    return {"QUENDA_USER_APPDATA", "XDG_CONFIG_HOME", ".config"};
  }
}

std::string Value(const FolderSources& sources, const char* name)
{
  return sources.environment(name).value_or(std::string());
}

}  // namespace

FolderSources ProcessFolderSources()
{
  FolderSources sources;
  sources.environment = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  sources.passwordHome = []() -> std::optional<std::string> {
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_dir ? std::optional<std::string>(entry->pw_dir) : std::nullopt;
  };
  return sources;
}

FolderAnswer HomeFolder(const FolderSources& sources)
{
  if (const fs::path home = Value(sources, "HOME"); home.is_absolute())
    return {home, {}};
  if (const fs::path home = sources.passwordHome().value_or(std::string()); home.is_absolute())
    return {home, {}};
  return {{}, "no home folder: HOME is not an absolute path and the user has no home in the password database"};
}

FolderAnswer ResolveFolder(XdgFolder which, const FolderSources& sources)
{
  if (which == XdgFolder::Temp) {
    const std::string folder = Value(sources, "TMPDIR");
    return {folder.empty() ? fs::path("/tmp") : fs::path(folder), {}};
  }
  const FolderRule rule = RuleOf(which);
  if (const std::string folder = Value(sources, rule.override); !folder.empty())
    return {folder, {}};
  if (const fs::path folder = Value(sources, rule.xdg); folder.is_absolute())
    return {folder, {}};
  FolderAnswer home = HomeFolder(sources);
  if (home)
    home.folder /= rule.underHome;
  return home;
}

}  // namespace shell
