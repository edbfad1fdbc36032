/*
 * Covers whole-picture operations: mirroring, export as plain RGB bytes, the grey border and
 * loading from a memory source. FillMarked builds an asymmetric picture, with a red column on one
 * side and a single green pixel inside, so moved or swapped pixels can be seen. The border test
 * hands a kISImageExtended to the same helper, which fills it through its base class. The loading
 * test first saves a real BMP to a temporary folder and then feeds its bytes back whole, cut short
 * and under an unknown type.
 */
#include "imaging/CISImageEx.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/kISImageExtended.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace image_picture_test {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);

// Valid only for 24-bit images and for coordinates inside the picture, as nothing is checked. The
// row stride is used instead of 3 x width because rows may be padded.
void SetPixel(CISImageEx& image, int x, int y, COLORREF colour)
{
  BYTE* p = image.GetPixels() + y * image.GetRowStride() + 3 * x;
  p[0] = GetRValue(colour);
  p[1] = GetGValue(colour);
  p[2] = GetBValue(colour);
}

// 5 x 3 pixels, all blue but a red left column and a green pixel at (1, 1).
void FillMarked(CISImageEx& image)
{
  ASSERT_EQ(image.Create(5, 3, 24), 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      SetPixel(image, x, y, x == 0 ? kRed : kBlue);
  SetPixel(image, 1, 1, kGreen);
}

// The width of 11 is chosen for the 1-bit case: a row takes 2 bytes with 5 bits unused, so
// reversing whole bytes alone would put the pixels in the wrong columns.
TEST(ImagePicture, FlipHorizontalMirrorsEveryDepth)
{
  for (const int depth : {24, 8, 1}) {
    SCOPED_TRACE(depth);
    CISImageEx image;
    ASSERT_EQ(image.Create(11, 2, depth), 0);
    std::fill(image.GetPixels(), image.GetPixels() + image.GetRowStride() * 2, BYTE{0});
    if (depth < 24) {
      std::array<RGBQUAD, 256> palette{};
      palette[1].rgbRed = 0xFF;
      // Gives 256 entries at 8 bits and 2 at 1 bit. Entry 1 is red and entry 0 black, matching the
      // two colours used at 24 bits.
      image.SetPalette(palette, 1 << std::min(depth, 8));
    }
    // Mark column 1 of row 0 and column 9 of row 1 with a non-zero pixel value.
    if (depth == 24) {
      SetPixel(image, 1, 0, kRed);
      SetPixel(image, 9, 1, kRed);
    } else if (depth == 8) {
      image.GetPixels()[1] = 1;
      image.GetPixels()[image.GetRowStride() + 9] = 1;
    } else {
      // 0x40 is the second bit from the top: column 1 in byte 0, and column 8 + 1 = 9 in byte 1.
      image.GetPixels()[0] = 0x40;
      image.GetPixels()[image.GetRowStride() + 1] = 0x40;
    }
    // Both colours are read from the image itself, so the checks after the flip need no case for
    // each depth.
    const COLORREF background = image.GetPixelColor(0, 0);
    const COLORREF mark = image.GetPixelColor(1, 0);
    ASSERT_NE(background, mark);
    // Column x moves to 10 - x, so the marks at 1 and 9 trade places while each stays in its own
    // row.
    ASSERT_EQ(image.FlipHorizontal(), 0);
    for (int x = 0; x < 11; ++x) {
      EXPECT_EQ(image.GetPixelColor(x, 0), x == 9 ? mark : background) << "row 0, x " << x;
      EXPECT_EQ(image.GetPixelColor(x, 1), x == 1 ? mark : background) << "row 1, x " << x;
    }
  }
  CISImageEx empty;
  EXPECT_EQ(empty.FlipHorizontal(), 5);
}

TEST(ImagePicture, ToBitmapGivesTheRgbRowsFromTheTop)
{
  CISImageEx image;
  FillMarked(image);
  const std::vector<BYTE> rgb = image.ToBitmap();
  // The rows follow each other without padding: 5 x 3 pixels of 3 bytes make 45.
  ASSERT_EQ(rgb.size(), 5u * 3 * 3);
  EXPECT_EQ((std::vector<BYTE>(rgb.begin(), rgb.begin() + 6)), (std::vector<BYTE>{255, 0, 0, 0, 0, 255}));
  // Pixel (1, 1): row 1 starts at 15 bytes.
  EXPECT_EQ((std::vector<BYTE>(rgb.begin() + 18, rgb.begin() + 21)), (std::vector<BYTE>{0, 255, 0}));
  EXPECT_TRUE(CISImageEx().ToBitmap().empty());
}

TEST(ImagePicture, DrawBorderFramesTheImageInGrey)
{
  kISImageExtended image;
  FillMarked(image);
  // The border is one pixel wide and is drawn over the picture, not around it: the red column
  // disappears, and only (1, 1) to (3, 1) keep their colours.
  ASSERT_EQ(image.DrawBorder(), 0);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool edge = x == 0 || y == 0 || x == 4 || y == 2;
      EXPECT_EQ(image.GetPixelColor(x, y), edge ? kGrey : (x == 1 && y == 1 ? kGreen : kBlue)) << x << "," << y;
    }
  kISImageExtended empty;
  EXPECT_EQ(empty.DrawBorder(), 5);
}

TEST(ImagePicture, LoadFromSourceReadsTheNamedType)
{
  TempFolder folder;
  CISImageEx written;
  FillMarked(written);
  const auto path = folder / "icon.bmp";
  ASSERT_EQ(written.SaveFile(path.string(), ImageType::kBmp), 0);
  std::ifstream file(path, std::ios::binary);
  // Stream buffer iterators copy every byte, where formatted reading would skip those that look
  // like white space.
  const std::vector<BYTE> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};

  CISImageEx image;
  ImageMemorySource source(bytes);
  ASSERT_EQ(image.LoadFromSource(ImageType::kBmp, source), 0);
  EXPECT_EQ(image.GetWidth(), 5);
  EXPECT_EQ(image.GetPixelColor(1, 1), kGreen);

  // The bytes cut short, or named as a type no reader has: nothing read.
  const std::vector<BYTE> cut(bytes.begin(), bytes.begin() + 40);
  CISImageEx truncated;
  ImageMemorySource shortSource(cut);
  EXPECT_NE(truncated.LoadFromSource(ImageType::kBmp, shortSource), 0);
  EXPECT_FALSE(truncated.HasPixels());
  CISImageEx unknown;
  ImageMemorySource third(bytes);
  // The bytes are a complete BMP, yet the load fails: the given type picks the reader, not the
  // content.
  EXPECT_EQ(unknown.LoadFromSource(99, third), 5);
}

}  // namespace
}  // namespace image_picture_test
