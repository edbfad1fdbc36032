// A crossroads of two paved streets with shoulders, recalculated and painted by its street layer,
// compared with the reference picture tests/data/streets/crossroads.png within a small tolerance.

#include "afx/WinRecords.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/tests/StreetTestSupport.h"
#include "tests/support/TempProfile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
constexpr int kPictureSize = 400;
constexpr COLORREF kGround = RGB(200, 220, 255);
// A pixel differs when one of its channels is off by more than this; the pictures match while at
// most 1 pixel in 200 differs.
constexpr int kChannelTolerance = 48;
constexpr int kDifferingShare = 200;

std::filesystem::path Reference()
{
  const char* root = std::getenv("QUENDA_SOURCE_DIR");
  return std::filesystem::path(root != nullptr ? root : "../..") / "tests/data/streets/crossroads.png";
}

bool Differs(COLORREF a, COLORREF b)
{
  const auto channel = [](COLORREF c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  for (const int shift : {0, 8, 16})
    if (std::abs(channel(a, shift) - channel(b, shift)) > kChannelTolerance)
      return true;
  return false;
}

TEST(CrossroadsPicture, ACrossroadsWithShouldersShowsFourRoundedCornersAndNoLinesInsideTheCrossing)
{
  TempProfile profile;
  InstallStreets();
  // Ten world units a pixel, y up, the crossing in the middle of the picture.
  CBitmap bitmap(kPictureSize, kPictureSize, 32);
  CDC device = CDC::ForBitmap(bitmap, 96);
  device.FillSolidRect(RECT{0, 0, kPictureSize, kPictureSize}, kGround);
  SDC dc(&device, kFeet, false);
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = {10, 10};
  mapping.viewportExt = {1, -1};
  mapping.viewportOrg = SPoint(kPictureSize / 2, kPictureSize / 2);
  dc.Exec_SetMapping(mapping);

  // Two lanes of 6 ft with shoulders of 3 ft: 18 ft across.
  kStrtLayer layer("Streets", kFeet);
  for (const auto& [from, to] :
       {std::pair{SPoint(-2000, 0), SPoint(2000, 0)}, std::pair{SPoint(0, -2000), SPoint(0, 2000)}})
  {
    auto street = std::make_unique<kStrt>(from, to, kFeet, 2, 600, 1, 300);
    street->SetSurface(kStrt::kPaved, kFeet);
    street->Qry_Style().SetProfile(10);
    layer.Exec_AddShape(std::move(street), false);
  }
  layer.RecalcIntersections(kFeet, {{"legacyIsect", "true"}});
  layer.Draw(dc);
  if (const char* folder = std::getenv("QUENDA_PICTURE_DIR")) {
    ASSERT_TRUE(bitmap.WritePng((std::filesystem::path(folder) / "crossroads.png").string()));
  }

  // What the picture must show whatever the reference: the lane lines stop short of the crossing
  // (the east-west one runs along the middle row, the north-south one along the middle column), and
  // just beyond the north-east corner of the curb lines (the apex, 90 pixels off both axes) the
  // curb return's fill rounds the corner off.
  const COLORREF surface = bitmap.GetPixel(kPictureSize / 2, kPictureSize / 2);
  EXPECT_NE(surface, kGround);
  EXPECT_EQ(bitmap.GetPixel(kPictureSize / 2 + 40, kPictureSize / 2), surface)
      << "no lane line of the east-west street";
  EXPECT_EQ(bitmap.GetPixel(kPictureSize / 2, kPictureSize / 2 + 40), surface)
      << "no lane line of the north-south street";
  EXPECT_EQ(bitmap.GetPixel(kPictureSize / 2 + 94, kPictureSize / 2 - 94), surface)
      << "the north-east corner is rounded off";

  const CBitmap reference = CBitmap::ReadPng(Reference().string());
  ASSERT_EQ(reference.Width(), kPictureSize) << Reference();
  ASSERT_EQ(reference.Height(), kPictureSize);
  int differing = 0;
  for (int y = 0; y < kPictureSize; ++y)
    for (int x = 0; x < kPictureSize; ++x)
      differing += Differs(bitmap.GetPixel(x, y), reference.GetPixel(x, y)) ? 1 : 0;
  EXPECT_LE(differing, kPictureSize * kPictureSize / kDifferingShare);
}
}  // namespace
