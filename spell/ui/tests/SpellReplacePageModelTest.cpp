/*
 * Checks the page that edits the replacement pairs. FillList makes rows from the manager's
 * replacement list, AddWords tests the two fields and appends a row, DeleteSelected removes one,
 * and TakeRowsAsLines turns the rows into the lines that are saved later. Edits stay on the page
 * meanwhile: the manager's dictionary doesn't learn of them, so the page keeps its own set of
 * incorrect words beside the rows.
 */
#include "spell/ui/SpellReplacePageModel.h"

#include "spell/ui/SpellOptionsSheetModel.h"
#include "spell/ui/tests/SpellSheetSetUp.h"

#include <gtest/gtest.h>
#include <list>
#include <string>
#include <vector>

namespace {

using namespace spellsheettest;

const std::string kIncorrectMissing = "You must enter an incorrect spelling.";
const std::string kCorrectMissing = "You must enter a correct spelling.";
const std::string kSameWords = "Incorrect and correct words cannot be the same.";
const std::string kKnown = "The incorrect word is already in a spelling dictionary";
const std::string kEquals = "The incorrect word cannot hold \"=\": the list stores each pair as incorrect=correct.";

std::vector<std::string> RowTexts(const SpellReplacePageModel& page)
{
  std::vector<std::string> rows;
  for (const CSpellWordPair& row : page.GetRows())
    rows.push_back(row.ToString());
  return rows;
}

// Sets both fields anew for each call, because AddWords empties them when it succeeds and leaves
// them as typed when it refuses.
bool Add(SpellReplacePageModel& page, CSpellMgr& manager, const CString& incorrect, const CString& correct)
{
  page.m_strIncorrect = incorrect;
  page.m_strCorrect = correct;
  return page.AddWords(manager);
}

// The order of the checks shows in "Teh" with "teh": the replacement list holds that word too, yet
// the message is the one for equal words, so that check comes before the dictionaries. An equals
// sign is refused only on the incorrect side, since a stored line splits at its first one: "a=b=c"
// reads back as a and b=c.
TEST(SpellReplacePageTest, AddWordsRefusesAPairTheDictionariesAlreadyKnowOrThatIsIncomplete)
{
  const struct {
    const char* name;
    CString incorrect;
    CString correct;
    std::string message;  // empty: the pair is added
  } cases[] = {
      {"no incorrect word", "", "x", kIncorrectMissing},
      {"only blanks for the incorrect word", " \t", "x", kIncorrectMissing},
      {"no correct word", "x", "", kCorrectMissing},
      {"the two words equal once trimmed", "same", " same ", kSameWords},
      {"the same but for capitals", "Teh", "teh", kSameWords},
      {"a word of the user list", "Quenda", "Quanda", kKnown},
      {"a word of the custom list", "alpha", "alfa", kKnown},
      {"a word hunspell knows", "hello", "hullo", kKnown},
      {"a word the options skip (upper case)", "NASA", "space", kKnown},
      {"a word the replacement list holds", "teh", "the", kKnown},
      {"the replacement list without regard to case", "Teh", "Tho", kKnown},
      {"a new misspelling", "recieve", "receive", ""},
      // Fault mended: stored as "a=b=c", it read back as the pair a and b=c.
      {"an equals sign in the incorrect word", "a=b", "c", kEquals},
      {"an equals sign in the correct word", "a", "b=c", ""},
  };
  // The replacement list must refuse a word it holds even when auto-replace is off, and AddWords
  // must leave that option as it found it.
  for (int autoReplace : {0, 1}) {
    for (const auto& c : cases) {
      SheetSetUp setUp({{"Quenda"}, {"alpha"}, {"teh=the"}, autoReplace});
      SpellReplacePageModel page;
      page.FillList(setUp.manager);

      const bool added = Add(page, setUp.manager, c.incorrect, c.correct);

      EXPECT_EQ(added, c.message.empty()) << c.name;
      EXPECT_EQ(setUp.module.boxes.Texts(),
                c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message})
          << c.name;
      EXPECT_EQ(setUp.manager.GetOptions().GetAutoReplace(), autoReplace) << c.name;
      // A refusal leaves the rows alone and the fields untrimmed, so the user can correct what was
      // typed.
      if (!added) {
        EXPECT_EQ(RowTexts(page), std::vector<std::string>{"teh=the"}) << c.name;
        EXPECT_EQ(page.m_strIncorrect, c.incorrect) << c.name;
        EXPECT_EQ(page.m_strCorrect, c.correct) << c.name;
      }
    }
  }
}

TEST(SpellReplacePageTest, AnAddedPairIsAppendedTrimmedWithTheFieldsEmptiedAndNoRowSelected)
{
  SheetSetUp setUp({{}, {}, {"teh=the", "abt=about"}});
  SpellReplacePageModel page;
  page.FillList(setUp.manager);
  // Selects a row first, so that finding none selected afterwards shows that adding cleared it.
  page.Select(0);

  ASSERT_TRUE(Add(page, setUp.manager, " recieve ", " receive "));

  EXPECT_EQ(RowTexts(page), (std::vector<std::string>{"abt=about", "teh=the", "recieve=receive"}));
  EXPECT_EQ(page.m_strIncorrect, "");
  EXPECT_EQ(page.m_strCorrect, "");
  EXPECT_EQ(page.GetSelection(), SpellReplacePageModel::kNoRow);
  EXPECT_TRUE(page.GetIncorrectWords().contains("recieve"));
}

// The manager doesn't know the first pair yet, so the refusal comes from the page's own incorrect
// words. It goes by the misspelling alone, as the second correct word differs.
TEST(SpellReplacePageTest, AMisspellingAddedEarlierInTheRunIsRefused)
{
  SheetSetUp setUp;
  SpellReplacePageModel page;
  page.FillList(setUp.manager);
  ASSERT_TRUE(Add(page, setUp.manager, "recieve", "receive"));

  EXPECT_FALSE(Add(page, setUp.manager, "recieve", "recede"));

  EXPECT_EQ(setUp.module.boxes.Texts(), std::vector<std::string>{kKnown});
  EXPECT_EQ(RowTexts(page), std::vector<std::string>{"recieve=receive"});
}

// The order is by character code, so the capital in "Wich" puts it before "abt".
TEST(SpellReplacePageTest, TheRowsOpenSortedByTheirTextLines)
{
  SheetSetUp setUp({{}, {}, {"teh=the", "abt=about", "Wich=Which"}});
  SpellReplacePageModel page;
  page.m_lines = {"stale=line"};

  page.FillList(setUp.manager);
  // A second fill must replace the rows; appending would show each pair twice.
  page.FillList(setUp.manager);

  EXPECT_EQ(RowTexts(page), (std::vector<std::string>{"Wich=Which", "abt=about", "teh=the"}));
  EXPECT_EQ(page.m_lines, (std::list<CString>{"Wich=Which", "abt=about", "teh=the"}));
}

// The width is halved before ten is taken off: 15 / 2 is 7, less 10 is -3, where (15 - 20) / 2
// would give -2. Narrow lists give negative widths, which are not raised to zero.
TEST(SpellReplacePageTest, TheColumnsAreEachHalfTheListLessTenRoundingTowardZero)
{
  const struct {
    const char* name;
    int width;
    int column;
  } cases[] = {
      {"even", 300, 140},
      {"odd", 301, 140},
      {"narrower than the margins", 15, -3},
      {"no width", 0, -10},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ReplacePairColumnWidth(c.width), c.column) << c.name;
}

TEST(SpellReplacePageTest, DeleteRemovesTheSelectedRowAndItsMisspelling)
{
  SheetSetUp setUp({{}, {}, {"abt=about", "teh=the"}});
  SpellReplacePageModel page;
  page.FillList(setUp.manager);
  ASSERT_TRUE(Add(page, setUp.manager, "recieve", "receive"));

  // AddWords left no row selected, so this deletes nothing and says so by returning kNoRow.
  EXPECT_EQ(page.DeleteSelected(), SpellReplacePageModel::kNoRow);
  // Row 2 is the pair just added, behind the two stored ones. DeleteSelected returns the index of
  // the row it removed.
  page.Select(2);
  EXPECT_EQ(page.DeleteSelected(), 2);

  EXPECT_EQ(RowTexts(page), (std::vector<std::string>{"abt=about", "teh=the"}));
  EXPECT_FALSE(page.GetIncorrectWords().contains("recieve"));
  EXPECT_EQ(page.GetSelection(), SpellReplacePageModel::kNoRow);
  // A row of this run can come back; a stored one cannot before OK, as the dictionary still holds it.
  EXPECT_TRUE(Add(page, setUp.manager, "recieve", "receive"));
  page.Select(0);
  EXPECT_EQ(page.DeleteSelected(), 0);
  EXPECT_FALSE(Add(page, setUp.manager, "abt", "about"));
  EXPECT_EQ(setUp.module.boxes.Texts(), std::vector<std::string>{kKnown});
  EXPECT_EQ(RowTexts(page), (std::vector<std::string>{"teh=the", "recieve=receive"}));
}

TEST(SpellReplacePageTest, AnOutOfRangeSelectionSelectsNothing)
{
  SheetSetUp setUp({{}, {}, {"teh=the"}});
  SpellReplacePageModel page;
  page.FillList(setUp.manager);
  // With one row only index 0 is valid; 1 is the first value past the end.
  for (int row : {-1, 1, 7}) {
    page.Select(row);
    EXPECT_EQ(page.GetSelection(), SpellReplacePageModel::kNoRow) << row;
  }
}

// The lines keep the order of the rows, so the added pair stays last and isn't sorted in. They
// hold no line ends themselves; GetLinesText adds CR LF after each, the last included.
TEST(SpellReplacePageTest, WhenThePageClosesItsRowsBecomeTheLinesEachEndingInCrLf)
{
  SheetSetUp setUp({{}, {}, {"teh=the"}});
  SpellReplacePageModel page;
  page.FillList(setUp.manager);
  ASSERT_TRUE(Add(page, setUp.manager, "recieve", "receive"));

  page.TakeRowsAsLines();

  EXPECT_EQ(page.m_lines, (std::list<CString>{"teh=the", "recieve=receive"}));
  EXPECT_EQ(page.GetLinesText(), "teh=the\r\nrecieve=receive\r\n");
}

}  // namespace
