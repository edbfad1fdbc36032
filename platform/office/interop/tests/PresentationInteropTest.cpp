// The presentations the model writes, read by an independent reader: LibreOffice converts the round
// trip's output to PDF, and poppler's tools read the pages back.
#include "office/presentation/Presentation.h"
#include "office/presentation/Shape.h"
#include "office/presentation/Slide.h"
#include "office/presentation/Slides.h"
#include "office/presentation/tests/OfficeFixtures.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PdfWords.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace office {
namespace {

class PresentationInteropTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    // One conversion for the suite: starting the office suite dominates.
    s_folder = new TempFolder;
    const auto presentation = testing::EditedAsAGeneratorDoes(*s_folder);
    s_slides = presentation->GetSlides().Count();
    presentation->SaveAs(*s_folder / "round-trip.pptx");
    s_pdf = ConvertWithOffice({*s_folder / "round-trip.pptx"}, "pdf", s_folder->Path()).at(0);
  }
  static void TearDownTestSuite()
  {
    delete s_folder;
    s_folder = nullptr;
  }

  static TempFolder* s_folder;
  static std::filesystem::path s_pdf;
  static int s_slides;
};

TempFolder* PresentationInteropTest::s_folder = nullptr;
std::filesystem::path PresentationInteropTest::s_pdf;
int PresentationInteropTest::s_slides = 0;

TEST_F(PresentationInteropTest, EverySlideIsAPage)
{
  ASSERT_TRUE(std::filesystem::exists(s_pdf)) << "LibreOffice converted the presentation";
  EXPECT_EQ(PdfPageCount(s_pdf), s_slides);
}

TEST_F(PresentationInteropTest, BothFilesSlideTextsShowInSlideOrder)
{
  const std::vector<std::string> expected{"Alpha cover", "Alpha cover", "Alpha body", "Beta cover", "Beta body"};
  for (std::size_t page = 0; page < expected.size(); ++page)
    EXPECT_EQ(TextOf(WordsOf(s_pdf, static_cast<int>(page) + 1)), expected[page]) << "page " << page + 1;
}

// Whether the pixel's colour is near the wanted one, channel by channel.
bool Near(const std::vector<std::uint8_t>& pixel, std::array<int, 3> wanted)
{
  constexpr int kTolerance = 40;
  if (pixel.size() != 3)
    return false;
  for (std::size_t channel = 0; channel < 3; ++channel)
    if (std::abs(pixel[channel] - wanted[channel]) > kTolerance)
      return false;
  return true;
}

TEST_F(PresentationInteropTest, PicturesShowTheirColoursInTheirBoxes)
{
  // At 72 dots per inch a pixel is a point of the slide.
  const auto added = RenderPdfPage(s_pdf, 3, 72, false);
  ASSERT_EQ(added.width, 720);
  // Inside the added picture's box (36, 72, 144, 108), below the box shape in front of it.
  EXPECT_TRUE(Near(added.At(50, 170), {0, 160, 0}));
  EXPECT_TRUE(Near(added.At(170, 170), {0, 160, 0}));
  // Outside it, the white slide.
  EXPECT_TRUE(Near(added.At(200, 200), {255, 255, 255}));
  // The inserted file's picture in its box (72, 360, 72, 72) on its slide.
  const auto inserted = RenderPdfPage(s_pdf, 4, 72, false);
  EXPECT_TRUE(Near(inserted.At(108, 396), {0, 0, 255}));
}

// Text and a table as our writer stores them: the text-table fixture's table grown to six rows and a
// right-aligned footer box, read back by LibreOffice.
class TextInteropTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    s_folder = new TempFolder;
    auto presentation = Presentation::Open(testing::WriteFixture("text-table", *s_folder / "text-table.pptx"));
    auto& slide = presentation->GetSlides().Item(2);
    auto table = slide.GetShapes().Item("Grid").GetTable();
    for (int row = 4; row <= 6; ++row) {
      table.GetRows().Add();
      table.GetCell(row, 1).Shape().GetTextFrame().GetTextRange().SetText("Row" + std::to_string(row));
      table.GetCell(row, 2).Shape().GetTextFrame().GetTextRange().SetText("Cell" + std::to_string(row));
    }
    auto footer = slide.GetShapes().AddTextbox(1, {kFooter.left, kFooter.top, kFooter.width, kFooter.height});
    auto text = footer.GetTextFrame().GetTextRange();
    text.SetText("Page 3 of 3");
    text.GetFont().SetName("DejaVu Sans");
    text.GetFont().SetSize(12);
    text.GetParagraphFormat().SetAlignment(3);
    presentation->SaveAs(*s_folder / "text.pptx");
    s_pdf = ConvertWithOffice({*s_folder / "text.pptx"}, "pdf", s_folder->Path()).at(0);
  }
  static void TearDownTestSuite()
  {
    delete s_folder;
    s_folder = nullptr;
  }

  static constexpr ShapeBox kFooter{360, 470, 300, 40};
  static TempFolder* s_folder;
  static std::filesystem::path s_pdf;
};

TempFolder* TextInteropTest::s_folder = nullptr;
std::filesystem::path TextInteropTest::s_pdf;

TEST_F(TextInteropTest, TheSixRowsAndTheFooterShowTheirTexts)
{
  ASSERT_TRUE(std::filesystem::exists(s_pdf)) << "LibreOffice converted the presentation";
  const auto words = WordsOf(s_pdf, 2);
  for (const char* text : {"Header", "Left", "Right", "Below", "Row4", "Cell4", "Row5", "Cell5", "Row6", "Cell6"})
    EXPECT_TRUE(Find(words, text)) << text << " in " << TextOf(words);
  EXPECT_NE(TextOf(words).find("Page 3 of 3"), std::string::npos) << TextOf(words);
}

TEST_F(TextInteropTest, TheRightAlignedFootersInkIsInTheRightHalfOfItsBox)
{
  // At 72 dots per inch a pixel is a point of the slide.
  const auto page = RenderPdfPage(s_pdf, 2, 72, true);
  ASSERT_GT(page.width, 0);
  int left = page.width;
  int right = -1;
  for (int y = static_cast<int>(kFooter.top); y < static_cast<int>(kFooter.top + kFooter.height); ++y)
    for (int x = static_cast<int>(kFooter.left); x < static_cast<int>(kFooter.left + kFooter.width); ++x)
      if (const auto pixel = page.At(x, y); !pixel.empty() && pixel[0] < 128) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(right, 0) << "the footer has ink";
  EXPECT_GT(left, kFooter.left + kFooter.width / 2);
  EXPECT_LE(right, kFooter.left + kFooter.width);
}

}  // namespace
}  // namespace office
