/*
 * Writes small PDFs through kPdfEngine into a temporary folder, then checks them from outside, by
 * the page sizes read back or by a search of the raw bytes. The calls follow a fixed order:
 * BeginDoc, then StartPageEx, the page's content and EndPage for each page, then EndDoc or
 * AbortDoc. Outline entries and destinations are added while a page is open. A failed ASSERT ends
 * its test at once, so later steps can rely on it, while a failed EXPECT lets the rest run.
 */
#include "pdf/kPdfEngine.h"

#include "tests/support/PdfFileFacts.h"
#include "tests/support/TempFolder.h"

#include <cairo.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace pdf_engine_test {
namespace {

std::string ReadAll(const std::filesystem::path& path)
{
  // A file that cannot be opened reads as an empty string, and a check that some text is absent
  // would pass on it. The outline and destination tests therefore also look for text that must be
  // present.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Something on the page, so that it is not left blank.
void Mark(kPdfEngine& engine)
{
  cairo_t* cr = engine.DC()->CairoContext();
  cairo_rectangle(cr, 10, 10, 100, 100);
  cairo_fill(cr);
}

TEST(kPdfEngine, EachPageInItsOwnSizeInWholePoints)
{
  const TempFolder folder("quenda-pdf");
  const auto path = folder / "pages.pdf";
  kPdfEngine engine;
  ASSERT_EQ(engine.BeginDoc(path.string()), kPdfEngine::Open::Opened);
  ASSERT_TRUE(engine.StartPageEx(11, 8.5));
  Mark(engine);
  ASSERT_TRUE(engine.EndPage());
  // 8.5 in and a little are still 612 points, and 792.99 points are 792: the points are truncated.
  ASSERT_TRUE(engine.StartPageEx(8.5001, 11.0138));
  Mark(engine);
  ASSERT_TRUE(engine.EndPage());
  EXPECT_TRUE(engine.EndDoc());
  EXPECT_EQ(engine.PageCount(), 2);
  // Sizes are width then height, in page order. Rounding instead of truncating would turn 11.0138
  // * 72 = 792.99 into 793 and fail here.
  EXPECT_EQ(PdfInfoPageSizes(path), (std::vector<PdfPageSize>{{792, 612}, {612, 792}}));
}

TEST(kPdfEngine, OutlineNestsUnderTheLastTopLevelEntry)
{
  const TempFolder folder("quenda-pdf");
  const auto path = folder / "outline.pdf";
  {
    kPdfEngine engine;
    ASSERT_EQ(engine.BeginDoc(path.string()), kPdfEngine::Open::Opened);
    ASSERT_TRUE(engine.StartPageEx(8.5, 11));
    // A level-1 entry needs a level-0 entry above it.
    EXPECT_FALSE(engine.Outline(1, "Orphan"));
    EXPECT_TRUE(engine.Outline(0, "Label 1"));
    EXPECT_TRUE(engine.Outline(1, "Photo A"));
    EXPECT_TRUE(engine.Outline(1, "Photo B"));
    EXPECT_TRUE(engine.Outline(-1, ""));
    EXPECT_TRUE(engine.Outline(0, std::string(300, 'x')));
    Mark(engine);
    ASSERT_TRUE(engine.EndPage());
    EXPECT_TRUE(engine.EndDoc());
  }
  const std::string pdf = ReadAll(path);
  // The refused entry must leave no title behind, not merely return false.
  EXPECT_EQ(pdf.find("(Orphan)"), std::string::npos);
  const auto label = pdf.find("/Title (Label 1)");
  // Stops here when the title is missing, since substr throws when it is given npos as its start.
  ASSERT_NE(label, std::string::npos);
  EXPECT_NE(pdf.find("/Title (Photo A)"), std::string::npos);
  EXPECT_NE(pdf.find("/Title (Photo B)"), std::string::npos);
  // The top-level entry holds the two below it (closed: a negative count).
  const std::string entry = pdf.substr(label, pdf.find(">>", label) - label);
  // The text searched runs from the title to the first ">>" after it, so the count is this entry's
  // own. Two means that both photos hang under it, and neither the orphan nor the long entry does.
  EXPECT_NE(entry.find("/Count -2"), std::string::npos) << entry;
  // The 300 characters given are cut to 259: the closing bracket right after them shows where the
  // title ends, and the next check finds no longer run anywhere.
  EXPECT_NE(pdf.find("/Title (" + std::string(259, 'x') + ")"), std::string::npos);
  EXPECT_EQ(pdf.find(std::string(260, 'x')), std::string::npos);
}

TEST(kPdfEngine, NamedDestinationsOnThePage)
{
  const TempFolder folder("quenda-pdf");
  const auto path = folder / "dests.pdf";
  {
    kPdfEngine engine;
    ASSERT_EQ(engine.BeginDoc(path.string()), kPdfEngine::Open::Opened);
    ASSERT_TRUE(engine.StartPageEx(8.5, 11));
    EXPECT_TRUE(engine.AddDestination("Drawing 'one'"));
    EXPECT_FALSE(engine.AddDestination(""));
    Mark(engine);
    ASSERT_TRUE(engine.EndPage());
    EXPECT_TRUE(engine.EndDoc());
  }
  const std::string pdf = ReadAll(path);
  EXPECT_NE(pdf.find("/Dests"), std::string::npos);
  EXPECT_NE(pdf.find("(Drawing 'one')"), std::string::npos);
}

TEST(kPdfEngine, ANameGivenTwiceStaysWithItsFirstPageAndTheDocumentIsWhole)
{
  const TempFolder folder("quenda-pdf");
  const auto path = folder / "twice.pdf";
  {
    kPdfEngine engine;
    ASSERT_EQ(engine.BeginDoc(path.string()), kPdfEngine::Open::Opened);
    for (int page = 0; page < 2; ++page) {
      ASSERT_TRUE(engine.StartPageEx(8.5, 11));
      // True on page 0 and false on page 1. The refusal must not spoil the page, which is still
      // marked and ended as usual.
      EXPECT_EQ(engine.AddDestination("Photo Page"), page == 0);
      Mark(engine);
      ASSERT_TRUE(engine.EndPage());
    }
    EXPECT_TRUE(engine.EndDoc());
  }
  EXPECT_EQ(PdfInfoPageSizes(path), (std::vector<PdfPageSize>{{612, 792}, {612, 792}}));
  const std::string pdf = ReadAll(path);
  const auto first = pdf.find("(Photo Page)");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(pdf.find("(Photo Page)", first + 1), std::string::npos) << "one entry per name in the name tree";
}

TEST(kPdfEngine, RefusesAFileAnotherOpenHolds)
{
  const TempFolder folder("quenda-pdf");
  const auto path = folder / "held.pdf";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // file is opened again.
  std::ofstream(path) << "kept";
  // A flock lock belongs to one open of the file, so a second open conflicts with it even within
  // the same process. That lets a single process play both sides.
  const int held = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  {
    kPdfEngine engine;
    EXPECT_EQ(engine.BeginDoc(path.string()), kPdfEngine::Open::Locked);
  }
  ::close(held);
  // The old content survives only if the refused BeginDoc did not truncate the file before it
  // found the lock.
  EXPECT_EQ(ReadAll(path), "kept");
}

TEST(kPdfEngine, AbortRemovesTheFileAndUnopenedTargetsFail)
{
  const TempFolder folder("quenda-pdf");
  const auto path = folder / "gone.pdf";
  kPdfEngine engine;
  ASSERT_EQ(engine.BeginDoc(path.string()), kPdfEngine::Open::Opened);
  ASSERT_TRUE(engine.StartPageEx(8.5, 11));
  ASSERT_TRUE(engine.EndPage());
  engine.AbortDoc();
  EXPECT_FALSE(std::filesystem::exists(path));

  kPdfEngine missing;
  EXPECT_EQ(missing.BeginDoc((folder / "no-folder" / "x.pdf").string()), kPdfEngine::Open::Failed);
  // After a failed BeginDoc there is no document, so starting a page must fail too.
  EXPECT_FALSE(missing.StartPageEx(8.5, 11));
}

TEST(kPdfEngine, WritesTheFullLongPath)
{
  const TempFolder folder("quenda-pdf");
  // Over 259 characters in all: the file lands where it was asked, not at a cut path.
  auto deep = folder.Path();
  // Five folders of 60 characters with their separators add 305 to the path, while each single
  // name stays well under the usual 255 limit of a file system.
  for (int i = 0; i < 5; ++i)
    deep /= std::string(60, static_cast<char>('a' + i));
  std::filesystem::create_directories(deep);
  const auto path = deep / "long.pdf";
  ASSERT_GT(path.string().size(), 300u);
  kPdfEngine engine;
  ASSERT_EQ(engine.BeginDoc(path.string()), kPdfEngine::Open::Opened);
  ASSERT_TRUE(engine.StartPageEx(8.5, 11));
  Mark(engine);
  ASSERT_TRUE(engine.EndPage());
  EXPECT_TRUE(engine.EndDoc());
  EXPECT_EQ(PdfInfoPageSizes(path), (std::vector<PdfPageSize>{{612, 792}}));
}

}  // namespace
}  // namespace pdf_engine_test
