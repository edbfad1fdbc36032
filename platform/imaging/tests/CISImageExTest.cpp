/*
 * Tests the image class's pixel handling and the table that pairs file extensions and depths with
 * save types. The pixel tests mostly build a 24-bit DIB in memory from a colour function, load it
 * and compare sizes, pixels and error codes, where 0 means success. The table tests look rows up
 * by extension and depth, or by type code alone. Each test makes its own image, so they can run in
 * any order.
 */
#include "imaging/CISImageEx.h"

#include "imaging/ImageSaveFormat.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A packed 24-bit DIB, bottom-up, of width x height filled by `colourAt` (x, y from the top).
template <typename ColourAt>
GlobalBlock PackedDib24(int width, int height, ColourAt colourAt)
{
  // DIB rows are padded to a multiple of four bytes: 3 pixels take 9 bytes and become 12, 5 pixels
  // take 15 and become 16.
  const int stride = (width * 3 + 3) & ~3;
  std::vector<BYTE> bytes(40 + static_cast<std::size_t>(stride) * height);
  const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&bytes[at], &v, 4); };
  // The header is 40 bytes long, and the fields not set here stay zero from the vector, which
  // means no compression and no palette. A positive height marks the rows as bottom-up.
  put32(0, 40);
  put32(4, static_cast<std::uint32_t>(width));
  put32(8, static_cast<std::uint32_t>(height));
  bytes[12] = 1;
  bytes[14] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colourAt(x, y);
      // Row y from the top is stored at height - 1 - y, so in a picture of 2 rows the top one
      // lands second. The bytes within a pixel run blue, green, red.
      BYTE* p = &bytes[40 + static_cast<std::size_t>(height - 1 - y) * stride + 3 * x];
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  return GlobalBlock(std::move(bytes));
}

TEST(CISImageEx, FromDibHoldsTheRowsTopDownAsRedGreenBlue)
{
  CISImageEx image;
  const auto dib = PackedDib24(3, 2, [](int x, int y) { return RGB(10 * x, 100 + y, 7); });
  ASSERT_EQ(image.FromDIB(dib), 0);
  EXPECT_EQ(image.GetWidth(), 3);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetDepth(), 24);
  // The image's own rows carry no padding: 9 bytes here, against 12 in the DIB it came from.
  EXPECT_EQ(image.GetRowStride(), 9);
  const BYTE* second = image.GetPixels() + 9;
  EXPECT_EQ(second[3], 10);   // x 1 red
  EXPECT_EQ(second[4], 101);  // y 1 green
  EXPECT_EQ(second[5], 7);
}

TEST(CISImageEx, FromDibRefusesNoBlockAndATruncatedOne)
{
  CISImageEx image;
  EXPECT_EQ(image.FromDIB(GlobalBlock()), 5);
  auto dib = PackedDib24(4, 4, [](int, int) { return RGB(0, 0, 0); });
  // The whole block is 40 + 4 * 12 = 88 bytes, so 60 keeps the header intact but only 20 of the 48
  // pixel bytes.
  dib.Resize(60);
  EXPECT_EQ(image.FromDIB(dib), 5);
  EXPECT_FALSE(image.HasPixels());
}

TEST(CISImageEx, BorderIsTheInclusiveBoxOfTheOtherColouredPixels)
{
  CISImageEx image;
  // Two black pixels at opposite corners fix all four sides, and right and bottom name the last
  // differing pixel, not the one after it.
  ASSERT_EQ(
      image.FromDIB(PackedDib24(
          20, 10,
          [](int x, int y) { return (x == 3 && y == 2) || (x == 15 && y == 7) ? RGB(0, 0, 0) : RGB(255, 255, 255); })),
      0);
  RECT box{};
  ASSERT_TRUE(image.GetBorderRect(box));
  EXPECT_EQ(box.left, 3);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 15);
  EXPECT_EQ(box.bottom, 7);
}

TEST(CISImageEx, AllWhiteHasNoBorder)
{
  CISImageEx image;
  ASSERT_EQ(image.FromDIB(PackedDib24(5, 5, [](int, int) { return RGB(255, 255, 255); })), 0);
  RECT box{};
  EXPECT_FALSE(image.GetBorderRect(box));
}

TEST(CISImageEx, CropPutsCornersInOrderAndKeepsRightAndBottom)
{
  CISImageEx image;
  ASSERT_EQ(image.FromDIB(PackedDib24(20, 10, [](int x, int y) { return RGB(x, y, 0); })), 0);
  // The corners come as right before left and bottom before top. Sorted they span columns 5 to 10
  // and rows 2 to 8, both ends included, which gives 6 by 7.
  ASSERT_EQ(image.Crop(RECT{10, 8, 5, 2}), 0);
  EXPECT_EQ(image.GetWidth(), 6);
  EXPECT_EQ(image.GetHeight(), 7);
  EXPECT_EQ(image.GetPixelColor(0, 0), RGB(5, 2, 0));
  // Each pixel's colour holds its old position, so the last one must be old column 5 + 5 = 10 and
  // old row 2 + 6 = 8.
  EXPECT_EQ(image.GetPixelColor(5, 6), RGB(10, 8, 0));
}

TEST(CISImageEx, CropOutsideTheImageIsRefusedAndChangesNothing)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(4, 4, 24), 0);
  // As the right edge is included, 4 asks for a fifth column of an image whose last is 3.
  EXPECT_EQ(image.Crop(RECT{0, 0, 4, 3}), 5);
  EXPECT_EQ(image.GetWidth(), 4);
}

TEST(CISImageEx, OneBitRowsPackFromTheHighBit)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(10, 2, 1), 0);
  EXPECT_EQ(image.GetRowStride(), 2);
  EXPECT_EQ(image.GetColorCount(), 2);
  std::array<RGBQUAD, 256> palette{};
  palette[1] = RGBQUAD{255, 255, 255, 0};
  image.SetPalette(palette, 2);
  std::memset(image.GetPixels(), 0, 4);
  // A row of 10 one-bit pixels takes 2 bytes, so byte 2 starts row 1. 0x80 would be x 0 and 0x40
  // is x 1, which picks palette entry 1, white.
  image.GetPixels()[2] = 0x40;  // row 1, x 1
  EXPECT_EQ(image.GetPixelColor(1, 1), RGB(255, 255, 255));
  EXPECT_EQ(image.GetPixelColor(0, 1), RGB(0, 0, 0));
}

struct SaveFormatCase {
  const char* name;
  const char* extension;
  int depth;
  int saveType;  // 0: no row
  int compression;
};

// The instantiation below puts "Rows/" before this suite's name, which keeps it apart from the
// plain test that uses the same name.
class SaveFormatTable : public testing::TestWithParam<SaveFormatCase> {};

TEST_P(SaveFormatTable, FindsTheFirstRowOfTheExtensionAndDepth)
{
  const SaveFormatCase& c = GetParam();
  const ImageSaveFormat* row = FindImageFormat(c.extension, c.depth);
  // Without this return the null row would be dereferenced below.
  if (c.saveType == 0) {
    EXPECT_EQ(row, nullptr);
    return;
  }
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->saveType, c.saveType);
  EXPECT_EQ(row->compression, c.compression);
}

TEST(SaveFormatTable, ATypeCodeNamesItsFirstRow)
{
  const struct {
    const char* name;
    int type;
    const char* extension;  // null: no row
  } cases[] = {
      {"jpeg by its first name", 1, "JPG"},
      {"8-bit tiff", 13, "TIF"},
      {"1-bit tiff", 25, "TIF"},
      {"gif", 29, "GIF"},
      {"photo cd has none", 28, nullptr},
      {"zero has none", 0, nullptr},
  };
  for (const auto& c : cases) {
    const ImageSaveFormat* row = FindImageFormatOfType(c.type);
    // EXPECT_STREQ takes two null pointers as equal and a null and a string as different, so a
    // missing row is checked in the same line.
    EXPECT_STREQ(row != nullptr ? row->extension : nullptr, c.extension) << c.name;
  }
}

// The names become part of the test names, so they must be unique and made of letters and digits.
// The rows cover mixed case, depths without a row, and formats such as jpg and gif that give one
// type at several depths.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaveFormatTable,
    testing::Values(SaveFormatCase{"JpgAnyDepth", "jpg", 1, 1, 0}, SaveFormatCase{"JpegMixedCase", "JpEg", 16, 1, 0},
                    SaveFormatCase{"Wbmp", "WBMP", 24, 24, 0}, SaveFormatCase{"Wbm", "wbm", 8, 24, 0},
                    SaveFormatCase{"Bmp24", "bmp", 24, 6, 0}, SaveFormatCase{"Bmp8RunLength", "BMP", 8, 7, 1},
                    SaveFormatCase{"Bmp1None", "bmp", 1, 0, 0}, SaveFormatCase{"Png24", "png", 24, 3, 0},
                    SaveFormatCase{"Png8", "png", 8, 4, 0}, SaveFormatCase{"Png1None", "png", 1, 0, 0},
                    SaveFormatCase{"Tif24PackBits", "tif", 24, 12, 32773},
                    SaveFormatCase{"Tiff8PackBits", "tiff", 8, 13, 32773},
                    SaveFormatCase{"Tif1Group4", "TIF", 1, 25, 4}, SaveFormatCase{"Pcx24", "pcx", 24, 9, 0},
                    SaveFormatCase{"Pcx8", "pcx", 8, 10, 0}, SaveFormatCase{"Pcx1None", "pcx", 1, 0, 0},
                    SaveFormatCase{"Tga24", "tga", 24, 16, 0}, SaveFormatCase{"Tga8", "tga", 8, 17, 0},
                    SaveFormatCase{"Psd24", "psd", 24, 22, 0}, SaveFormatCase{"Psd8", "psd", 8, 23, 0},
                    SaveFormatCase{"Psd1None", "psd", 1, 0, 0}, SaveFormatCase{"GifAnyDepth", "gif", 1, 29, 0},
                    SaveFormatCase{"EmptyNone", "", 24, 0, 0}, SaveFormatCase{"Bmp16None", "bmp", 16, 0, 0},
                    SaveFormatCase{"FolderDotNone", "d\\plan", 24, 0, 0},
                    SaveFormatCase{"TifLowerAt1", "tif", 1, 25, 4}, SaveFormatCase{"TifUpperAt8", "TIF", 8, 13, 32773},
                    SaveFormatCase{"JpegAt8", "jpeg", 8, 1, 0}, SaveFormatCase{"GifAt24", "gif", 24, 29, 0}),
    [](const testing::TestParamInfo<SaveFormatCase>& info) { return std::string(info.param.name); });

}  // namespace
