/*
 * Checks the user and custom word lists, which share the counted file format and much of their
 * behaviour. Setting the path loads the file into whatever the list already holds; the custom list
 * first copies the program's default when its own file is missing. Setting words from text saves
 * at once, while AddWord and RemoveWord wait for SaveDictionary or the destructor. An empty list
 * counts as not loaded and passes every word. Failed opens are shown in a message box, failed
 * writes go to the log.
 */
#include "afx/CArchive.h"
#include "core/settings/CachedSettingQueries.h"
#include "spell/CSpellDictionaryCustom.h"
#include "spell/CSpellDictionaryUser.h"
#include "spell/tests/SpellTestFolders.h"
#include "tests/support/Unprivileged.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace spelltest;

constexpr const char* kUserFileName = "English(United States)User.dic";
constexpr const char* kCustomFileName = "English(United States)Custom.dic";

class WordListTest : public ::testing::Test {
protected:
  std::string UserFile() const { return folders.UserFile(kUserFileName); }
  std::string CustomFile() const { return folders.UserFile(kCustomFileName); }
  std::filesystem::path DefaultCustomFile() const { return folders.DictionaryFolder() / kCustomFileName; }
  // Returns the words in the order the list holds them, which is also their order in the file, so
  // tests compare without sorting.
  std::vector<CString> Words(const CSpellFileDictionary& dictionary) const
  {
    std::vector<CString> words;
    dictionary.GetWords(words);
    return words;
  }

  // The lists are locals of the tests and save themselves before these members go.
  SpellModule module;
  SpellFolders folders;
};

TEST_F(WordListTest, ACountOfZeroIsNotLoadedAndPassesEveryWord)
{
  // The file exists and is well formed, yet a count of zero leaves the list in the same state as
  // having no file.
  WriteWholeFile(UserFile(), WordListBytes(0, {}));
  CSpellDictionaryUser user;
  user.SetPath(UserFile());
  EXPECT_FALSE(user.IsLoaded());
  EXPECT_TRUE(user.Check("anything"));
}

TEST_F(WordListTest, TextLinesBecomeTrimmedWordsAndAreWrittenAtOnceInByteOrder)
{
  CSpellDictionaryUser user;
  user.SetPath(UserFile());
  user.SetWordsFromText("Apple\r\nbanana\r\n\r\n \t \r\n  cherry  \r\n");
  // Fault mended: the empty and the blank lines' pieces trimmed to an empty word that was stored.
  EXPECT_EQ(Words(user), (std::vector<CString>{"Apple", "banana", "cherry"}));
  // A count of three, then each word after a byte with its length. The literals are split because
  // a hex escape takes in every hex digit that follows: "\x05Apple" would read the A as part of
  // the number.
  EXPECT_EQ(ReadWholeFile(UserFile()), Int32(3) +
                                           "\x05"
                                           "Apple"
                                           "\x06"
                                           "banana"
                                           "\x06"
                                           "cherry");
  CString text;
  user.GetWordsAsText(text);
  // Every word ends in CR LF, the last one too.
  EXPECT_EQ(text, "Apple\r\nbanana\r\ncherry\r\n");
}

// Fault mended: on both word pages a blank line became an empty stored word, which read back as a
// word of the list; and the user list never counted itself saved, so it wrote itself again when
// destroyed, over whatever the file held by then.
TEST_F(WordListTest, BlankWordsAreNoWordsAndASavedListIsNotSavedAgain)
{
  {
    CSpellDictionaryUser user;
    user.SetPath(UserFile());
    // Two of the three words are blank once trimmed and are dropped, as is the blank one given to
    // AddWord.
    user.ReplaceWords({"kept", "   ", ""});
    user.AddWord(" \t");
    EXPECT_EQ(Words(user), (std::vector<CString>{"kept"}));
    // Takes the change mark away. The destructor at the end of this scope then has no reason to
    // write, which the "later" bytes prove.
    user.SaveDictionary();
    EXPECT_FALSE(user.IsChanged());
    EXPECT_EQ(ReadWholeFile(UserFile()), WordListBytes(1, {"kept"}));
    CSpellDictionaryUser reread;
    reread.SetPath(UserFile());
    EXPECT_EQ(Words(reread), (std::vector<CString>{"kept"}));
    // Another writer's words, which the saved list must not overwrite when it goes.
    WriteWholeFile(UserFile(), WordListBytes(1, {"later"}));
  }
  EXPECT_EQ(ReadWholeFile(UserFile()), WordListBytes(1, {"later"}));
  CSpellDictionaryCustom custom;
  custom.SetPaths(CustomFile(), folders.ProgramFolder());
  custom.SetWordsFromText("quokka\n  \n");
  EXPECT_EQ(Words(custom), (std::vector<CString>{"quokka"}));
  EXPECT_FALSE(custom.IsChanged());
}

TEST_F(WordListTest, AnEmptyTextEmptiesTheListAndWritesACountOfZero)
{
  WriteWholeFile(UserFile(), WordListBytes(1, {"kept"}));
  CSpellDictionaryUser user;
  user.SetPath(UserFile());
  // Makes sure a word was there, so that the empty list below is the work of SetWordsFromText.
  ASSERT_TRUE(user.IsLoaded());
  user.SetWordsFromText("");
  EXPECT_FALSE(user.IsLoaded());
  EXPECT_EQ(ReadWholeFile(UserFile()), Int32(0));
}

TEST_F(WordListTest, AWordIsKeptOnceTrimmedAndLetterCaseCounts)
{
  CSpellDictionaryUser user;
  user.SetPath(UserFile());
  user.AddWord("colour");
  // Trimmed before it is compared, so this is the word already held and is not added twice.
  user.AddWord(" colour\t");
  EXPECT_EQ(Words(user), (std::vector<CString>{"colour"}));
  EXPECT_TRUE(user.Check("colour"));
  EXPECT_FALSE(user.Check("Colour"));
  user.RemoveWord("colour\r\n");
  // RemoveWord trims as well. With its only word gone the list is back to passing everything.
  EXPECT_FALSE(user.IsLoaded());
}

TEST_F(WordListTest, WordsAreOrderedAndStoredInTheirWindows1252Form)
{
  // In Windows-1252 the S with caron is 0x8A, before the E acute's 0xC9; in UTF-8 it comes after.
  CSpellDictionaryUser user;
  user.SetPath(UserFile());
  user.SetWordsFromText("\u00E9migr\u00E9\n\u00C9clair\napple\n\u0160napp\nZebra\n");
  // The sort keys are the first bytes: 5A for Z, 61 for a, then 8A, C9 and E9 for the accented
  // letters.
  EXPECT_EQ(Words(user), (std::vector<CString>{"Zebra", "apple", "\u0160napp", "\u00C9clair", "\u00E9migr\u00E9"}));
  // Lengths count Windows-1252 bytes: the last word takes 6 here, though its UTF-8 form has 8.
  EXPECT_EQ(ReadWholeFile(UserFile()), Int32(5) +
                                           "\x05"
                                           "Zebra"
                                           "\x05"
                                           "apple"
                                           "\x05\x8A"
                                           "napp"
                                           "\x06\xC9"
                                           "clair"
                                           "\x06\xE9"
                                           "migr\xE9");
}

TEST_F(WordListTest, LoadingAddsToTheWordsHeld)
{
  WriteWholeFile(UserFile(), WordListBytes(2, {"new", "other"}));
  CSpellDictionaryUser user;
  // Added before there is a path, to show that loading merges the file into the list and does not
  // replace it.
  user.AddWord("held");
  user.SetPath(UserFile());
  EXPECT_EQ(Words(user), (std::vector<CString>{"held", "new", "other"}));
}

TEST_F(WordListTest, AChangedListSavesItselfWhenDestroyedAndAnUnchangedOneWritesNothing)
{
  {
    CSpellDictionaryUser user;
    user.SetPath(UserFile());
  }
  // Looking for a missing user file must not create it, and an unchanged list has nothing to save.
  EXPECT_FALSE(std::filesystem::exists(UserFile()));
  {
    CSpellDictionaryUser user;
    user.SetPath(UserFile());
    user.AddWord("zebra");
  }
  EXPECT_EQ(ReadWholeFile(UserFile()), WordListBytes(1, {"zebra"}));
  {
    // The custom list must save itself in the same way as the user list.
    CSpellDictionaryCustom custom;
    custom.SetPaths(CustomFile(), folders.ProgramFolder());
    custom.AddWord("quokka");
  }
  EXPECT_EQ(ReadWholeFile(CustomFile()), WordListBytes(1, {"quokka"}));
}

TEST_F(WordListTest, AMissingCustomFileStartsFromTheDefaultCopy)
{
  const std::string defaultBytes = WordListBytes(2, {"hydrant", "skid"});
  WriteWholeFile(DefaultCustomFile(), defaultBytes);
  CSpellDictionaryCustom custom;
  custom.SetPaths(CustomFile(), folders.ProgramFolder());
  // The copy is byte for byte and already on disk after SetPaths, before any save.
  EXPECT_EQ(ReadWholeFile(CustomFile()), defaultBytes);
  EXPECT_EQ(Words(custom), (std::vector<CString>{"hydrant", "skid"}));
  // Words that came from the copy are no edit; a raised flag here would make the list rewrite its
  // file on destruction.
  EXPECT_FALSE(custom.IsChanged());
}

TEST_F(WordListTest, AnExistingCustomFileIsNotReplacedByTheDefaultCopy)
{
  WriteWholeFile(DefaultCustomFile(), WordListBytes(1, {"default"}));
  WriteWholeFile(CustomFile(), WordListBytes(1, {"own"}));
  CSpellDictionaryCustom custom;
  custom.SetPaths(CustomFile(), folders.ProgramFolder());
  // Neither replaced nor merged: the default's word does not appear beside the user's own.
  EXPECT_EQ(Words(custom), (std::vector<CString>{"own"}));
}

TEST_F(WordListTest, WithoutEitherCustomFileNothingIsCreated)
{
  CSpellDictionaryCustom custom;
  custom.SetPaths(CustomFile(), folders.ProgramFolder());
  EXPECT_FALSE(custom.IsLoaded());
  EXPECT_FALSE(std::filesystem::exists(CustomFile()));
  // A first run without any custom file is normal, so the user is not bothered with a message.
  EXPECT_TRUE(module.boxes.shown.empty());
}

TEST_F(WordListTest, ACopyThatFailsIsLoggedAndLeavesAnEmptyFile)
{
  // A folder in the default copy's place exists but cannot be copied.
  std::filesystem::create_directories(DefaultCustomFile());
  CSpellDictionaryCustom custom;
  custom.SetPaths(CustomFile(), folders.ProgramFolder());
  EXPECT_EQ(module.Records("WRN "),
            (std::vector<std::string>{"Unable to copy default dictionary  - creating an empty dictionary at: " +
                                      CustomFile()}));
  // The empty file is a valid archive with a count of zero, so the next load finds an empty list.
  EXPECT_EQ(ReadWholeFile(CustomFile()), Int32(0));
  EXPECT_FALSE(custom.IsLoaded());
}

// The flag picks the class to open; the two differ in their file and in the wording of the
// message.
struct OpenFailureCase {
  const char* name;
  bool custom;
  std::string expected;
};

TEST_F(WordListTest, AFileThatCannotBeOpenedIsShownWithItsCauseAndNotLogged)
{
  // Folders in the place of both files exist but cannot be opened as files.
  std::filesystem::create_directories(UserFile());
  std::filesystem::create_directories(CustomFile());
  const OpenFailureCase cases[] = {
      {"user", false, "Could not open/create user dictionary file " + UserFile() + ".\nReason: Access denied"},
      {"custom", true, "Could not open/create Custom dictionary file " + CustomFile() + ".\nReason: Access denied"},
  };
  for (const OpenFailureCase& c : cases) {
    // The boxes add up over the cases, and each case expects exactly one.
    module.boxes.shown.clear();
    if (c.custom) {
      CSpellDictionaryCustom custom;
      custom.SetPaths(CustomFile(), folders.ProgramFolder());
    } else {
      CSpellDictionaryUser user;
      user.SetPath(UserFile());
    }
    // The list has already been destroyed here, so the single box covers its opening and its end
    // together.
    ASSERT_EQ(module.boxes.shown.size(), 1u) << c.name;
    EXPECT_EQ(module.boxes.shown[0].first, c.expected) << c.name;
    // The style also carries other bits, so only the icon part is compared.
    EXPECT_EQ(module.boxes.shown[0].second & MB_ICONMASK, MB_ICONERROR) << c.name;
  }
  // An open that fails is reported to the user alone; the replacement dictionary does the opposite
  // and only logs it.
  for (const char* tag : {"WRN ", "EXC ", "ERR "})
    EXPECT_TRUE(module.Records(tag).empty()) << tag;
}

TEST_F(WordListTest, AnUnreadableFileIsShownAsAccessDenied)
{
  WriteWholeFile(UserFile(), WordListBytes(1, {"secret"}));
  // File permissions do not hold back a root user, who could still open the file, so this part
  // runs without privileges.
  RunUnprivileged({folders.Root()}, [&] {
    std::filesystem::permissions(UserFile(), std::filesystem::perms::none);
    CSpellDictionaryUser user;
    user.SetPath(UserFile());
    EXPECT_FALSE(user.IsLoaded());
    EXPECT_EQ(module.boxes.Texts(), (std::vector<std::string>{"Could not open/create user dictionary file " +
                                                              UserFile() + ".\nReason: Access denied"}));
  });
}

TEST_F(WordListTest, WithMessagesOffAFailedOpenShowsNothing)
{
  // The query is shared by the whole process. The previous one is kept and put back before the
  // expectation, so that later tests show messages again.
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 0; });
  std::filesystem::create_directories(UserFile());
  CSpellDictionaryUser user;
  user.SetPath(UserFile());
  SetMessageDisplayQuery(previous);
  EXPECT_TRUE(module.boxes.shown.empty());
}

TEST_F(WordListTest, ATruncatedFileKeepsTheWordsReadAndWarns)
{
  // The count promises five words and the file ends after two. A word list keeps what it read,
  // unlike the replacement dictionary, which drops such pairs and reads the file as text.
  WriteWholeFile(UserFile(), WordListBytes(5, {"one", "two"}));
  CSpellDictionaryUser user;
  user.SetPath(UserFile());
  EXPECT_EQ(Words(user), (std::vector<CString>{"one", "two"}));
  const std::vector<std::string> warnings = module.Records("WRN ");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(UserFile()), std::string::npos) << warnings[0];
  EXPECT_TRUE(module.boxes.shown.empty());
}

TEST_F(WordListTest, AWriteThatFailsIsLoggedAsAnErrorAndNothingEscapes)
{
  {
    CSpellDictionaryUser user;
    user.SetPath(UserFile());
    user.AddWord("lost");
    FullDiskFile file;
    // Writes straight into a file that refuses the data; the error must be logged and not thrown
    // to the caller. The list's own path is writable, so its destruction logs nothing more.
    EXPECT_NO_THROW(user.HandleFile(true, file, CFileException(CFileException::none), CArchive::store));
    EXPECT_EQ(module.Records("ERR ").size(), 1u);
  }
  // The device that answers every write with a full disk, saved at once and again when destroyed.
  std::optional<CSpellDictionaryUser> user(std::in_place);
  user->SetPath("/dev/full");
  user->AddWord("lost");
  EXPECT_NO_THROW(user->SaveDictionary());
  // The failed save left the list marked as changed, so the destructor tries again and logs a
  // second error for the same path.
  user.reset();
  const std::vector<std::string> errors = module.Records("ERR ");
  // One error from HandleFile, one from SaveDictionary and one from the destructor; the loop skips
  // the first, which belongs to another file.
  ASSERT_EQ(errors.size(), 3u);
  for (std::size_t i = 1; i < errors.size(); ++i)
    EXPECT_EQ(errors[i].rfind("Unable to write spell dictionary file: /dev/full", 0), 0u) << errors[i];
}

}  // namespace
