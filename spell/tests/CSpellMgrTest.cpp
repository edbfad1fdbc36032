/*
 * Runs the spell manager over folders of files written for each test. WriteSetUp lays out the
 * options file, the engine's dictionary and the word lists, Start passes the folders to
 * InitEngine, and the tests then ask for words or edit lists through the manager. The manager is
 * ready only with an engine or a custom word; until then every word is correct, so set-ups that
 * expect a rejection supply one of the two. Edits are saved when the manager is destroyed, which
 * is why many tests end a scope or reset an optional before they read files.
 */
#include "spell/CSpellMgr.h"

#include "core/files/FileUtil.h"
#include "core/seams/module/ModuleHooks.h"
#include "spell/SpellLibraryInstall.h"
#include "spell/tests/SpellTestFolders.h"
#include "tests/support/ScopedEnv.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <list>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using namespace spelltest;

// The language names begin the dictionary file names, as in "English(United States)User.dic".
const std::string kEnglish = "English(United States)";
const std::string kSpanish = "Spanish(Mexico)";

// What one manager's folders hold before it starts: the options file, the hunspell dictionary and the
// three word lists of a language.
struct SpellSetUp {
  // Everything has a default, so a case gives only the lists up to the last one it needs; an empty
  // list means that WriteSetUp writes no file for it.
  SpellSetUp(std::vector<std::string> hunspellWords = {}, std::vector<std::string> customWords = {},
             std::vector<std::string> userWords = {}, std::vector<std::string> replacements = {}, int autoReplaceOn = 1)
      : hunspell(std::move(hunspellWords)),
        custom(std::move(customWords)),
        user(std::move(userWords)),
        pairs(std::move(replacements)),
        autoReplace(autoReplaceOn)
  {}

  std::vector<std::string> hunspell;  // the engine's words; none: no engine
  std::vector<std::string> custom;
  std::vector<std::string> user;
  std::vector<std::string> pairs;  // the replacement list
  int autoReplace;
};

// The bytes of a word list file: the count, then each word with its length. The order is kept as
// given, so an expected file must name its words in stored order.
std::string Words(const std::vector<std::string>& words)
{
  std::string bytes = Int32(static_cast<std::int32_t>(words.size()));
  for (const std::string& word : words)
    bytes += ShortString(word);
  return bytes;
}

std::string ListFile(const SpellFolders& folders, const std::string& ending, const std::string& language = kEnglish)
{
  return folders.UserFile(language + ending + ".dic");
}

std::string OptionsFile(const SpellFolders& folders)
{
  return folders.UserFile("SpellCheckOptions.cfg");
}

// Each call writes the one options file again and so makes its own language the current one. A
// test that sets up two languages has to put back the one it wants to start with.
void WriteSetUp(const SpellFolders& folders, const SpellSetUp& setUp, const std::string& language = kEnglish)
{
  WriteWholeFile(OptionsFile(folders), OptionsBytes({setUp.autoReplace, 1, 1, 1, 1, 1}, language));
  if (!setUp.hunspell.empty()) {
    const std::filesystem::path stem = folders.DictionaryFolder() / (language + "Hunspell");
    WriteWholeFile(stem.string() + ".aff", "SET UTF-8\nTRY esiarntolcdugmfphbyvkw\n");
    // A Hunspell word file begins with the number of its words, followed by one word per line.
    std::string dic = std::to_string(setUp.hunspell.size()) + "\n";
    for (const std::string& word : setUp.hunspell)
      dic += word + "\n";
    WriteWholeFile(stem.string() + ".dic", dic);
  }
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"Custom", &setUp.custom}, {"User", &setUp.user}, {"Replace", &setUp.pairs}};
  for (const auto& [ending, words] : lists)
    if (!words->empty())
      WriteWholeFile(ListFile(folders, ending, language), Words(*words));
}

// Only names the folder. It does not exist yet, so a test can tell whether InitEngine created it.
std::string DataFolder(const SpellFolders& folders)
{
  return (folders.Root() / "data").string();
}

void Start(CSpellMgr& manager, const SpellFolders& folders, const std::string& languageCode = "EN")
{
  manager.InitEngine(folders.ProgramFolder(), DataFolder(folders), folders.UserFolder(), languageCode);
}

// Returned as a set, because a directory is listed in no particular order.
std::set<std::string> FilesIn(const std::string& folder)
{
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

class SpellMgrTest : public ::testing::Test {
protected:
  SpellModule module;
  SpellFolders folders;
};

// One question to CheckWord: the files and ignored words it starts from, the suggestions and flag
// it leaves, and whether the word was remembered as known.
struct CheckCase {
  const char* name;
  SpellSetUp setUp;
  std::vector<std::string> ignored;
  std::string word;
  std::list<CString> before;  // the caller's suggestions
  bool correct;
  std::list<CString> after;
  bool replaced;
  bool known;  // the word is in the known-words list afterwards
};

TEST_F(SpellMgrTest, CheckWordAsksTheListsInOrder)
{
  // The cases follow the order of the look-ups: empty word, not ready, skip rules on the word as
  // given, ignore list, replacements if auto-replace is on, then the word lists and the engine.
  // The engine empties the caller's suggestions ("stale" gives way to "the"), a replacement adds
  // behind them ("earlier", "The"), and without an engine they stay untouched. Words that pass by
  // being skipped or ignored are not remembered as known.
  const CheckCase cases[] = {
      {"an empty word", {{"hello"}}, {}, "", {"kept"}, true, {"kept"}, false, false},
      {"not ready: no engine, no custom word", {{}, {}, {"hello"}}, {}, "xyzzy", {}, true, {}, false, false},
      {"capitals only, with ignore upper case", {{"hello"}}, {}, "NASA", {}, true, {}, false, false},
      {"capitals after a blank: the skip rules see the word as given",
       {{"hello"}},
       {},
       " NASA",
       {},
       false,
       {},
       false,
       false},
      {"ignored, though listed for replacement",
       {{"hello"}, {}, {}, {"teh=the"}},
       {"teh"},
       "teh",
       {},
       true,
       {},
       false,
       false},
      {"listed with auto-replace on, though the engine knows it",
       {{"teh", "the"}, {}, {}, {"teh=the"}},
       {},
       "teh",
       {},
       false,
       {"the"},
       true,
       false},
      {"the correction goes after the caller's suggestions",
       {{"the"}, {}, {}, {"teh=the"}},
       {},
       "Teh",
       {"earlier"},
       false,
       {"earlier", "The"},
       true,
       false},
      {"listed with auto-replace off: the engine decides",
       {{"the", "hello"}, {}, {}, {"teh=the"}, 0},
       {},
       "teh",
       {"stale"},
       false,
       {"the"},
       false,
       false},
      {"listed with auto-replace off, known to the engine",
       {{"teh", "the"}, {}, {}, {"teh=the"}, 0},
       {},
       "teh",
       {},
       true,
       {},
       false,
       true},
      {"no engine, custom words, the word in no list",
       {{}, {"alpha"}},
       {},
       "beta",
       {"kept"},
       false,
       {"kept"},
       false,
       false},
      {"in the user list", {{"hello"}, {}, {"Quenda"}}, {}, "Quenda", {}, true, {}, false, true},
      {"in the custom list", {{}, {"alpha"}}, {}, "alpha", {}, true, {}, false, true},
      {"accepted by hunspell", {{"hello"}}, {}, "hello", {}, true, {}, false, true},
      {"trimmed before the look-ups", {{}, {"alpha"}}, {}, " alpha\t", {}, true, {}, false, true},
      {"the word lists compare case", {{}, {"alpha"}}, {}, "Alpha", {}, false, {}, false, false},
  };
  for (const CheckCase& c : cases) {
    // New folders for each case, so no list reaches the next one. The manager is declared later
    // and therefore goes first, saving while the folders still exist.
    const SpellFolders caseFolders;
    WriteSetUp(caseFolders, c.setUp);
    CSpellMgr manager;
    Start(manager, caseFolders);
    for (const std::string& word : c.ignored)
      manager.IgnoreAll(word);
    std::list<CString> suggestions = c.before;
    bool replaced = false;
    EXPECT_EQ(manager.CheckWord(c.word, suggestions, true, replaced), c.correct) << c.name;
    EXPECT_EQ(suggestions, c.after) << c.name;
    EXPECT_EQ(replaced, c.replaced) << c.name;
    // The known words hold the trimmed form, so that is the one to look for.
    const CString trimmed = TrimSpellWord(c.word);
    // IsLoaded is asked first because an empty list passes every word and would make each word
    // look known.
    EXPECT_EQ(manager.GetKnownWords().IsLoaded() && manager.GetKnownWords().Check(trimmed), c.known) << c.name;
  }
}

TEST_F(SpellMgrTest, ReplacedIsOnlyEverSet)
{
  WriteSetUp(folders, {{"hello"}});
  CSpellMgr manager;
  Start(manager, folders);
  std::list<CString> suggestions;
  // Starts as true and must stay so although nothing is replaced: CheckWord never lowers the flag,
  // so a caller has to clear it before each call.
  bool replaced = true;
  EXPECT_TRUE(manager.CheckWord("hello", suggestions, true, replaced));
  EXPECT_TRUE(replaced);
}

TEST_F(SpellMgrTest, ARemovedUserWordStaysKnownUntilTheKnownWordsAreCleared)
{
  // The custom word keeps the manager ready after the user list has been emptied; without it every
  // word would pass and the last expectation would fail.
  WriteSetUp(folders, {{}, {"alpha"}, {"Quenda"}});
  CSpellMgr manager;
  Start(manager, folders);
  // This check also matters for its effect: it puts the word among the known words, which go on
  // answering after the removal below.
  ASSERT_TRUE(manager.IsWordCorrect("Quenda"));
  manager.RemoveUserWord("  Quenda ");
  EXPECT_TRUE(manager.GetUserDictionary().IsChanged());
  EXPECT_TRUE(manager.IsWordCorrect("Quenda"));
  manager.ClearKnownWords();
  EXPECT_FALSE(manager.IsWordCorrect("Quenda"));
}

TEST_F(SpellMgrTest, IsWordCorrectChecksTheWordCutOutOfTheText)
{
  WriteSetUp(folders, {{}, {"alpha"}, {"Quenda"}});
  CSpellMgr manager;
  Start(manager, folders);
  EXPECT_TRUE(manager.IsWordCorrect("(Quenda),"));
  // The whole run of letters is checked, not just a known beginning. In "--" below there is no
  // word at all, which counts as correct.
  EXPECT_FALSE(manager.IsWordCorrect("(Quendas),"));
  EXPECT_TRUE(manager.IsWordCorrect("--"));
}

TEST_F(SpellMgrTest, IgnoreAllAndUnignoreTrimTheWord)
{
  WriteSetUp(folders, {{}, {"alpha"}});
  CSpellMgr manager;
  Start(manager, folders);
  manager.IgnoreAll(" beta ");
  EXPECT_TRUE(manager.IsWordCorrect("beta"));
  manager.UnignoreWord("beta\t");
  // Takes effect at once, because an ignored word is not entered among the known words.
  EXPECT_FALSE(manager.IsWordCorrect("beta"));
  // Ignored again, so that ClearIgnoreList has something to remove.
  manager.IgnoreAll("beta");
  manager.ClearIgnoreList();
  EXPECT_FALSE(manager.IsWordCorrect("beta"));
}

TEST_F(SpellMgrTest, ASupportedLanguageCodeStartsSpellChecking)
{
  WriteSetUp(folders, {{"hello"}, {}, {"Quenda"}, {"teh=the"}});
  CSpellMgr manager;
  EXPECT_FALSE(manager.IsReady());
  // Before the start there is no engine to ask, so even a misspelling passes.
  EXPECT_TRUE(manager.IsWordCorrect("helo"));
  // The code only decides whether checking is switched on. The dictionaries are chosen by the
  // language in the options file, which is why the English files load here.
  Start(manager, folders, "FR");
  const std::vector<std::string> information = module.Records("INF ");
  EXPECT_NE(std::find(information.begin(), information.end(), "SpellCheck enabled for language: FR"),
            information.end());
  EXPECT_TRUE(manager.IsReady());
  EXPECT_TRUE(manager.GetUserDictionary().IsLoaded());
  EXPECT_EQ(manager.GetReplaceDictionary().Lookup("teh"), "the");
  EXPECT_FALSE(manager.IsWordCorrect("helo"));
  EXPECT_TRUE(std::filesystem::is_directory(DataFolder(folders)));
}

TEST_F(SpellMgrTest, AnotherLanguageCodeLeavesEveryWordCorrectAndTouchesNoFile)
{
  WriteSetUp(folders, {{"hello"}});
  // A start writes an options file where none exists, so removing it lets the empty folder below
  // prove that this start did nothing.
  std::filesystem::remove(OptionsFile(folders));
  CSpellMgr manager;
  Start(manager, folders, "DE");
  EXPECT_EQ(module.Records("WRN "), std::vector<std::string>{"SpellCheck not enabled for language: DE"});
  EXPECT_TRUE(module.Records("INF ").empty());
  EXPECT_FALSE(manager.IsReady());
  EXPECT_TRUE(manager.IsWordCorrect("helo"));
  EXPECT_TRUE(FilesIn(folders.UserFolder()).empty());
  EXPECT_FALSE(std::filesystem::exists(DataFolder(folders)));
  // The folders are not even stored, so a later start with a supported code is still free to set
  // them.
  EXPECT_TRUE(manager.GetUserFolder().empty());
}

TEST_F(SpellMgrTest, ASecondStartAfterTheEngineLoadedOnlyWritesTheRecord)
{
  WriteSetUp(folders, {{"hello"}});
  CSpellMgr manager;
  Start(manager, folders, "en");
  ASSERT_TRUE(manager.GetHunspell().IsLoaded());
  // With the file gone, a second full start would give itself away by writing it again.
  std::filesystem::remove(OptionsFile(folders));
  const std::string before = module.logs.Text();
  const SpellFolders others;
  Start(manager, others, "it");
  const std::string after = module.logs.Text();
  // The log only grows, so the earlier text must be its beginning; what follows is the work of the
  // second start.
  ASSERT_EQ(after.compare(0, before.size(), before), 0);
  EXPECT_EQ(LogMessages(after.substr(before.size()), "INF "),
            std::vector<std::string>{"SpellCheck enabled for language: it"});
  // A single line end in the new part rules out further records under other tags, which the check
  // of the INF records would miss.
  EXPECT_EQ(std::count(after.begin() + static_cast<std::ptrdiff_t>(before.size()), after.end(), '\n'), 1);
  EXPECT_FALSE(std::filesystem::exists(OptionsFile(folders)));
  EXPECT_EQ(manager.GetUserFolder(), folders.UserFolder());
}

TEST_F(SpellMgrTest, TheFoldersAreKeptFromTheFirstStart)
{
  // No engine is written here, so the second start is not cut short by a loaded one, and the
  // folders must still be those of the first.
  WriteSetUp(folders, {{}, {"alpha"}});
  CSpellMgr manager;
  Start(manager, folders);
  const SpellFolders others;
  Start(manager, others);
  EXPECT_EQ(manager.GetProgramFolder(), folders.ProgramFolder());
  EXPECT_EQ(manager.GetUserFolder(), folders.UserFolder());
  EXPECT_EQ(manager.GetDataFolder(), DataFolder(folders));
  EXPECT_FALSE(std::filesystem::exists(OptionsFile(others)));
}

TEST_F(SpellMgrTest, EmptyFoldersFallBackToTheModuleAndTheApplicationDataFolders)
{
  // Both application data folders are pointed into the test's own folder, so the fallback does not
  // touch the real ones.
  const ScopedEnv user("QUENDA_USER_APPDATA", (folders.Root() / "config").string());
  const ScopedEnv common("QUENDA_COMMON_APPDATA", (folders.Root() / "common").string());
  CSpellMgr manager;
  manager.InitEngine("", "", "", "es");
  EXPECT_EQ(manager.GetProgramFolder(), FileUtil::GetModuleFolder());
  EXPECT_EQ(manager.GetDataFolder(), FileUtil::GetCommonAppDataFolder());
  EXPECT_EQ(manager.GetUserFolder(), FileUtil::GetUserAppDataFolder());
  EXPECT_TRUE(std::filesystem::is_directory(manager.GetDataFolder()));
  // Asks only that the path begins with the common folder, which leaves room for a subfolder below
  // it.
  EXPECT_EQ(manager.GetDataFolder().rfind((folders.Root() / "common").string(), 0), 0u);
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(manager.GetUserFolder()) / "SpellCheckOptions.cfg"));
}

TEST_F(SpellMgrTest, DeletingTheManagerSavesTheAddedUserWord)
{
  WriteSetUp(folders, {{"hello"}});
  {
    CSpellMgr manager;
    Start(manager, folders);
    manager.AddUserWord("  Quenda\t");
  }
  // The word is stored trimmed, and nothing but the destructor has saved it.
  EXPECT_EQ(ReadWholeFile(ListFile(folders, "User")), Words({"Quenda"}));
}

TEST_F(SpellMgrTest, ASessionWithoutChangesWritesNoDictionaryAndTheOptionsAreNeverSaved)
{
  WriteSetUp(folders, {{"hello"}});
  std::optional<CSpellMgr> manager(std::in_place);
  Start(*manager, folders);
  // Taken after the start, so files written by the start itself are included; the check further
  // down shows that the options file is the only one.
  const std::set<std::string> files = FilesIn(folders.UserFolder());
  const std::string options = ReadWholeFile(OptionsFile(folders));
  // Changes the option in memory. The file's bytes must be the same after the manager has gone.
  manager->SetIgnoreUppercase(0);
  manager->IsWordCorrect("helo");
  manager.reset();
  EXPECT_EQ(FilesIn(folders.UserFolder()), files);
  EXPECT_EQ(files, std::set<std::string>{"SpellCheckOptions.cfg"});
  EXPECT_EQ(ReadWholeFile(OptionsFile(folders)), options);
}

// The names of the files closed after writing in the folder, in order, while `act` runs.
template <class Act>
std::vector<std::string> FilesWrittenWhile(const std::string& folder, Act act)
{
  // Non-blocking, so the read loop below ends once the queue is empty; otherwise it would wait for
  // ever for another event.
  const int events = inotify_init1(IN_NONBLOCK);
  // The watch has to be in place before act runs, since earlier closes are not reported. Events
  // then queue up in the order they happened.
  const int watch = inotify_add_watch(events, folder.c_str(), IN_CLOSE_WRITE);
  act();
  std::vector<std::string> names;
  // The bytes are read as inotify_event records, so the buffer needs that type's alignment.
  alignas(inotify_event) char buffer[4096];
  for (ssize_t got; (got = read(events, buffer, sizeof buffer)) > 0;) {
    for (char* at = buffer; at < buffer + got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(at);
      names.emplace_back(event->len ? event->name : "");
      // Records vary in size: len counts the name with its padding. A name of 30 letters and its
      // null fill 32 bytes, so with the 16 of the header the next record starts 48 bytes on.
      at += sizeof(inotify_event) + event->len;
    }
  }
  inotify_rm_watch(events, watch);
  close(events);
  return names;
}

TEST_F(SpellMgrTest, ChangedListsAreSavedReplacementCustomUserInThatOrder)
{
  WriteSetUp(folders, {{"hello"}});
  std::optional<CSpellMgr> manager(std::in_place);
  Start(*manager, folders);
  // Edited in the reverse of the expected order, so the result shows the manager's own order and
  // not that of the edits. A list saved twice would also show, as a repeated name.
  manager->AddUserWord("Quenda");
  manager->GetCustomDictionary().AddWord("alpha");
  manager->AddReplacement(CSpellWordPair("teh", "the"));
  const std::vector<std::string> written = FilesWrittenWhile(folders.UserFolder(), [&] { manager.reset(); });
  EXPECT_EQ(written,
            (std::vector<std::string>{kEnglish + "Replace.dic", kEnglish + "Custom.dic", kEnglish + "User.dic"}));
}

TEST_F(SpellMgrTest, ALanguageChangeKeepsEachLanguagesWordsInItsOwnFiles)
{
  WriteSetUp(folders, {{"hello"}});
  WriteSetUp(folders, {{"hola"}}, kSpanish);
  // The Spanish set-up above left its language in the options file; the session has to start in
  // English.
  WriteWholeFile(OptionsFile(folders), OptionsBytes({1, 1, 1, 1, 1, 1}, kEnglish));
  {
    CSpellMgr manager;
    Start(manager, folders);
    manager.AddUserWord("Quenda");
    manager.GetCustomDictionary().AddWord("colour");
    manager.AddReplacement(CSpellWordPair("teh", "the"));
    manager.IgnoreAll("zzz");
    ASSERT_TRUE(manager.IsWordCorrect("hello"));
    // The language must be set before ReloadLanguage, which saves the lists into the old
    // language's files and then loads those of the new one.
    manager.GetOptions().SetLanguage(kSpanish.c_str());
    manager.ReloadLanguage();
    // Ignored and known words belong to the language they were collected in, so they are emptied
    // as well.
    EXPECT_FALSE(manager.GetIgnoreList().IsLoaded());
    EXPECT_FALSE(manager.GetKnownWords().IsLoaded());
    EXPECT_FALSE(manager.GetUserDictionary().IsLoaded());
    EXPECT_FALSE(manager.GetReplaceDictionary().IsLoaded());
    EXPECT_EQ(manager.GetOptions().GetUserPath(), ListFile(folders, "User", kSpanish));
    EXPECT_TRUE(manager.IsWordCorrect("hola"));
    // The rejection also shows that the Spanish engine is loaded, for without one "hola" would
    // pass unchecked.
    EXPECT_FALSE(manager.IsWordCorrect("Quenda"));
    manager.AddUserWord("Guadalajara");
  }
  EXPECT_EQ(ReadWholeFile(ListFile(folders, "User")), Words({"Quenda"}));
  EXPECT_EQ(ReadWholeFile(ListFile(folders, "Custom")), Words({"colour"}));
  EXPECT_EQ(ReadWholeFile(ListFile(folders, "Replace")), Words({"teh=the"}));
  EXPECT_EQ(ReadWholeFile(ListFile(folders, "User", kSpanish)), Words({"Guadalajara"}));
  // These two Spanish lists were never changed, so no files are made for them.
  EXPECT_FALSE(std::filesystem::exists(ListFile(folders, "Custom", kSpanish)));
  EXPECT_FALSE(std::filesystem::exists(ListFile(folders, "Replace", kSpanish)));
  // A language change reaches the options file, whereas an option set alone, as in the test of a
  // session without changes, does not.
  EXPECT_EQ(ReadWholeFile(OptionsFile(folders)), OptionsBytes({1, 1, 1, 1, 1, 1}, kSpanish));
}

TEST_F(SpellMgrTest, ResetReplacementsDropsTheUnsavedEdits)
{
  WriteSetUp(folders, {{"hello"}, {}, {}, {"teh=the"}});
  CSpellMgr manager;
  Start(manager, folders);
  manager.AddReplacement(CSpellWordPair("abt", "about"));
  manager.RemoveReplacement("teh");
  // Reads the list from its file again, so both the added and the removed pair are undone.
  manager.ResetReplacements();
  CString text;
  manager.GetReplacementsText(text);
  EXPECT_EQ(text, "teh=the\r\n");
  std::list<CString> pairs;
  manager.GetReplacementList(pairs);
  EXPECT_EQ(pairs, std::list<CString>{"teh=the"});
}

TEST_F(SpellMgrTest, TheTextSettersWriteTheirFilesAtOnce)
{
  WriteSetUp(folders, {{"hello"}});
  CSpellMgr manager;
  Start(manager, folders);
  manager.SetUserWordsText("Quenda\r\nalpha\r\n");
  manager.SetCustomWordsText("colour");
  manager.SetReplacementsText("teh=the\r\nabt=about\r\n");
  // No save and no destruction comes before this, so the setters themselves must have written.
  // Words are in byte order, with the capital Q before a, and the pairs are in key order whatever
  // the order of the text.
  EXPECT_EQ(ReadWholeFile(ListFile(folders, "User")), Words({"Quenda", "alpha"}));
  EXPECT_EQ(ReadWholeFile(ListFile(folders, "Custom")), Words({"colour"}));
  EXPECT_EQ(ReadWholeFile(ListFile(folders, "Replace")), Words({"abt=about", "teh=the"}));
  CString user;
  manager.GetUserWordsText(user);
  EXPECT_EQ(user, "Quenda\r\nalpha\r\n");
  CString custom;
  manager.GetCustomWordsText(custom);
  EXPECT_EQ(custom, "colour\r\n");
}

TEST_F(SpellMgrTest, TheOptionsAnswerThroughTheManager)
{
  WriteSetUp(folders, {{"hello"}});
  // Replaces the options of the set-up; only the fifth value differs from them.
  WriteWholeFile(OptionsFile(folders), OptionsBytes({1, 1, 1, 1, 0, 1}, kEnglish));
  CSpellMgr manager;
  Start(manager, folders);
  EXPECT_TRUE(manager.IsCheckAfterWordOnly());
  EXPECT_FALSE(manager.IsIgnoredWordsPersist());
  EXPECT_TRUE(manager.IsWordCorrect("NASA"));
  // Works on the next check, since the capitals passed by the skip rule and were not remembered as
  // known. The engine is now asked and does not have the word.
  manager.SetIgnoreUppercase(0);
  EXPECT_FALSE(manager.IsWordCorrect("NASA"));
}

TEST_F(SpellMgrTest, TheLibraryMakesTheModulesSpellManager)
{
  ModuleHooks hooks;
  InstallSpellLibrary(hooks);
  // Asserted first, because the next line calls it.
  ASSERT_TRUE(hooks.makeSpellMgr);
  const std::unique_ptr<ISpellMgr> made = hooks.makeSpellMgr();
  // The hook returns the interface, so the cast is what shows that the object behind it is this
  // library's manager.
  EXPECT_NE(dynamic_cast<CSpellMgr*>(made.get()), nullptr);
}

}  // namespace
