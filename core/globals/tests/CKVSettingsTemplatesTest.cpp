/*
 * Exercises how CKVSettings checks the base template folders named in the profile and copies their
 * listed templates to the user's folder. Each test writes [BaseDrawings] Folder1, Folder2 and so
 * on, calls SelectTemplates or CopyBaseDrawingsToUser, then looks at the log, the disk and the
 * profile, which the copying also rewrites. The fixture replaces the icon cache reader with one
 * that answers from m_caches and notes each request in m_asked, so a test decides which files
 * count as listed.
 */
#include "core/globals/CKVSettings.h"
#include "core/globals/CurrentGlobals.h"
#include "core/seams/libraries/TemplateIconCacheServices.h"
#include "core/settings/ProfileAccess.h"
#include "core/settings/SettingPath.h"
#include "core/testing/TempGlobals.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// The names come in whatever order FilesIn yields, so callers compare them without regard to
// order.
std::vector<std::string> NamesIn(const fs::path& folder)
{
  std::vector<std::string> names;
  for (const fs::path& file : FilesIn(folder))
    names.push_back(file.filename().string());
  return names;
}

// Globals with their folders under a fresh folder and a fake icon cache reader whose answers the test
// sets per folder.
class CKVSettingsTemplatesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The fake captures the fixture, so TearDown must put the previous services back before the
    // fixture is destroyed.
    m_previousServices = InstallTemplateIconCacheServices(
        {{}, [this](const std::string& folder) -> std::optional<std::vector<std::string>> {
           m_asked.push_back(folder);
           // The key is the last path component. A path that ends in a separator has an empty one,
           // so it finds no entry and counts as unreadable.
           const auto it = m_caches.find(fs::path(folder).filename().string());
           // No entry means that the cache cannot be read, while an entry with an empty list means
           // a readable cache that lists nothing. The copy test covers both.
           if (it == m_caches.end())
             return std::nullopt;
           return it->second;
         }});
  }
  void TearDown() override { InstallTemplateIconCacheServices(m_previousServices); }

  // A base template folder of the data folder holding the files, each with its name as content.
  fs::path BaseFolder(const std::string& name, const std::vector<std::string>& files) const
  {
    const fs::path folder = fs::path(m_globals->GetFolders().userTemplate) / name;
    fs::create_directories(folder);
    for (const std::string& file : files)
      WriteWholeFile(folder / file, file);
    return folder;
  }
  // The place where the copies are expected, apart from the base templates, which lie under the
  // data folder.
  fs::path UserTemplates() const { return fs::path(m_globals->GetUserFldr()) / "System" / "Template"; }

  TempGlobals m_globals;
  TempProfile m_profile;
  std::map<std::string, std::vector<std::string>> m_caches;  // by folder name; absent: unreadable
  // Every folder the reader was asked for, so its size shows how many settings the code got to.
  std::vector<std::string> m_asked;

private:
  TemplateIconCacheServices m_previousServices;
};

// Three fresh objects must yield one message in all. The first starts with a writable folder and
// stays silent even after the setting turns bad, so only an object's first selection is checked.
// The second starts with a bad folder and logs once for two calls. The third has an empty setting
// and logs nothing.
TEST_F(CKVSettingsTemplatesTest, SelectTemplatesLogsAnUnwritableFirstFolderOnce)
{
  const std::string writable = (m_globals.Root() / "writable").string();
  fs::create_directories(writable);
  const std::string missing = (m_globals.Root() / "missing").string();
  LogCapture log;
  {
    CKVSettings settings;
    IniWriteString("BaseDrawings", "Folder1", writable);
    settings.SelectTemplates();
    IniWriteString("BaseDrawings", "Folder1", missing);
    settings.SelectTemplates();
  }
  {
    CKVSettings settings;
    // This spelling gives a path unlike the one in the first block, so the expected message can
    // only come from here. It also shows that the macro is expanded and the backslashes are
    // turned, while ".." stays in the text.
    IniWriteString("BaseDrawings", "Folder1", "&SysDataFldr\\..\\missing");
    settings.SelectTemplates();
    settings.SelectTemplates();
  }
  {
    CKVSettings settings;
    IniWriteString("BaseDrawings", "Folder1", "");
    settings.SelectTemplates();
  }
  EXPECT_THAT(LogMessages(log.Text(), "INF "), ElementsAre("Error (No such file or directory) on attempt to write to " +
                                                           m_globals->GetDataFldr() + "/system/../missing"));
  // Selecting templates must not create the folder that it finds missing.
  EXPECT_FALSE(fs::exists(missing));
}

TEST_F(CKVSettingsTemplatesTest, CopyBaseDrawingsToUserCopiesListedTemplates)
{
  const fs::path police = BaseFolder("Police", {"t1.kvt", "t2.kvt", "unlisted.kvt", "existing.kvt"});
  // The source is made read-only so that the check on owner_write below proves that the copy does
  // not inherit this.
  fs::permissions(police / "t1.kvt", fs::perms::owner_read | fs::perms::group_read);
  BaseFolder("Fire", {"f.kvt"});
  BaseFolder("Empty", {"e.kvt"});
  // Only the last part of an entry counts: "C:\\elsewhere\\T2.KVT" still finds t2.kvt in Police,
  // whatever its folder or letter case. The entry without a separator, the empty one, the missing
  // file and ".." must add nothing.
  m_caches["Police"] = {"&SysDataFldr\\Template\\Police\\t1.kvt",
                        "C:\\elsewhere\\T2.KVT",
                        "noseparator.kvt",
                        "",
                        "x\\missing.kvt",
                        "x/existing.kvt",
                        "x\\.."};
  m_caches["Empty"] = {};
  IniWriteString("BaseDrawings", "Folder1", "&SysDataFldr\\Template\\Police");
  // The lower-case "template" and the trailing separator must still lead to the Fire folder.
  IniWriteString("BaseDrawings", "Folder2", "&SysDataFldr\\template\\Fire\\");
  IniWriteString("BaseDrawings", "Folder3", "&SysDataFldr\\Template\\Empty");
  // Folder4 is left out on purpose. The walk ends at that gap, so Beyond is neither asked for nor
  // created.
  IniWriteString("BaseDrawings", "Folder5", "&SysDataFldr\\Template\\Beyond");
  fs::create_directories(UserTemplates() / "Police");
  // This content differs from the base file's, which is its own name, so an overwrite would show.
  WriteWholeFile(UserTemplates() / "Police" / "existing.kvt", "the user's own");

  CKVSettings settings;
  // Gives the settings map an entry, so that finding it empty at the end proves that the copying
  // clears it.
  settings.ApplySettingsSnapshot({{"Visual.Grid", "1"}});
  settings.CopyBaseDrawingsToUser();

  // The rewritten Folder1 starts with &TemplUser, which needs this entry to expand to the user's
  // folder.
  EXPECT_EQ(IniReadString("Symbolics", "TemplUser", ""), UserTemplates().string());
  EXPECT_THAT(NamesIn(UserTemplates() / "Police"), UnorderedElementsAre("t1.kvt", "t2.kvt", "existing.kvt"));
  EXPECT_EQ(ReadWholeFile(UserTemplates() / "Police" / "t1.kvt"), "t1.kvt");
  EXPECT_EQ(ReadWholeFile(UserTemplates() / "Police" / "existing.kvt"), "the user's own");
  EXPECT_NE(fs::status(UserTemplates() / "Police" / "t1.kvt").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_EQ(IniReadString("BaseDrawings", "Folder1", ""), "&TemplUser\\Police");
  EXPECT_EQ(ExpandSettingPath(IniReadString("BaseDrawings", "Folder1", "")), (UserTemplates() / "Police").string());

  // An unreadable cache and an empty one leave their folders empty and their settings as they were.
  EXPECT_TRUE(fs::is_directory(UserTemplates() / "Fire"));
  EXPECT_THAT(NamesIn(UserTemplates() / "Fire"), IsEmpty());
  EXPECT_EQ(IniReadString("BaseDrawings", "Folder2", ""), "&SysDataFldr\\template\\Fire\\");
  EXPECT_THAT(NamesIn(UserTemplates() / "Empty"), IsEmpty());
  EXPECT_EQ(IniReadString("BaseDrawings", "Folder3", ""), "&SysDataFldr\\Template\\Empty");
  EXPECT_FALSE(fs::exists(UserTemplates() / "Beyond"));
  // One request each for Folder1, Folder2 and Folder3.
  EXPECT_EQ(m_asked.size(), 3u);
  EXPECT_TRUE(settings.Settings().empty());

  // A second run reads the copies and changes nothing.
  settings.CopyBaseDrawingsToUser();
  EXPECT_EQ(IniReadString("BaseDrawings", "Folder1", ""), "&TemplUser\\Police");
  EXPECT_THAT(NamesIn(UserTemplates() / "Police"), UnorderedElementsAre("t1.kvt", "t2.kvt", "existing.kvt"));
}

TEST_F(CKVSettingsTemplatesTest, CopyBaseDrawingsToUserWithoutUserFolderWritesNothing)
{
  SetCurrentGlobals(nullptr);
  IniWriteString("BaseDrawings", "Folder1", "/base/Police");
  CKVSettings settings;
  settings.CopyBaseDrawingsToUser();
  // The default "absent" tells a key that was never written from one written as empty.
  EXPECT_EQ(IniReadString("Symbolics", "TemplUser", "absent"), "absent");
  EXPECT_THAT(m_asked, IsEmpty());
}

}  // namespace
