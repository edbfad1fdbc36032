/*
 * Checks the FileUtil functions against real files in a temporary tree: names and path parts,
 * listing, creating, copying, removing and the standard folders. The fixture supplies that tree
 * and a log capture, so a test can check both the result and the record written about a failure.
 * Links, blocked targets and withdrawn permissions are set up on disk rather than simulated.
 * Permission changes are undone before a test ends.
 */
#include "core/files/FileUtil.h"

#include "core/app/ModuleAppName.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace fs = std::filesystem;

namespace {

// GoogleTest builds a new fixture for each test, so files and captured log text do not carry over
// from one to the next.
class FileUtilTest : public ::testing::Test {
protected:
  std::string LogText() const { return m_log.Text(); }
  std::string Path(const std::string& name) const { return m_tree / name; }
  // Creates the parent folders first, so a nested name needs a single call.
  void Touch(const std::string& name, const std::string& text = "x") const
  {
    fs::create_directories(fs::path(Path(name)).parent_path());
    WriteWholeFile(Path(name), text);
  }
  // fs::relative resolves links on the way, so this suits only trees without links to folders; the
  // link test uses a purely textual version instead.
  std::vector<std::string> Relative(std::vector<std::string> paths) const
  {
    for (std::string& path : paths)
      path = fs::relative(path, m_tree.Path()).string();
    return paths;
  }

  LogCapture m_log;
  TempFolder m_tree;
};

TEST_F(FileUtilTest, MakeValidFileName)
{
  // Device names are refused bare or with one extension, in either case: "COM1" and "lpt9.log"
  // fail, while "COM10", "COM0" and "nul.a.b" pass. " ?* " has nothing left once blanks and
  // forbidden characters go. Whenever the result is false, the name stays as it was.
  const struct {
    const char* name;
    bool valid;
    const char* result;
  } cases[] = {
      {" my:file? ", true, "myfile"}, {"con", false, "con"},           {"con.txt", false, "con.txt"},
      {"COM1", false, "COM1"},        {"lpt9.log", false, "lpt9.log"}, {"CONSOLE", true, "CONSOLE"},
      {"COM10", true, "COM10"},       {"nul.a.b", true, "nul.a.b"},    {"a<b>c\"d/e\\f|g*h", true, "abcdefgh"},
      {" ?* ", false, " ?* "},        {"COM0", true, "COM0"},          {"aux", false, "aux"},
  };
  for (const auto& c : cases) {
    std::string name = c.name;
    EXPECT_EQ(FileUtil::MakeValidFileName(name), c.valid) << c.name;
    EXPECT_EQ(name, c.result) << c.name;
  }
}

TEST_F(FileUtilTest, PathParts)
{
  // Only the last dot counts, and only within the last path part: "/a.b/noext" has no extension.
  EXPECT_EQ(FileUtil::GetFileExtension("report.final.pdf"), ".pdf");
  EXPECT_EQ(FileUtil::GetFileExtension("report.final.pdf", true), "pdf");
  EXPECT_EQ(FileUtil::GetFileExtension("/a.b/noext"), "");
  EXPECT_EQ(FileUtil::GetFileStem("/x/report.final.pdf"), "report.final");
  EXPECT_EQ(FileUtil::GetFileName("/x/y/report.pdf"), "report.pdf");
  EXPECT_EQ(FileUtil::GetParentFolder("/x/y/report.pdf"), "/x/y");
  EXPECT_EQ(FileUtil::ReplaceExtension("/x/plan.kvd", ".xml"), "/x/plan.xml");

  // One part is removed at a time: "a/b/" loses just its final slash, and "/a" keeps the root.
  const std::pair<const char*, const char*> specs[] = {
      {"", ""}, {"/a/b", "/a"}, {"/a", "/"}, {"a", ""}, {"a/b/", "a/b"}};
  for (const auto& [path, removed] : specs)
    EXPECT_EQ(FileUtil::RemoveFileSpec(path), removed) << path;

  // The parts are added behind what the vector already holds, and both kinds of slash separate.
  std::vector<std::string> parts = {"kept"};
  FileUtil::SplitPath("C:\\Cases\\2017/plan.kvd", parts);
  EXPECT_THAT(parts, ElementsAre("kept", "C:", "Cases", "2017", "plan.kvd"));

  Touch("file.txt");
  // The separator is added only to an existing folder that lacks one; files and missing paths come
  // back unchanged. Despite the name, it is a forward slash.
  EXPECT_EQ(FileUtil::AddTrailingBackslash(m_tree.Path().string()), m_tree.Path().string() + "/");
  EXPECT_EQ(FileUtil::AddTrailingBackslash(m_tree.Path().string() + "/"), m_tree.Path().string() + "/");
  EXPECT_EQ(FileUtil::AddTrailingBackslash(Path("file.txt")), Path("file.txt"));
  EXPECT_EQ(FileUtil::AddTrailingBackslash(Path("missing")), Path("missing"));
}

TEST_F(FileUtilTest, Tests)
{
  Touch("doc.txt");
  Touch("sub/inner.txt");
  EXPECT_TRUE(FileUtil::IsDir(Path("sub")));
  EXPECT_FALSE(FileUtil::IsDir(Path("doc.txt")));
  EXPECT_FALSE(FileUtil::IsDir(""));
  EXPECT_TRUE(FileUtil::IsFile(Path("doc.txt")));
  EXPECT_FALSE(FileUtil::IsFile(Path("sub")));
  EXPECT_TRUE(FileUtil::CanOpenForRead(Path("doc.txt")));
  EXPECT_FALSE(FileUtil::CanOpenForRead(Path("missing.txt")));
  EXPECT_FALSE(FileUtil::CanOpenForRead(""));
  EXPECT_TRUE(FileUtil::EnsureWritable(Path("sub")));
  // A writable file does not pass: the check is meant for folders.
  EXPECT_FALSE(FileUtil::EnsureWritable(Path("doc.txt")));
  // The lambda runs at once and lists the folder after the probe, so a leftover probe file would
  // appear as an extra name.
  EXPECT_THAT(Relative([&] {
                std::vector<std::string> files;
                FileUtil::GetFilesInFolder(Path("sub"), {}, files);
                return files;
              }()),
              ElementsAre("sub/inner.txt"))
      << "the writability probe leaves nothing behind";
  EXPECT_TRUE(FileUtil::IsLocalDrivePath(Path("doc.txt")));
  // The path need not exist yet, but it must be absolute.
  EXPECT_TRUE(FileUtil::IsLocalDrivePath(Path("not/yet/there")));
  EXPECT_FALSE(FileUtil::IsLocalDrivePath("relative/path"));

  // The extension is compared without regard to case, and an empty path gets the same kind as a
  // text file.
  const std::pair<const char*, int> kinds[] = {{"clip.MP4", 2}, {"memo.txt", 5}, {"", 5}, {"a.Wav", 3}, {"x.pdf", 4}};
  for (const auto& [path, kind] : kinds)
    EXPECT_EQ(FileUtil::GetMediaKind(path), kind) << path;

  Touch("locked/a.txt");
  RunUnprivileged({m_tree.Path()}, [&] {
    // Without write permission the folder can be listed and entered but takes no new file. Full
    // rights are given back so that the tree can be removed.
    fs::permissions(Path("locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(FileUtil::EnsureWritable(Path("locked")));
    fs::permissions(Path("locked"), fs::perms::owner_all);
  });
}

TEST_F(FileUtilTest, Listing)
{
  Touch("a.xml");
  Touch("B.XML");
  Touch("notes.txt");
  Touch("deep/c.xml");
  Touch("deep/A.KVD");
  Touch("deep/er/b.kvd");
  std::vector<std::string> files;
  // A file is expected once for each filter it matches, and matching ignores case. The two
  // spellings therefore list each of the three files twice.
  FileUtil::GetFilesInFolder(m_tree.Path().string(), {".xml", ".XML"}, files);
  EXPECT_THAT(Relative(files), UnorderedElementsAre("a.xml", "a.xml", "B.XML", "B.XML", "deep/c.xml", "deep/c.xml"));

  files.clear();
  // No filter means every file; the six are those created above.
  FileUtil::GetFilesInFolder(m_tree.Path().string(), {}, files);
  EXPECT_EQ(files.size(), 6u);

  files.clear();
  // This search respects case and skips "A.KVD", while GetFilesInFolderByPattern below finds it
  // too.
  FileUtil::FindFilesInFolder(m_tree.Path().string(), ".kvd", files);
  EXPECT_THAT(Relative(files), ElementsAre("deep/er/b.kvd"));
  files.clear();
  FileUtil::GetFilesInFolderByPattern(m_tree.Path().string(), ".kvd", files);
  EXPECT_THAT(Relative(files), UnorderedElementsAre("deep/A.KVD", "deep/er/b.kvd"));
  files.clear();
  FileUtil::GetFilesInFolderByPattern(m_tree.Path().string(), "", files);
  EXPECT_EQ(files.size(), 6u);

  std::vector<std::string> folders;
  FileUtil::FindFoldersInDir(m_tree.Path().string(), folders);
  EXPECT_THAT(Relative(folders), UnorderedElementsAre("deep", "deep/er"));
  folders.clear();
  // A missing folder simply adds nothing.
  FileUtil::FindFilesInFolder(Path("missing"), ".kvd", folders);
  EXPECT_TRUE(folders.empty());

  files.clear();
  // Naming a file instead of a folder also adds nothing, but is logged as an error.
  FileUtil::GetFilesInFolder(Path("a.xml"), {}, files);
  EXPECT_TRUE(files.empty());
  EXPECT_NE(LogText().find("[ERR ] "), std::string::npos);
  EXPECT_NE(LogText().find("] Specifier was not a folder\n"), std::string::npos);
}

TEST_F(FileUtilTest, WalksDoNotEnterLinkedFolders)
{
  // Link targets are relative to the link's own folder, so "sub/up" to ".." leads back to the
  // root. A link to a folder is listed among the folders but not entered; a link to a file is
  // listed as a file.
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, target
    std::vector<std::string> files;
    std::vector<std::string> folders;
  } cases[] = {
      {"cycle", {{"sub/up", ".."}}, {"a.txt", "sibling/c.txt", "sub/b.txt"}, {"sibling", "sub", "sub/up"}},
      {"two cycles",
       {{"sub/up", ".."}, {"sibling/up", ".."}},
       {"a.txt", "sibling/c.txt", "sub/b.txt"},
       {"sibling", "sibling/up", "sub", "sub/up"}},
      {"link to a sibling",
       {{"sub/side", "../sibling"}},
       {"a.txt", "sibling/c.txt", "sub/b.txt"},
       {"sibling", "sub", "sub/side"}},
      {"link to a file",
       {{"sub/alias.txt", "../a.txt"}},
       {"a.txt", "sibling/c.txt", "sub/alias.txt", "sub/b.txt"},
       {"sibling", "sub"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new tree, so links from the case before cannot affect it.
    fs::remove_all(Path("root"));
    Touch("root/a.txt");
    Touch("root/sub/b.txt");
    Touch("root/sibling/c.txt");
    for (const auto& [link, target] : c.links)
      fs::create_symlink(target, Path("root/" + link));
    const std::string root = Path("root");
    // Works on the text of the paths alone. fs::relative would resolve "sub/up" to the root and
    // hide the name being tested. Sorting is needed because directory order is not specified.
    const auto underRoot = [&root](std::vector<std::string> paths) {
      for (std::string& path : paths)
        path = fs::path(path).lexically_relative(root).string();
      std::sort(paths.begin(), paths.end());
      return paths;
    };
    std::vector<std::string> files;
    FileUtil::GetFilesInFolder(root, {}, files);
    EXPECT_EQ(underRoot(files), c.files);
    files.clear();
    FileUtil::FindFilesInFolder(root, ".txt", files);
    EXPECT_EQ(underRoot(files), c.files);
    std::vector<std::string> folders;
    FileUtil::FindFoldersInDir(root, folders);
    EXPECT_EQ(underRoot(folders), c.folders);
    // A walk that follows links would take minutes over the next cases' cycles.
    if (HasFailure())
      return;
  }
}

TEST_F(FileUtilTest, UnreadableSubFolderEndsOnlyItsOwnListing)
{
  Touch("a/closed/x.txt");
  Touch("b.txt");
  Touch("a/open.txt");
  // The log's folder is passed as well, because the error record is written and read inside this
  // block.
  RunUnprivileged({m_tree.Path(), m_log.Folder()}, [&] {
    fs::permissions(Path("a/closed"), fs::perms::none);
    std::vector<std::string> files;
    FileUtil::GetFilesInFolder(m_tree.Path().string(), {}, files);
    // Given back before the checks, so the tree can be cleaned up whatever their outcome.
    fs::permissions(Path("a/closed"), fs::perms::owner_all);
    // Only the closed folder's own file is absent; its sibling and the file above it are still
    // listed.
    EXPECT_THAT(Relative(files), UnorderedElementsAre("a/open.txt", "b.txt"));
    EXPECT_NE(LogText().find("] Exception boost::filesystem::basic_filesystem_error: "), std::string::npos);
  });
}

TEST_F(FileUtilTest, EnsureDir)
{
  EXPECT_TRUE(FileUtil::EnsureDir(Path("x/y/z")));
  EXPECT_TRUE(fs::is_directory(Path("x/y/z")));
  // A folder that already exists counts as success.
  EXPECT_TRUE(FileUtil::EnsureDir(Path("x/y/z")));

  Touch("plain");
  // Links are reported as shortcuts whether or not their target exists, so a link to a file must
  // not get the message for a file.
  fs::create_symlink(Path("plain"), Path("link-to-file"));
  fs::create_symlink(Path("nothing"), Path("link-to-nothing"));
  const std::pair<const char*, const char*> blocked[] = {
      {"plain", "A file already exists: "},
      {"link-to-file", "A shortcut already exists: "},
      {"link-to-nothing", "A shortcut already exists: "},
  };
  // Comes before the loop because the debug record checked at the end is written during the
  // EnsureDir calls, and needs both its level and its source switched on.
  Log::Instance().EnableLevel(kLogDebug3, true);
  Log::Instance().EnableSource("FileUtil.cpp");
  for (const auto& [name, text] : blocked) {
    EXPECT_FALSE(FileUtil::EnsureDir(Path(name))) << name;
    EXPECT_NE(LogText().find("[ERR ] "), std::string::npos);
    EXPECT_NE(LogText().find(std::string("] Unable to create folder - ") + text + Path(name) + "\n"), std::string::npos)
        << name;
  }
  EXPECT_NE(LogText().find("[DBG3] "), std::string::npos) << "the debug record passes once its source is enabled";
  EXPECT_NE(LogText().find("] Error reported during create folder (may not be an issue) - boost filesystem error: "),
            std::string::npos);
}

TEST_F(FileUtilTest, CopyFolderTree)
{
  // The source overlaps the target in three ways: a file to overwrite, a folder to merge, and a
  // file whose place is taken by a folder that is not empty.
  Touch("src/top.txt", "new top");
  Touch("src/plan.old/inner.kvd", "inner");
  Touch("dst/top.txt", "old top");
  Touch("dst/plan.old/stays.txt", "kept");
  Touch("src/blocked", "file");
  Touch("dst/blocked/inside", "a folder where the file would go");
  fs::create_directories(Path("src/loop"));
  // The link points back at the source itself, so a copy that followed it would go down without
  // end.
  fs::create_directory_symlink(Path("src"), Path("src/loop/back"));

  FileUtil::CopyFolderTree(Path("src"), Path("dst"));
  EXPECT_EQ(ReadWholeFile(Path("dst/top.txt")), "new top");
  EXPECT_EQ(ReadWholeFile(Path("dst/plan.old/inner.kvd")), "inner");
  EXPECT_EQ(ReadWholeFile(Path("dst/plan.old/stays.txt")), "kept");
  EXPECT_TRUE(fs::is_symlink(Path("dst/loop/back"))) << "a link to a folder is copied as a link, not followed";
  EXPECT_NE(LogText().find("[INF ] "), std::string::npos);
  // A target folder that already exists is logged, yet its files are still merged, as the two
  // checks on plan.old show.
  EXPECT_NE(LogText().find("] Could not create directory: " + Path("dst/plan.old") + " Error: "), std::string::npos);
  EXPECT_NE(LogText().find("] Could not copy file: " + Path("src/blocked") + " Error: "), std::string::npos)
      << "the copy goes on past a file it cannot copy";

  FileUtil::CopyFolderTree(Path("src"), Path("src/top.txt/sub"));  // the target cannot be made: nothing copied
  EXPECT_FALSE(fs::exists(Path("src/top.txt/sub")));
}

TEST_F(FileUtilTest, Removing)
{
  // Removing something that is not there succeeds, since the wanted state already holds.
  EXPECT_TRUE(FileUtil::Remove(Path("missing")));
  EXPECT_TRUE(FileUtil::RemoveAll(Path("missing")));
  Touch("full/a.txt");
  // Remove does not empty a folder: a full one is refused and logged, and RemoveAll is needed for
  // a tree.
  EXPECT_FALSE(FileUtil::Remove(Path("full")));
  EXPECT_NE(LogText().find("[WRN ] "), std::string::npos);
  EXPECT_NE(LogText().find("] Exception: Boost Filesystem: "), std::string::npos);
  // With the second argument true the same refusal is reported as success, although the folder and
  // its file remain.
  EXPECT_TRUE(FileUtil::Remove(Path("full"), true));
  EXPECT_TRUE(fs::exists(Path("full/a.txt")));
  EXPECT_TRUE(FileUtil::Remove(Path("full/a.txt")));
  EXPECT_FALSE(fs::exists(Path("full/a.txt")));
  Touch("tree/x/y.txt");
  EXPECT_TRUE(FileUtil::RemoveAll(Path("tree")));
  EXPECT_FALSE(fs::exists(Path("tree")));
  EXPECT_TRUE(FileUtil::EnsureFolderTreeLowIntegrity(m_tree.Path().string()));
}

TEST_F(FileUtilTest, CaseTolerantPaths)
{
  Touch("Program/System/Templates/Data/a.pwdt");
  // Each part is matched against the names on disk, and the result carries their real spelling.
  EXPECT_EQ(FileUtil::ResolvePathIgnoringCase(Path("program/system/TEMPLATES/data/A.PWDT")),
            Path("Program/System/Templates/Data/a.pwdt"));
  EXPECT_EQ(FileUtil::ResolvePathIgnoringCase(Path("Program/System/Templates/Data/a.pwdt")),
            Path("Program/System/Templates/Data/a.pwdt"));
  // Correction ends where the disk has no match: "program" becomes "Program", while "NEW/file" is
  // kept as given.
  EXPECT_EQ(FileUtil::ResolvePathIgnoringCase(Path("program/NEW/file")), Path("Program/NEW/file"));
}

TEST_F(FileUtilTest, StandardFolders)
{
  TempFolder home;
  // The variables are set up before the first call, so the settings of the machine running the
  // test do not decide the result.
  ScopedEnv homeVar("HOME", home.Path().string());
  ScopedEnv xdgConfig("XDG_CONFIG_HOME", std::nullopt);
  ScopedEnv xdgData("XDG_DATA_HOME", std::nullopt);
  ScopedEnv user("QUENDA_USER_APPDATA", std::nullopt);
  ScopedEnv local("QUENDA_LOCAL_APPDATA", std::nullopt);
  ScopedEnv common("QUENDA_COMMON_APPDATA", std::nullopt);
  ScopedEnv tmp("TMPDIR", std::nullopt);
  // The name has to be set before the common folder is asked for, because it becomes the last part
  // of that path.
  SetModuleAppName("Quenda");

  EXPECT_EQ(FileUtil::GetUserAppDataFolder(), (home.Path() / ".config").string());
  // Asking for the folder also creates it; the new home was empty.
  EXPECT_TRUE(fs::is_directory(home.Path() / ".config"));
  EXPECT_EQ(FileUtil::GetRoamingAppDataFolder(), (home.Path() / ".config").string());
  EXPECT_EQ(FileUtil::GetLocalAppDataFolder(), (home.Path() / ".local/share").string());
  EXPECT_EQ(FileUtil::GetCommonAppDataFolder(), (home.Path() / ".local/share/Quenda").string());

  setenv("XDG_CONFIG_HOME", (home.Path() / "cfg").c_str(), 1);
  // The XDG rules have relative paths ignored, so the data folder falls back to ".local/share"
  // under the home.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(FileUtil::GetUserAppDataFolder(), (home.Path() / "cfg").string());
  EXPECT_EQ(FileUtil::GetLocalAppDataFolder(), (home.Path() / ".local/share").string());
  // The program's own variable takes precedence over both the XDG one and the default.
  setenv("QUENDA_LOCAL_APPDATA", (home.Path() / "mine").c_str(), 1);
  EXPECT_EQ(FileUtil::GetLocalAppDataFolder(), (home.Path() / "mine").string());

  EXPECT_EQ(FileUtil::GetTempFolder(), "/tmp");
  {
    ScopedEnv tmpdir("TMPDIR", "/var/tmp");
    EXPECT_EQ(FileUtil::GetTempFolder(), "/var/tmp");
  }
  // The module folder comes with its closing slash, unlike the temporary folder checked above.
  EXPECT_TRUE(FileUtil::GetModuleFolder().ends_with("/"));

  // No user-dirs.dirs exists yet, so the built-in name is expected.
  EXPECT_EQ(FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder), "Desktop");
  // Written to "cfg" because XDG_CONFIG_HOME points there by now. The display name is the last
  // part of the configured path, here "Bureau".
  WriteWholeFile(home.Path() / "cfg" / "user-dirs.dirs",
                 "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
  EXPECT_EQ(FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder), "Bureau");
  // A number the function does not support gives an empty name and a log record.
  EXPECT_EQ(FileUtil::GetDisplayNameOfSpecialFolder(5), "");
  EXPECT_NE(LogText().find("] Error during SHGetSpecialFolderLocation()\n"), std::string::npos);
  // The name is set through a free function and outlives the fixture, so it is cleared for the
  // tests that follow.
  SetModuleAppName("");
}

}  // namespace
