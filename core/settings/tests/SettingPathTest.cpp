/*
 * Checks the helpers that take a folder's last component, compare two folders and turn a setting
 * text into a path on disk. They accept both slashes and backslashes. Only the expansion test
 * touches the disk and swaps the macro folder source.
 */
#include "core/settings/SettingPath.h"

#include "core/settings/FolderMacros.h"
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(SettingPath, FolderLastComponent)
{
  // Trailing separators are skipped, even mixed or repeated ones; a root or an empty text has no
  // last component.
  const std::pair<const char*, const char*> cases[] = {{"/data/System/Template/Police", "Police"},
                                                       {"C:\\Data\\Template\\Fire\\", "Fire"},
                                                       {"/data/Mixed\\Sep//", "Sep"},
                                                       {"Police", "Police"},
                                                       {"/", ""},
                                                       {"", ""}};
  for (const auto& [folder, expected] : cases)
    EXPECT_EQ(FolderLastComponent(folder), expected) << folder;
}

TEST(SettingPath, SameFolderIgnoringCase)
{
  // Dot segments and doubled separators are resolved before comparing, so
  // /data/system/../Template/Fire equals /data/Template/Fire. Two empty texts do not count as the
  // same folder.
  const struct {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"/data/System/Template/Police", "/DATA/system\\template\\police\\", true},
      {"/data/system/../Template/Fire", "/data/Template/Fire", true},
      {"/data/./Template//Fire/", "/data/Template/Fire", true},
      {"/data/Template/Fire", "/data/Template/Fire2", false},
      {"/data/Template", "/data/Template/Fire", false},
      {"", "", false},
      {"/", "/", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SameFolderIgnoringCase(c.a, c.b), c.same) << c.a << " | " << c.b;
}

TEST(SettingPath, ExpandSettingPathTakesTheDiskSpelling)
{
  TempFolder root;
  std::filesystem::create_directories(root.Path() / "System" / "Template" / "Police");
  const std::string data = root.Path().string();
  const MacroFolderSource previous = SetMacroFolderSource({{}, [data] { return data; }});
  // The macro yields ".../system" in lower case, and each folder found on disk then takes its
  // stored spelling. New.kvt does not exist and keeps the spelling given.
  EXPECT_EQ(ExpandSettingPath("&SysDataFldr\\TEMPLATE\\police\\New.kvt"),
            (root.Path() / "System" / "Template" / "Police" / "New.kvt").string());
  EXPECT_EQ(ExpandSettingPath("/absent\\Folder"), "/absent/Folder");
  EXPECT_EQ(ExpandSettingPath(""), "");
  // The folder source outlives the test, so it is restored by hand; the EXPECT checks above carry
  // on after a failure and still reach this line.
  SetMacroFolderSource(previous);
}

}  // namespace
