// The generator programs as a user runs them on data long enough to reach their limits. Data that grows
// a template's table to its last row takes about what the cells written cost, not that times the rows
// (every cell used to walk the whole table), and what follows the table is still filled. A table or a
// text that needs more than 500 continuation slides stops there with its log record, keeps what is left
// on the last slide, and the presentation is saved whole.

#include "generators/base/OfficePresentationModel.h"
#include "generators/base/PresentationModel.h"
#include "generators/interop/tests/StagedGenerator.h"
#include "generators/slides/tests/OverflowDeck.h"
#include "generators/word/tests/BodyDocuments.h"
#include "office/document/Document.h"
#include "office/document/Range.h"
#include "office/document/Tables.h"
#include "tests/support/TempFolder.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace generators::testing {
namespace {

namespace fs = std::filesystem;

// The last row a cell record can name: its row number is 16 bits and the table's row is one more.
constexpr int kLastRecordRow = 32766;

TEST(QuillworkLongTable, CellsDownToTheLastRowAreWrittenQuicklyAndTheTextAfterTheTableStillFills)
{
  const TempFolder folder("quenda-quillwork-long-table");
  const fs::path templates = folder / "templates";
  fs::create_directories(templates);
  WriteBodyFile(templates / "Report.docx", BookmarkParagraph("Title", "placeholder", 1) +
                                               ColumnTable(3, 2, "Vehicles", 0, 2) +
                                               BookmarkParagraph("Closing", "placeholder", 3));
  // Eighty cells near the table's end, the last row first, then the bookmark after the table.
  constexpr int kCells = 80;
  std::string items =
      "[FormItem1]\r\nName=DocSelector\r\nValue=Report.docx\r\n"
      "[FormItem2]\r\nName=Title\r\nType=fiText\r\nValue=Long list\r\n";
  std::vector<int> rows;
  for (int cell = 0; cell < kCells; ++cell) {
    rows.push_back(kLastRecordRow - 7 * cell);
    items += "[FormItem" + std::to_string(cell + 3) + "]\r\nName=v" + std::to_string(cell) +
             "\r\nType=fiText\r\nTableName=Vehicles\r\nRow=" + std::to_string(rows.back()) +
             "\r\nColumn=" + std::to_string(1 + cell % 2) + "\r\nValue=cell " + std::to_string(cell) + "\r\n";
  }
  items += "[FormItem" + std::to_string(kCells + 3) + "]\r\nName=Closing\r\nType=fiText\r\nValue=Signed off\r\n";
  const fs::path data = folder / "case.ini";
  WriteWholeFile(data,
                 "[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=" + std::to_string(kCells + 3) + "\r\n" + items);
  const fs::path output = folder / "out.docx";

  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = RunStagedGenerator({StagedGenerator("Quillwork").string(), "--n", output.string(), "--i",
                                             data.string(), "--t", templates.string(), "--m", "(U)"},
                                            folder.Path());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_EQ(run.status, 0) << ReadWholeFile(folder / "tmp_case.log");
  // Each cell walked the whole table before: nearly half a minute here. Now the table is walked once per
  // cell at most, and the saving dominates.
  EXPECT_LT(seconds, 15) << "the run took " << seconds << " s";

  const std::unique_ptr<office::docx::Document> saved = office::docx::Document::Open(output, "check");
  office::docx::Table table = saved->GetRange().GetTables().Item(1);
  ASSERT_EQ(table.GetRows().Count(), kLastRecordRow + 1);
  for (int cell = 0; cell < kCells; ++cell)
    EXPECT_EQ(table.GetCell(rows[static_cast<std::size_t>(cell)] + 1, 1 + cell % 2).GetRange().Text(),
              "cell " + std::to_string(cell));
  const std::string body = saved->GetRange().Text();
  EXPECT_NE(body.find("Long list"), std::string::npos);
  EXPECT_NE(body.find("Signed off"), std::string::npos);
  EXPECT_EQ(body.find("placeholder"), std::string::npos);
}

// A one-slide template whose master shape is built by `shape` on the builder, saved as "Scene.pptx", and
// a data file of the items after its selector; the staged program's run on them.
class SlateworkLimitTest : public ::testing::Test {
protected:
  template <typename Build>
  void Template(Build&& shape)
  {
    fs::create_directories(templates);
    office::Application writer;
    DeckBuilder deck(writer, folder / "source.pptx");
    deck.Slide().GetShapes().Item("Box").Delete();
    shape(deck, deck.Slide().Owner().SlideHeight());
    deck.Tag("Grid", "MasterShape", "True");
    deck.SaveAs(templates / "Scene.pptx");
  }
  ProgramRun Run(const std::vector<std::string>& items)
  {
    std::string text = "[HostApp]\r\nStringFile=\r\n[FormText]\r\nItemCount=" + std::to_string(items.size() + 1) +
                       "\r\n[FormItem1]\r\nName=SlideSelector\r\nValue=Scene.pptx\r\n";
    for (std::size_t item = 0; item < items.size(); ++item)
      text += "[FormItem" + std::to_string(item + 2) + "]\r\n" + items[item];
    WriteWholeFile(data, text);
    return RunStagedGenerator(
        {StagedGenerator("Slatework").string(), output.string() + "|" + data.string() + "|" + templates.string()},
        folder.Path());
  }
  // The saved presentation read back through the generator's model: each slide's master shape's text,
  // a table's cells joined by CR.
  std::vector<std::string> SavedTexts()
  {
    const std::unique_ptr<Application> reader = MakeOfficePresentationApp();
    Presentation& saved = reader->Presentations().Open(output.string(), true, false, false);
    std::vector<std::string> texts;
    for (int index = 1; index <= saved.Slides().Count(); ++index) {
      Shape& shape = saved.Slides().Item(index).Shapes().Item("Grid");
      std::string text;
      if (shape.HasTextFrame())
        text = shape.Text();
      else
        for (int row = 1; row <= shape.Table().RowCount(); ++row)
          text += (row > 1 ? "\r" : "") + shape.Table().CellText(row, 1);
      texts.push_back(text);
    }
    saved.Close();
    return texts;
  }
  std::string Log() const { return ReadWholeFile(folder / "tmp_case.log"); }

  TempFolder folder{"quenda-slatework-limit"};
  const fs::path templates = folder / "templates";
  const fs::path data = folder / "case.ini";
  const fs::path output = folder / "out.pptx";
};

TEST_F(SlateworkLimitTest, ATableNeedingMoreThan500ContinuationSlidesStopsThereAndIsSaved)
{
  // The table stands so low that each slide keeps its header and one data row.
  Template([](DeckBuilder& deck, double slideHeight) { deck.Table("Grid", slideHeight - 20, {{"Vehicle"}, {""}}); });
  std::vector<std::string> items;
  for (int row = 1; row <= 520; ++row)
    items.push_back("Name=v" + std::to_string(row) + "\r\nType=fiText\r\nTableName=Grid\r\nRow=" + std::to_string(row) +
                    "\r\nColumn=1\r\nValue=car " + std::to_string(row) + "\r\n");

  const ProgramRun run = Run(items);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("FormItemInfoCls::FixTableOverFlow - "), std::string::npos) << Log();
  EXPECT_NE(Log().find("The table Grid needs more than 500 continuation slides"), std::string::npos) << Log();
  // The first slide and its 500 continuations; the last keeps every row left, the last record's too.
  const std::vector<std::string> texts = SavedTexts();
  ASSERT_EQ(texts.size(), 501u);
  EXPECT_NE(texts.back().find("car 520"), std::string::npos);
}

TEST_F(SlateworkLimitTest, ATextNeedingMoreThan500ContinuationPagesStopsThereAndKeepsItsRestOnTheLast)
{
  // Two or three 10-point lines to a page: 1,600 lines need over 530 pages.
  Template([](DeckBuilder& deck, double) { deck.Text("Grid", "narrative", 100, 40); });
  std::string narrative;
  for (int line = 1; line <= 1600; ++line)
    narrative += (line > 1 ? "<br />L" : "L") + std::to_string(line);
  const ProgramRun run = Run({"Name=Grid\r\nType=fiText\r\nValue=" + narrative + "\r\n"});
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0) << Log();
  EXPECT_NE(Log().find("The text needs more than 500 continuation pages"), std::string::npos) << Log();
  const std::vector<std::string> texts = SavedTexts();
  ASSERT_EQ(texts.size(), 501u);
  // No line is lost or repeated: the pages read in order give the narrative once. A page that gave its
  // last lines on keeps the break before them.
  std::string joined;
  for (std::string text : texts) {
    if (text.ends_with('\r'))
      text.pop_back();
    joined += (joined.empty() ? "" : "\r") + text;
  }
  std::string expected;
  for (int line = 1; line <= 1600; ++line)
    expected += (line > 1 ? "\rL" : "L") + std::to_string(line);
  EXPECT_EQ(joined, expected);
}

}  // namespace
}  // namespace generators::testing
