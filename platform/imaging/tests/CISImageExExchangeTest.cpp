/*
 * Moves pictures between CISImageEx and the forms other code takes: packed DIBs, device contexts,
 * bitmaps and a data source. ColourAt gives a known colour for each coordinate, MakePicture builds
 * an image from it, and the tests send that image out and compare what comes back with ColourAt
 * again. The same function paints the surface for the device context test, so an offset rectangle
 * can be checked by its source coordinates. Images with no pixels, and 1-bit images where a DIB is
 * wanted, are expected to be turned down.
 */
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/Dib.h"
#include "imaging/CISImageEx.h"
#include "imaging/ImageDataSource.h"

#include <cstring>
#include <gtest/gtest.h>
#include <span>
#include <vector>

namespace image_exchange_test {
namespace {

// Each coordinate gets its own colour, so a mirrored, shifted or channel-swapped copy shows up:
// (2, 1) is RGB(40, 30, 180). On the largest surface used, 10 x 8, the channels stay within 0 to
// 255 (at most 180, 210 and 200).
COLORREF ColourAt(int x, int y)
{
  return RGB(20 * x, 30 * y, 200 - 10 * x);
}

// A 5 x 3 picture at 24 bits, or at 8 bits over a palette of its colours.
void MakePicture(CISImageEx& image, int depth)
{
  ASSERT_EQ(image.Create(5, 3, depth), 0);
  std::array<RGBQUAD, 256> palette{};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const COLORREF colour = ColourAt(x, y);
      if (depth == 8) {
        // Every pixel has its own palette entry: (3, 2) is entry 13. The same number serves as the
        // buffer offset, which holds only while 8-bit rows are stored without padding, 5 bytes
        // apart.
        const int index = y * 5 + x;
        palette[index] = RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
        image.GetPixels()[index] = static_cast<BYTE>(index);
      } else {
        BYTE* p = image.GetPixels() + y * image.GetRowStride() + 3 * x;
        p[0] = GetRValue(colour);
        p[1] = GetGValue(colour);
        p[2] = GetBValue(colour);
      }
    }
  if (depth == 8)
    image.SetPalette(palette, 15);
}

class ToDib : public testing::TestWithParam<int> {};

TEST_P(ToDib, APackedDibReadsBackPixelForPixel)
{
  CISImageEx image;
  MakePicture(image, GetParam());
  const GlobalBlock packed = image.ToDIB();
  ASSERT_FALSE(packed.IsNull());
  const auto dib = Dib::FromPacked(std::span<const std::uint8_t>(packed.Data(), packed.Size()));
  ASSERT_TRUE(dib.has_value());
  EXPECT_EQ(dib->BitCount(), GetParam());
  // The rows are stored bottom first, yet Pixel still counts y from the top, so the loop needs no
  // flipping.
  EXPECT_FALSE(dib->TopDown());
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x)
      EXPECT_EQ(dib->Pixel(x, y), ColourAt(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Depths, ToDib, testing::Values(8, 24));

// Neither a 1-bit image nor one without pixels gives a DIB; the caller sees a null block in both
// cases.
TEST(ImageExchange, AOneBitImageMakesNoDib)
{
  CISImageEx image;
  ASSERT_EQ(image.Create(9, 2, 1), 0);
  EXPECT_TRUE(image.ToDIB().IsNull());
  EXPECT_TRUE(CISImageEx().ToDIB().IsNull());
}

TEST(ImageExchange, ATopDownDibEqualsTheBottomUpOne)
{
  CISImageEx image;
  MakePicture(image, 24);
  const GlobalBlock bottomUp = image.ToDIB();
  // The same rows stored top first under a negative height.
  const std::size_t stride = Dib::StrideFor(5, 24);
  std::vector<BYTE> topDown(bottomUp.Data(), bottomUp.Data() + bottomUp.Size());
  const std::int32_t height = -3;
  // Byte 8 of the BITMAPINFOHEADER is the height. The header is 40 bytes long and a 24-bit DIB
  // here has no palette, so the rows begin at byte 40.
  std::memcpy(&topDown[8], &height, 4);
  // Top row y sits at place 2 - y in the bottom-up block: row 0 is copied from byte 40 + 2 x 16 =
  // 72.
  for (int y = 0; y < 3; ++y)
    std::memcpy(&topDown[40 + y * stride], bottomUp.Data() + 40 + (2 - y) * stride, stride);

  CISImageEx fromBottomUp;
  CISImageEx fromTopDown;
  ASSERT_EQ(fromBottomUp.FromDIB(bottomUp), 0);
  ASSERT_EQ(fromTopDown.FromDIB(GlobalBlock(std::move(topDown))), 0);
  EXPECT_EQ(fromTopDown.GetHeight(), 3);
  ASSERT_EQ(fromTopDown.GetPixelBytes(), fromBottomUp.GetPixelBytes());
  EXPECT_EQ(std::memcmp(fromTopDown.GetPixels(), fromBottomUp.GetPixels(), fromBottomUp.GetPixelBytes()), 0);
  EXPECT_EQ(fromTopDown.GetPixelColor(4, 0), ColourAt(4, 0));
}

TEST(ImageExchange, FromDcTakesTheRectangleOfTheSelectedSurface)
{
  CBitmap surface(10, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      surface.SetPixel(x, y, ColourAt(x, y));
  CDC dc = CDC::ForBitmap(surface);
  CISImageEx image;
  // Right and bottom are exclusive: columns 2 to 6 and rows 1 to 4 give 5 x 4 pixels. Image pixel
  // (4, 3) is therefore surface pixel (6, 4).
  ASSERT_EQ(image.FromDC(dc, 2, 1, 7, 5), 0);
  EXPECT_EQ(image.GetWidth(), 5);
  EXPECT_EQ(image.GetHeight(), 4);
  EXPECT_EQ(image.GetDepth(), 24);
  EXPECT_EQ(image.GetPixelColor(0, 0), ColourAt(2, 1));
  EXPECT_EQ(image.GetPixelColor(4, 3), ColourAt(6, 4));
  // The right edge 11 lies beyond the 10 columns; the rectangle is refused, not trimmed.
  EXPECT_EQ(image.FromDC(dc, 5, 0, 11, 2), 5) << "past the surface";
  EXPECT_EQ(image.FromDC(dc, 3, 3, 3, 5), 5) << "empty";
}

TEST(ImageExchange, ABitmapMadeReadsBackAsTheSamePixels)
{
  for (const int depth : {8, 24}) {
    CISImageEx image;
    MakePicture(image, depth);
    CBitmap bitmap(2, 2);
    // Kept for comparison: the 2 x 2 bitmap cannot hold the picture, so ToBitmap has to put
    // another one in its place.
    const CBitmap previous = bitmap;
    ASSERT_EQ(image.ToBitmap(bitmap), 0);
    EXPECT_FALSE(bitmap == previous) << "the bitmap is replaced";
    EXPECT_EQ(bitmap.Width(), 5);
    CISImageEx back;
    ASSERT_EQ(back.FromHBITMAP(bitmap), 0);
    // The way back gives 24 bits even when the picture started at 8, so colours are compared and
    // not palette indices.
    EXPECT_EQ(back.GetDepth(), 24);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x)
        EXPECT_EQ(back.GetPixelColor(x, y), ColourAt(x, y)) << depth << ": " << x << "," << y;
  }
  CBitmap bitmap;
  EXPECT_EQ(CISImageEx().ToBitmap(bitmap), 5);
  CISImageEx image;
  EXPECT_EQ(image.FromHBITMAP(CBitmap()), 5);
}

// Stands in for a clipboard source and keeps what it is offered. The two vectors grow together, so
// blocks[i] is the data for formats[i].
class RecordingDataSource : public ImageDataSource {
public:
  void CacheGlobalData(UINT format, GlobalBlock block) override
  {
    formats.push_back(format);
    blocks.push_back(std::move(block));
  }
  std::vector<UINT> formats;
  std::vector<GlobalBlock> blocks;
};

TEST(ImageExchange, CopyToDataSourceOffersAPackedDib)
{
  CISImageEx image;
  MakePicture(image, 24);
  RecordingDataSource source;
  ASSERT_EQ(image.CopyToDataSource(source), 0);
  // Format 8 is the standard clipboard format CF_DIB.
  ASSERT_EQ(source.formats, std::vector<UINT>{8});
  CISImageEx back;
  ASSERT_EQ(back.FromDIB(source.blocks[0]), 0);
  EXPECT_EQ(back.GetPixelColor(3, 2), ColourAt(3, 2));

  CISImageEx bits;
  ASSERT_EQ(bits.Create(4, 4, 1), 0);
  EXPECT_EQ(bits.CopyToDataSource(source), 5);
  // The source is shared with the successful copy above, so a count still at 1 shows that the
  // refused image offered nothing.
  EXPECT_EQ(source.formats.size(), 1u);
}

}  // namespace
}  // namespace image_exchange_test
