/*
 * Checks the filter on a fixed set of names, with the groups loaded from a profile text given in
 * each table row, then the paths and case extensions at the edges of the rules.
 */
#include "images/files/FileKindFilter.h"

#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace file_kind_filter_test {

// "notes" has no extension and "f.mov" is in no default group, so a filtered list shows "f.mov"
// just when the settings name it.
const std::vector<std::string> kFolder = {"a.jpg", "b.PDF", "c.lnk", "d.avi", "e.mp3", "notes", "f.mov"};

std::vector<std::string> Shown(int flags, const FileKindFilter::ExtensionGroups& groups)
{
  std::vector<std::string> shown;
  for (const std::string& name : kFolder) {
    // The folder part matters, since a bare name would pass each filtered list whatever its
    // extension.
    if (FileKindFilter::IncludeFile("/evidence/" + name, flags, groups))
      shown.push_back(name);
  }
  return shown;
}

TEST(FileKindFilterTest, FlagsChooseTheKindsShown)
{
  struct Case {
    const char* name;
    const char* profile;
    int flags;
    std::vector<std::string> shown;
  };
  // The flags add up: 2 + 8 searches the PDF and video groups together. A group from the settings
  // replaces the default, so "d.avi" is gone once ExtVideo is "|mov|".
  const Case cases[] = {
      {"everything but shortcuts", "", 0xFFFF, {"a.jpg", "b.PDF", "d.avi", "e.mp3", "notes", "f.mov"}},
      {"pictures", "", 1, {"a.jpg"}},
      {"pdf and video", "", 2 + 8, {"b.PDF", "d.avi"}},
      {"video from the settings", "[Attachments]\nExtVideo=|mov|\n", 8, {"f.mov"}},
      {"audio", "", 4, {"e.mp3"}},
      {"upper-case group", "[Attachments]\nExtAudio=|MP3|\n", 4, {"e.mp3"}},
  };
  for (const Case& c : cases) {
    // Has to exist before the groups are loaded in the next statement, as they are read from the
    // settings at that moment.
    TempProfile profile(c.profile);
    EXPECT_EQ(Shown(c.flags, FileKindFilter::LoadExtensionGroups()), c.shown) << c.name;
  }
}

TEST(FileKindFilterTest, ShortcutsAndUnsplitPaths)
{
  const FileKindFilter::ExtensionGroups groups;
  EXPECT_FALSE(FileKindFilter::IncludeFile("/links/Report.LNK", 0xFFFF, groups)) << "shortcut in any case";
  EXPECT_FALSE(FileKindFilter::IncludeFile("notes.pdf", 0xFFFF, groups)) << "no folder: not shown unfiltered";
  EXPECT_TRUE(FileKindFilter::IncludeFile("notes.pdf", 1, groups)) << "no folder: shown under a filter";
  EXPECT_FALSE(FileKindFilter::IncludeFile("/x/clip.avi.", 8, groups)) << "empty extension";
}

TEST(FileKindFilterTest, CaseFilesByTheirExtensionInAnyCase)
{
  struct Case {
    const char* path;
    bool shown;
  };
  // "x.zqt" and "w.zqtmx" show that a shorter or longer extension does not match, and
  // "/cases/zqtm" that a bare name is no extension.
  const Case cases[] = {
      {"/cases/x.zqt", false}, {"/cases/y.ZQTM", true}, {"/cases/z.zqtm", true},
      {"/cases/p.jpg", false}, {"/cases/zqtm", false},  {"/cases/w.zqtmx", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FileKindFilter::IsCaseFile(c.path, ".zqtm"), c.shown) << c.path;
}

}  // namespace file_kind_filter_test
