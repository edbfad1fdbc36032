/*
 * Checks the order in which overrides, XDG variables, the user-dirs.dirs file and the home folder
 * answer for a folder. Most of it runs on a made-up environment and password entry, passed in as
 * functions, so the cases do not depend on the user or machine. A table covers the precedence
 * rules row by row, and further tests cover the file and the home folder alone. The last test uses
 * the default sources and so has to control the real environment variables.
 */
#include "shell/XdgFolders.h"

#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

using shell::XdgFolder;

// The environment and the password database of one case.
struct World {
  // A name missing from the map is an unset variable; a name with "" is one that is set but empty.
  // The rules are tested with both.
  std::map<std::string, std::string> environment;
  std::optional<std::string> passwordHome;

  // The returned functions keep a pointer to this World and read it when called, so it must
  // outlive them. A temporary World is fine as long as the sources are used within the same full
  // expression.
  shell::FolderSources Sources() const
  {
    return {[this](const char* name) -> std::optional<std::string> {
              const auto it = environment.find(name);
              return it == environment.end() ? std::nullopt : std::optional<std::string>(it->second);
            },
            [this] { return passwordHome; }};
  }
};

struct Case {
  const char* name;
  XdgFolder which;
  World world;
  const char* expected;  // empty: no answer, an error instead
};

// Competing sources hold different paths, so the answer shows which one won. In "relative xdg
// config ignored", "cfg" is not absolute and the answer moves on to HOME, giving "/h/.config";
// with HOME "h" as well it would be "/p/.config". A nullopt or relative password home leaves
// nothing to build on and expects an error. The rows ending in "/h/Pictures" and "/h/Documents"
// count on there being no user-dirs.dirs in /h/.config on the machine.
const Case kCases[] = {
    {"override first",
     XdgFolder::UserConfig,
     {{{"QUENDA_USER_APPDATA", "/o"}, {"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/p"},
     "/o"},
    {"empty override ignored",
     XdgFolder::UserConfig,
     {{{"QUENDA_USER_APPDATA", ""}, {"XDG_CONFIG_HOME", "/x"}}, "/p"},
     "/x"},
    {"absolute xdg config", XdgFolder::UserConfig, {{{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, "/p"}, "/x"},
    {"relative xdg config ignored",
     XdgFolder::UserConfig,
     {{{"XDG_CONFIG_HOME", "cfg"}, {"HOME", "/h"}}, "/p"},
     "/h/.config"},
    {"empty xdg config ignored",
     XdgFolder::UserConfig,
     {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/h"}}, "/p"},
     "/h/.config"},
    {"empty home: password database", XdgFolder::UserConfig, {{{"HOME", ""}}, "/p"}, "/p/.config"},
    {"relative home: password database", XdgFolder::UserConfig, {{{"HOME", "h"}}, "/p"}, "/p/.config"},
    {"no home variable: password database", XdgFolder::UserConfig, {{}, "/p"}, "/p/.config"},
    {"no home at all", XdgFolder::UserConfig, {{{"HOME", ""}}, std::nullopt}, ""},
    {"relative password home", XdgFolder::UserConfig, {{}, "p"}, ""},
    {"user data override",
     XdgFolder::UserData,
     {{{"QUENDA_LOCAL_APPDATA", "/l"}, {"XDG_DATA_HOME", "/d"}}, "/p"},
     "/l"},
    {"absolute xdg data", XdgFolder::UserData, {{{"XDG_DATA_HOME", "/d"}, {"HOME", "/h"}}, "/p"}, "/d"},
    {"relative xdg data ignored",
     XdgFolder::UserData,
     {{{"XDG_DATA_HOME", "data"}, {"HOME", "/h"}}, "/p"},
     "/h/.local/share"},
    {"user data without a home", XdgFolder::UserData, {{}, std::nullopt}, ""},
    {"common data override",
     XdgFolder::CommonData,
     {{{"QUENDA_COMMON_APPDATA", "/c"}, {"XDG_DATA_HOME", "/d"}}, "/p"},
     "/c"},
    {"common data from xdg data", XdgFolder::CommonData, {{{"XDG_DATA_HOME", "/d"}}, "/p"}, "/d"},
    {"common data under home", XdgFolder::CommonData, {{{"HOME", "/h"}}, "/p"}, "/h/.local/share"},
    {"common data without a home", XdgFolder::CommonData, {{}, std::nullopt}, ""},
    {"temporary from TMPDIR", XdgFolder::Temp, {{{"TMPDIR", "/t"}}, std::nullopt}, "/t"},
    {"temporary without TMPDIR", XdgFolder::Temp, {{{"TMPDIR", ""}}, std::nullopt}, "/tmp"},
    {"pictures override",
     XdgFolder::Pictures,
     {{{"QUENDA_PICTURES_DIR", "/o"}, {"XDG_PICTURES_DIR", "/x"}, {"HOME", "/h"}}, "/p"},
     "/o"},
    {"pictures from xdg", XdgFolder::Pictures, {{{"XDG_PICTURES_DIR", "/x"}, {"HOME", "/h"}}, "/p"}, "/x"},
    {"relative xdg pictures ignored",
     XdgFolder::Pictures,
     {{{"XDG_PICTURES_DIR", "pics"}, {"HOME", "/h"}}, "/p"},
     "/h/Pictures"},
    {"documents override", XdgFolder::Documents, {{{"QUENDA_DOCUMENTS_DIR", "/o"}, {"HOME", "/h"}}, "/p"}, "/o"},
    {"documents under home", XdgFolder::Documents, {{{"HOME", "/h"}}, "/p"}, "/h/Documents"},
    {"documents without a home", XdgFolder::Documents, {{}, std::nullopt}, ""},
};

TEST(XdgFoldersTest, RulesAnswerEachFolder)
{
  for (const Case& c : kCases) {
    // All rows share one test, so the trace names the row in a failure message.
    SCOPED_TRACE(c.name);
    const shell::FolderAnswer answer = shell::ResolveFolder(c.which, c.world.Sources());
    EXPECT_EQ(answer.folder, std::filesystem::path(c.expected));
    // An error text must be there exactly when no folder is expected, so an answer with both or
    // with neither fails.
    EXPECT_EQ(answer.error.empty(), *c.expected != '\0') << answer.error;
  }
}

TEST(XdgFoldersTest, UserDirectoriesComeFromUserDirsDirsInTheConfigurationFolder)
{
  const TempFolder config;
  // The lines cover a comment to be skipped, a value under "$HOME" and an absolute value. The
  // music line is an entry that none of the folders asked for here uses.
  WriteWholeFile(config.Path() / "user-dirs.dirs",
                 "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
                 "XDG_PICTURES_DIR=\"/srv/bilder\"\nXDG_MUSIC_DIR=\"relative\"\n");
  const World world{{{"HOME", "/h"}, {"XDG_CONFIG_HOME", config.Path().string()}}, "/p"};
  // "$HOME" is replaced by this World's "/h", not by the home of the process running the test.
  EXPECT_EQ(shell::ResolveFolder(XdgFolder::Documents, world.Sources()).folder, "/h/Dokumente");
  EXPECT_EQ(shell::ResolveFolder(XdgFolder::Pictures, world.Sources()).folder, "/srv/bilder");
  World overridden = world;
  // The file still says "/srv/bilder", so this answer shows that the variable ranks above it.
  overridden.environment["XDG_PICTURES_DIR"] = "/from/the/variable";
  EXPECT_EQ(shell::ResolveFolder(XdgFolder::Pictures, overridden.Sources()).folder, "/from/the/variable");
}

TEST(XdgFoldersTest, HomeComesFromTheVariableElseThePasswordDatabase)
{
  EXPECT_EQ(shell::HomeFolder(World{{{"HOME", "/h"}}, "/p"}.Sources()).folder, "/h");
  // The root folder is an absolute path and counts as a home like any other.
  EXPECT_EQ(shell::HomeFolder(World{{{"HOME", "/"}}, "/p"}.Sources()).folder, "/");
  // "." is set and not empty, yet relative, so the password entry answers instead.
  EXPECT_EQ(shell::HomeFolder(World{{{"HOME", "."}}, "/p"}.Sources()).folder, "/p");
  const shell::FolderAnswer none = shell::HomeFolder(World{{}, std::nullopt}.Sources());
  EXPECT_FALSE(none);
  EXPECT_NE(none.error.find("no home folder"), std::string::npos) << none.error;
}

TEST(XdgFoldersTest, TheProcessAnswersFromItsEnvironmentAndThePasswordDatabase)
{
  // A value set by whoever runs the tests would outrank the variables below and hide what they do.
  const ScopedEnv override("QUENDA_USER_APPDATA", std::nullopt);
  {
    const ScopedEnv xdg("XDG_CONFIG_HOME", "/from/the/environment");
    EXPECT_EQ(shell::ResolveFolder(XdgFolder::UserConfig).folder, "/from/the/environment");
  }
  // With the XDG variable out of the way and HOME empty, only the password database is left to
  // give the home folder.
  const ScopedEnv xdg("XDG_CONFIG_HOME", std::nullopt);
  const ScopedEnv home("HOME", "");
  const passwd* entry = getpwuid(geteuid());
  ASSERT_NE(entry, nullptr) << "the test user has an entry in the password database";
  // The expected path is built from the entry of the user running the test, so no home folder is
  // written into the test; that entry must hold an absolute path.
  EXPECT_EQ(shell::ResolveFolder(XdgFolder::UserConfig).folder, std::filesystem::path(entry->pw_dir) / ".config");
}

}  // namespace
