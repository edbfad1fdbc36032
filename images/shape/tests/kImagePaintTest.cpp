/*
 * Draws images into a bitmap and checks the pixels, the kept display image and how often it was
 * built. The drawing context decides the path: a normal screen keeps the whole picture or, at a
 * deep zoom, the visible part, while full resolution, another output device and a picture sink
 * leave no cache behind. The build counter tells a reused image from one built again, which the
 * pixels alone could not. The last tables check the two functions that compute limited sizes.
 */
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "images/shape/ImageSizing.h"
#include "images/shape/kImage.h"
#include "images/shape/tests/ImageShapeFixture.h"
#include "shapes/dc/SDC.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace image_shape_test {
namespace {

constexpr int kSide = 200;

// A window of 200 x 200 pixels showing world units one to one, y up, the world origin at the
// bottom left; the device origin can be moved to scroll.
class kImagePaintTest : public ImageShapeFixture {
protected:
  kImagePaintTest()
  {
    // White is what PaintedPixels takes as untouched. The fill comes before the mapping is set, so
    // its numbers are plain device pixels.
    m_dc.FillSolidRect(0, 0, kSide, kSide, kWhite);
    Scroll(0, 0);
    m_sdc.SetZoom(1.0);
  }

  // Shows the world moved by (dx, dy) device pixels.
  void Scroll(int dx, int dy)
  {
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = SIZE{kSide, kSide};
    mapping.viewportExt = SIZE{kSide, -kSide};
    // The origin at the lower edge together with the negative height turns y upward: world y 120
    // falls on device row 200 - 120 = 80. The shift is absolute, so each call replaces the one
    // before instead of adding to it.
    mapping.viewportOrg = SPoint(dx, kSide + dy);
    m_sdc.Exec_SetMapping(mapping);
  }

  // A solid red picture of that size, as the shape of the frame.
  std::unique_ptr<kImage> RedImage(const SRect& frame, int width = 40, int height = 20)
  {
    CISImageEx picture;
    EXPECT_EQ(picture.Create(width, height, 24), 0);
    EXPECT_EQ(picture.Fill(kRed), 0);
    const std::string path = (m_files.Path() / "red.png").string();
    EXPECT_EQ(picture.SaveFile(path, ImageType::kPng), 0);
    // This constructor copies the file without decoding it, so the first draw has to decode. The
    // shared file name may be written again, since the image holds its own bytes.
    return std::make_unique<kImage>(path, frame);
  }

  // The device reads in world units: row y of the world is device row 200 - y.
  COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }
  int PaintedPixels() const
  {
    int painted = 0;
    // Rows run from 1 to 200 because world row y is device row 200 - y: 200 is device row 0 and 1
    // is device row 199. Starting at 0 would read outside the bitmap.
    for (int y = 1; y <= kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        painted += Pixel(x, y) != kWhite ? 1 : 0;
    return painted;
  }

  CBitmap m_bitmap{kSide, kSide, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
};

TEST_F(kImagePaintTest, TheScreenShowsThePictureInItsFrameAndKeepsIt)
{
  auto image = RedImage(SRect(20, 120, 100, 80));
  image->Draw(m_sdc);
  // World (20..100, 80..120) is device (20..100, 80..120) with y turned.
  EXPECT_EQ(Pixel(60, 100), kRed);
  // One unit inside the frame's lower left corner.
  EXPECT_EQ(Pixel(21, 81), kRed);
  EXPECT_EQ(Pixel(10, 100), kWhite);
  EXPECT_EQ(Pixel(60, 130), kWhite);
  EXPECT_EQ(image->Qry_DisplayCache(), kImage::DisplayCache::kWhole);
  // The display image has the frame's size in device pixels, 80 x 40, not the 40 x 20 of the
  // picture.
  EXPECT_EQ(image->Qry_Display().GetWidth(), 80);
  EXPECT_EQ(image->Qry_Display().GetHeight(), 40);
}

TEST_F(kImagePaintTest, AFrameWithoutWidthAndHeightPaintsNothingButOneSideIsEnough)
{
  // With both sides zero the draw ends before decoding.
  auto point = RedImage(SRect(50, 50, 50, 50));
  point->Draw(m_sdc);
  EXPECT_FALSE(point->Qry_Decoded().HasPixels()) << "not even decoded";
  EXPECT_EQ(PaintedPixels(), 0);

  auto line = RedImage(SRect(50, 120, 50, 80));
  line->Draw(m_sdc);
  EXPECT_TRUE(line->Qry_Decoded().HasPixels()) << "a frame of zero width but some height is processed";
}

TEST_F(kImagePaintTest, ALinkedImageWithoutADocumentPaintsNothing)
{
  auto image = RedImage(SRect(20, 120, 100, 80));
  CMemFile target;
  ASSERT_TRUE(image->MoveBytesToFile(target, "{6F9619FF-8B86-D011-B42D-00C04FC964FF}", ""));
  ASSERT_EQ(image->Qry_ByteCount(), 0u);
  image->Draw(m_sdc);
  EXPECT_EQ(PaintedPixels(), 0);
  // The build counter shows that the draw gave up before making a display image, not just that
  // nothing became visible.
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 0);
}

TEST_F(kImagePaintTest, TheReuseFlagDrawsTheCachedImageUntilTheZoomChanges)
{
  auto image = RedImage(SRect(20, 120, 100, 80));
  image->Draw(m_sdc);
  ASSERT_EQ(image->Qry_DisplayBuildCount(), 1);
  image->Draw(m_sdc);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 2) << "without the reuse flag every paint builds";
  m_sdc.SetReuseFlag(true);
  image->Draw(m_sdc);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 2);
  EXPECT_EQ(Pixel(60, 100), kRed);
  // The mapping stays as it was, so it is the zoom value itself that makes the kept image
  // unusable.
  m_sdc.SetZoom(2.0);
  image->Draw(m_sdc);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 3) << "another zoom builds again";
}

TEST_F(kImagePaintTest, ADeepZoomBuildsTheVisiblePartAndScrollingWithinTheMarginReusesIt)
{
  // A 4000-unit picture seen through a 200-pixel window: margin 50, so only about 300 pixels of it
  // are built.
  auto image = RedImage(SRect(0, 4000, 4000, 0), 400, 400);
  m_sdc.SetReuseFlag(true);
  image->Draw(m_sdc);
  ASSERT_EQ(image->Qry_DisplayCache(), kImage::DisplayCache::kCropped);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 1);
  EXPECT_LT(image->Qry_Display().GetWidth(), 400);
  EXPECT_EQ(Pixel(100, 100), kRed);
  Scroll(0, 0);
  image->Draw(m_sdc);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 1) << "the same view";
  // The first draw showed world x 0 to 200 and built up to about 250 with the margin. This view
  // shows 30 to 230, which is still covered.
  Scroll(-30, 0);
  image->Draw(m_sdc);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 1) << "scrolled within the margin";
  // Now x 600 to 800 is in view, far beyond the built part, so reuse would leave the window
  // without its picture.
  Scroll(-600, 0);
  image->Draw(m_sdc);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 2) << "scrolled beyond the part";
  m_sdc.SetZoom(3.0);
  image->Draw(m_sdc);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 3) << "a zoom change starts again";
}

TEST_F(kImagePaintTest, FullResolutionStretchesTheWholePictureAndDropsIt)
{
  auto image = RedImage(SRect(20, 120, 100, 80));
  m_sdc.SetFullResolution(true);
  image->Draw(m_sdc);
  EXPECT_EQ(Pixel(60, 100), kRed);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 1);
  // The stretched image is not kept, so a later screen draw cannot pick it up.
  EXPECT_EQ(image->Qry_DisplayCache(), kImage::DisplayCache::kNone);
}

TEST_F(kImagePaintTest, AnotherOutputDevicePaintsAtItsSizeAndDropsTheImage)
{
  auto image = RedImage(SRect(20, 120, 100, 80));
  m_sdc.SetOutputDeviceFlag(true);
  image->Draw(m_sdc);
  EXPECT_EQ(Pixel(60, 100), kRed);
  EXPECT_EQ(image->Qry_DisplayBuildCount(), 1);
  // An image sized for the output device is dropped after the draw, as it is in full resolution.
  EXPECT_EQ(image->Qry_DisplayCache(), kImage::DisplayCache::kNone);
}

TEST_F(kImagePaintTest, APictureSinkGetsAJpegInPointsThatIsGoneAfterwards)
{
  auto image = RedImage(SRect(2540, 5080, 7620, 0));
  // In this mode a unit is 0.01 mm, so 2540 units are one inch or 72 points. The left edge at 2540
  // gives 72, the top at 5080 gives 144, and the sides of 5080 units give 144 each.
  m_sdc.Exec_SetMapping(SDC::Mapping{MM_HIMETRIC, SIZE{1, 1}, SIZE{1, 1}, SPoint(), SPoint()});
  std::string path;
  std::vector<int> place;
  bool wasJpeg = false;
  // The file exists just while the sink runs, so its type must be read in here; after the draw
  // only the path is left to look at.
  m_sdc.SetPictureSink([&](int x, int y, int width, int height, const std::string& file) {
    path = file;
    place = {x, y, width, height};
    wasJpeg = CISImageEx::GuessFileTypeOfFile(file) == ImageType::kJpeg;
  });
  image->Draw(m_sdc);
  ASSERT_FALSE(path.empty());
  EXPECT_TRUE(wasJpeg);
  EXPECT_EQ(std::filesystem::path(path).extension(), ".jpg");
  EXPECT_EQ(place, (std::vector<int>{72, 144, 144, 144}));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(image->Qry_Display().GetJpegQuality(), 75);
  EXPECT_EQ(image->Qry_DisplayCache(), kImage::DisplayCache::kNone);
}

struct PrintSizeCase {
  const char* name;
  SIZE device;
  int limit;
  SIZE expected;
};

class PrintSizeTest : public testing::TestWithParam<PrintSizeCase> {};

TEST_P(PrintSizeTest, TheLargerSideIsLimited)
{
  EXPECT_EQ(LimitedToPrintSize(GetParam().device, GetParam().limit), GetParam().expected);
}

// The larger side is cut to the limit and the other follows, with the fraction dropped: 1001 *
// 2100 / 4200 = 500.5 gives 500, and 999 * 2100 / 3000 = 699.3 gives 699. A limit of 0 leaves the
// size alone.
INSTANTIATE_TEST_SUITE_P(Cases, PrintSizeTest,
                         testing::Values(PrintSizeCase{"Within", SIZE{2100, 1000}, 2100, SIZE{2100, 1000}},
                                         PrintSizeCase{"Wide", SIZE{4200, 1001}, 2100, SIZE{2100, 500}},
                                         PrintSizeCase{"Tall", SIZE{999, 3000}, 2100, SIZE{699, 2100}},
                                         PrintSizeCase{"NoLimit", SIZE{9000, 10}, 0, SIZE{9000, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
  const char* name;
  SIZE size;
  int maxWidth;
  int maxHeight;
  SIZE expected;
};

class FitSizeWithinTest : public testing::TestWithParam<FitCase> {};

TEST_P(FitSizeWithinTest, KeepsTheRatio)
{
  SIZE out{};
  FitSizeWithin(out, GetParam().size, GetParam().maxWidth, GetParam().maxHeight);
  EXPECT_EQ(out, GetParam().expected);
}

// The ratio is kept, and an exact half goes toward zero: 4 x 3 in a width of 2 gives a height of
// 1.5, hence 1. Where no usable ratio is left, the whole box is the result: 1000 x 1 in 10 x 10
// would have a height of 0.01, which rounds to 0, and a width of 0 has no ratio at all.
INSTANTIATE_TEST_SUITE_P(Cases, FitSizeWithinTest,
                         testing::Values(FitCase{"Wide", SIZE{200, 100}, 100, 100, SIZE{100, 50}},
                                         FitCase{"Tall", SIZE{100, 200}, 100, 100, SIZE{50, 100}},
                                         FitCase{"HalfTowardZero", SIZE{4, 3}, 2, 10, SIZE{2, 1}},
                                         FitCase{"SideRoundsToNothing", SIZE{1000, 1}, 10, 10, SIZE{10, 10}},
                                         FitCase{"NoWidth", SIZE{0, 10}, 30, 20, SIZE{30, 20}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace image_shape_test
