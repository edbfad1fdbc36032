#pragma once
// The one answer to "which folder": per-user configuration, per-user data, all users' data and the
// temporary folder, by the XDG base-directory rules with this system's overrides (README, Environment).
//
//   per-user configuration   $QUENDA_USER_APPDATA,   else $XDG_CONFIG_HOME, else <home>/.config
//   per-user data            $QUENDA_LOCAL_APPDATA,  else $XDG_DATA_HOME,   else <home>/.local/share
//   all users' data          $QUENDA_COMMON_APPDATA, else $XDG_DATA_HOME,   else <home>/.local/share
//   temporary                $TMPDIR,                else /tmp
//   user's pictures          $QUENDA_PICTURES_DIR,   else $XDG_PICTURES_DIR,  else <home>/Pictures
//   user's documents         $QUENDA_DOCUMENTS_DIR,  else $XDG_DOCUMENTS_DIR, else <home>/Documents
//
// The pictures and documents folders are the XDG user directories: their XDG value comes from the
// variable, else from the line `XDG_PICTURES_DIR="$HOME/..."` of user-dirs.dirs in the XDG
// configuration folder ($XDG_CONFIG_HOME, else <home>/.config), "$HOME" standing for the home folder.
//
// An override counts when it is not empty. An XDG variable counts only when it holds an absolute path:
// a relative or empty one is ignored, as the XDG rules say. The home folder is $HOME when that is an
// absolute path, else the password database's entry for the effective user. With no home folder at
// all a per-user folder has no answer, only an error for the caller to report: the registry file names
// the libraries a host loads, so it never falls back into /tmp or another folder other users can write.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace shell {

enum class XdgFolder { UserConfig, UserData, CommonData, Temp, Pictures, Documents };

// What the rules read. The process's own: getenv and getpwuid(geteuid()); tests give their own.
struct FolderSources {
  // The variable's value; nullopt when it is not set.
  std::function<std::optional<std::string>(const char* name)> environment;
  // The effective user's home folder in the password database; nullopt when it has none.
  std::function<std::optional<std::string>()> passwordHome;
};
FolderSources ProcessFolderSources();

// A folder, or why there is none.
struct FolderAnswer {
  std::filesystem::path folder;  // empty when there is no answer
  std::string error;             // set when folder is empty

  explicit operator bool() const { return !folder.empty(); }
};

// The user's home folder by the rules above.
FolderAnswer HomeFolder(const FolderSources& sources = ProcessFolderSources());
// The folder `which` by the rules above. Nothing is created.
FolderAnswer ResolveFolder(XdgFolder which, const FolderSources& sources = ProcessFolderSources());

}  // namespace shell
