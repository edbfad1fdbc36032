/*
 * Checks the way of the three word lists from the manager to the sheet and into their files.
 * LoadSettings turns the user and custom lists into one text each and the pairs into the replace
 * page's lines. The tests edit these, call SaveSettings and compare the whole files with the
 * expected bytes.
 */
#include "spell/ui/SpellOptionsSheetModel.h"

#include "spell/ui/tests/SpellSheetSetUp.h"

#include <gtest/gtest.h>
#include <list>
#include <string>
#include <vector>

namespace {

using namespace spellsheettest;

// The words come sorted, not in the order given, so "Quenda" precedes "zeta". In the two texts the
// last word also ends in CR LF, while the pair lines carry no line end.
TEST(SpellOptionsSheetModelTest, TheWordListsComeAsTextsAWordALineAndThePairsAsLines)
{
  SheetSetUp setUp({{"zeta", "Quenda"}, {"alpha"}, {"teh=the", "abt=about"}});
  SpellOptionsSheetModel sheet;

  sheet.LoadSettings(setUp.manager);

  EXPECT_EQ(sheet.userWords, "Quenda\r\nzeta\r\n");
  EXPECT_EQ(sheet.customWords, "alpha\r\n");
  EXPECT_EQ(sheet.replace.m_lines, (std::list<CString>{"abt=about", "teh=the"}));
}

// Both line ends split the text, blanks are trimmed, empty lines are dropped and the words are
// stored sorted: "\ngamma\nalpha" becomes alpha, gamma. An empty text empties the list.
TEST(SpellOptionsSheetModelTest, SavingWritesEachListFromItsPage)
{
  const struct {
    const char* name;
    CString userWords;
    CString customWords;
    bool replacePageOpened;
    std::string userFile;
    std::string customFile;
    std::string replaceFile;
  } cases[] = {
      {"every user line deleted, the pairs page never opened", "", "alpha\r\n", false, ListBytes({}),
       ListBytes({"alpha"}), ListBytes({"teh=the"})},
      {"blank lines and blanks around words", "\n  beta \r\n\n", "\ngamma\nalpha", false, ListBytes({"beta"}),
       ListBytes({"alpha", "gamma"}), ListBytes({"teh=the"})},
      {"the pairs page opened and its rows deleted", "Quenda\r\n", "alpha\r\n", true, ListBytes({"Quenda"}),
       ListBytes({"alpha"}), ListBytes({})},
  };
  for (const auto& c : cases) {
    SheetSetUp setUp({{"Quenda"}, {"alpha"}, {"teh=the"}});
    SpellOptionsSheetModel sheet;
    sheet.LoadSettings(setUp.manager);
    sheet.userWords = c.userWords;
    sheet.customWords = c.customWords;
    // If the page was never opened, the lines from LoadSettings are saved as they are. Once it was
    // opened, TakeRowsAsLines must run before the save, or the deleted row would still be among
    // the lines.
    if (c.replacePageOpened) {
      sheet.replace.FillList(setUp.manager);
      sheet.replace.Select(0);
      sheet.replace.DeleteSelected();
      sheet.replace.TakeRowsAsLines();
    }

    sheet.SaveSettings(setUp.manager);

    EXPECT_EQ(ReadWholeFile(setUp.ListFile("User")), c.userFile) << c.name;
    EXPECT_EQ(ReadWholeFile(setUp.ListFile("Custom")), c.customFile) << c.name;
    EXPECT_EQ(ReadWholeFile(setUp.ListFile("Replace")), c.replaceFile) << c.name;
  }
}

TEST(SpellOptionsSheetModelTest, AWordHoldingANulKeepsTheWordsAfterIt)
{
  using namespace std::string_literals;
  // The s suffix keeps the full length; a plain literal would end at the NUL and the test would
  // check nothing.
  const std::vector<std::string> pairs = {"ab\0c=x"s, "teh=the"};
  const std::vector<std::string> words = {"Quenda", "o\0k"s, "zeta"};
  SheetSetUp setUp({words, {}, pairs});
  const std::string replaceBefore = ReadWholeFile(setUp.ListFile("Replace"));
  const std::string userBefore = ReadWholeFile(setUp.ListFile("User"));
  SpellOptionsSheetModel sheet;
  sheet.LoadSettings(setUp.manager);
  // Sends the pairs through the rows as well, so that parsing and rejoining them must also keep
  // the NUL.
  sheet.replace.FillList(setUp.manager);
  sheet.replace.TakeRowsAsLines();

  sheet.SaveSettings(setUp.manager);

  EXPECT_EQ(ReadWholeFile(setUp.ListFile("Replace")), replaceBefore);
  EXPECT_EQ(ReadWholeFile(setUp.ListFile("User")), userBefore);
}

}  // namespace
