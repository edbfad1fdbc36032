// The generator programs as a user runs them on data long enough to reach their limits. Data that grows
// a template's table to its last row takes about what the cells written cost, not that times the rows
// (every cell used to walk the whole table), and what follows the table is still filled.

#include "generators/interop/tests/StagedGenerator.h"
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
  // Each cell walked the whole table before: over half a minute here. Now the table is walked once per
  // cell at most, and the saving dominates.
  EXPECT_LT(seconds, 10) << "the run took " << seconds << " s";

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

}  // namespace
}  // namespace generators::testing
