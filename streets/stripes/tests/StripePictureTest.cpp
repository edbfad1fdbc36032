// One picture of every pattern kind painted by the drawing context of the shapes onto a bitmap: the
// end-to-end check that the pieces the stripe collects reach real pixels.

#include "afx/WinRecords.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/outline/olArc.h"
#include "shapes/dc/SDC.h"
#include "streets/stripes/olStrp.h"
#include "streets/stripes/tests/StripeTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
constexpr int kWidth = 420;
constexpr int kRowHeight = 40;
// Two world units a pixel, y up: row r's stripe runs along world y = -(r + 1) * 80.
constexpr int kUnitsPerPixel = 2;

bool InkNear(const CBitmap& bitmap, int x, int y)
{
  for (int dy = -6; dy <= 6; ++dy)
    if (bitmap.GetPixel(x, y + dy) != RGB(255, 255, 255))
      return true;
  return false;
}

TEST(StripePicture, EveryKindPaintsOntoABitmap)
{
  const TempProfile profile;
  const WORD kinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  CBitmap bitmap(kWidth, kRowHeight * 9 + kRowHeight, 32);
  CDC device = CDC::ForBitmap(bitmap, 96);
  device.FillSolidRect(RECT{0, 0, kWidth, kRowHeight * 10}, RGB(255, 255, 255));
  SDC dc(&device, kFeet, false);
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = {kUnitsPerPixel, kUnitsPerPixel};
  mapping.viewportExt = {1, -1};
  dc.Exec_SetMapping(mapping);
  dc.SelectPen(RGB(0, 0, 160), 4, false, false);
  for (std::size_t row = 0; row < std::size(kinds); ++row) {
    const int y = -static_cast<int>(row + 1) * kRowHeight * kUnitsPerPixel;
    olStrp stripe(std::make_unique<olArc>(SPoint(40, y), SPoint(800, y), olArc::kStraight, SPoint()));
    // Lengths in world units that show at this zoom: dashes of 60, gaps of 40, edges 16 apart.
    stripe.SetSinglePattern(kStrpPtrn(0.0, kinds[row], 16, 60.0, 40.0, 60.0, 0.0, 1));
    stripe.Draw(dc);
  }
  if (const char* folder = std::getenv("QUENDA_PICTURE_DIR")) {
    ASSERT_TRUE(bitmap.WritePng((std::filesystem::path(folder) / "stripes.png").string()));
  }

  for (std::size_t row = 0; row < std::size(kinds); ++row) {
    const int y = static_cast<int>(row + 1) * kRowHeight;
    const WORD kind = kinds[row];
    // Pixel 35 lies in the first dash (world 40 to 100), pixel 60 in the first gap (100 to 140) and
    // on the dot at world 120; pixel 50 lies between the dots at 80 and 120.
    if (kind == kStrpPtrn::CIRCLE) {
      EXPECT_TRUE(InkNear(bitmap, 60, y));
      EXPECT_FALSE(InkNear(bitmap, 50, y));
      continue;
    }
    EXPECT_EQ(InkNear(bitmap, 35, y), kind != kStrpPtrn::INVISIBLE) << kind;
    const bool gapShows = kind != kStrpPtrn::INVISIBLE && kind != kStrpPtrn::DASH && kind != kStrpPtrn::DOUBLEDASH;
    EXPECT_EQ(InkNear(bitmap, 60, y), gapShows) << kind;
  }
}
}  // namespace
