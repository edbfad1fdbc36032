// A template slide filled as a run fills it, read by an independent reader: the office layer's writer
// saves it, LibreOffice converts it to PDF, and poppler's tools read the page back.
#include "generators/base/ProgressForm.h"
#include "generators/base/tests/FakeImageProcessor.h"
#include "generators/base/tests/PngPicture.h"
#include "generators/slides/AddPhotoToSlide.h"
#include "generators/slides/FillTable.h"
#include "generators/slides/FillText.h"
#include "generators/slides/UpdateSlideInfo.h"
#include "generators/slides/tests/FilledSlide.h"
#include "tests/support/OfficeConversion.h"
#include "tests/support/PdfWords.h"

#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace generators {
namespace {

// The colour of the fake processor's prepared picture.
constexpr std::array<unsigned char, 3> kPrepared{0, 160, 0};

// Three filling calls change the same presentation in memory one after another, and it is saved
// once at the end. A single converted page therefore shows whether text, table and photograph
// stand together on one slide.
TEST(SlideFillingInterop, TheFilledSlideShowsItsTextTableAndPhotograph)
{
  FilledSlide fill;
  fill.log.CurrentTemplate("Overview.pptx");
  ASSERT_TRUE(FillText(fill.log, fill.presentation, fill.ShapeNamed("Summary"), "Filled summary"));

  Shape& grid = fill.ShapeNamed("Grid");
  // The tags must be on the shape before FillTable receives it. The sample kinds contain the tag's
  // word in lower and upper case, but the page is checked for words and not for their colour.
  grid.Tags().Add("TextColor", "255,0,0");
  grid.Tags().Add("Text", "alert, 2");
  const std::vector<std::string> kinds{"routine", "alert raised", "routine", "Alert cleared", "routine"};
  for (std::size_t row = 1; row <= kinds.size(); ++row) {
    fill.AddCell("2", "Grid", std::to_string(row), "1", "Row" + std::to_string(row));
    fill.AddCell("2", "Grid", std::to_string(row), "2", kinds[row - 1]);
  }
  ASSERT_TRUE(FillTable(fill.log, fill.collector, grid, 2, "Grid"));
  // Five records and the heading row make six rows.
  ASSERT_EQ(grid.Table().RowCount(), 6);

  // The source picture is red while the fake processor returns a green one, so green on the page
  // proves that the prepared picture was placed and not the original.
  WritePng(fill.folder / "a.png", 40, 30, {255, 0, 0});
  fill.AddPhoto("400", "300", (fill.folder / "a.png").string(), "g-1", "");
  FakeImageProcessor processor(0, {8, 8, kPrepared});
  Shape* photo = &fill.ShapeNamed("Photo");
  photo->Text("Crop");
  ASSERT_TRUE(AddPhotoToSlide(fill.log, fill.collector, fill.slide, photo, 1, false, processor.Processor()));

  const auto saved = fill.folder / "filled.pptx";
  fill.presentation.SaveCopyAs(saved.string(), 11, -2);
  const auto pdf = ConvertWithOffice({saved}, "pdf", fill.folder.Path()).at(0);
  ASSERT_TRUE(std::filesystem::exists(pdf)) << "LibreOffice converted the presentation";

  const std::string text = TextOf(WordsOf(pdf, 2));
  EXPECT_NE(text.find("Filled summary"), std::string::npos) << text;
  for (const std::string word : {"Name", "Kind", "Row1", "Row2", "Row3", "Row4", "Row5", "raised", "cleared"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;

  // One pixel a point: the prepared picture fills the placeholder's box (100, 100, 300 × 300).
  const PdfPagePixels page = RenderPdfPage(pdf, 2, 72, false);
  // The nine points lie at the centre and 10 points inside the edges of the box, which runs from
  // 100 to 400 both ways. The outer ones show that the box is filled: a 4 to 3 picture fitted to
  // the width would be 225 high and, when centred, would cover 137.5 to 362.5, missing 110 and
  // 390.
  for (const int x : {110, 250, 390})
    for (const int y : {110, 250, 390}) {
      const std::vector<std::uint8_t> pixel = page.At(x, y);
      ASSERT_EQ(pixel.size(), 3u);
      EXPECT_LT(pixel[0], 40) << x << "," << y;
      EXPECT_GT(pixel[1], 120) << x << "," << y;
      EXPECT_LT(pixel[2], 40) << x << "," << y;
    }
}

// Items exist for Summary and Notes alone, so this test covers both outcomes for a template shape:
// filled from its item, or taken off the slide. The outcome is judged from the converted page.
TEST(SlideFillingInterop, TheUpdatedSlideShowsTheItemsAndNoneOfTheRemovedShapes)
{
  FilledSlide fill;
  fill.log.CurrentTemplate("Overview.pptx");
  fill.AddFormItem("Summary", "Scene summary");
  fill.AddFormItem("Notes", "Road dry");
  HeadlessProgressForm progress(fill.log, "Slatework", [](int) {});
  // "Photo" and the table "Grid" have no item: they are removed, the table's header with it.
  UpdateSlideInfo(fill.log, fill.collector, fill.presentation, fill.slide, progress, 1);

  const auto saved = fill.folder / "updated.pptx";
  fill.presentation.SaveCopyAs(saved.string(), 11, -2);
  const auto pdf = ConvertWithOffice({saved}, "pdf", fill.folder.Path()).at(0);
  ASSERT_TRUE(std::filesystem::exists(pdf)) << "LibreOffice converted the presentation";
  const std::string text = TextOf(WordsOf(pdf, 2));
  for (const std::string shown : {"Scene", "summary", "Road", "dry"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << " in " << text;
  // These are substring searches, so "Note" also catches "Notes", and the item values above must
  // avoid all of these words. "Name" and "Kind" are the heading cells of the removed table.
  for (const std::string gone : {"Template", "Fits", "Name", "Kind", "Note"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone << " in " << text;
}

}  // namespace
}  // namespace generators
