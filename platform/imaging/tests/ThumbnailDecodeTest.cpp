// A thumbnail decodes no more of a photograph than it shows: the JPEG decoder is given the size the
// caller needs and scales down to it, and the thumbnail made of those pixels is the one the whole
// picture gives, to within the rounding of the averages.

#include "imaging/ImageDest.h"
#include "imaging/ImageMemorySource.h"
#include "imaging/ImagePixels.h"
#include "imaging/kISImageExtended.h"
#include "imaging/tests/ExifJpegs.h"
#include "tests/support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace {

using namespace exif_fixtures;

constexpr int kSide = kISImageExtended::kThumbnailSide;

// A photograph-like JPEG: colour running smoothly both ways, with a dark bar across its upper third
// so that a picture turned or placed wrongly shows. The orientation tag is written when not 1.
std::string GradientJpeg(int width, int height, int orientation = 1)
{
  CISImageEx image;
  EXPECT_EQ(image.Create(width, height, 24), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      BYTE* pixel = image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride() + 3 * x;
      const bool bar = y > height / 4 && y < height / 3;
      pixel[0] = bar ? 20 : static_cast<BYTE>(40 + 200 * x / width);
      pixel[1] = bar ? 20 : static_cast<BYTE>(220 - 180 * y / height);
      pixel[2] = bar ? 20 : static_cast<BYTE>(100 + 100 * (x + y) / (width + height));
    }
  ImageDest dest;
  EXPECT_EQ(image.WriteDest(dest, ImageType::kJpeg), 0);
  const std::string jpeg(dest.Bytes().begin(), dest.Bytes().end());
  return orientation == 1 ? jpeg : WithSegments(jpeg, ExifSegment({}, {Short(0x0112, orientation)}));
}

struct HintCase {
  const char* name;
  int width, height, orientation;
  SIZE atLeast;
  SIZE decoded;  // the pixels made, as shown
  SIZE full;     // the picture's size in its file, as shown
};

class HintedRead : public testing::TestWithParam<HintCase> {};

TEST_P(HintedRead, AJpegIsDecodedAtTheLeastScaleThatKeepsTheSizeAskedFor)
{
  const HintCase& c = GetParam();
  const std::string jpeg = GradientJpeg(c.width, c.height, c.orientation);
  ImageMemorySource source(std::span<const BYTE>(reinterpret_cast<const BYTE*>(jpeg.data()), jpeg.size()));
  CISImageEx image;
  ASSERT_EQ(image.LoadFromSource(ImageType::kJpeg, source, c.atLeast), 0);
  EXPECT_EQ(image.GetWidth(), c.decoded.cx);
  EXPECT_EQ(image.GetHeight(), c.decoded.cy);
  EXPECT_EQ(image.GetReadFullSize(), c.full);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, HintedRead,
    testing::Values(HintCase{"Whole", 1600, 1000, 1, {0, 0}, {1600, 1000}, {1600, 1000}},
                    HintCase{"AnEighth", 1600, 1000, 1, {100, 100}, {200, 125}, {1600, 1000}},
                    HintCase{"AQuarterKeepsTheShortSide", 1600, 500, 1, {100, 100}, {400, 125}, {1600, 500}},
                    HintCase{"NoScaleBelowTwiceTheSize", 300, 150, 1, {100, 100}, {300, 150}, {300, 150}},
                    HintCase{"SidesRoundUp", 1602, 905, 1, {100, 100}, {201, 114}, {1602, 905}},
                    HintCase{"TurnedAsShown", 1600, 1000, 6, {100, 150}, {125, 200}, {1000, 1600}},
                    HintCase{"TurnedBoxAskedForAsShown", 1600, 400, 6, {100, 200}, {100, 400}, {400, 1600}}),
    [](const testing::TestParamInfo<HintCase>& info) { return std::string(info.param.name); });

TEST(HintedRead, OtherFormatsReadWhole)
{
  CISImageEx picture;
  ASSERT_EQ(picture.Create(800, 400, 24), 0);
  ImageDest dest;
  ASSERT_EQ(picture.WriteDest(dest, ImageType::kPng), 0);
  ImageMemorySource source(std::span<const BYTE>(dest.Bytes().data(), dest.Bytes().size()));
  CISImageEx image;
  ASSERT_EQ(image.LoadFromSource(ImageType::kPng, source, SIZE{100, 100}), 0);
  EXPECT_EQ(image.GetWidth(), 800);
  EXPECT_EQ(image.GetReadFullSize(), (SIZE{800, 400}));
}

// The thumbnail as it was made of the whole picture: decoded whole, shrunk to fit by the file's
// shape, centred on white and framed.
void WholeThumbnail(const std::string& path, kISImageExtended& canvas)
{
  kISImageExtended whole;
  EXPECT_EQ(whole.LoadFile(path), 0);
  const double aspect = static_cast<double>(whole.GetWidth()) / whole.GetHeight();
  const int width = aspect > 1 ? kSide : ImagePixels::RoundHalfTowardZero(aspect * kSide);
  const int height = aspect > 1 ? ImagePixels::RoundHalfTowardZero(kSide / aspect) : kSide;
  EXPECT_EQ(whole.ResizeTo(width, height), 0);
  EXPECT_EQ(canvas.Create(kSide, kSide, 24), 0);
  EXPECT_EQ(canvas.Fill(RGB(255, 255, 255)), 0);
  EXPECT_EQ(canvas.Overlay(whole, (kSide - width) / 2, (kSide - height) / 2, 1.0), 0);
  EXPECT_EQ(canvas.DrawBorder(), 0);
}

struct ThumbnailCase {
  const char* name;
  int width, height, orientation;
};

class HintedThumbnail : public testing::TestWithParam<ThumbnailCase> {};

TEST_P(HintedThumbnail, IsTheThumbnailOfTheWholePictureWithinItsRounding)
{
  const ThumbnailCase& c = GetParam();
  TempFolder folder;
  const std::string path = (folder / "photo.jpg").string();
  WriteWholeFile(path, GradientJpeg(c.width, c.height, c.orientation));
  kISImageExtended thumbnail;
  ASSERT_EQ(thumbnail.LoadThumbnail(path, 0, nullptr), 0);
  kISImageExtended expected;
  WholeThumbnail(path, expected);
  ASSERT_EQ(thumbnail.GetWidth(), kSide);
  ASSERT_EQ(thumbnail.GetHeight(), kSide);
  // Where the picture, the white and the frame lie is exact. A pixel of the picture may differ by the
  // decoder's own averaging: a little anywhere, more only along the bar's two edges, which a pixel
  // of the thumbnail straddles at another fraction when the decoder has averaged eight by eight.
  int apart = 0;
  long difference = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const COLORREF got = thumbnail.GetPixelColor(x, y);
      const COLORREF want = expected.GetPixelColor(x, y);
      if ((want == RGB(255, 255, 255) || want == RGB(128, 128, 128)) && got != want)
        ADD_FAILURE() << "white or frame differs at " << x << ", " << y;
      const int channel =
          std::max({std::abs(GetRValue(got) - GetRValue(want)), std::abs(GetGValue(got) - GetGValue(want)),
                    std::abs(GetBValue(got) - GetBValue(want))});
      difference += channel;
      apart += channel > 8 ? 1 : 0;
    }
  EXPECT_LE(apart, 2 * kSide) << "more than the bar's two edges";
  EXPECT_LT(static_cast<double>(difference) / (kSide * kSide), 1.5);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, HintedThumbnail,
    testing::Values(ThumbnailCase{"Wide", 1600, 1000, 1}, ThumbnailCase{"ScaledSidesWouldRoundOtherwise", 1602, 905, 1},
                    ThumbnailCase{"Tall", 900, 1700, 1}, ThumbnailCase{"TurnedByTheCamera", 1600, 1000, 6},
                    ThumbnailCase{"JustOverTheSide", 180, 120, 1}),
    [](const testing::TestParamInfo<ThumbnailCase>& info) { return std::string(info.param.name); });

}  // namespace
