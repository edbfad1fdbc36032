/*
 * Renders a short RTF text with FromRichText and judges the picture by counting pixels. A file
 * printer backend takes the place of the installed one, because the default printer's paper
 * decides the line width and whether text is drawn at all. Each test installs its printers before
 * rendering, and TearDown puts the former backend back.
 */
#include "images/conversion/RichTextPicture.h"

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "imaging/CISImageEx.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace rich_text_picture_test {
namespace {

constexpr COLORREF kBackground = RGB(200, 230, 255);
constexpr int kWidth = 400;
constexpr int kHeight = 100;
// At 96 pixels per inch a pixel is 15 twips.
constexpr int kTwipsPerPixel = 15;

// A file printer list, with or without a default printer, for one test.
class RichTextPicture : public testing::Test {
protected:
  void TearDown() override
  {
    ClearApplicationPrinter();
    SetPrinterBackend(std::move(m_previous));
  }

  // Call it once per test: a second call would overwrite the saved backend with the one from the
  // first.
  void InstallPrinters(const std::string& defaultPrinter)
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), defaultPrinter);
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 600});
    m_previous = SetPrinterBackend(std::move(backend));
  }

  // The picture of a short text; the counts of its dark pixels and of those not in the background.
  void Render(int& dark, int& changed)
  {
    // The small bitmap serves only to give the context its 96 pixels per inch; the picture's size
    // is passed separately.
    CBitmap screenBitmap(8, 8, 32);
    CDC dc = CDC::ForBitmap(screenBitmap, 96);
    CISImageEx image;
    // 400 pixels make 6000 twips and 100 make 1500, so target and page cover exactly the whole
    // picture.
    const RECT area{0, 0, kWidth * kTwipsPerPixel, kHeight * kTwipsPerPixel};
    ASSERT_EQ(
        FromRichText(image, dc, SIZE{kWidth, kHeight}, "{\\rtf1\\ansi\\fs32 Hello there}", area, area, kBackground), 0);
    ASSERT_EQ(image.GetDepth(), 24);
    ASSERT_EQ(image.GetWidth(), kWidth);
    ASSERT_EQ(image.GetHeight(), kHeight);
    dark = changed = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const COLORREF colour = image.GetPixelColor(x, y);
        // Dark means all three channels are below 80, which leaves out the lighter edge pixels of
        // smoothed letters; those count as changed only.
        dark += GetRValue(colour) < 80 && GetGValue(colour) < 80 && GetBValue(colour) < 80 ? 1 : 0;
        changed += colour != kBackground ? 1 : 0;
      }
  }

  TempFolder m_jobs;
  std::unique_ptr<PrinterBackend> m_previous;
};

TEST_F(RichTextPicture, TheTextIsDrawnInBlackOnTheBackground)
{
  InstallPrinters("Letter");
  int dark = 0;
  int changed = 0;
  Render(dark, changed);
  EXPECT_GT(dark, 40);
  EXPECT_LT(changed, kWidth * kHeight / 4) << "most of the picture stays background";
}

TEST_F(RichTextPicture, WithoutADefaultPrinterOnlyTheBackgroundIsLeft)
{
  InstallPrinters("");
  // Starting at 1 makes the checks below fail if an assertion ends Render before it has reset the
  // counts.
  int dark = 1;
  int changed = 1;
  Render(dark, changed);
  EXPECT_EQ(dark, 0);
  EXPECT_EQ(changed, 0);
}

}  // namespace
}  // namespace rich_text_picture_test
