/*
 * Resizes, widens, exports and loads pictures whose pixels are given by a small function of x and
 * y. Fill runs that function over a new 24-bit image, so each test states its picture in one line
 * and can work out the expected colours from it. Shrinking averages and enlarging interpolates,
 * and both round to the nearest level. The later tests send a picture through a DIB or a file and
 * compare it on return. Refused sizes and images without pixels are checked by their result codes.
 */
#include "gdi/objects/Dib.h"
#include "imaging/CISImageEx.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// A 24-bit image whose pixel (x, y) is `colourAt` (x, y).
template <typename ColourAt>
void Fill(CISImageEx& image, int width, int height, ColourAt colourAt)
{
  ASSERT_EQ(image.Create(width, height, 24), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const COLORREF c = colourAt(x, y);
      // The cast makes the offset a std::size_t product, so a large y times the stride does not
      // overflow an int.
      BYTE* p = image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride() + 3 * x;
      p[0] = GetRValue(c);
      p[1] = GetGValue(c);
      p[2] = GetBValue(c);
    }
}

TEST(CISImageExScale, ShrinkingAveragesThePixelsEachNewPixelCovers)
{
  CISImageEx image;
  // Columns alternate black and white; the bottom half is red.
  Fill(image, 4, 4, [](int x, int y) { return y >= 2 ? RGB(255, 0, 0) : (x % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0)); });
  // Each new pixel covers a 2 x 2 block. The top-left one holds two black and two white pixels:
  // 510 / 4 = 127.5, rounded to 128. The bottom-right one holds only red.
  ASSERT_EQ(image.ResizeTo(2, 2), 0);
  EXPECT_EQ(image.GetWidth(), 2);
  EXPECT_EQ(image.GetHeight(), 2);
  EXPECT_EQ(image.GetDepth(), 24);
  EXPECT_EQ(image.GetPixelColor(0, 0), RGB(128, 128, 128)) << "black and white, rounded to nearest";
  EXPECT_EQ(image.GetPixelColor(1, 1), RGB(255, 0, 0));
}

TEST(CISImageExScale, EnlargingInterpolatesAndBadSizesAreRefused)
{
  CISImageEx image;
  Fill(image, 2, 1, [](int x, int) { return x == 0 ? RGB(1, 2, 3) : RGB(4, 5, 6); });
  // New column 1 has its centre at 1.5 / 2 - 0.5 = 0.25 between the two source pixels: 1 + 0.25 x
  // 3 = 1.75, rounded to 2. Column 0 would fall at -0.25, outside the picture, and takes the edge
  // pixel unchanged.
  ASSERT_EQ(image.ResizeTo(4, 3), 0);
  EXPECT_EQ(image.GetPixelColor(0, 2), RGB(1, 2, 3)) << "the edges keep their colours";
  EXPECT_EQ(image.GetPixelColor(3, 0), RGB(4, 5, 6));
  EXPECT_EQ(image.GetPixelColor(1, 1), RGB(2, 3, 4)) << "a quarter of the way between them";
  EXPECT_EQ(image.ResizeTo(0, 3), 5);
  // The product is 10,000,000,000 pixels, more than a 32-bit int can hold, so the limit cannot be
  // tested on an int product.
  EXPECT_EQ(image.ResizeTo(100000, 100000), 5) << "beyond the pixel limit";
  CISImageEx empty;
  EXPECT_EQ(empty.ResizeTo(2, 2), 5);
  EXPECT_EQ(empty.ConvertTo24Bit(), 5);
  EXPECT_TRUE(empty.ToDIB().IsNull());
}

TEST(CISImageExScale, APaletteImageWidensThroughItsPalette)
{
  CISImageEx image;
  // Nine pixels at 1 bit spill into a second byte, whose top bit is pixel 8.
  ASSERT_EQ(image.Create(9, 1, 1), 0);
  std::array<RGBQUAD, 256> palette{};
  palette[0] = RGBQUAD{10, 20, 30, 0};  // blue, green, red
  palette[1] = RGBQUAD{200, 100, 50, 0};
  image.SetPalette(palette, 2);
  image.GetPixels()[0] = 0x80;  // the leftmost pixel set
  image.GetPixels()[1] = 0x80;  // the ninth pixel set
  ASSERT_EQ(image.ConvertTo24Bit(), 0);
  EXPECT_EQ(image.GetDepth(), 24);
  // At 24 bits the pixels hold their colours themselves, so no palette entries remain in use.
  EXPECT_EQ(image.GetColorCount(), 0);
  EXPECT_EQ(image.GetPixelColor(0, 0), RGB(50, 100, 200));
  EXPECT_EQ(image.GetPixelColor(1, 0), RGB(30, 20, 10));
  EXPECT_EQ(image.GetPixelColor(8, 0), RGB(50, 100, 200));
  EXPECT_EQ(image.ConvertTo24Bit(), 0) << "nothing to do at 24 bits";
}

TEST(CISImageExScale, TheDibHoldsThePixelsAndReadsBackTheSame)
{
  CISImageEx image;
  // The three channels never share a value, so red and blue exchanged on the way to the DIB's
  // blue-first order would be noticed. The 9-byte rows are padded to 12 in the DIB, which a read
  // without the stride would get wrong.
  Fill(image, 3, 2, [](int x, int y) { return RGB(10 * x, 100 + y, 7); });
  const GlobalBlock dib = image.ToDIB();
  const auto read = Dib::FromPacked(std::span<const std::uint8_t>(dib.Data(), dib.Size()));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Width(), 3);
  EXPECT_EQ(read->Height(), 2);
  EXPECT_EQ(read->BitCount(), 24);
  EXPECT_EQ(read->Pixel(2, 1), RGB(20, 101, 7));
  CISImageEx back;
  ASSERT_EQ(back.FromDIB(dib), 0);
  EXPECT_EQ(back.GetPixelColor(1, 0), RGB(10, 100, 7));
}

TEST(CISImageExScale, LoadFileReadsAPictureByItsContent)
{
  const TempFolder folder;
  CISImageEx image;
  Fill(image, 5, 4, [](int, int) { return RGB(0, 128, 255); });
  // Named like a JPEG, holding a PNG: the content decides.
  const std::string png = (folder.Path() / "picture.jpg").string();
  ASSERT_EQ(image.SaveFile(png, ImageType::kPng), 0);
  CISImageEx loaded;
  ASSERT_EQ(loaded.LoadFile(png), 0);
  EXPECT_EQ(loaded.GetWidth(), 5);
  EXPECT_EQ(loaded.GetHeight(), 4);
  EXPECT_EQ(loaded.GetPixelColor(2, 2), RGB(0, 128, 255));
  // The name becomes the full path that was passed in, not just the file name.
  EXPECT_EQ(loaded.GetName(), png);

  WriteWholeFile(folder.Path() / "text.png", "no picture here");
  // The bytes are there but no picture can be made of them; only failure is required, not a
  // certain code. A missing file and an empty one both give 5.
  EXPECT_NE(CISImageEx().LoadFile((folder.Path() / "text.png").string()), 0);
  EXPECT_EQ(CISImageEx().LoadFile((folder.Path() / "missing.png").string()), 5);
  WriteWholeFile(folder.Path() / "empty.png", "");
  EXPECT_EQ(CISImageEx().LoadFile((folder.Path() / "empty.png").string()), 5);
}

}  // namespace
