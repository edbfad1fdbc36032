// Tables a column bookmark marks: filled, grown and deleted.
#include "office/document/Tables.h"

#include "office/document/Bookmarks.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/tests/DocumentFixtures.h"
#include "office/package/PackageError.h"

namespace office::docx {
namespace {

using testing::DocumentTest;

TEST_F(DocumentTest, ColumnBookmarkMarksItsTable)
{
  auto& document = Add("letter", "letter.dotx");
  auto items = document.GetBookmarks().Item("Items");
  EXPECT_TRUE(items.Column());
  EXPECT_FALSE(document.GetBookmarks().Item("Heading").Column());
  EXPECT_EQ(items.GetRange().Text(), "Item\rDetail");
  auto tables = items.GetRange().GetTables();
  ASSERT_EQ(tables.Count(), 1);
  const auto table = tables.Item(1);
  EXPECT_EQ(table.Node(), document.Body().child("w:tbl"));
  EXPECT_EQ(table.GetRows().Count(), 2);
  EXPECT_EQ(table.GetColumns().Count(), 2);
  EXPECT_THROW(tables.Item(2), PackageError);
  EXPECT_EQ(document.GetBookmarks().Item("Title").GetRange().GetTables().Count(), 0);
}

TEST_F(DocumentTest, AddedRowHasTheLastRowsPropertiesAndEmptyCells)
{
  auto& document = Add("letter", "letter.dotx");
  auto table = document.GetBookmarks().Item("Items").GetRange().GetTables().Item(1);
  table.GetRows().Add();
  ASSERT_EQ(table.GetRows().Count(), 3);
  EXPECT_EQ(table.GetCell(3, 1).GetRange().Text(), "");
  EXPECT_EQ(table.GetCell(3, 2).GetRange().Text(), "");
  const auto added = table.Node().last_child();
  EXPECT_STREQ(added.child("w:trPr").child("w:trHeight").attribute("w:val").value(), "400");
  EXPECT_STREQ(added.child("w:tc").child("w:tcPr").child("w:shd").attribute("w:fill").value(), "D9E2F3");
  // The bookmark stays in the row it marked.
  EXPECT_FALSE(
      added.find_node([](pugi::xml_node node) { return std::string_view(node.name()).starts_with("w:bookmark"); }));
  EXPECT_EQ(document.GetBookmarks().Count(), 6);
}

TEST_F(DocumentTest, CellTextIsSetAndItsBoldCleared)
{
  auto& document = Add("letter", "letter.dotx");
  auto table = document.GetBookmarks().Item("Items").GetRange().GetTables().Item(1);
  table.GetRows().Add();
  auto cell = table.GetCell(3, 2).GetRange();
  cell.SetText("Added");
  // Text in the new row looks like the row above's.
  EXPECT_TRUE(table.GetCell(3, 2).GetRange().GetFont().Bold());
  auto item = table.GetCell(2, 1).GetRange();
  item.SetText("First item");
  EXPECT_TRUE(item.GetFont().Bold());
  item.SetBold(false);
  EXPECT_FALSE(table.GetCell(2, 1).GetRange().GetFont().Bold());
  EXPECT_EQ(table.GetCell(2, 1).GetRange().Text(), "First item");
  EXPECT_EQ(table.GetCell(3, 2).GetRange().Text(), "Added");
  EXPECT_EQ(table.GetCell(1, 1).GetRange().Text(), "Name");
  EXPECT_THROW(table.GetCell(4, 1), PackageError);
}

TEST_F(DocumentTest, WritingTheCellsOfAColumnBookmarkKeepsTheBookmarkAndItsTable)
{
  auto& document = Add("letter", "letter.dotx");
  auto table = document.GetBookmarks().Item("Items").GetRange().GetTables().Item(1);
  // The bookmark begins in the first cell of its column and ends in a later one: each cell is a story of
  // its own, and a write there leaves a bookmark whose other end lies outside it alone.
  for (int row = 1; row <= 2; ++row) {
    auto cell = table.GetCell(row, 1).GetRange();
    cell.SetText("row " + std::to_string(row));
  }
  ASSERT_TRUE(document.GetBookmarks().Exists("Items"));
  const auto again = document.GetBookmarks().Item("Items").GetRange().GetTables();
  ASSERT_EQ(again.Count(), 1);
  EXPECT_EQ(again.Item(1).GetCell(2, 1).GetRange().Text(), "row 2");
}

TEST_F(DocumentTest, DeletedTableLeavesAParagraph)
{
  auto& document = Add("letter", "letter.dotx");
  document.GetBookmarks().Item("Items").GetRange().GetTables().Item(1).Delete();
  EXPECT_FALSE(document.Body().child("w:tbl"));
  EXPECT_EQ(document.GetRange().Text(), "Case title\rBody first\tline\vnext\rClosing\rContents\r");
  // Both ends of each bookmark went with the table.
  EXPECT_FALSE(document.GetBookmarks().Exists("Items"));
  EXPECT_FALSE(document.GetBookmarks().Exists("Heading"));
}

TEST_F(DocumentTest, TableLastInTheBodyIsFollowedByAParagraphWhenDeleted)
{
  auto& document = Add("letter", "letter.dotx");
  auto body = document.Body();
  // The table moved to stand right before the section's end.
  auto table = body.child("w:tbl");
  body.insert_move_before(table, body.child("w:sectPr"));
  document.GetBookmarks().Item("Items").GetRange().GetTables().Item(1).Delete();
  EXPECT_STREQ(body.child("w:sectPr").previous_sibling().name(), "w:p");
  EXPECT_EQ(document.ToPackage().Problems().size(), 0u);
}

}  // namespace
}  // namespace office::docx
