/*
 * Drives the spell check dialog's model without windows: a CheckRun joins it to a target text, a
 * fake sentence box and a started manager. OnInitDialog goes to the first unknown word, and the
 * actions work on that stop: they move to the next one, stay, go back or end the check with a
 * result. The tests compare what must agree after a step: the target's text, the box's text and
 * the model's word and position. A word's position counts from the start of its sentence, not of
 * the text. The table of action cases starts each action at the same first stop.
 */
#include "spell/ui/SpellCheckDlgModel.h"

#include "spell/SpellOptionsSheetSlot.h"
#include "spell/ui/tests/SpellCheckFakes.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace spellchecktest;

const std::string kComplete = "The spelling check is complete.";
const std::string kSelectSuggestion = "You must select a suggestion from the list provided.";
// Both the single entry shown when a word has no suggestions and the message that refuses to
// change to it.
const std::string kNoSuggestions = "No suggestions";

// The dialog's model over a target text, with the fakes and the manager it works on.
class CheckRun {
public:
  // Only makes the model. The check starts with OnInitDialog, which a test calls after any set-up
  // of its own, such as a stored replacement.
  explicit CheckRun(const std::string& text, std::int32_t ignoredWordsPersist = 0) : setUp(ignoredWordsPersist)
  {
    target.text = Text32(text);
    model = std::make_unique<SpellCheckDlgModel>(&setUp.manager, target, box);
  }

  std::string TargetText() const { return Utf8(target.text); }
  std::string BoxText() const { return Utf8(box.text); }
  std::string Word() const { return Utf8(model->GetWord()); }
  std::vector<std::string> Boxes() const { return setUp.module.boxes.Texts(); }
  // Selects the suggestion with the text, as the user does in the list.
  void Choose(const std::string& suggestion)
  {
    // The assertion leaves only this method, so a missing suggestion is reported and the test goes
    // on with the former selection.
    const std::vector<CString>& shown = model->GetSuggestions();
    const auto found = std::find(shown.begin(), shown.end(), suggestion);
    ASSERT_NE(found, shown.end()) << suggestion;
    model->SelectSuggestion(static_cast<int>(found - shown.begin()));
  }

  CheckSetUp setUp;
  FakeCheckTarget target;
  FakeSentenceBox box;
  // Declared last, so it is destroyed before the manager, the target and the box it works on; a
  // test that needs the effects of closing resets it itself.
  std::unique_ptr<SpellCheckDlgModel> model;
};

// In "Hi there. Mr. Smith came." the first sentence takes characters 0 to 8, the blank at 9 is
// skipped, "Mr." starts at 10 and "Smith" at 14. The last full stop closes sentence 2, yet index 3
// is still found, with an empty sentence; 4 is not.
TEST(SpellCheckDlgModelTest, GetSentenceCutsTheTextAtEndMarks)
{
  const struct {
    const char* name;
    std::string text;
    int index;
    bool found;
    std::string sentence;
    int start;
  } cases[] = {
      {"a text without end marks is sentence 0", "No end marks here", 0, true, "No end marks here", 0},
      {"an abbreviation ends a sentence: first", "Hi there. Mr. Smith came.", 0, true, "Hi there.", 0},
      {"an abbreviation ends a sentence: the title", "Hi there. Mr. Smith came.", 1, true, "Mr.", 10},
      {"an abbreviation ends a sentence: the name", "Hi there. Mr. Smith came.", 2, true, "Smith came.", 14},
      {"after the last end mark one more, empty", "Hi there. Mr. Smith came.", 3, true, "", -1},
      {"an index past that is none", "Hi there. Mr. Smith came.", 4, false, "", -1},
      {"blanks, CR and LF before a sentence are skipped", "One!\r\n  Two?", 1, true, "Two?", 8},
      {"a leading tab belongs to the sentence", "One. \tTwo!", 1, true, "\tTwo!", 5},
      {"the text after the last end mark", "One. two", 1, true, "two", 5},
      {"an empty text has none", "", 0, false, "", -1},
  };
  for (const auto& c : cases) {
    CheckRun run(c.text);
    int start = -1;
    // Not empty beforehand, so that the cases without a sentence show that the call clears it.
    std::u32string sentence = U"left over";
    EXPECT_EQ(run.model->GetSentence(c.index, start, sentence), c.found) << c.name;
    EXPECT_EQ(Utf8(sentence), c.sentence) << c.name;
    if (c.start >= 0) {
      EXPECT_EQ(start, c.start) << c.name;
    }
  }
}

TEST(SpellCheckDlgModelTest, TheFirstStopShowsTheSentenceWithTheWordSelectedAndItsSuggestions)
{
  CheckRun run("  hello teh world. the cat.");

  run.model->OnInitDialog();

  EXPECT_EQ(run.BoxText(), "hello teh world.");
  EXPECT_EQ(run.box.Selected(), "teh");
  // The two leading blanks are not part of the sentence: it starts at 2 and its 16 characters run
  // to the full stop.
  EXPECT_EQ(run.model->GetSentenceStart(), 2);
  EXPECT_EQ(run.model->GetSentenceLength(), 16);
  EXPECT_EQ(run.model->GetNextSentence(), 1);
  EXPECT_EQ(run.model->GetSuggestions(), std::vector<CString>{"the"});
  EXPECT_EQ(run.model->GetSelectedSuggestion(), 0);
  // Putting the sentence into the box was no edit.
  EXPECT_EQ(run.model->GetState(), SpellCheckDlgModel::State::kIdle);
  EXPECT_FALSE(run.model->IsCancelClose());
  EXPECT_TRUE(run.model->AreActionsEnabled());
  EXPECT_FALSE(run.model->IsUndoEnabled());
  EXPECT_EQ(run.TargetText(), "  hello teh world. the cat.");
  EXPECT_FALSE(run.model->GetResult());
}

TEST(SpellCheckDlgModelTest, AOneCharacterUnknownWordIsShown)
{
  CheckRun run("hello x world");

  run.model->OnInitDialog();

  EXPECT_EQ(run.Word(), "x");
  EXPECT_EQ(run.box.Selected(), "x");
  EXPECT_EQ(run.model->GetWordPos(), 6);
}

TEST(SpellCheckDlgModelTest, AWordWithoutSuggestionsListsTheNoSuggestionsEntry)
{
  CheckRun run("zzq");

  run.model->OnInitDialog();

  EXPECT_EQ(run.model->GetSuggestions(), std::vector<CString>{kNoSuggestions});
}

// One Change All runs through three sentences and stops only at "zzq". Both words have three
// letters, so the starts do not move: the first two sentences take 16 and 12 characters, each
// followed by a blank, and the third starts at 17 + 13 = 30.
TEST(SpellCheckDlgModelTest, ChangeAllReplacesTheLaterOccurrencesWithoutStopping)
{
  CheckRun run("hello teh world. the teh cat. teh dog zzq.");
  run.model->OnInitDialog();
  run.Choose("the");

  run.model->OnChangeAll();

  EXPECT_EQ(run.TargetText(), "hello the world. the the cat. the dog zzq.");
  EXPECT_EQ(run.Word(), "zzq");
  EXPECT_EQ(run.BoxText(), "the dog zzq.");
  EXPECT_EQ(run.model->GetSentenceStart(), 30);
  EXPECT_TRUE(run.Boxes().empty());
  EXPECT_EQ(run.model->GetState(), SpellCheckDlgModel::State::kIdle);
}

// The pair is chosen for "teh", yet it also applies to "Teh", and the correction takes over the
// capital. With no unknown word left the check ends at once.
TEST(SpellCheckDlgModelTest, ChangeAllKeepsTheCapitalOfALaterOccurrence)
{
  CheckRun run("teh cat. Teh dog.");
  run.model->OnInitDialog();
  run.Choose("the");

  run.model->OnChangeAll();

  EXPECT_EQ(run.TargetText(), "the cat. The dog.");
  EXPECT_EQ(run.model->GetResult(), IDOK);
}

// The correction "cat.zq" ends in the misspelling itself, behind an end mark. If the check went on
// at that "zq", it would stop there or replace again and write "cat.cat.zq"; each of the two
// places must be changed once.
TEST(SpellCheckDlgModelTest, AReplacementHoldingAnEndMarkIsNotTakenForTheNextSentence)
{
  CheckRun run("hello zq world. the zq cat.");
  run.setUp.manager.AddReplacement(CSpellWordPair("zq", "cat.zq"));
  run.model->OnInitDialog();
  run.Choose("cat.zq");

  run.model->OnChangeAll();

  EXPECT_EQ(run.TargetText(), "hello cat.zq world. the cat.zq cat.");
  EXPECT_EQ(run.model->GetResult(), IDOK);
}

// Without its full stop "hello the" runs on into "zzq dog.", so the two sentences become one.
// Change must then cut the sentence anew from the target; checking just the box's nine characters
// would pass over "zzq".
TEST(SpellCheckDlgModelTest, AnEditThatRemovesTheEndMarkChecksTheSentenceItJoins)
{
  CheckRun run("hello teh. zzq dog.");
  run.model->OnInitDialog();
  run.box.text = U"hello the";
  run.model->OnSentenceChanged();

  run.model->OnChange();

  EXPECT_EQ(run.TargetText(), "hello the zzq dog.");
  EXPECT_EQ(run.Word(), "zzq");
  EXPECT_EQ(run.BoxText(), "hello the zzq dog.");
}

TEST(SpellCheckDlgModelTest, SkipMovesOnAfterTheWordAndTheLastEndsTheCheck)
{
  CheckRun run("teh world teh. zzq");
  run.model->OnInitDialog();

  run.model->OnSkip();
  // 10 is the second "teh" of the same sentence: the search goes on behind the skipped word, and
  // skipping one does not skip its repeats.
  EXPECT_EQ(run.model->GetWordPos(), 10);
  EXPECT_EQ(run.Word(), "teh");

  run.model->OnSkip();
  EXPECT_EQ(run.Word(), "zzq");
  EXPECT_EQ(run.BoxText(), "zzq");
  EXPECT_FALSE(run.model->GetResult());

  run.model->OnSkip();
  EXPECT_EQ(run.model->GetResult(), IDOK);
  EXPECT_EQ(run.Boxes(), std::vector<std::string>{kComplete});
}

TEST(SpellCheckDlgModelTest, NothingToCheckEndsAtOnceWithTheCompleteMessage)
{
  const struct {
    const char* name;
    std::string text;
    bool started;
  } cases[] = {
      {"only known words", "hello world. the cat sat on the mat.", true},
      {"an empty text", "", true},
      {"a manager that is not ready", "teh zzq", false},
  };
  for (const auto& c : cases) {
    CheckRun run(c.text);
    // Never started, so it has no dictionaries loaded to check "teh" or "zzq" against; the dialog
    // then ends as it does for a text of known words.
    CSpellMgr unstarted;
    FakeSentenceBox box;
    SpellCheckDlgModel model(c.started ? &run.setUp.manager : &unstarted, run.target, box);

    model.OnInitDialog();

    EXPECT_EQ(model.GetResult(), IDOK) << c.name;
    EXPECT_EQ(run.Boxes(), std::vector<std::string>{kComplete}) << c.name;
    EXPECT_EQ(run.TargetText(), c.text) << c.name;
  }
}

// The actions from the first stop of the text below, at "teh" of its first sentence.
struct ActionCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  std::function<void(CheckRun&)> act;
  std::function<void(CheckRun&)> check;
};

// The first sentence starts at 2. In it "teh" is at 6 and "zzq", which has no suggestions, at 16;
// the second sentence holds "teh" again, which tells a single change from a change of all.
const std::string kActionText = "  hello teh world zzq. the teh cat.";
const std::string kChanged = "  hello the world zzq. the teh cat.";

// Still or again at the first stop.
void ExpectFirstStop(CheckRun& run, const char* name)
{
  EXPECT_EQ(run.Word(), "teh") << name;
  EXPECT_EQ(run.model->GetWordPos(), 6) << name;
  EXPECT_EQ(run.BoxText(), "hello teh world zzq.") << name;
  EXPECT_EQ(run.box.Selected(), "teh") << name;
}

// Stopped at the word after "teh" in the first sentence.
void ExpectAtZzq(CheckRun& run, const char* name)
{
  EXPECT_EQ(run.Word(), "zzq") << name;
  EXPECT_EQ(run.model->GetWordPos(), 16) << name;
  EXPECT_EQ(run.box.Selected(), "zzq") << name;
}

// A sheet that notes its runs and is cancelled.
class CountingSheet : public ISpellOptionsSheet {
public:
  explicit CountingSheet(int& runs) : m_runs(runs) {}
  void LoadSettings() override {}
  bool RunModal() override
  {
    ++m_runs;
    return false;
  }
  void SaveSettings() override {}

private:
  // A reference, because the maker gives the sheet away and the count has to live outside it.
  int& m_runs;
};

const ActionCase kActionCases[] = {
    {"Skip", [](CheckRun& run) { run.model->OnSkip(); },
     [](CheckRun& run) {
       ExpectAtZzq(run, "Skip");
       EXPECT_TRUE(run.model->IsCancelClose());
       EXPECT_EQ(run.TargetText(), kActionText);
       // Even a skip counts as a step that Undo can take back, though the text is unchanged.
       EXPECT_TRUE(run.model->IsUndoEnabled());
     }},
    {"IgnoreAll", [](CheckRun& run) { run.model->OnIgnoreAll(); },
     [](CheckRun& run) {
       EXPECT_TRUE(Holds(run.setUp.manager.GetIgnoreList(), "teh"));
       // The target is asked once to check its own text again, since an ignored word is no longer
       // a mistake there.
       EXPECT_EQ(run.target.rechecks, 1);
       EXPECT_TRUE(run.model->IsCancelClose());
       ExpectAtZzq(run, "IgnoreAll");
     }},
    {"Add", [](CheckRun& run) { run.model->OnAdd(); },
     [](CheckRun& run) {
       EXPECT_TRUE(Holds(run.setUp.manager.GetUserDictionary(), "teh"));
       // Unlike Skip and Ignore All, adding a word leaves the button as Cancel, and the target is
       // asked for no new check.
       EXPECT_FALSE(run.model->IsCancelClose());
       EXPECT_EQ(run.target.rechecks, 0);
       ExpectAtZzq(run, "Add");
     }},
    {"ChangeWithTheSelected",
     [](CheckRun& run) {
       run.Choose("the");
       run.model->OnChange();
     },
     [](CheckRun& run) {
       EXPECT_EQ(run.TargetText(), kChanged);
       EXPECT_EQ(run.BoxText(), "hello the world zzq.");
       EXPECT_TRUE(run.model->IsCancelClose());
       ExpectAtZzq(run, "ChangeWithTheSelected");
       // Once only: the later "teh" still stops.
       run.model->OnSkip();
       EXPECT_EQ(run.BoxText(), "the teh cat.");
       EXPECT_EQ(run.Word(), "teh");
     }},
    {"ChangeWithNothingSelected",
     [](CheckRun& run) {
       // Takes away the selection of the first suggestion, which the stop makes by itself.
       run.model->SelectSuggestion(-1);
       run.model->OnChange();
     },
     [](CheckRun& run) {
       EXPECT_EQ(run.Boxes(), std::vector<std::string>{kSelectSuggestion});
       EXPECT_EQ(run.TargetText(), kActionText);
       EXPECT_FALSE(run.model->IsCancelClose());
       EXPECT_FALSE(run.model->IsUndoEnabled());
       EXPECT_EQ(run.model->GetState(), SpellCheckDlgModel::State::kIdle);
       ExpectFirstStop(run, "ChangeWithNothingSelected");
     }},
    {"ChangeAllWithNoSuggestions",
     [](CheckRun& run) {
       run.model->OnSkip();
       // Row 0 is the "No suggestions" entry itself; it can be selected but must not be written as
       // a correction.
       run.model->SelectSuggestion(0);
       run.model->OnChangeAll();
     },
     [](CheckRun& run) {
       EXPECT_EQ(run.Boxes(), std::vector<std::string>{kNoSuggestions});
       EXPECT_EQ(run.TargetText(), kActionText);
       EXPECT_FALSE(run.model->GetChangeAll().IsLoaded());
       EXPECT_EQ(run.model->GetState(), SpellCheckDlgModel::State::kIdle);
       ExpectAtZzq(run, "ChangeAllWithNoSuggestions");
     }},
    {"AutoReplaceWithNoSuggestions",
     [](CheckRun& run) {
       run.model->OnSkip();
       run.model->OnAutoReplace();
     },
     [](CheckRun& run) {
       EXPECT_EQ(run.Boxes(), std::vector<std::string>{kNoSuggestions});
       EXPECT_EQ(run.setUp.manager.GetReplaceDictionary().Lookup("zzq"), "");
       ExpectAtZzq(run, "AutoReplaceWithNoSuggestions");
     }},
    {"AutoReplace",
     [](CheckRun& run) {
       run.Choose("the");
       run.model->OnAutoReplace();
     },
     [](CheckRun& run) {
       // One action stores the pair twice: in the manager's dictionary for later checks and in the
       // change-all list for the rest of this one.
       EXPECT_EQ(run.setUp.manager.GetReplaceDictionary().Lookup("teh"), "the");
       EXPECT_EQ(run.model->GetChangeAll().Lookup("teh"), "the");
       EXPECT_TRUE(run.model->IsCancelClose());
       ExpectAtZzq(run, "AutoReplace");
       // The later "teh" is replaced from the change-all list, and the run ends.
       run.model->OnSkip();
       EXPECT_EQ(run.TargetText(), "  hello the world zzq. the the cat.");
       EXPECT_EQ(run.model->GetResult(), IDOK);
     }},
    {"AutoReplaceKeepsAStoredPair",
     [](CheckRun& run) {
       // Stored only after the stop, so the suggestion "the" is still there to choose. The text
       // takes the chosen word while the stored pair stays.
       run.setUp.manager.AddReplacement(CSpellWordPair("teh", "tea"));
       run.Choose("the");
       run.model->OnAutoReplace();
     },
     [](CheckRun& run) {
       EXPECT_EQ(run.setUp.manager.GetReplaceDictionary().Lookup("teh"), "tea");
       EXPECT_EQ(run.TargetText(), kChanged);
     }},
    {"UndoAfterChangeAll",
     [](CheckRun& run) {
       run.Choose("the");
       run.model->OnChangeAll();
       run.model->OnUndo();
     },
     [](CheckRun& run) {
       // One Undo takes back everything the action did: the pair leaves the change-all list, the
       // target gets its text back with the caret at 0, and the model returns to the word.
       EXPECT_FALSE(run.model->GetChangeAll().IsLoaded());
       EXPECT_EQ(run.TargetText(), kActionText);
       EXPECT_EQ(run.target.selStart, 0);
       EXPECT_EQ(run.target.selEnd, 0);
       EXPECT_FALSE(run.model->IsUndoEnabled());
       ExpectFirstStop(run, "UndoAfterChangeAll");
       // The next occurrence stops again.
       run.model->OnSkip();
       run.model->OnSkip();
       EXPECT_EQ(run.BoxText(), "the teh cat.");
       EXPECT_EQ(run.Word(), "teh");
     }},
    {"UndoAfterAdd",
     [](CheckRun& run) {
       run.model->OnAdd();
       run.model->OnUndo();
     },
     [](CheckRun& run) {
       EXPECT_FALSE(Holds(run.setUp.manager.GetUserDictionary(), "teh"));
       ExpectFirstStop(run, "UndoAfterAdd");
     }},
    {"UndoAfterIgnoreAll",
     [](CheckRun& run) {
       run.model->OnIgnoreAll();
       run.model->OnUndo();
     },
     [](CheckRun& run) {
       EXPECT_FALSE(Holds(run.setUp.manager.GetIgnoreList(), "teh"));
       ExpectFirstStop(run, "UndoAfterIgnoreAll");
     }},
    {"UndoAfterSkip",
     [](CheckRun& run) {
       run.model->OnSkip();
       run.model->OnUndo();
     },
     [](CheckRun& run) {
       EXPECT_FALSE(run.model->IsUndoEnabled());
       ExpectFirstStop(run, "UndoAfterSkip");
     }},
    // Fault mended: the undo of a skip took the word off the ignore list, which held it already.
    {"UndoAfterSkipLeavesTheIgnoreList",
     [](CheckRun& run) {
       // Ignored after the stop, so the model still stands at "teh" although the list holds it.
       run.setUp.manager.IgnoreAll("teh");
       run.model->OnSkip();
       run.model->OnUndo();
     },
     [](CheckRun& run) {
       EXPECT_TRUE(Holds(run.setUp.manager.GetIgnoreList(), "teh"));
     }},
    {"UndoAfterAutoReplace",
     [](CheckRun& run) {
       run.Choose("the");
       run.model->OnAutoReplace();
       run.model->OnUndo();
     },
     [](CheckRun& run) {
       EXPECT_EQ(run.setUp.manager.GetReplaceDictionary().Lookup("teh"), "");
       EXPECT_FALSE(run.model->GetChangeAll().IsLoaded());
       EXPECT_EQ(run.TargetText(), kActionText);
       ExpectFirstStop(run, "UndoAfterAutoReplace");
     }},
    {"EditingTheSentenceBox",
     [](CheckRun& run) {
       run.box.text = U"hello tehh world zzq.";
       run.model->OnSentenceChanged();
     },
     [](CheckRun& run) {
       EXPECT_EQ(run.TargetText(), "  hello tehh world zzq. the teh cat.");
       EXPECT_EQ(run.model->GetState(), SpellCheckDlgModel::State::kEdited);
       EXPECT_FALSE(run.model->AreActionsEnabled());
       EXPECT_TRUE(run.model->IsCancelClose());
       // The edited sentence is one character longer than the 20 of the first; the next write has
       // to replace exactly these 21.
       EXPECT_EQ(run.model->GetSentenceLength(), 21);
       // A second edit replaces the edited sentence, not the old one.
       run.box.text = U"hello tehhh world zzq.";
       run.model->OnSentenceChanged();
       EXPECT_EQ(run.TargetText(), "  hello tehhh world zzq. the teh cat.");
       // Change checks the edited sentence from its start.
       run.model->OnChange();
       EXPECT_EQ(run.model->GetState(), SpellCheckDlgModel::State::kIdle);
       EXPECT_TRUE(run.model->AreActionsEnabled());
       EXPECT_EQ(run.Word(), "tehhh");
       EXPECT_EQ(run.model->GetWordPos(), 6);
     }},
    {"UndoAfterAnEditEnablesTheActions",
     [](CheckRun& run) {
       // Two steps, one undo: the result is the first stop at "teh", so the edit made no stop of
       // its own to go back to and the skip is taken back with it.
       run.model->OnSkip();
       run.box.text = U"hello teh world zzqq.";
       run.model->OnSentenceChanged();
       run.model->OnUndo();
     },
     [](CheckRun& run) {
       EXPECT_EQ(run.TargetText(), kActionText);
       EXPECT_EQ(run.model->GetState(), SpellCheckDlgModel::State::kIdle);
       EXPECT_TRUE(run.model->AreActionsEnabled());
       ExpectFirstStop(run, "UndoAfterAnEditEnablesTheActions");
     }},
    {"Options",
     [](CheckRun& run) {
       int runs = 0;
       // Installing returns the former maker, which goes back into the slot before the counter's
       // scope ends: the lambda holds a reference to it.
       const SpellOptionsSheetMaker previous = InstallSpellOptionsSheet(
           [&runs](CSpellMgr&, const CString&) { return std::make_unique<CountingSheet>(runs); });
       ASSERT_TRUE(Holds(run.setUp.manager.GetKnownWords(), "hello"));
       run.model->OnOptions();
       InstallSpellOptionsSheet(previous);
       EXPECT_EQ(runs, 1);
     },
     [](CheckRun& run) {
       // The known words were loaded before the sheet ran and are dropped afterwards, even though
       // it was cancelled; the stop itself does not move.
       EXPECT_FALSE(run.setUp.manager.GetKnownWords().IsLoaded());
       ExpectFirstStop(run, "Options");
       EXPECT_TRUE(run.Boxes().empty());
     }},
    {"Cancel", [](CheckRun& run) { run.model->OnCancel(); },
     [](CheckRun& run) {
       EXPECT_EQ(run.model->GetResult(), IDCANCEL);
       EXPECT_EQ(run.TargetText(), kActionText);
     }},
};

class SpellCheckActionTest : public testing::TestWithParam<ActionCase> {};

TEST_P(SpellCheckActionTest, FromTheFirstStop)
{
  // A new run for each case, so words added, ignored or stored by one do not reach another.
  CheckRun run(kActionText);
  run.model->OnInitDialog();
  ExpectFirstStop(run, "before");
  ASSERT_EQ(run.model->GetSuggestions(), std::vector<CString>{"the"});

  GetParam().act(run);

  GetParam().check(run);
}

INSTANTIATE_TEST_SUITE_P(SpellCheckDlgModelTest, SpellCheckActionTest, testing::ValuesIn(kActionCases),
                         [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });

TEST(SpellCheckDlgModelTest, ClosingForgetsTheIgnoredWordsUnlessTheyPersist)
{
  const struct {
    const char* name;
    std::int32_t persist;
    bool kept;
  } cases[] = {
      {"persisting off", 0, false},
      {"persisting on", 1, true},
  };
  for (const auto& c : cases) {
    CheckRun run(kActionText, c.persist);
    // A word ignored from an edit control's menu goes or stays with the dialog's.
    run.setUp.manager.IgnoreAll("zzq");
    run.model->OnInitDialog();
    run.model->OnIgnoreAll();

    // Destroying the model stands for closing the dialog; only then is the ignore list emptied or
    // kept.
    run.model.reset();

    EXPECT_EQ(Holds(run.setUp.manager.GetIgnoreList(), "teh"), c.kept) << c.name;
    EXPECT_EQ(Holds(run.setUp.manager.GetIgnoreList(), "zzq"), c.kept) << c.name;
  }
}

TEST(SpellCheckDlgModelTest, WriteSentenceToTargetReplacesTheSentencesCharactersByTheBoxsText)
{
  CheckRun run("hello teh. the cat.");
  run.model->OnInitDialog();
  // Set without OnSentenceChanged: the call below writes the box's text by itself. The 10
  // characters of "hello teh." give way to 18, and the rest of the text moves along.
  run.box.text = U"hello there, dear.";

  run.model->WriteSentenceToTarget();

  EXPECT_EQ(run.TargetText(), "hello there, dear. the cat.");
  EXPECT_EQ(run.model->GetSentenceLength(), 18);
  EXPECT_EQ(run.target.replacements, 1);
  // The same text again is no change, and costs the target no step of undo.
  run.model->WriteSentenceToTarget();
  EXPECT_EQ(run.target.replacements, 1);
}

}  // namespace
