/*
 * Checks what a save of the options sets off besides storing values: dropped image caches, a
 * rescan of the template folders, questions and notices in message boxes, and posted messages. A
 * test writes a starting app.ini, edits the loaded records and saves, then compares the stored
 * texts with what the fakes recorded. OptionsEffects works in both directions: it supplies
 * conditions such as the answer to a box or the editor instance, and it collects the effects. The
 * template tests add a dictionary that records the calls of a rescan.
 */
#include "afx/MessageBox.h"
#include "attributes/ui/options/OptionSettings.h"
#include "attributes/ui/tests/OptionsFakes.h"
#include "core/app/CEditorInstance.h"
#include "core/commands/WindowMessages.h"
#include "profile/ProfileFile.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// Gives "<absent>" for a missing key, so a flag that was never stored can be told from one stored
// as "0". The test's TempProfile must still be alive.
std::string StoredText(std::string_view section, std::string_view key)
{
  return profile::ReadString(profile::ApplicationProfile(), section, key).value_or("<absent>");
}

// Counters and lists in m_effects add up over the saves of one test, so a test that compares them
// in a loop resets them in each round.
class OptionSideEffectsTest : public ::testing::Test {
protected:
  OptionSideEffectsTest() { SetOptionStrings(m_strings); }

  // The unnamed profile argument makes the caller own a TempProfile. It therefore outlives the
  // save, and the test can read the stored values afterwards.
  template <class Edit>
  void Save(TempProfile&, Edit edit)
  {
    m_store.writes.clear();
    OptionSettings settings(m_store, FakeOptionsEnvironment(m_effects));
    settings.LoadOptions();
    edit(settings.Fields());
    settings.SaveOptions({});
  }

  FakeStringTable m_strings;
  OptionsEffects m_effects;
  RecordingOptionsStore m_store;
};

// A save frees once in any of these cases; a changed logo adds one drop of the cached images and a
// second free, giving 1 and 2. Switching the logo off counts as a change although the path stays.
// The path is compared letter by letter, so Badge.png is another file than badge.png.
TEST_F(OptionSideEffectsTest, AChangedLogoDropsTheCachedImages)
{
  const struct {
    const char* name;
    bool use;
    const char* path;
    int uncached;
    int freed;
  } cases[] = {
      {"unchanged", true, "/logos/badge.png", 0, 1},
      {"switched off", false, "/logos/badge.png", 1, 2},
      {"another file", true, "/logos/seal.png", 1, 2},
      {"the same file in other letters", true, "/logos/Badge.png", 1, 2},
  };
  for (const auto& c : cases) {
    TempProfile profile("[Logo]\nUseCustomLogo=1\nLogoPath=/logos/badge.png\n");
    m_effects.uncached = 0;
    m_effects.freed = 0;
    Save(profile, [&c](OptionFields& fields) {
      fields.printLogo.useLogo = c.use;
      fields.printLogo.logoPath = c.path;
    });
    EXPECT_EQ(m_effects.uncached, c.uncached) << c.name;
    EXPECT_EQ(m_effects.freed, c.freed) << c.name;
    EXPECT_EQ(StoredText("Logo", "LogoPath"), c.path) << c.name;
  }
}

// Adds two folders on disk and the recording dictionary, which the code under test reaches through
// the effects.
class TemplateFolderSaveTest : public OptionSideEffectsTest {
protected:
  TemplateFolderSaveTest()
  {
    std::filesystem::create_directories(m_folders.Path() / "Police");
    std::filesystem::create_directories(m_folders.Path() / "Fire");
    m_effects.dictionary = &m_dictionary;
  }
  std::string Folder(const char* name) const { return (m_folders.Path() / name).string(); }
  // The stored keys count from 1 while the records count from 0: Folder1 here is folders[0] in the
  // edits, and folders[1] is saved as Folder2.
  std::string Ini(int autoUpdate, int needUpdate) const
  {
    return "[PrivTemplates]\nFolder1=" + Folder("Police") + "\nAutoUpdateCache=" + std::to_string(autoUpdate) +
           "\nTemplatesNeedUpdateMsg=" + std::to_string(needUpdate) + "\n";
  }

  TempFolder m_folders;
  RescanRecordingDictionary m_dictionary;
};

// With automatic update on, the rescan runs without a box. Otherwise one box asks: yes rescans and
// sets the manual update mark, no leaves the update pending as "1" and posts the reload-done
// message instead. The new folder is stored whatever the answer.
TEST_F(TemplateFolderSaveTest, ChangedFoldersRescanOrAskFirst)
{
  // The order matters in the comparison: the stop flag is reset and the folders are handed over
  // before the reload.
  const std::vector<std::string> rescan = {"ResetStopFlag", "SetFolders", "Reload"};
  const struct {
    const char* name;
    int autoUpdate;
    int answer;
    int boxes;
    bool rescanned;
    const char* needUpdate;
    const char* manualUpdate;
    std::vector<UINT> posted;
  } cases[] = {
      {"automatic", 1, 0, 0, true, "0", "<absent>", {}},
      {"asked, yes", 0, IDYES, 1, true, "0", "1", {}},
      {"asked, no", 0, IDNO, 1, false, "1", "<absent>", {Messages::kTemplateReloadDone}},
  };
  for (const auto& c : cases) {
    TempProfile profile(Ini(c.autoUpdate, 0));
    // Each round has its own editor, and the effects are pointed at it before the save looks for
    // one.
    CEditorInstance editor;
    m_effects.editor = &editor;
    m_effects.answer = c.answer;
    m_effects.boxes.clear();
    m_effects.posted.clear();
    m_dictionary.calls.clear();
    Save(profile, [this](OptionFields& fields) { fields.templates.folders[1] = Folder("Fire"); });
    EXPECT_EQ(StoredText("PrivTemplates", "Folder2"), Folder("Fire")) << c.name;
    EXPECT_EQ(m_effects.boxes.size(), static_cast<std::size_t>(c.boxes)) << c.name;
    EXPECT_EQ(m_dictionary.calls, c.rescanned ? rescan : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(StoredText("PrivTemplates", "TemplatesNeedUpdateMsg"), c.needUpdate) << c.name;
    EXPECT_EQ(StoredText("PrivTemplates", "TemplatesManualUpdate"), c.manualUpdate) << c.name;
    EXPECT_EQ(m_effects.posted, c.posted) << c.name;
    // Answering yes rescans this once; it does not turn automatic update on.
    EXPECT_EQ(StoredText("PrivTemplates", "AutoUpdateCache"), std::to_string(c.autoUpdate)) << c.name;
    if (c.rescanned) {
      // The editor instance read the new folder list, which the dictionary was handed.
      EXPECT_NE(std::find(m_dictionary.folders.begin(), m_dictionary.folders.end(), Folder("Fire")),
                m_dictionary.folders.end())
          << c.name;
    }
  }
}

// A pending update is caught up by the next save even though no folder changed, provided automatic
// update is on; the flag then goes back to "0". In manual mode it stays "1" for later.
TEST_F(TemplateFolderSaveTest, UnchangedFoldersRescanOnlyWhenAnUpdateIsPendingAndAutomatic)
{
  const struct {
    const char* name;
    int autoUpdate;
    int needUpdate;
    bool rescanned;
    const char* needUpdateAfter;
  } cases[] = {
      {"pending, automatic", 1, 1, true, "0"},
      {"pending, manual", 0, 1, false, "1"},
      {"nothing pending", 1, 0, false, "0"},
  };
  for (const auto& c : cases) {
    TempProfile profile(Ini(c.autoUpdate, c.needUpdate));
    CEditorInstance editor;
    m_effects.editor = &editor;
    m_dictionary.calls.clear();
    Save(profile, [](OptionFields&) {});
    EXPECT_EQ(!m_dictionary.calls.empty(), c.rescanned) << c.name;
    EXPECT_EQ(StoredText("PrivTemplates", "TemplatesNeedUpdateMsg"), c.needUpdateAfter) << c.name;
    // The rescan comes from the pending flag alone, so the folder itself is not written again.
    EXPECT_FALSE(m_store.Wrote("PrivTemplates/Folder1")) << c.name;
  }
}

// Folder names are compared without regard to letter case or a separator at the end, unlike the
// logo path. Such an edit is no change, so the stored spelling stays and no rescan starts,
// although automatic update is on.
TEST_F(TemplateFolderSaveTest, AFolderSpelledOtherwiseIsNeitherWrittenNorRescanned)
{
  const std::string stored = Folder("Police");
  std::string upper = stored;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char outside ASCII can have.
  for (char& letter : upper)
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  std::string backslashed = stored + "\\";
  const struct {
    const char* name;
    std::string typed;
  } cases[] = {{"letter case", upper}, {"separator at the end", backslashed}};
  for (const auto& c : cases) {
    TempProfile profile(Ini(1, 0));
    CEditorInstance editor;
    m_effects.editor = &editor;
    m_dictionary.calls.clear();
    Save(profile, [&c](OptionFields& fields) { fields.templates.folders[0] = c.typed; });
    EXPECT_FALSE(m_store.Wrote("PrivTemplates/Folder1")) << c.name;
    EXPECT_TRUE(m_dictionary.calls.empty()) << c.name;
    EXPECT_EQ(StoredText("PrivTemplates", "Folder1"), stored) << c.name;
  }
}

// The same change with automatic update off would ask when an editor instance exists. Without one
// there is no question, no rescan and no pending mark, but the folder is still stored.
TEST_F(TemplateFolderSaveTest, WithoutAnEditorInstanceOnlyTheFoldersAreWritten)
{
  TempProfile profile(Ini(0, 0));
  m_effects.editor = nullptr;
  Save(profile, [this](OptionFields& fields) { fields.templates.folders[0] = Folder("Fire"); });
  EXPECT_EQ(StoredText("PrivTemplates", "Folder1"), Folder("Fire"));
  EXPECT_TRUE(m_effects.boxes.empty());
  EXPECT_TRUE(m_dictionary.calls.empty());
  EXPECT_FALSE(m_store.Wrote("PrivTemplates/TemplatesNeedUpdateMsg"));
}

// The quick folder is edited in each case, yet it is expected to be written just when the
// attachment folder itself changes, and a change of letter case is not one. The other folders
// looked at here are written regardless.
TEST_F(OptionSideEffectsTest, FoldersAreWrittenAndTheAttachmentFolderOnlyWhenChanged)
{
  const struct {
    const char* name;
    const char* typed;
    bool written;
  } cases[] = {
      {"unchanged", "/cases/evidence", false},
      {"letter case only", "/Cases/Evidence", false},
      {"another folder", "/cases/photos", true},
  };
  for (const auto& c : cases) {
    TempProfile profile("[Folders]\nEvidencePath=/cases/evidence\nEvidenceQuick=/cases/quick\n");
    Save(profile, [&c](OptionFields& fields) {
      fields.folders.attachmentFolder = c.typed;
      fields.folders.quickAttachmentFolder = "/cases/quicker";
      fields.folders.pdfFolder = "/out/pdf";
    });
    EXPECT_EQ(m_store.Wrote("Folders/EvidencePath"), c.written) << c.name;
    EXPECT_EQ(m_store.Wrote("Folders/EvidenceQuick"), c.written) << c.name;
    EXPECT_EQ(StoredText("Folders", "PDF"), "/out/pdf") << c.name;
    for (const char* always : {"Save/DefaultFolder", "Save/RemFolder", "Export/DefaultFolder", "Folders/PowerPoint"})
      EXPECT_TRUE(m_store.Wrote(always)) << c.name << " " << always;
  }
}

// The code is compared without regard to case, so "en" equals the stored "EN". With a single
// language installed even "FR" is ignored. Turning message boxes off hides the notice but does not
// stop the write.
TEST_F(OptionSideEffectsTest, AChangedLanguageIsWrittenWithTheRestartMessage)
{
  const struct {
    const char* name;
    int languages;
    const char* typed;
    bool messages;
    bool written;
    std::size_t boxes;
  } cases[] = {
      {"another language", 2, "FR", true, true, 1},
      {"message boxes off", 2, "FR", false, true, 0},
      {"the same in other letters", 2, "en", true, false, 0},
      {"one language installed", 1, "FR", true, false, 0},
  };
  for (const auto& c : cases) {
    TempProfile profile("[User]\nLanguage=EN\n");
    m_effects.languages = c.languages;
    m_effects.messageDisplay = c.messages;
    m_effects.boxes.clear();
    Save(profile, [&c](OptionFields& fields) { fields.language.code = c.typed; });
    EXPECT_EQ(m_store.Wrote("User/Language"), c.written) << c.name;
    // Ends the test on a mismatch, because the next check reads the first box and needs it to
    // exist.
    ASSERT_EQ(m_effects.boxes.size(), c.boxes) << c.name;
    if (c.boxes > 0) {
      EXPECT_EQ(m_effects.boxes[0], "The language selection change will take effect when Moravel is restarted.");
    }
  }
}

}  // namespace
