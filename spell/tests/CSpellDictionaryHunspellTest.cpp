/*
 * Loads Hunspell dictionaries from real files on disk and checks how the wrapper answers. A test
 * hands Initialize the path of the word file; the affix file's path is derived from it, and the
 * engine exists only when both can be read. Without an engine Check passes every word, so a
 * passing word proves something only after IsLoaded has been asserted, while a rejected word
 * proves by itself that an engine is at work.
 */
#include "spell/CSpellDictionaryHunspell.h"

#include "spell/tests/SpellTestFolders.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <string>

namespace {

using namespace spelltest;

// googletest builds a new fixture for each test, so no engine carries over. Members go in reverse
// order: the dictionary is destroyed while its folders and the module still exist.
class HunspellDictionaryTest : public ::testing::Test {
protected:
  SpellModule module;
  SpellFolders folders;
  CSpellDictionaryHunspell dictionary;
};

TEST_F(HunspellDictionaryTest, TheFixtureKnowsItsWordsAndSuggestsFirstTheOneMeant)
{
  dictionary.Initialize(folders.WriteFixtureDictionary());
  ASSERT_TRUE(dictionary.IsLoaded());
  EXPECT_TRUE(dictionary.Check("receive"));
  EXPECT_TRUE(dictionary.Check("world"));
  EXPECT_FALSE(dictionary.Check("recieve"));

  // The list starts with an entry so that the last expectation can tell a refilled list from an
  // appended one.
  std::list<CString> suggestions{"stale"};
  dictionary.Suggest("recieve", &suggestions);
  ASSERT_FALSE(suggestions.empty());
  EXPECT_EQ(suggestions.front(), "receive");
  EXPECT_EQ(std::count(suggestions.begin(), suggestions.end(), "stale"), 0) << "the list is emptied first";
}

TEST_F(HunspellDictionaryTest, AnEmptyPathChangesNothing)
{
  const std::string path = folders.WriteFixtureDictionary();
  dictionary.Initialize(path);
  // An empty path neither unloads the engine nor clears the stored path; the rejected word below
  // shows the first engine still answering.
  dictionary.Initialize("");
  EXPECT_TRUE(dictionary.IsLoaded());
  EXPECT_EQ(dictionary.GetPath(), path);
  EXPECT_FALSE(dictionary.Check("recieve"));
}

TEST_F(HunspellDictionaryTest, WithoutItsFilesThereIsNoEngineAndEveryWordPasses)
{
  folders.WriteFixtureDictionary();
  // Only the affix file goes. The word file stays, so the warning must name the one file that is
  // missing.
  std::filesystem::remove(folders.DictionaryFolder() / "fixture.aff");
  dictionary.Initialize((folders.DictionaryFolder() / "fixture.dic").string());
  EXPECT_FALSE(dictionary.IsLoaded());
  EXPECT_TRUE(dictionary.Check("recieve"));
  EXPECT_EQ(module.Records("WRN "), (std::vector<std::string>{"Hunspell dictionary file missing or unreadable: " +
                                                              (folders.DictionaryFolder() / "fixture.aff").string()}));
}

TEST_F(HunspellDictionaryTest, ALoadedEngineGoesWhenTheNextPathHasNoFiles)
{
  dictionary.Initialize(folders.WriteFixtureDictionary());
  // The fixture dictionary rejects "recieve", so its passing below shows that the old engine was
  // dropped and not kept as a fallback.
  dictionary.Initialize((folders.DictionaryFolder() / "missing.dic").string());
  EXPECT_FALSE(dictionary.IsLoaded());
  EXPECT_TRUE(dictionary.Check("recieve"));
}

TEST_F(HunspellDictionaryTest, APathWithoutADotGivesTheAffixPathDotAff)
{
  const std::filesystem::path noDot = folders.DictionaryFolder() / "fixture";
  std::filesystem::rename(folders.WriteFixtureDictionary(), noDot);
  // The dot is looked for in the whole path, folders included, so the whole path must be free of
  // dots. With none found nothing is left before the ending, and the warning names just ".aff".
  ASSERT_EQ(noDot.string().find('.'), std::string::npos);
  dictionary.Initialize(noDot.string());
  EXPECT_FALSE(dictionary.IsLoaded());
  EXPECT_EQ(module.Records("WRN "), (std::vector<std::string>{"Hunspell dictionary file missing or unreadable: .aff"}));
}

TEST_F(HunspellDictionaryTest, WordsAndSuggestionsCrossTheDictionarysCharacterSet)
{
  // A Latin-1 dictionary: words arrive and suggestions leave as UTF-8.
  WriteWholeFile(folders.DictionaryFolder() / "latin.aff", "SET ISO8859-1\nTRY esianrtolcdugmfphbyvkw\n");
  // The leading 2 is the word count. E9 and EF are the single Latin-1 bytes of the accented
  // letters, which take two bytes each in the UTF-8 words checked below.
  WriteWholeFile(folders.DictionaryFolder() / "latin.dic", "2\ncaf\xE9\nna\xEFve\n");
  dictionary.Initialize((folders.DictionaryFolder() / "latin.dic").string());
  ASSERT_TRUE(dictionary.IsLoaded());
  EXPECT_TRUE(dictionary.Check("caf\u00E9"));
  EXPECT_TRUE(dictionary.Check("na\u00EFve"));
  EXPECT_FALSE(dictionary.Check("cafe"));
  EXPECT_FALSE(dictionary.Check("\u65E5\u672C")) << "a word Latin-1 cannot hold";
  std::list<CString> suggestions;
  dictionary.Suggest("naive", &suggestions);
  EXPECT_EQ(std::count(suggestions.begin(), suggestions.end(), "na\u00EFve"), 1);
}

TEST_F(HunspellDictionaryTest, TheStagedDebianDictionaryLoadsUnderItsProgramFolderName)
{
  const char* build = std::getenv("QUENDA_BUILD_DIR");
  // Asserted before use, because a path cannot be built from a null pointer.
  ASSERT_NE(build, nullptr);
  const std::filesystem::path staged =
      std::filesystem::path(build) / "program" / "dic" / "English(United States)Hunspell.dic";
  ASSERT_TRUE(std::filesystem::exists(staged)) << staged;
  dictionary.Initialize(staged.string());
  ASSERT_TRUE(dictionary.IsLoaded());
  EXPECT_TRUE(dictionary.Check("receive"));
  EXPECT_FALSE(dictionary.Check("recieve"));
}

}  // namespace
