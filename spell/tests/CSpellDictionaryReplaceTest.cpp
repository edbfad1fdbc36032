/*
 * Exercises the replacement list both in memory and over its file. SetPaths loads the user's file,
 * taking the program's default copy when there is none and converting a file in the text form into
 * a counted archive. Look-ups ignore case, and the first pair held for a misspelling wins over
 * later ones. SetFromText saves at once, whereas Add and Remove only mark a change that is written
 * on destruction, so tests close a scope or reset an optional before they read the file.
 */
#include "spell/CSpellDictionaryReplace.h"

#include "afx/CArchive.h"
#include "spell/tests/SpellTestFolders.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace spelltest;

constexpr const char* kReplaceFileName = "English(United States)Replace.dic";
constexpr const char* kConversionRecord = "Exception thrown while reading dictionary - attempting conversion";

class ReplaceDictionaryTest : public ::testing::Test {
protected:
  std::string ReplaceFile() const { return folders.UserFile(kReplaceFileName); }
  std::filesystem::path DefaultReplaceFile() const { return folders.DictionaryFolder() / kReplaceFileName; }
  // Gives the pairs in key order, one "misspelling=correction" per line, so a single comparison
  // covers content and order.
  static CString Text(const CSpellDictionaryReplace& dictionary)
  {
    CString text;
    dictionary.GetAsText(text);
    return text;
  }
  // A dictionary over the test's replacement file, loaded.
  void Open(CSpellDictionaryReplace& dictionary) const { dictionary.SetPaths(ReplaceFile(), folders.ProgramFolder()); }

  // Dictionaries are locals of the test bodies and so are destroyed before these members; a save
  // on destruction still finds the folder and the log.
  SpellModule module;
  SpellFolders folders;
};

// An empty correction stands for a word that is not listed, for which Check must answer false.
struct LookupCase {
  const char* name;
  std::string word;
  std::string correction;
};

TEST_F(ReplaceDictionaryTest, LookUpIgnoresCaseAndPassesOnlyALeadingCapital)
{
  CSpellDictionaryReplace dictionary;
  // No path is set, so the dictionary is memory-only and writes nothing when it goes.
  dictionary.Add(CSpellWordPair("teh", "the"));
  dictionary.Add(CSpellWordPair("caf\u00e9", "coffee"));
  const LookupCase cases[] = {
      {"as listed", "teh", "the"},
      {"a leading capital", "Teh", "The"},
      {"all capitals give only a leading capital", "TEH", "The"},
      {"a capital inside only", "tEH", "the"},
      {"an accented letter in capitals", "CAF\u00c9", "Coffee"},
      {"not listed", "abc", ""},
      {"a trimmed word only", " teh", ""},
  };
  // Only the first letter's case passes from the word to the correction: "TEH" gives "The", and
  // "tEH" gives "the". Lookup does not trim, so " teh" finds nothing.
  for (const LookupCase& c : cases) {
    EXPECT_EQ(dictionary.Lookup(c.word), c.correction) << c.name;
    EXPECT_EQ(dictionary.Check(c.word), !c.correction.empty()) << c.name;
  }
}

TEST_F(ReplaceDictionaryTest, AnEmptyDictionaryListsNothingAndPassesEveryWord)
{
  CSpellDictionaryReplace dictionary;
  EXPECT_FALSE(dictionary.IsLoaded());
  EXPECT_EQ(dictionary.Lookup("teh"), "");
  // Passing here does not mean the word is listed. A dictionary with pairs answers false for a
  // word it lacks, an empty one answers true.
  EXPECT_TRUE(dictionary.Check("teh"));
}

TEST_F(ReplaceDictionaryTest, AddingAHeldMisspellingKeepsTheHeldPairButCountsAsAChange)
{
  CSpellDictionaryReplace dictionary;
  Open(dictionary);
  dictionary.SetFromText("teh=the");
  // SetFromText has just saved, so the flag is down; this makes sure that the change seen at the
  // end comes from Add.
  ASSERT_FALSE(dictionary.IsChanged());
  dictionary.Add(CSpellWordPair("Teh", "The"));
  EXPECT_EQ(Text(dictionary), "teh=the\r\n");
  EXPECT_TRUE(dictionary.IsChanged());
}

TEST_F(ReplaceDictionaryTest, RemoveTrimsAndIgnoresCase)
{
  CSpellDictionaryReplace dictionary;
  Open(dictionary);
  dictionary.SetFromText("Teh=The\r\nabt=about");
  // Removing a word that is not held leaves the flag down, so it causes no write later.
  dictionary.Remove("  nothing ");
  EXPECT_FALSE(dictionary.IsChanged());
  dictionary.Remove("  teh ");
  EXPECT_EQ(Text(dictionary), "abt=about\r\n");
  EXPECT_TRUE(dictionary.IsChanged());
}

TEST_F(ReplaceDictionaryTest, PairsAreListedInKeyOrder)
{
  CSpellDictionaryReplace dictionary;
  // The second "teh" is dropped, so "the" stays and "tea" is lost.
  dictionary.SetFromList({"teh=the", "abt=about", "teh=tea"});
  EXPECT_EQ(Text(dictionary), "abt=about\r\nteh=the\r\n");
  std::list<CString> pairs{"kept"};
  // GetPairs appends: the entry already in the list stays in front.
  dictionary.GetPairs(pairs);
  EXPECT_EQ(pairs, (std::list<CString>{"kept", "abt=about", "teh=the"}));
}

TEST_F(ReplaceDictionaryTest, SetFromTextWritesTheFileAtOnce)
{
  WriteWholeFile(ReplaceFile(), WordListBytes(1, {"teh=the"}));
  CSpellDictionaryReplace dictionary;
  Open(dictionary);
  ASSERT_EQ(Text(dictionary), "teh=the\r\n");
  // The blank line is skipped, but "x" has no equals sign and becomes a pair with both sides
  // empty, written as "=". Its empty key sorts first, which makes three pairs in all.
  dictionary.SetFromText("recieve=receive\r\n\r\nx\r\nabt=about\n");
  EXPECT_EQ(ReadWholeFile(ReplaceFile()), WordListBytes(3, {"=", "abt=about", "recieve=receive"}));
  dictionary.SetFromText("");
  EXPECT_FALSE(dictionary.IsLoaded());
  // An emptied dictionary leaves a file holding a count of zero, not a file of no bytes.
  EXPECT_EQ(ReadWholeFile(ReplaceFile()), Int32(0));
}

// The bytes on disk before loading, the pairs then listed as text, and the bytes the file must
// hold after the conversion.
struct ConversionCase {
  const char* name;
  std::string file;
  std::string pairs;
  std::string archive;
};

TEST_F(ReplaceDictionaryTest, AFileInTheTextFormIsConvertedToAnArchive)
{
  // Each file fails as an archive and is read again as lines. "abc" and "def" both give an empty
  // key, so one pair is left. In the last case the bytes 63 61 66 E9 are read as a little-endian
  // count whose top byte E9 sets the sign.
  const ConversionCase cases[] = {
      {"CR LF lines", "teh=the\r\nrecieve=receive\r\n", "recieve=receive\r\nteh=the\r\n",
       WordListBytes(2, {"recieve=receive", "teh=the"})},
      {"LF lines, the last unended", "teh=the\nabt=about", "abt=about\r\nteh=the\r\n",
       WordListBytes(2, {"abt=about", "teh=the"})},
      {"lines without a sign", "abc\r\ndef\r\n", "=\r\n", WordListBytes(1, {"="})},
      {"empty lines only", "\r\n\r\n\r\n", "", Int32(0)},
      {"an empty file", "", "", Int32(0)},
      {"Windows-1252 letters, the first four bytes a negative count", "caf\xE9=coffee\r\n", "caf\u00e9=coffee\r\n",
       WordListBytes(1, {"caf\u00e9=coffee"})},
  };
  for (const ConversionCase& c : cases) {
    // A capture of its own for each case; with a shared one the records of earlier cases would add
    // up and the single expected record would not match.
    const LogCapture logs;
    WriteWholeFile(ReplaceFile(), c.file);
    CSpellDictionaryReplace dictionary;
    Open(dictionary);
    EXPECT_EQ(Text(dictionary), c.pairs) << c.name;
    // The conversion has already written the archive, so there is nothing left to save.
    EXPECT_FALSE(dictionary.IsChanged()) << c.name;
    EXPECT_EQ(ReadWholeFile(ReplaceFile()), c.archive) << c.name;
    EXPECT_EQ(LogMessages(logs.Text(), "EXC "), std::vector<std::string>{kConversionRecord}) << c.name;
  }
}

TEST_F(ReplaceDictionaryTest, ADamagedArchiveKeepsNoneOfThePairsItsReadAdded)
{
  // The count promises three pairs; the file holds two and is then read as lines.
  WriteWholeFile(ReplaceFile(), WordListBytes(3, {"abt=about", "teh=the"}));
  CSpellDictionaryReplace dictionary;
  // Added before the load, so the test can tell a pair held earlier, which must survive the failed
  // read, from the pairs that read had added, which must go.
  dictionary.Add(CSpellWordPair("own", "owner"));
  Open(dictionary);
  EXPECT_EQ(dictionary.Lookup("own"), "owner");
  EXPECT_EQ(dictionary.Lookup("abt"), "");
  EXPECT_EQ(dictionary.Lookup("teh"), "");
  EXPECT_EQ(module.Records("EXC "), std::vector<std::string>{kConversionRecord});
  // The held pair and the one line the damaged file makes, written back as an archive.
  EXPECT_EQ(ReadWholeFile(ReplaceFile()).substr(0, 4), Int32(2));
}

TEST_F(ReplaceDictionaryTest, AnArchiveLoadsWithoutAChangeAndAddsToTheHeldPairs)
{
  WriteWholeFile(ReplaceFile(), WordListBytes(2, {"abt=about", "teh=tea"}));
  CSpellDictionaryReplace dictionary;
  dictionary.Add(CSpellWordPair("teh", "the"));
  // Add marked a change. Saving before Open takes that mark away, so the IsChanged check below
  // speaks for the load alone.
  dictionary.SaveDictionary();
  Open(dictionary);
  // The held "teh=the" wins over the file's "teh=tea"; only "abt" is new.
  EXPECT_EQ(Text(dictionary), "abt=about\r\nteh=the\r\n");
  EXPECT_FALSE(dictionary.IsChanged());
  EXPECT_TRUE(module.Records("EXC ").empty());
}

TEST_F(ReplaceDictionaryTest, AMissingFileStartsFromTheProgramsDefaultCopy)
{
  WriteWholeFile(DefaultReplaceFile(), WordListBytes(1, {"teh=the"}));
  CSpellDictionaryReplace dictionary;
  Open(dictionary);
  EXPECT_EQ(dictionary.Lookup("teh"), "the");
  // The default is copied into the user's file and not just read, so later edits go to the user's
  // own copy.
  EXPECT_EQ(ReadWholeFile(ReplaceFile()), WordListBytes(1, {"teh=the"}));
}

TEST_F(ReplaceDictionaryTest, AMissingFileWithoutADefaultIsEmptyAndQuiet)
{
  CSpellDictionaryReplace dictionary;
  Open(dictionary);
  EXPECT_FALSE(dictionary.IsLoaded());
  EXPECT_FALSE(std::filesystem::exists(ReplaceFile()));
  EXPECT_TRUE(module.logs.Text().find("Replace") == std::string::npos);
}

TEST_F(ReplaceDictionaryTest, AFileThatCannotBeOpenedIsLoggedAsAnErrorAndShownToNobody)
{
  // A folder in the file's place exists but cannot be opened as a file.
  std::filesystem::create_directories(ReplaceFile());
  CSpellDictionaryReplace dictionary;
  dictionary.Add(CSpellWordPair("teh", "the"));
  Open(dictionary);
  EXPECT_EQ(dictionary.Lookup("teh"), "the");
  EXPECT_EQ(module.Records("ERR "),
            std::vector<std::string>{"Could not open Replace dictionary file " + ReplaceFile() + "."});
  // Records gives only the first line of the record, so the cause on its second line is looked for
  // in the whole log text.
  EXPECT_NE(module.logs.Text().find(ReplaceFile() + ".\nReason: Access denied"), std::string::npos);
  EXPECT_TRUE(module.boxes.shown.empty());
}

TEST_F(ReplaceDictionaryTest, AMemoryOnlyDictionaryNeverTouchesAFile)
{
  const std::string stored = WordListBytes(1, {"teh=the"});
  WriteWholeFile(ReplaceFile(), stored);
  {
    CSpellDictionaryReplace dictionary;
    Open(dictionary);
    // Set after the load, so from here each step that would otherwise use the file has to leave it
    // alone: the save in SetFromText, the load, and the save on destruction.
    dictionary.SetMemoryOnly(true);
    dictionary.SetFromText("abt=about");
    dictionary.Clear();
    dictionary.LoadDictionary();
    // The file still holds "teh=the"; an empty dictionary shows that LoadDictionary did not read
    // it.
    EXPECT_FALSE(dictionary.IsLoaded());
    // Leaves an unsaved change, which gives the destructor something it would write if it were not
    // memory-only.
    dictionary.Add(CSpellWordPair("own", "owner"));
  }
  {
    // A dictionary never given a file is memory-only from the start.
    CSpellDictionaryReplace dictionary;
    EXPECT_TRUE(dictionary.IsMemoryOnly());
    dictionary.SetFromText("abt=about");
  }
  EXPECT_EQ(ReadWholeFile(ReplaceFile()), stored);
  // The one entry is the file written at the start, so nothing was created beside it either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folders.UserFolder()), {}), 1);
}

TEST_F(ReplaceDictionaryTest, AChangedDictionarySavesItselfWhenDestroyed)
{
  {
    CSpellDictionaryReplace dictionary;
    Open(dictionary);
    dictionary.Add(CSpellWordPair("teh", "the"));
  }
  EXPECT_EQ(ReadWholeFile(ReplaceFile()), WordListBytes(1, {"teh=the"}));
}

TEST_F(ReplaceDictionaryTest, AWriteThatFailsIsLoggedOnceAndConvertsNothing)
{
  {
    CSpellDictionaryReplace dictionary;
    dictionary.Add(CSpellWordPair("teh", "the"));
    FullDiskFile file;
    // Writes straight into a file that refuses the data. The dictionary has no path of its own, so
    // its destruction adds no second error.
    EXPECT_NO_THROW(dictionary.HandleFile(true, file, CFileException(CFileException::none), CArchive::store));
    EXPECT_EQ(module.Records("ERR ").size(), 1u);
  }
  // The device that answers every write with a full disk (and reads as zeros: no pairs).
  std::optional<CSpellDictionaryReplace> dictionary(std::in_place);
  dictionary->SetPaths("/dev/full", folders.ProgramFolder());
  EXPECT_NO_THROW(dictionary->SetFromText("teh=the"));
  dictionary->Add(CSpellWordPair("abt", "about"));
  // Destroyed here, before the log is read, so that the failed save on destruction is counted.
  dictionary.reset();
  const std::vector<std::string> errors = module.Records("ERR ");
  // One error from HandleFile, one from SetFromText and one from the destructor. The loop starts
  // at 1 because the first did not come from /dev/full.
  ASSERT_EQ(errors.size(), 3u);
  for (std::size_t i = 1; i < errors.size(); ++i)
    EXPECT_EQ(errors[i].rfind("Unable to write replace dictionary file: /dev/full", 0), 0u) << errors[i];
  // A failed write must not be taken for a file in the text form, which would log the conversion
  // record.
  EXPECT_TRUE(module.Records("EXC ").empty());
}

}  // namespace
