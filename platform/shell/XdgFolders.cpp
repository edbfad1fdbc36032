/*
 * Finds the folders for settings, data, pictures, documents and temporary files by trying sources
 * in a fixed order, the first usable one winning. ResolveFolder drives this, with RuleOf naming
 * the variables to ask and HomeFolder giving the base of the last resort. The environment and the
 * password database are reached through FolderSources, so a caller can supply its own answers in
 * place of those of the process.
 */
#include "shell/XdgFolders.h"

#include <cstdlib>
#include <fstream>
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
  // Differs from UserData in the override alone: without overrides both resolve to the same
  // folder.
  case XdgFolder::CommonData:
    return {"QUENDA_COMMON_APPDATA", "XDG_DATA_HOME", ".local/share"};
  case XdgFolder::Pictures:
    return {"QUENDA_PICTURES_DIR", "XDG_PICTURES_DIR", "Pictures"};
  case XdgFolder::Documents:
    return {"QUENDA_DOCUMENTS_DIR", "XDG_DOCUMENTS_DIR", "Documents"};
  // Temp does not come here, as ResolveFolder answers it before asking for a rule.
  default:
    return {"QUENDA_USER_APPDATA", "XDG_CONFIG_HOME", ".config"};
  }
}

std::string Value(const FolderSources& sources, const char* name)
{
  // An unset variable and an empty one look the same to the callers.
  return sources.environment(name).value_or(std::string());
}

// The user directory's entry of user-dirs.dirs (`NAME="$HOME/folder"` or an absolute path in
// quotes); empty when the file or the entry is missing or the path is not absolute.
fs::path UserDirsEntry(const FolderSources& sources, const char* name)
{
  // A missing home is not yet a failure: an absolute XDG_CONFIG_HOME and an absolute entry do
  // without it.
  const FolderAnswer home = HomeFolder(sources);
  fs::path config = Value(sources, "XDG_CONFIG_HOME");
  if (!config.is_absolute()) {
    if (!home)
      return {};
    config = home.folder / ".config";
  }
  std::ifstream in(config / "user-dirs.dirs");
  const std::string key = std::string(name) + "=\"";
  for (std::string line; std::getline(in, line);) {
    // Matches at the start of the line only, which passes over entries commented out with "#".
    if (line.rfind(key, 0) != 0)
      continue;
    // Without a closing quote the rest of the line is the value.
    const std::size_t end = line.find('"', key.size());
    std::string value = line.substr(key.size(), end == std::string::npos ? std::string::npos : end - key.size());
    if (value.rfind("$HOME", 0) == 0) {
      if (!home)
        return {};
      // "$HOME" has five characters: with the home /home/u, "$HOME/Pics" becomes /home/u/Pics.
      value = home.folder.string() + value.substr(5);
    }
    const fs::path folder = value;
    // The first matching entry decides, even when its path is refused.
    return folder.is_absolute() ? folder : fs::path();
  }
  return {};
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
    // Copies the path out at once, since getpwuid's result may be overwritten by a later call.
    return entry && entry->pw_dir ? std::optional<std::string>(entry->pw_dir) : std::nullopt;
  };
  return sources;
}

FolderAnswer HomeFolder(const FolderSources& sources)
{
  // A relative HOME counts as missing and leads on to the password database.
  if (const fs::path home = Value(sources, "HOME"); home.is_absolute())
    return {home, {}};
  if (const fs::path home = sources.passwordHome().value_or(std::string()); home.is_absolute())
    return {home, {}};
  return {{}, "no home folder: HOME is not an absolute path and the user has no home in the password database"};
}

FolderAnswer ResolveFolder(XdgFolder which, const FolderSources& sources)
{
  if (which == XdgFolder::Temp) {
    // TMPDIR is taken even when relative, unlike the XDG variables.
    const std::string folder = Value(sources, "TMPDIR");
    return {folder.empty() ? fs::path("/tmp") : fs::path(folder), {}};
  }
  const FolderRule rule = RuleOf(which);
  if (const std::string folder = Value(sources, rule.override); !folder.empty())
    return {folder, {}};
  if (const fs::path folder = Value(sources, rule.xdg); folder.is_absolute())
    return {folder, {}};
  // The XDG variable's name is also the key in user-dirs.dirs.
  if (which == XdgFolder::Pictures || which == XdgFolder::Documents)
    if (const fs::path folder = UserDirsEntry(sources, rule.xdg); !folder.empty())
      return {folder, {}};
  FolderAnswer home = HomeFolder(sources);
  // A failed answer goes back unchanged, with its message.
  if (home)
    home.folder /= rule.underHome;
  return home;
}

}  // namespace shell
