/*
 * Checks how the general page turns dictionary files into a list of languages and carries the
 * options to its fields and back. Tables of cases call the two free functions directly. The list
 * itself is built through ListLanguages, from a folder on disk or from a listing function that the
 * test supplies. The last tests go through SpellOptionsSheetModel: LoadSettings fills the page
 * from the manager's options, the test changes one side, and SaveSettings writes the page back
 * over the options.
 */
#include "spell/ui/SpellGeneralPageModel.h"

#include "spell/ui/SpellOptionsSheetModel.h"
#include "spell/ui/tests/SpellSheetSetUp.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace spellsheettest;

// The extension is cut at the last dot of the whole path, before the folder is removed. So
// "/dic.d/German(Germany)Hunspell" shrinks to "/dic", which has no parenthesis, and the name is
// empty. A file name without a closing parenthesis also gives an empty name, not the bare file
// name.
TEST(SpellGeneralPageTest, TheLanguageNameIsTheFileNameCutAfterItsLastParenthesis)
{
  const struct {
    const char* name;
    CString path;
    CString language;
  } cases[] = {
      {"a full path", "/opt/quenda/dic/English(United States)Hunspell.dic", "English(United States)"},
      {"a folder of the older form", "C:\\Quenda\\dic\\Spanish(Mexico)Hunspell.dic", "Spanish(Mexico)"},
      {"no folder", "French(Canada)Hunspell.dic", "French(Canada)"},
      {"no parenthesis", "/dic/EnglishHunspell.dic", ""},
      {"the last parenthesis counts", "/dic/Italian(Italy)(new)Hunspell.dic", "Italian(Italy)(new)"},
      {"the extension goes before the folder", "/dic.d/German(Germany)Hunspell", ""},
      {"empty", "", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DictionaryLanguageName(c.path), c.language) << c.name;
}

// The search order for three entries is 1, 2, 0. "English" begins both entry 0 and entry 1, so 1
// wins, while the full "English(United States)" fails at 1 and 2 and is found at 0 after the wrap.
// A prefix longer than the entry doesn't match.
TEST(SpellGeneralPageTest, TheEntryIsFoundByItsBeginningFromTheSecondEntryOnAndWrapping)
{
  const std::vector<CString> entries = {"English(United States)", "English(United Kingdom)", "Spanish(Mexico)"};
  const struct {
    const char* name;
    CString prefix;
    int entry;
  } cases[] = {
      {"the whole name", "Spanish(Mexico)", 2},
      {"letters without case", "spanish(mexico)", 2},
      {"the first entry is found last", "English(United States)", 0},
      {"a shared beginning finds the second entry first", "English", 1},
      {"no entry begins so", "French(France)", -1},
      {"longer than the entry", "Spanish(Mexico)Hunspell", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindLanguageEntry(entries, c.prefix), c.entry) << c.name;
  // An empty list has no second entry to start from and must still answer -1.
  EXPECT_EQ(FindLanguageEntry({}, "English"), -1);
}

TEST(SpellGeneralPageTest, TheInstalledDictionariesBecomeTheLanguageListWithTheOptionsLanguageSelected)
{
  SheetSetUp setUp;
  setUp.folders.WriteFixtureDictionary("Spanish(Mexico)Hunspell");
  // This file name has no parenthesis, so its language name is empty. It still takes a place in
  // the list.
  setUp.folders.WriteFixtureDictionary("NoRegionHunspell");
  SpellOptionsSheetModel sheet;
  sheet.LoadSettings(setUp.manager);
  // Set on the page after the load, so the selection has to follow the page's field and not the
  // language in the options.
  sheet.general.m_strLanguage = "Spanish(Mexico)";

  const SpellLanguageChoice choice = sheet.general.ListLanguages(setUp.manager.GetProgramFolder());

  EXPECT_EQ(choice.names, (std::vector<CString>{"English(United States)", "", "Spanish(Mexico)"}));
  // The index counts the nameless entry, so Spanish is 2 and not 1. Dropping empty names would
  // shift the selection.
  EXPECT_EQ(choice.selection, 2);
  EXPECT_TRUE(setUp.module.boxes.shown.empty());
}

// A missing folder counts as having no dictionaries, not as a listing error, so no message box
// appears and the selection is -1.
TEST(SpellGeneralPageTest, WithoutADictionaryFolderTheListIsEmptyAndNothingIsShown)
{
  SheetSetUp setUp;
  SpellGeneralPageModel page;
  page.m_strLanguage = kEnglish;

  const SpellLanguageChoice choice = page.ListLanguages((setUp.folders.Root() / "elsewhere").string());

  EXPECT_TRUE(choice.names.empty());
  EXPECT_EQ(choice.selection, -1);
  EXPECT_TRUE(setUp.module.boxes.shown.empty());
}

TEST(SpellGeneralPageTest, AListingErrorIsShownAndOffersNoLanguage)
{
  SheetSetUp setUp;
  SpellGeneralPageModel page;
  page.m_strLanguage = kEnglish;

  // The listing adds one file before it returns an error code. That file must not reach the
  // choice, since a partly read folder would pass for the full list.
  const SpellLanguageChoice choice = page.ListLanguages([](CSpellDictionaryList& files) {
    files.push_back("/dic/English(United States)Hunspell.dic");
    return EIO;
  });

  EXPECT_TRUE(choice.names.empty());
  EXPECT_EQ(choice.selection, -1);
  EXPECT_EQ(setUp.module.boxes.Texts(), std::vector<std::string>{"Error reading dictionary directory."});
}

// A switch of the page and how the options hold it.
struct SwitchCase {
  const char* name;
  // The field, getter and setter of a row must belong to the same switch, as one loop body uses
  // them together.
  BOOL SpellGeneralPageModel::*member;
  int (CSpellOptions::*get)() const;
  void (CSpellOptions::*set)(int);
};

// Each turn sets one switch to 0 in the options, loads it, sets it to 1 on the page and saves. The
// other switches stay at 1, so a page field tied to the wrong option would read 1 after the load
// and fail the first check.
TEST(SpellGeneralPageTest, EachSwitchGoesToThePageAndBack)
{
  const SwitchCase cases[] = {
      {"auto-replace", &SpellGeneralPageModel::m_bAutoReplace, &CSpellOptions::GetAutoReplace,
       &CSpellOptions::SetAutoReplace},
      {"upper case", &SpellGeneralPageModel::m_bIgnoreUppercase, &CSpellOptions::GetIgnoreUppercase,
       &CSpellOptions::SetIgnoreUppercase},
      {"numbers", &SpellGeneralPageModel::m_bIgnoreNumbers, &CSpellOptions::GetIgnoreNumbers,
       &CSpellOptions::SetIgnoreNumbers},
      {"addresses", &SpellGeneralPageModel::m_bIgnoreAddresses, &CSpellOptions::GetIgnoreAddresses,
       &CSpellOptions::SetIgnoreAddresses},
      {"persist", &SpellGeneralPageModel::m_bIgnoredWordsPersist, &CSpellOptions::GetIgnoredWordsPersist,
       &CSpellOptions::SetIgnoredWordsPersist},
      {"check after the word only", &SpellGeneralPageModel::m_bCheckAfterWordOnly,
       &CSpellOptions::GetCheckAfterWordOnly, &CSpellOptions::SetCheckAfterWordOnly},
  };
  for (const SwitchCase& c : cases) {
    // A new set-up for each turn keeps a value saved for one switch from reaching the next.
    SheetSetUp setUp;
    CSpellOptions& options = setUp.manager.GetOptions();
    SpellOptionsSheetModel sheet;
    (options.*c.set)(0);
    sheet.LoadSettings(setUp.manager);
    EXPECT_EQ(sheet.general.*c.member, 0) << c.name;
    // Only the page changes here. The options still hold 0, so reading 1 later proves that
    // SaveSettings wrote it.
    sheet.general.*c.member = 1;
    sheet.SaveSettings(setUp.manager);
    EXPECT_EQ((options.*c.get)(), 1) << c.name;
    // Every other switch kept its value.
    for (const SwitchCase& other : cases)
      if (other.member != c.member) {
        EXPECT_EQ((options.*other.get)(), 1) << c.name << " / " << other.name;
      }
  }
}

TEST(SpellGeneralPageTest, TheLanguageAndTheFourPathsPassThroughUnchanged)
{
  SheetSetUp setUp;
  CSpellOptions& options = setUp.manager.GetOptions();
  options.SetLanguage("Spanish(Mexico)");
  options.SetHunspellPath("/h.dic");
  options.SetUserPath("/u.dic");
  options.SetCustomPath("/c.dic");
  options.SetReplacePath("/r.dic");
  SpellOptionsSheetModel sheet;
  sheet.LoadSettings(setUp.manager);
  // The options must differ from the page before the save. Otherwise a SaveSettings that wrote
  // nothing would pass, because the options would still hold the values set above.
  for (void (CSpellOptions::*set)(const char*) :
       {&CSpellOptions::SetLanguage, &CSpellOptions::SetHunspellPath, &CSpellOptions::SetUserPath,
        &CSpellOptions::SetCustomPath, &CSpellOptions::SetReplacePath})
    (options.*set)("changed meanwhile");

  sheet.SaveSettings(setUp.manager);

  EXPECT_EQ(options.GetLanguage(), "Spanish(Mexico)");
  EXPECT_EQ(options.GetHunspellPath(), "/h.dic");
  EXPECT_EQ(options.GetUserPath(), "/u.dic");
  EXPECT_EQ(options.GetCustomPath(), "/c.dic");
  EXPECT_EQ(options.GetReplacePath(), "/r.dic");
}

}  // namespace
