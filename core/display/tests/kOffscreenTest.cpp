/*
 * Checks the life of an off-screen drawing surface: nothing exists before Create, a successful
 * Create gives a device context with a bitmap, and a failed one leaves neither. CopyToImage then
 * hands the drawn pixels to an image object, here a fake that records what it was given. The
 * bitmap's depth follows the process-wide display metrics provider, which the fixture clears
 * before each test and restores afterwards.
 */
#include "core/display/kOffscreen.h"

#include "core/display/DisplayMetricsSource.h"
#include "core/testing/FakeImage.h"
#include "gdi/dc/CDC.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs each test without a display unless the test installs one.
class kOffscreenTest : public ::testing::Test {
protected:
  void SetUp() override { m_previous = SetDisplayMetricsProvider({}); }
  void TearDown() override { SetDisplayMetricsProvider(m_previous); }

  DisplayMetricsProvider m_previous;
};

TEST_F(kOffscreenTest, NoSurfaceBeforeCreate)
{
  kOffscreen surface;
  FakeImage image;
  EXPECT_EQ(surface.Qry_DC(), nullptr);
  EXPECT_EQ(surface.Qry_Bitmap(), nullptr);
  EXPECT_FALSE(surface.CopyToImage(image));
  // The copy has to be refused before the image is touched, not merely reported as failed.
  EXPECT_EQ(image.fromDcCalls, 0);
}

TEST_F(kOffscreenTest, CreateGivesATextModeSurfaceThatCopiesIntoAnImage)
{
  kOffscreen surface;
  ASSERT_TRUE(surface.Create(40, 30));
  CDC* dc = surface.Qry_DC();
  ASSERT_NE(dc, nullptr);
  ASSERT_NE(surface.Qry_Bitmap(), nullptr);
  EXPECT_EQ(surface.Qry_Bitmap()->Width(), 40);
  EXPECT_EQ(surface.Qry_Bitmap()->Height(), 30);
  EXPECT_EQ(surface.Qry_Bitmap()->BitsPixel(), 24) << "no display: 24-bit";
  EXPECT_EQ(dc->GetMapMode(), MM_TEXT);
  EXPECT_EQ(dc->GetViewportOrg().x, 0);
  EXPECT_EQ(dc->GetWindowOrg().y, 0);

  dc->FillSolidRect(0, 0, 40, 30, RGB(255, 255, 255));
  // The last pixel of the last row is marked, so a copy that is one column or row short would lose
  // it.
  dc->SetPixel(39, 29, RGB(10, 20, 30));
  FakeImage image;
  EXPECT_TRUE(surface.CopyToImage(image));
  EXPECT_EQ(image.loadedRect.left, 0);
  EXPECT_EQ(image.loadedRect.top, 0);
  EXPECT_EQ(image.loadedRect.right, 40);
  EXPECT_EQ(image.loadedRect.bottom, 30);
  EXPECT_EQ(image.pixels.GetPixel(39, 29), RGB(10, 20, 30));
  EXPECT_EQ(image.pixels.GetPixel(0, 0), RGB(255, 255, 255));

  image.fromDcResult = 7;
  EXPECT_FALSE(surface.CopyToImage(image)) << "the image's error makes the copy fail";
}

TEST_F(kOffscreenTest, TakesTheScreensDepth)
{
  // TearDown puts the earlier provider back, so the test need not undo this itself.
  SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics{96, 96, 1, 32}); });
  kOffscreen surface;
  ASSERT_TRUE(surface.Create(8, 8));
  EXPECT_EQ(surface.Qry_Bitmap()->BitsPixel(), 32);
}

TEST_F(kOffscreenTest, FailedCreateLeavesNoSurface)
{
  const struct {
    int width;
    int height;
  } cases[] = {{0, 10}, {10, -1}, {40000, 10}};
  for (const auto& c : cases) {
    kOffscreen surface;
    // A good surface comes first, so that the failing call is seen to discard it and not just to
    // create nothing.
    ASSERT_TRUE(surface.Create(16, 16));
    EXPECT_FALSE(surface.Create(c.width, c.height)) << c.width << " x " << c.height;
    EXPECT_EQ(surface.Qry_DC(), nullptr);
    EXPECT_EQ(surface.Qry_Bitmap(), nullptr);
    FakeImage image;
    EXPECT_FALSE(surface.CopyToImage(image));
  }
}

TEST_F(kOffscreenTest, RecreatingReplacesTheSurface)
{
  kOffscreen surface;
  ASSERT_TRUE(surface.Create(16, 16));
  // Held by value, so the check after the second Create sets the old bitmap against the new one.
  const CBitmap first = *surface.Qry_Bitmap();
  ASSERT_TRUE(surface.Create(100, 100));
  EXPECT_FALSE(*surface.Qry_Bitmap() == first);
  EXPECT_EQ(surface.Qry_Bitmap()->Width(), 100);
  EXPECT_EQ(surface.Qry_DC()->GetCurrentBitmap().Width(), 100);
}

TEST_F(kOffscreenTest, DeletedThroughItsBaseClass)
{
  std::unique_ptr<CObject> object = std::make_unique<kOffscreen>();
  ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(kOffscreen)));
  auto& surface = static_cast<kOffscreen&>(*object);
  ASSERT_TRUE(surface.Create(20, 20));
  const CBitmap pixels = *surface.Qry_Bitmap();
  // Destroys the surface through a CObject pointer, which is only defined behaviour if the base
  // class destructor is virtual.
  object.reset();
  EXPECT_TRUE(pixels.IsValid()) << "a copy of the bitmap outlives the surface";
  EXPECT_EQ(pixels.Width(), 20);
}

}  // namespace
