/*
 * Checks the bitmap shape an image shape makes as its thumbnail: its size, its pixels and its
 * bounds. The solid-colour tests go through Thumbnail, which writes a picture to the fixture's
 * folder, builds the shape from that path and decodes the packed bitmap that comes back, so Pixel
 * reads real output. The photograph test makes two icons from one shape, before and after the
 * picture's size is asked for, and compares them.
 */
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "shapes/kinds/kBM.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace image_shape_test {
namespace {

class kImageThumbnailTest : public ImageShapeFixture {
protected:
  // The thumbnail of a solid red picture of that size, decoded back from the bitmap shape.
  bool Thumbnail(int width, int height, CISImageEx& out)
  {
    CISImageEx picture;
    // Set-up failures are recorded with EXPECT because the fatal ASSERT forms need a function that
    // returns void.
    EXPECT_EQ(picture.Create(width, height, 24), 0);
    EXPECT_EQ(picture.Fill(kRed), 0);
    const std::string path = (m_files.Path() / "red.png").string();
    EXPECT_EQ(picture.SaveFile(path, ImageType::kPng), 0);
    // The shape's 10 by 10 rectangle matches none of the picture sizes used, so the expected sizes
    // can only come from the picture.
    kImage image(path, SRect(0, 10, 10, 0));
    const std::unique_ptr<kBM> shape = image.MakeThumbnailShape(nullptr);
    if (!shape)
      return false;
    m_bounds = shape->Qry_Figure()->Qry_BoundingRect();
    return out.FromDIB(shape->Qry_PackedDib()) == 0;
  }

  static COLORREF Pixel(const CISImageEx& image, int x, int y)
  {
    // Rows are stepped by the stride, which may be wider than three bytes per pixel, and the
    // offset is widened before the multiplication so that it can't overflow an int.
    const BYTE* pixel = image.GetPixels() + static_cast<std::size_t>(y) * image.GetRowStride() + 3 * x;
    return RGB(pixel[0], pixel[1], pixel[2]);
  }

  // Written only when a shape was made, so a test reads it after Thumbnail has returned true.
  SRect m_bounds;
};

TEST_F(kImageThumbnailTest, ASmallPictureIsCentredOnAWhiteStrip)
{
  CISImageEx thumbnail;
  ASSERT_TRUE(Thumbnail(50, 30, thumbnail));
  EXPECT_EQ(thumbnail.GetWidth(), 100);
  EXPECT_EQ(thumbnail.GetHeight(), 36);
  EXPECT_EQ(m_bounds, SRect(0, 36, 100, 0));
  // The 30 rows sit in 36 with (36 - 30) / 2 = 3 white rows above, so red covers rows 3 to 32.
  // Across, (100 - 50) / 2 = 25 puts red in columns 25 to 74. Each pair of checks straddles one
  // edge.
  EXPECT_EQ(Pixel(thumbnail, 50, 2), kWhite);
  EXPECT_EQ(Pixel(thumbnail, 50, 3), kRed);
  EXPECT_EQ(Pixel(thumbnail, 50, 32), kRed);
  EXPECT_EQ(Pixel(thumbnail, 50, 33), kWhite);
  EXPECT_EQ(Pixel(thumbnail, 24, 18), kWhite);
  EXPECT_EQ(Pixel(thumbnail, 25, 18), kRed);
  EXPECT_EQ(Pixel(thumbnail, 74, 18), kRed);
  EXPECT_EQ(Pixel(thumbnail, 75, 18), kWhite);
}

struct ShrinkCase {
  const char* name;
  int width;
  int height;
  int expectedWidth;
  int expectedHeight;
};

class kImageThumbnailShrinkTest : public kImageThumbnailTest, public testing::WithParamInterface<ShrinkCase> {};

TEST_P(kImageThumbnailShrinkTest, ALargePictureIsShrunkToOneHundredOnItsLargerSide)
{
  CISImageEx thumbnail;
  ASSERT_TRUE(Thumbnail(GetParam().width, GetParam().height, thumbnail));
  EXPECT_EQ(thumbnail.GetWidth(), GetParam().expectedWidth);
  EXPECT_EQ(thumbnail.GetHeight(), GetParam().expectedHeight);
  EXPECT_EQ(Pixel(thumbnail, 0, 0), kRed) << "no strip";
}

// The smaller side keeps the proportion and drops the fraction: 100 x 300 gives 100 * 100 / 300 =
// 33 across.
INSTANTIATE_TEST_SUITE_P(Cases, kImageThumbnailShrinkTest,
                         testing::Values(ShrinkCase{"Wide", 200, 100, 100, 50}, ShrinkCase{"Tall", 100, 300, 33, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

// A photograph's icon decodes the picture no larger than the icon needs and leaves the shape without
// the pixels it did not hold; it shows what the icon of the whole decoded picture shows.
TEST_F(kImageThumbnailTest, ALargePhotographsIconIsDecodedSmallAndNotKept)
{
  CISImageEx picture;
  ASSERT_EQ(picture.Create(1600, 1000, 24), 0);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1600; ++x) {
      BYTE* pixel = picture.GetPixels() + static_cast<std::size_t>(y) * picture.GetRowStride() + 3 * x;
      // Both gradients stay within a byte: red climbs from 40 to 239 and green falls from 220 to
      // 21, so a shifted or badly scaled icon shows in the samples.
      pixel[0] = static_cast<BYTE>(40 + x / 8);
      pixel[1] = static_cast<BYTE>(220 - y / 5);
      pixel[2] = 120;
    }
  const std::string path = (m_files.Path() / "photo.jpg").string();
  ASSERT_EQ(picture.SaveFile(path, ImageType::kJpeg), 0);
  kImage image(path, SRect(0, 10, 10, 0));
  // With the pixels dropped, the first icon has to be made from the file.
  image.ReleaseImageData();
  const std::unique_ptr<kBM> icon = image.MakeThumbnailShape(nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(image.Qry_Decoded().HasPixels()) << "the icon's pixels are not the shape's to keep";
  // 1000 * 100 / 1600 is 62.5, cut to 62.
  EXPECT_EQ(icon->Qry_Figure()->Qry_BoundingRect(), SRect(0, 62, 100, 0));

  SIZE size{};
  std::string error;
  ASSERT_TRUE(image.GetImageSize(nullptr, size, error)) << error;
  ASSERT_EQ(size.cx, 1600);
  const std::unique_ptr<kBM> whole = image.MakeThumbnailShape(nullptr);
  ASSERT_NE(whole, nullptr);
  CISImageEx small;
  CISImageEx expected;
  ASSERT_EQ(small.FromDIB(icon->Qry_PackedDib()), 0);
  ASSERT_EQ(expected.FromDIB(whole->Qry_PackedDib()), 0);
  ASSERT_EQ(small.GetHeight(), expected.GetHeight());
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{50, 31}, std::pair{99, 61}, std::pair{20, 50}}) {
    const COLORREF got = Pixel(small, x, y);
    const COLORREF want = Pixel(expected, x, y);
    // The two icons are reduced by different routes, so channels may differ slightly; 4 levels are
    // allowed.
    EXPECT_NEAR(GetRValue(got), GetRValue(want), 4) << x << ", " << y;
    EXPECT_NEAR(GetGValue(got), GetGValue(want), 4) << x << ", " << y;
    EXPECT_NEAR(GetBValue(got), GetBValue(want), 4) << x << ", " << y;
  }
}

TEST_F(kImageThumbnailTest, WithoutAPictureThereIsNoThumbnail)
{
  kImage image;
  EXPECT_EQ(image.MakeThumbnailShape(nullptr), nullptr);
}

}  // namespace
}  // namespace image_shape_test
