/*
 * Checks the spell-checking edit's logic without a window: which words of the visible lines are
 * tagged and where, which tag lies under a point, what replaces a word just completed, and which
 * rows the context menu has. A fake spelling manager answers for the words, and a fixed measure
 * stands in for the font, so every rectangle can be worked out by hand. The tagging and
 * replacement rules run as tables of named cases; the remaining tests look at single results more
 * closely. Positions are indexes into UTF-32 text, one per character.
 */
#include "core/ui/SpellEditMarker.h"

#include "core/commands/SpellCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/seams/libraries/ISpellMgr.h"
#include "core/testing/FakeSpellMgr.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every character 8 pixels wide, lines 20 pixels apart (a line break starts the next), words 19 high,
// so that a tenth of the height rounds down to 1.
SpellTextMeasure FixedMeasure(const std::u32string& text)
{
  // The text is captured by copy, so the returned measure stays valid after the caller's string is
  // gone. In "x\nsay 'teh'" position 6, the opening quote, comes out at x 32, y 20: the break
  // resets x, then four characters of 8 follow.
  return SpellTextMeasure{[text](int position) {
                            LONG x = 0;
                            LONG y = 0;
                            // A position past the end of the text gives the point just after its
                            // last character.
                            for (int i = 0; i < position && i < static_cast<int>(text.size()); ++i) {
                              x += 8;
                              if (text[static_cast<std::size_t>(i)] == U'\n') {
                                x = 0;
                                y += 20;
                              }
                            }
                            return POINT{x, y};
                          },
                          [](const CString& word) {
                            return SIZE{static_cast<LONG>(word.size() * 8), 19};
                          }};
}

// One row of the tagging table. Each line is given by the index of its first character and its y,
// with -1 for a line that has no start; each expected tag is a word and the index where it begins.
struct MarkCase {
  const char* name;
  std::u32string text;
  std::vector<SpellEditView::Line> lines;
  int caret;
  bool afterWordOnly;
  bool ready;
  int clientHeight;
  std::vector<std::pair<CString, int>> tags;
};

class MarkVisibleLinesTest : public ::testing::TestWithParam<MarkCase> {};

TEST_P(MarkVisibleLinesTest, TagsTheMisspeltWordsOfTheLinesRead)
{
  const MarkCase& c = GetParam();
  FakeSpellMgr spell;
  spell.afterWordOnly = c.afterWordOnly;
  spell.ready = c.ready;
  // The view carries all that the marking reads from the edit: text, caret, visible lines and
  // client height.
  const SpellEditView view{c.text, c.caret, c.lines, c.clientHeight};
  std::vector<std::pair<CString, int>> tags;
  // Only word and position are compared here; the rectangles have a test of their own below.
  for (const auto& tag : MarkVisibleLines(spell, view, FixedMeasure(c.text)))
    tags.emplace_back(tag.strWord, tag.nPos);
  EXPECT_EQ(tags, c.tags);
}

// A line is read from its start to the next line break, not to the next visual line: in the
// wrapped case the reads from 0 and from 10 both reach "qqq", so it is tagged twice. With a client
// height of 40, a line at y 40 is still read, but one at 41 ends the reading, even though the line
// after it lies at 20. A misspelt word that ends at the caret, as at 7 in "the teh", waits while
// the option is on; with the caret at 3 it is tagged.
INSTANTIATE_TEST_SUITE_P(
    Cases, MarkVisibleLinesTest,
    ::testing::Values(MarkCase{"OneLetterWordsNeverTagged", U"a teh cat", {{0, 0}}, 0, true, true, 100, {{"teh", 2}}},
                      MarkCase{"WordAtCaretWaitsForItsEnd", U"the teh", {{0, 0}}, 7, true, true, 100, {}},
                      MarkCase{"WordAwayFromCaretTagged", U"the teh", {{0, 0}}, 3, true, true, 100, {{"teh", 4}}},
                      MarkCase{"CaretIgnoredWithOptionOff", U"the teh", {{0, 0}}, 7, false, true, 100, {{"teh", 4}}},
                      MarkCase{"WrappedLineReadFromEachVisualLine",
                               U"teh word1 qqq",
                               {{0, 0}, {10, 20}},
                               0,
                               true,
                               true,
                               100,
                               {{"teh", 0}, {"qqq", 10}, {"qqq", 10}}},
                      MarkCase{"LineBreakEndsTheLine", U"teh\nqqq", {{0, 0}}, 0, true, true, 100, {{"teh", 0}}},
                      MarkCase{"FromTheFirstVisibleLine",
                               U"teh\nqqq\nzzz",
                               {{4, 0}, {8, 20}},
                               0,
                               true,
                               true,
                               100,
                               {{"qqq", 4}, {"zzz", 8}}},
                      MarkCase{"LineAtTheClientHeightIsRead",
                               U"teh\nqqq\nzzz",
                               {{0, 0}, {4, 20}, {8, 40}},
                               0,
                               true,
                               true,
                               40,
                               {{"teh", 0}, {"qqq", 4}, {"zzz", 8}}},
                      MarkCase{"StopsAtTheFirstLineBelowTheClientArea",
                               U"teh\nqqq\nzzz",
                               {{0, 0}, {4, 41}, {8, 20}},
                               0,
                               true,
                               true,
                               40,
                               {{"teh", 0}}},
                      MarkCase{
                          "LineWithoutStartSkipped", U"teh qqq", {{-1, 0}, {4, 0}}, 0, true, true, 100, {{"qqq", 4}}},
                      MarkCase{"ManagerNotReady", U"teh qqq", {{0, 0}}, 0, true, false, 100, {}},
                      MarkCase{"QuotedWordKeepsItsQuotes", U"say 'teh'", {{0, 0}}, 0, true, true, 100, {{"'teh'", 4}}}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST(SpellEditMarkerTest, ChecksTheStrippedWordButMeasuresItAsCut)
{
  FakeSpellMgr spell;
  const std::u32string text = U"x\nsay 'teh'";
  // Reading starts at character 2, the first of the second line, so the "x" before the break is
  // not read.
  const auto tags = MarkVisibleLines(spell, SpellEditView{text, 0, {{2, 20}}, 100}, FixedMeasure(text));
  ASSERT_EQ(tags.size(), 1U);
  // The manager is asked about the word without its quotes, while the tag's rectangle covers them.
  EXPECT_EQ(spell.checked, (std::vector<CString>{"say", "teh"}));
  // Five characters of 8 pixels from x 32 on the second line; 19 high less 19 / 10 = 1.
  EXPECT_EQ(tags[0].rcWord.left, 32);
  EXPECT_EQ(tags[0].rcWord.top, 20);
  EXPECT_EQ(tags[0].rcWord.right, 72);
  EXPECT_EQ(tags[0].rcWord.bottom, 38);
}

TEST(SpellEditMarkerTest, FindsTheFirstTagHoldingThePointWithoutItsRightAndBottomEdges)
{
  // The two rectangles overlap from x 20 to 30, so the order of the tags decides there.
  std::vector<SpellErrorTag> tags(2);
  tags[0].rcWord = RECT{10, 0, 30, 18};
  tags[0].strWord = "first";
  tags[1].rcWord = RECT{20, 0, 50, 18};
  tags[1].strWord = "second";
  struct Probe {
    int x, y;
    const char* word;
  };
  // (25, 17) lies in both rectangles and gives the first. (30, 5) is on the first one's right
  // edge, which no longer belongs to it, and so gives the second. (50, 5) and (25, 18) lie just
  // past the last column and row.
  for (const Probe& probe :
       {Probe{10, 0, "first"}, Probe{25, 17, "first"}, Probe{30, 5, "second"}, Probe{49, 5, "second"},
        Probe{50, 5, nullptr}, Probe{25, 18, nullptr}, Probe{9, 5, nullptr}})
  {
    const SpellErrorTag* found = FindErrorTagAt(tags, probe.x, probe.y);
    if (probe.word == nullptr)
      EXPECT_EQ(found, nullptr) << probe.x << "," << probe.y;
    else
      EXPECT_EQ(found != nullptr ? found->strWord : CString("none"), probe.word) << probe.x << "," << probe.y;
  }
}

// One row of the replacement table: the text up to the caret, the text expected after the
// replacement and the caret expected then, which is not looked at when nothing is replaced.
struct ReplaceCase {
  const char* name;
  std::u32string text;
  bool autoReplace;
  std::u32string after;  // empty when nothing is replaced
  int caret;
};

class AutoReplacementTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(AutoReplacementTest, ReplacesTheWordJustCompleted)
{
  const ReplaceCase& c = GetParam();
  FakeSpellMgr spell;
  spell.autoReplace = c.autoReplace;
  // The caret is put at the end of the text, as it is right after the character that completed the
  // word was typed.
  const auto replacement = FindAutoReplacement(spell, c.text, static_cast<int>(c.text.size()));
  if (c.after.empty()) {
    EXPECT_FALSE(replacement.has_value());
    return;
  }
  ASSERT_TRUE(replacement.has_value());
  std::u32string text = c.text;
  // The replacement is only described, not carried out, so the test applies it here. The end is
  // exclusive, which makes the length to - from: 3 for "teh" at 0 to 3.
  text.replace(static_cast<std::size_t>(replacement->from),
               static_cast<std::size_t>(replacement->to - replacement->from), replacement->replacement);
  EXPECT_EQ(SpellTextToUtf8(text), SpellTextToUtf8(c.after));
  EXPECT_EQ(replacement->caret, c.caret);
}

// The word is looked for backwards over the separators before the caret, so the two spaces in "a
// teh  " do not hide it and the caret stays at 7. A capital first letter carries over to the
// replacement. Text of separators alone holds no word and gives nothing.
INSTANTIATE_TEST_SUITE_P(Cases, AutoReplacementTest,
                         ::testing::Values(ReplaceCase{"LowerCase", U"teh ", true, U"the ", 4},
                                           ReplaceCase{"CapitalBeforeFullStop", U"Teh.", true, U"The.", 4},
                                           ReplaceCase{"AfterEarlierWords", U"a teh  ", true, U"a the  ", 7},
                                           ReplaceCase{"OptionOff", U"teh ", false, U"", 0},
                                           ReplaceCase{"KnownWord", U"cat ", true, U"", 0},
                                           ReplaceCase{"OnlySeparators", U" ,. ", true, U"", 0}),
                         [](const ::testing::TestParamInfo<ReplaceCase>& info) {
                           // These names become part of the test names, so each must be unique and
                           // made of letters, digits and underscores only.
                           return std::string(info.param.name);
                         });

TEST(SpellEditMarkerTest, MovesTheCaretByTheChangeInLength)
{
  FakeSpellMgr spell;
  // One letter longer than the word it replaces, so that the caret has to move.
  spell.replacements["teh"] = "thee";
  const auto replacement = FindAutoReplacement(spell, U"x teh,", 6);
  ASSERT_TRUE(replacement.has_value());
  // In "x teh," the word covers 2 to 5, end excluded. The caret was at 6, after the comma, and
  // "thee" is one longer than "teh", so it goes to 7.
  EXPECT_EQ(replacement->from, 2);
  EXPECT_EQ(replacement->to, 5);
  EXPECT_EQ(replacement->caret, 7);
}

TEST(SpellEditMarkerTest, MenuOffersTheFirstTenSuggestionsThenTheCommands)
{
  std::list<CString> suggestions;
  // Two more than the menu offers, so that the cut after the tenth shows.
  for (int k = 0; k < 12; ++k)
    suggestions.push_back("s" + std::to_string(k));
  // The three flags of the state are, in order: something to undo, a selection, text on the
  // clipboard. Here only the selection is lacking, which greys Cut and Copy below.
  const auto rows = BuildSpellMenu(suggestions, SpellMenuState{true, false, true});
  ASSERT_EQ(rows.size(), 14U);
  ASSERT_EQ(rows[0].kind, SpellMenuRow::Kind::kSubmenu);
  EXPECT_EQ(rows[0].textNumber, 7332U);
  ASSERT_EQ(rows[0].children.size(), 10U);
  for (UINT k = 0; k < 10; ++k) {
    // The ids run on from 32838 in the order of the suggestions, so the ten reach 32847.
    EXPECT_EQ(rows[0].children[k].id, 32838 + k);
    EXPECT_EQ(rows[0].children[k].text, "s" + std::to_string(k));
  }
  // The rows after the submenu, as id and enabled state; the id 0 stands for a separator.
  const std::vector<std::pair<UINT, bool>> commands{{0, true},
                                                    {32860, true},
                                                    {32858, true},
                                                    {0, true},
                                                    {32861, true},
                                                    {0, true},
                                                    {Commands::kEditUndo, true},
                                                    {0, true},
                                                    {Commands::kEditCut, false},
                                                    {Commands::kEditCopy, false},
                                                    {Commands::kEditPaste, true},
                                                    {0, true},
                                                    {Commands::kEditSelectAll, true}};
  // Starts at 1 because row 0 is the submenu, so row n is compared with entry n - 1; the messages
  // count the rows from 1.
  for (std::size_t row = 1; row < rows.size(); ++row) {
    EXPECT_EQ(rows[row].id, commands[row - 1].first) << "row " << row + 1;
    EXPECT_EQ(rows[row].enabled, commands[row - 1].second) << "row " << row + 1;
    EXPECT_EQ(rows[row].kind == SpellMenuRow::Kind::kSeparator, commands[row - 1].first == 0) << "row " << row + 1;
  }
}

TEST(SpellEditMarkerTest, MenuWithoutSuggestionsShowsAGreyedRowAndFollowsTheEditState)
{
  const auto rows = BuildSpellMenu({}, SpellMenuState{false, true, false});
  // The greyed row takes the place of the submenu, so the menu keeps its 14 rows and Undo, Cut,
  // Copy and Paste stay at 7, 9, 10 and 11.
  ASSERT_EQ(rows.size(), 14U);
  EXPECT_EQ(rows[0].kind, SpellMenuRow::Kind::kCommand);
  EXPECT_EQ(rows[0].textNumber, 7331U);
  EXPECT_FALSE(rows[0].enabled);
  EXPECT_FALSE(rows[7].enabled) << "Undo without anything to undo";
  EXPECT_TRUE(rows[9].enabled) << "Cut with a selection";
  EXPECT_TRUE(rows[10].enabled) << "Copy with a selection";
  EXPECT_FALSE(rows[11].enabled) << "Paste with no text on the clipboard";
}

TEST(SpellEditMarkerTest, Utf8RoundTripsAndLeavesOutWhatIsNotUtf8)
{
  EXPECT_EQ(SpellTextFromUtf8("caf\xC3\xA9"), U"café");
  // Covers characters of two, three and four bytes; the last lies beyond 16 bits and is still a
  // single element of the UTF-32 text.
  EXPECT_EQ(SpellTextToUtf8(U"café €𝄞"), "caf\xC3\xA9 \xE2\x82\xAC\xF0\x9D\x84\x9E");
  // The byte FF never occurs in UTF-8, and C3 announces a second byte that does not come; both are
  // dropped and the letters around them stay. The literal is split because the b would otherwise
  // be read as a further digit of the hex escape.
  EXPECT_EQ(SpellTextFromUtf8("a\xFF"
                              "b\xC3"),
            U"ab");
}

}  // namespace
