/*
 * Tests tables on a slide: cells, rows, heights, fills, merges and copied text. The fixture has no
 * table, so one is written as XML into slide 2, and the presentation is saved and reopened so that
 * the model reads it as it would from a file. A text layout with fixed measures is then set, which
 * makes line counts and row heights exact numbers. The tests edit through rows and cells and then
 * look at the model, the stored XML or another reopened copy.
 */
#include "office/presentation/Table.h"

#include "gdi/text/FixedParagraphLayout.h"
#include "office/package/PackageError.h"
#include "office/presentation/Presentation.h"
#include "office/presentation/Shape.h"
#include "office/presentation/Slide.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>
#include <string>

namespace office {
namespace {

// Three rows of two 100-point columns, 20 points tall; the header's two cells merged. The second
// row's cells are filled and typed at 10 points.
std::string TableXml(const std::string& headerSpan = "2")
{
  // `extra` goes straight after the tag name, so it must begin with a space. Font sizes are in
  // hundredths of a point, so 1000 is 10 points.
  const auto cell = [](const std::string& text, const std::string& extra = "") {
    return "<a:tc" + extra + "><a:txBody><a:bodyPr/><a:lstStyle/><a:p><a:r><a:rPr lang=\"en-US\" sz=\"1000\"/><a:t>" +
           text + "</a:t></a:r></a:p></a:txBody><a:tcPr><a:solidFill><a:srgbClr val=\"00FF00\"/></a:solidFill>" +
           "</a:tcPr></a:tc>";
  };
  // In EMU, 1270000 is 100 points, 254000 is 20 and the frame's height of 762000 is 60. The
  // covered header cell still has an element of its own, marked hMerge, so that each row has as
  // many cells as the grid has columns.
  return "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"9\" name=\"Grid\"/><p:cNvGraphicFramePr/><p:nvPr/>"
         "</p:nvGraphicFramePr><p:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"2540000\" cy=\"762000\"/></p:xfrm>"
         "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\"><a:tbl>"
         "<a:tblPr/><a:tblGrid><a:gridCol w=\"1270000\"/><a:gridCol w=\"1270000\"/></a:tblGrid>"
         "<a:tr h=\"254000\">" +
         cell("Header", " gridSpan=\"" + headerSpan + "\"") + cell("", " hMerge=\"1\"") + "</a:tr><a:tr h=\"254000\">" +
         cell("a1") + cell("a2") + "</a:tr><a:tr h=\"254000\">" + cell("b1") + cell("b2") +
         "</a:tr></a:tbl></a:graphicData></a:graphic></p:graphicFrame>";
}

class TableTest : public testing::TwoSlideTest {
protected:
  // The two-slide fixture with the table on slide 2, saved and opened again.
  std::unique_ptr<Presentation> WithTable(const std::string& headerSpan = "2")
  {
    auto presentation = OpenFixture();
    // The table is put in through the slide's XML tree. The fragment declares no namespaces and
    // relies on the prefixes declared by the slide around it.
    auto tree = presentation->GetSlides().Item(2).Xml().document_element().child("p:cSld").child("p:spTree");
    const auto xml = TableXml(headerSpan);
    tree.append_buffer(xml.data(), xml.size());
    auto saved = SavedAndReopened(*presentation);
    // Set on the reopened presentation, as that is the one handed to the test. The line breaks and
    // line heights the tests count on come from this layout.
    saved->SetTextLayout(std::make_unique<FixedParagraphLayout>());
    return saved;
  }
  // Looks the shape up anew at each call, so it can be used again after an edit or on another
  // presentation.
  static Shape Grid(Presentation& presentation) { return presentation.GetSlides().Item(2).GetShapes().Item("Grid"); }
  static std::string CellText(Table table, int row, int column)
  {
    return table.GetCell(row, column).Shape().GetTextFrame().GetTextRange().Text();
  }
};

TEST_F(TableTest, CountsRowsAndColumnsAndReadsCellsByGridPosition)
{
  auto presentation = WithTable();
  auto shape = Grid(*presentation);
  EXPECT_EQ(shape.Type(), ShapeType::Table);
  auto table = shape.GetTable();
  EXPECT_EQ(table.GetRows().Count(), 3);
  EXPECT_EQ(table.ColumnCount(), 2);
  EXPECT_EQ(CellText(table, 2, 2), "a2");
  // The covered cell stands for the merge's origin.
  EXPECT_EQ(CellText(table, 1, 2), "Header");
  // Rows count from 1, so 4 is the first one past the end.
  EXPECT_THROW(table.GetCell(4, 1), PackageError);
}

TEST_F(TableTest, RowsAddedAndDeletedReopen)
{
  auto presentation = WithTable();
  auto rows = Grid(*presentation).GetTable().GetRows();
  // Without an argument the row goes to the end, so the row deleted next is the added one and "b1"
  // stays in row 3.
  rows.Add();
  EXPECT_EQ(rows.Count(), 4);
  rows.Item(4).Delete();
  EXPECT_EQ(rows.Count(), 3);
  const auto reopened = SavedAndReopened(*presentation);
  auto table = Grid(*reopened).GetTable();
  EXPECT_EQ(table.GetRows().Count(), 3);
  EXPECT_EQ(CellText(table, 3, 1), "b1");
}

TEST_F(TableTest, ARowAddedBeforeAnotherTakesItsFormattingWithEmptyText)
{
  auto presentation = WithTable();
  auto table = Grid(*presentation).GetTable();
  // Goes in before row 1, the header, and takes after it; the header becomes row 2 with its merge
  // intact.
  table.GetRows().Add(1);
  EXPECT_EQ(table.GetRows().Count(), 4);
  EXPECT_EQ(CellText(table, 1, 1), "");
  // No merge: the new row's second cell is its own.
  EXPECT_EQ(CellText(table, 1, 2), "");
  EXPECT_EQ(CellText(table, 2, 2), "Header");
  auto cell = table.GetCell(1, 2).Shape();
  EXPECT_EQ(cell.Fill().ForeColor(), 0x00FF00u);
  auto text = cell.GetTextFrame().GetTextRange();
  // The new cell has no text, yet text typed into it must take the 10 points of the cell it was
  // modelled on.
  text.SetText("typed");
  EXPECT_DOUBLE_EQ(text.GetFont().Size(), 10);
}

TEST_F(TableTest, ARowIsAsTallAsItsTallestCellsTextAndItsMargins)
{
  auto presentation = WithTable();
  auto table = Grid(*presentation).GetTable();
  // 85.6 points inside the margins: three 5-character words of 5-point characters to a line.
  table.GetCell(2, 1).Shape().GetTextFrame().GetTextRange().SetText(
      "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj");
  auto row = table.GetRows().Item(2);
  // Ten words at three to a line make four lines. With 11.5 points a line and 3.6 points of margin
  // above and below, the row is 53.2 points tall, more than the 20 stored.
  EXPECT_DOUBLE_EQ(row.Height(), 4 * 11.5 + 3.6 + 3.6);
  // A set height is a minimum: 10 is less than the text needs and changes nothing, while 100 takes
  // effect.
  row.SetHeight(10);
  EXPECT_DOUBLE_EQ(row.Height(), 4 * 11.5 + 3.6 + 3.6);
  row.SetHeight(100);
  EXPECT_DOUBLE_EQ(row.Height(), 100);
  // The cell's parent is the row element, whose stored height is 100 * 12700 EMU.
  EXPECT_STREQ(row.Cells(1).Element().parent().attribute("h").value(), "1270000");
}

TEST_F(TableTest, TheTableIsAsTallAsItsRowsAndItsFrameIsStoredSo)
{
  auto presentation = WithTable();
  auto table = Grid(*presentation).GetTable();
  table.GetRows().Add();
  table.GetRows().Item(1).SetHeight(50);
  // The added row is 20 points tall like the others. One line of text needs 11.5 + 7.2 = 18.7
  // points, so no row grows beyond its stored height.
  EXPECT_DOUBLE_EQ(table.Height(), 50 + 3 * 20);
  EXPECT_DOUBLE_EQ(Grid(*presentation).Box().height, 110);
  const auto reopened = SavedAndReopened(*presentation);
  // The frame was written 60 points tall and must follow its rows: 110 * 12700 = 1397000.
  EXPECT_STREQ(Grid(*reopened).Element().child("p:xfrm").child("a:ext").attribute("cy").value(),
               std::to_string(110 * 12700).c_str());
}

TEST_F(TableTest, TheLastLinesOfOneCellPasteOverTheFirstLinesOfAnotherWithTheirRuns)
{
  auto presentation = WithTable();
  auto table = Grid(*presentation).GetTable();
  auto source = table.GetCell(2, 1).Shape().GetTextFrame().GetTextRange();
  // Each \r starts a new paragraph, and each word fits on one line, so the cell has exactly three
  // lines.
  source.SetText("keep\rmoved\rlast");
  source.Find("moved")->GetFont().SetBold(true);
  source.Find("last")->GetFont().Color().SetRGB(0x0000FF);
  // Lines B - m + 1 ... B of the source (m = 2, B = 3) over lines 1 ... m of a new row's empty cell,
  // as a table continued on another slide takes the end of a cell too long for its row.
  source.Lines(2, 2).Copy();
  // Added after the copy, so what was copied must outlast a change to the table. The new row is
  // number 4.
  table.GetRows().Add();
  auto target = table.GetCell(4, 2).Shape().GetTextFrame();
  ASSERT_EQ(target.GetTextRange().Text(), "");
  // Two lines are asked for where the empty cell does not have that many; the range must still be
  // usable, and the paste takes its place.
  target.GetTextRange().Lines(1, 2).Paste();
  const auto pasted = target.GetTextRange();
  // The text has no paragraph mark left over before or after it.
  EXPECT_EQ(pasted.Text(), "moved\rlast");
  EXPECT_TRUE(pasted.Find("moved")->GetFont().Bold());
  EXPECT_EQ(pasted.Find("last")->GetFont().Color().RGB(), 0x0000FFu);
  // Bold belongs to "moved" alone and must not spread to the run pasted after it.
  EXPECT_FALSE(pasted.Find("last")->GetFont().Bold());
  EXPECT_EQ(CellText(table, 2, 1), "keep\rmoved\rlast") << "the copy leaves its source";
}

TEST_F(TableTest, CellFillRoundTrips)
{
  auto presentation = WithTable();
  auto table = Grid(*presentation).GetTable();
  // The cells start with a visible green fill, so hiding one has to be stored in the file to
  // survive the reopening.
  table.GetCell(2, 1).Shape().Fill().SetVisible(false);
  table.GetCell(3, 2).Shape().Fill().SetForeColor(0x336699);
  const auto reopened = SavedAndReopened(*presentation);
  auto again = Grid(*reopened).GetTable();
  EXPECT_FALSE(again.GetCell(2, 1).Shape().Fill().Visible());
  EXPECT_TRUE(again.GetCell(3, 2).Shape().Fill().Visible());
  EXPECT_EQ(again.GetCell(3, 2).Shape().Fill().ForeColor(), 0x336699u);
}

TEST_F(TableTest, DeletingTheRowAMergeStartsInMovesItsOrigin)
{
  auto presentation = WithTable();
  auto table = Grid(*presentation).GetTable();
  auto origin = table.GetCell(2, 1).Element();
  // Builds a merge by hand down column 1: row 2 is the origin spanning two rows, and the cell in
  // row 3 is marked as covered.
  origin.append_attribute("rowSpan") = 2;
  table.GetCell(3, 1).Element().append_attribute("vMerge") = 1;
  table.GetRows().Item(2).Delete();
  EXPECT_EQ(table.GetRows().Count(), 2);
  // The old row 3 is now row 2. Its cell held "b1" while covered, but as the new origin it takes
  // over the merge's text "a1".
  EXPECT_EQ(CellText(table, 2, 1), "a1");
  // The span shrinks from 2 rows to 1, so the attribute is dropped altogether.
  EXPECT_FALSE(table.GetCell(2, 1).Element().attribute("rowSpan"));
  // Reading rejects broken merges, so reopening without an exception shows that the remaining
  // marks agree with the grid.
  EXPECT_NO_THROW(SavedAndReopened(*presentation));
}

// The header claims 3 columns in a grid of 2. The table is added here directly because WithTable
// would reopen it and throw outside the try block.
TEST_F(TableTest, AMergePastTheGridFailsTheOpen)
{
  auto presentation = OpenFixture();
  auto tree = presentation->GetSlides().Item(2).Xml().document_element().child("p:cSld").child("p:spTree");
  const auto xml = TableXml("3");
  tree.append_buffer(xml.data(), xml.size());
  try {
    // Writing the package is not expected to object; the message checked below is the one reading
    // gives for the merge.
    Presentation::Read(presentation->ToPackage());
    FAIL() << "the damaged table opened";
  } catch (const PackageError& error) {
    EXPECT_NE(std::string(error.what()).find("a merge runs past the grid"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace office
