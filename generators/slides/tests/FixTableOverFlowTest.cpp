/*
 * Checks how a table taller than a limit is split over copies of its slide. Each test builds a
 * one-slide deck with OneTable, calls Split once and reads the rows back with Column; that one
 * call also splits the copies further where needed. OneTable has to come first, because it sets
 * the presentation that the other helpers go through. The limit is a height counted from the
 * table's own top: the table stands at 100 points, yet limits of 15 to 50 cut it.
 */
#include "generators/slides/FixTableOverFlow.h"

#include "generators/slides/TagLookup.h"
#include "generators/slides/tests/OverflowDeck.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators {
namespace {

using TableRows = std::vector<std::vector<std::string>>;

// Rows of one cell "R1" to "Rn" below a header "H".
TableRows HeaderAndRows(int count)
{
  TableRows rows{{"H"}};
  for (int row = 1; row <= count; ++row)
    rows.push_back({"R" + std::to_string(row)});
  return rows;
}

class FixTableOverFlowTest : public ::testing::Test {
protected:
  // One slide holding the table "Grid" at 100 points from the top.
  Presentation& OneTable(const TableRows& rows, int size = 1000)
  {
    DeckBuilder builder = deck.Build("deck");
    builder.Table("Grid", 100, rows, size);
    return deck.Open(builder);
  }
  // The copies keep the shape's name, so the same lookup finds the table on each of them.
  Shape& Grid(int slide) { return deck.ShapeOn(slide, "Grid"); }
  // Set the collector's version and duplicate count before this call: the split reads the one and
  // adds to the other.
  void Split(std::int32_t limit)
  {
    FixTableOverFlow(deck.log, deck.collector, *deck.presentation, deck.SlideAt(1), Grid(1), limit);
  }
  // The first column's texts of the table on the slide.
  std::vector<std::string> Column(int slide, int column = 1)
  {
    Table& table = Grid(slide).Table();
    std::vector<std::string> texts;
    for (int row = 1; row <= table.RowCount(); ++row)
      texts.push_back(table.CellText(row, column));
    return texts;
  }

  OverflowDeck deck;
};

TEST_F(FixTableOverFlowTest, ATableThatFitsStaysAsItIs)
{
  OneTable(HeaderAndRows(2));
  Split(30);
  EXPECT_EQ(deck.presentation->Slides().Count(), 1);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"H", "R1", "R2"}));
  EXPECT_EQ(deck.collector.GetNumOfDuplicates(), 0);
}

TEST_F(FixTableOverFlowTest, ARowPastTheLimitMovesWholeWithTheHeaderRepeated)
{
  // 10.5, 21, 31.5, 42: row 4 passes 40 by 2 points, less than its first line.
  OneTable(HeaderAndRows(4));
  Split(40);
  ASSERT_EQ(deck.presentation->Slides().Count(), 2);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"H", "R1", "R2"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"H", "R3", "R4"}));
  EXPECT_EQ(deck.collector.GetNumOfDuplicates(), 1);
}

TEST_F(FixTableOverFlowTest, ALongTableRunsOverAsManyCopiesAsItNeedsWithoutTags)
{
  OneTable(HeaderAndRows(20));
  // Starting at 3 shows that the count is added to, not set: nine copies bring it to 12.
  deck.collector.SetNumOfDuplicates(3);
  Split(40);
  ASSERT_EQ(deck.presentation->Slides().Count(), 10);
  for (int slide = 1; slide <= 10; ++slide) {
    EXPECT_EQ(Column(slide),
              (std::vector<std::string>{"H", "R" + std::to_string(2 * slide - 1), "R" + std::to_string(2 * slide)}))
        << slide;
    EXPECT_EQ(deck.SlideAt(slide).Tags().Count(), deck.SlideAt(1).Tags().Count()) << slide;
    EXPECT_EQ(GetSlideTag(deck.SlideAt(slide), "Duplicate", ""), "") << slide;
  }
  EXPECT_EQ(deck.collector.GetNumOfDuplicates(), 12);
}

TEST_F(FixTableOverFlowTest, WithoutAHeaderTheFirstRowIsData)
{
  TableRows rows;
  for (int row = 1; row <= 6; ++row)
    rows.push_back({"R" + std::to_string(row)});
  OneTable(rows);
  // The tag makes row 1 count as data, so nothing is repeated on the copy and six rows become
  // three and three.
  Grid(1).Tags().Add("HasHeader", "false");
  // The 2003 row fitting reads the first data column: column 1 of this one-column table.
  deck.collector.SetVersion("11.0");
  Split(40);
  ASSERT_EQ(deck.presentation->Slides().Count(), 2);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"R1", "R2", "R3"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"R4", "R5", "R6"}));
}

TEST_F(FixTableOverFlowTest, The2003RowFittingOfAHeaderTableReadsTheSecondColumn)
{
  OneTable(HeaderAndRows(4));
  deck.collector.SetVersion("11.0");
  EXPECT_THROW(Split(40), GeneratorError);
}

TEST_F(FixTableOverFlowTest, AStraddlingRowGivesItsLastLinesAndFillsToTheCopy)
{
  // Header 10.5, then the 5-line row: 61 passes 36 by 25, two and a half lines: two lines move.
  OneTable({{"H", "H2"}, {"a1\ra2\ra3\ra4\ra5", "b1\rb2"}, {"c", "d"}});
  Table& grid = Grid(1).Table();
  grid.CellFillColour(2, 1, 0x00FF00);
  grid.CellFillVisible(2, 2, false);
  Split(36);

  // The part that stays keeps the paragraph break that stood before a4.
  EXPECT_EQ(Column(1), (std::vector<std::string>{"H", "a1\ra2\ra3\r"}));
  EXPECT_EQ(Column(1, 2), (std::vector<std::string>{"H2", "b1\rb2"}));
  Table& copy = Grid(2).Table();
  EXPECT_EQ(copy.CellText(1, 1), "H");
  EXPECT_EQ(copy.CellText(2, 1).substr(0, 5), "a4\ra5");
  // Both lines of this cell fit on the first slide, so nothing of it moves.
  EXPECT_EQ(copy.CellText(2, 2), "");
  EXPECT_TRUE(copy.CellFillVisible(2, 1));
  EXPECT_EQ(copy.CellFillColour(2, 1), 0x00FF00);
  EXPECT_FALSE(copy.CellFillVisible(2, 2));
  // The copy (10, 20 and 10 points) is split again: the last row goes on.
  ASSERT_EQ(deck.presentation->Slides().Count(), 3);
  EXPECT_EQ(Column(3), (std::vector<std::string>{"H", "c"}));
}

TEST_F(FixTableOverFlowTest, ASplitAtTheLastRowKeepsThatRowClearedOnTheCopy)
{
  // 10.5, 21, 71.5: the last row passes 50 by 21.5, two lines.
  OneTable({{"H", "H2"}, {"x", "y"}, {"a1\ra2\ra3\ra4\ra5", "b"}});
  Split(50);
  ASSERT_EQ(deck.presentation->Slides().Count(), 2);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"H", "x", "a1\ra2\ra3\r"}));
  Table& copy = Grid(2).Table();
  // The header and the split row. The cell with nothing to move is emptied, so that b does not
  // appear twice.
  ASSERT_EQ(copy.RowCount(), 2);
  EXPECT_EQ(copy.CellText(2, 1).substr(0, 5), "a4\ra5");
  EXPECT_EQ(copy.CellText(2, 2), "");
}

TEST_F(FixTableOverFlowTest, AFirstDataRowTallerThanTheLimitStaysAndTheSplitEnds)
{
  OneTable({{"H"}, {"a1\ra2\ra3\ra4\ra5"}});
  // The limit already falls within the first data row. That row is not divided; a copy is still
  // made, and the split then ends with one logged line instead of repeating itself.
  Split(15);
  EXPECT_EQ(deck.presentation->Slides().Count(), 2);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"H", "a1\ra2\ra3\ra4\ra5"}));
  EXPECT_EQ(deck.LogTexts().size(), 1u);
}

TEST_F(FixTableOverFlowTest, AHeaderTallerThanTheLimitKeepsOneDataRowPerSlideAndEnds)
{
  // The header's three lines take 30 points, over the limit of 20 before a data row is counted.
  // Leaving one data row on each slide still shortens every copy.
  OneTable({{"h1\rh2\rh3"}, {"R1"}, {"R2"}});
  Split(20);
  EXPECT_LE(deck.presentation->Slides().Count(), 3);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"h1\rh2\rh3", "R1"}));
  EXPECT_EQ(Column(2), (std::vector<std::string>{"h1\rh2\rh3", "R2"}));
  const auto lines = deck.LogTexts();
  ASSERT_EQ(lines.size(), 1u);
  // With position 0, rfind can match at the start alone, so this tests the prefix.
  EXPECT_EQ(lines[0].rfind("FormItemInfoCls::FixTableOverFlow - ", 0), 0u) << lines[0];
}

// A table and the row expected to pass the limit: rows count from 1, and 0 means that the table
// fits. The size is in hundredths of a point, so 1050 gives 10.5-point text. The label becomes
// part of the test name and must be unique, without spaces.
struct IndexCase {
  const char* label;
  TableRows rows;
  int size;
  std::int32_t limit;
  std::int32_t index;
};

class GetRowOverFlowIndexTest : public FixTableOverFlowTest, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(GetRowOverFlowIndexTest, FindsTheFirstRowPastTheLimit)
{
  Presentation& presentation = OneTable(GetParam().rows, GetParam().size);
  EXPECT_EQ(GetRowOverFlowIndex(Grid(1), presentation, GetParam().limit), GetParam().index);
}

// In FirstRowAlone the two lines of row 1 reach 20 points against a limit of 15, so the answer is
// 1 although no row stands above it.
INSTANTIATE_TEST_SUITE_P(
    Tables, GetRowOverFlowIndexTest,
    ::testing::Values(IndexCase{"Fits", {{"a"}, {"b"}, {"c"}}, 1000, 100, 0},
                      IndexCase{"FirstRowAlone", {{"a\rb"}, {"c"}}, 1000, 15, 1},
                      // TableRows of 10.5 points: the total holds 10 and 20, so the third row reaches 30.5.
                      IndexCase{"RoundedTotalFits", {{"a"}, {"b"}, {"c"}}, 1050, 31, 0},
                      IndexCase{"ExactRowPasses", {{"a"}, {"b"}, {"c"}}, 1050, 30, 3}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace generators
