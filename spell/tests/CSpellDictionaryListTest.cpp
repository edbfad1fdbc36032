/*
 * Fills a list from the dic folder under a program folder and compares the whole list, order
 * included. Fill adds to what the list holds, sorts everything together and returns 0 whether or
 * not it found a dictionary.
 */
#include "spell/CSpellDictionaryList.h"

#include "spell/tests/SpellTestFolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <string>

namespace {

using spelltest::SpellFolders;

TEST(DictionaryListTest, TheInstalledDictionariesAreAddedAndTheWholeListSorted)
{
  const SpellFolders folders;
  const std::filesystem::path dic = folders.DictionaryFolder();
  // Three names qualify, one of them with its ending in other letter case. The affix file, the
  // custom list, the hidden file and the folder made below are passed over.
  for (const char* name :
       {"Spanish(Mexico)Hunspell.dic", "English(United States)Hunspell.dic", "French(France)hunspell.DIC",
        "English(United States)Hunspell.aff", "English(United States)Custom.dic", ".hiddenHunspell.dic"})
    WriteWholeFile(dic / name, "x");
  std::filesystem::create_directories(dic / "old Hunspell.dic");

  CSpellDictionaryList list;
  // Sorts last: the added paths begin with a slash, which comes before any letter.
  list.push_back("already listed");
  EXPECT_EQ(list.Fill(folders.ProgramFolder()), 0);
  EXPECT_EQ(list, (std::list<CString>{(dic / "English(United States)Hunspell.dic").string(),
                                      (dic / "French(France)hunspell.DIC").string(),
                                      (dic / "Spanish(Mexico)Hunspell.dic").string(), "already listed"}));
}

TEST(DictionaryListTest, WithoutTheDicFolderNothingIsAddedOrCreated)
{
  const SpellFolders folders;
  std::filesystem::remove_all(folders.DictionaryFolder());
  CSpellDictionaryList list;
  list.push_back("b");
  list.push_back("a");
  EXPECT_EQ(list.Fill(folders.ProgramFolder()), 0);
  EXPECT_EQ(list, (std::list<CString>{"a", "b"}));
  EXPECT_FALSE(std::filesystem::exists(folders.DictionaryFolder()));
  EXPECT_EQ(list.Fill(""), 0);
  EXPECT_EQ(list.size(), 2u);
}

}  // namespace
