/*
 * Cuts and straightens pictures drawn so that the right answer is known beforehand. SetBit and
 * SkewedPage draw them, and the checks compare the size left after cropping or the angle found
 * before and after deskewing. Angles are measured on a 1-bit copy, so the 24-bit page is converted
 * again after it has been turned.
 */
#include "imaging/CISImageEx.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr COLORREF kPaper = 0xFFFFFF;

// Sets or clears the bit of pixel (x, y) of a 1-bit picture.
void SetBit(CISImageEx& image, int x, int y, bool on)
{
  // The highest bit is the leftmost pixel: x = 9 is byte 1 of its row, mask 0x40.
  BYTE& byte = image.GetPixels()[static_cast<std::size_t>(y) * image.GetRowStride() + x / 8];
  byte = static_cast<BYTE>(on ? byte | (0x80 >> (x % 8)) : byte & ~(0x80 >> (x % 8)));
}

// A white 24-bit page with black horizontal lines every 12 rows, rising to the right by `degrees`.
void SkewedPage(CISImageEx& page, double degrees)
{
  ASSERT_EQ(page.Create(300, 200, 24), 0);
  ASSERT_EQ(page.Fill(kPaper), 0);
  const double slope = std::tan(degrees * std::numbers::pi / 180.0);
  for (int line = 40; line < 170; line += 12)
    for (int x = 30; x < 270; ++x) {
      // Lines turn about column 150. At 3 degrees the ends move by about 6 rows, so lines at 40 to
      // 160 stay within the 200 rows; a much steeper angle would write outside the buffer.
      const int y = static_cast<int>(std::lround(line - (x - 150) * slope));
      BYTE* p = page.GetPixels() + static_cast<std::size_t>(y) * page.GetRowStride() + 3 * x;
      p[0] = p[1] = p[2] = 0;
    }
}

TEST(CISImageExCrop, CropPutsReversedColumnsInOrder)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(20, 4, 24), 0);
  ASSERT_EQ(image.Fill(kPaper), 0);
  // Both edges are included, so columns 5 to 10 make 6 and rows 0 to 3 make 4.
  ASSERT_EQ(image.Crop(RECT{10, 0, 5, 3}), 0);
  EXPECT_EQ(image.GetWidth(), 6) << "columns 5 to 10";
  EXPECT_EQ(image.Crop(RECT{0, 0, 9, 0}), 5) << "not inside: no clipping";
  EXPECT_EQ(image.GetWidth(), 6);
}

TEST(CISImageExCrop, CropToContentRemovesTheWhiteBorder)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(10, 8, 24), 0);
  ASSERT_EQ(image.Fill(kPaper), 0);
  // Clearing the red byte alone is enough to make a pixel differ from white. The block spans 5
  // columns and 4 rows.
  for (int y = 2; y <= 5; ++y)
    for (int x = 3; x <= 7; ++x)
      image.GetPixels()[y * image.GetRowStride() + 3 * x] = 0;
  ASSERT_EQ(image.CropToContent(), 0);
  EXPECT_EQ(image.GetWidth(), 5);
  EXPECT_EQ(image.GetHeight(), 4);

  CISImageEx blank;
  ASSERT_EQ(blank.Create(4, 4, 24), 0);
  ASSERT_EQ(blank.Fill(kPaper), 0);
  ASSERT_EQ(blank.CropToContent(), 0);
  EXPECT_EQ(blank.GetWidth(), 4) << "nothing to crop to";
}

TEST(CISImageExCrop, AutoCropOfAOneBitScanTakesTheMoreFrequentBitAsBackground)
{
  const struct {
    const char* name;
    bool paper;  // the value of most pixels
  } cases[] = {{"paper of 0 bits", false}, {"paper of 1 bits", true}};
  for (const auto& c : cases) {
    CISImageEx scan;
    ASSERT_EQ(scan.Create(16, 10, 1), 0);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 16; ++x)
        SetBit(scan, x, y, c.paper);
    // The two odd pixels are opposite corners of the content: columns 4 to 9 and rows 3 to 6.
    SetBit(scan, 4, 3, !c.paper);
    SetBit(scan, 9, 6, !c.paper);
    ASSERT_EQ(scan.AutoCrop(), 0) << c.name;
    EXPECT_EQ(scan.GetWidth(), 6) << c.name;
    EXPECT_EQ(scan.GetHeight(), 4) << c.name;
  }
}

TEST(CISImageExCrop, DeskewStraightensAScanDrawnAskew)
{
  CISImageEx page;
  SkewedPage(page, 3.0);
  CISImageEx scan;
  ASSERT_EQ(page.ConvertTo1BitInto(scan, 128, 4), 0);
  double before = 0;
  ASSERT_EQ(scan.FindDeskewAngle(before), 0);
  // The angle is in radians, and a page rising to the right gives a negative one, about -0.052.
  EXPECT_NEAR(before, -3.0 * std::numbers::pi / 180.0, 0.5 * std::numbers::pi / 180.0);

  ASSERT_EQ(page.Deskew(kPaper), 0);
  ASSERT_EQ(page.ConvertTo1BitInto(scan, 128, 4), 0);
  // Starts at 1, outside the limit below, so a value never written would fail.
  double after = 1;
  ASSERT_EQ(scan.FindDeskewAngle(after), 0);
  EXPECT_LT(std::fabs(after), std::numbers::pi / 180.0) << "straight within a degree";
  EXPECT_EQ(page.GetPixelColor(0, 0), kPaper) << "the corners show the background";
}

TEST(CISImageExCrop, DeskewAngleNeedsOneBit)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(4, 4, 8), 0);
  double angle = 0;
  EXPECT_EQ(image.FindDeskewAngle(angle), 5);
}

}  // namespace
