// An L-shaped countertop painted with one round and one angled corner; QUENDA_PICTURE_DIR keeps the
// picture.
#include "core/base/MathUtil.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "structures/countertops/kCtrTop.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
constexpr COLORREF kPictureWhite = 0xFFFFFF;
constexpr COLORREF kPictureBlack = 0x000000;
}  // namespace

TEST(CtrTopPicture, AnLWithARoundAndAnAngledCorner)
{
  CBitmap bitmap{200, 200, 32};
  CDC device = CDC::ForBitmap(bitmap);
  device.FillSolidRect(0, 0, 200, 200, kPictureWhite);
  SDC dc{&device, kDgmScale(), false};

  // 140 along +x from (20, 30), then 120 along +y, both 40 deep: edge B outside, edge A inside.
  kCtrTop top(SPoint(20, 30));
  top.AddSection(140.0, 40.0, 0.0);
  top.AddSection(120.0, 40.0, kPi / 2.0);
  top.Qry_Style().SetLineColor(kPictureBlack, 0);
  top.Qry_Style().SetProfile(3);
  // The outer corner (180, 10) rounded by 20, the first corner of edge A (20, 50) cut by 15.
  top.SetCorner(kCtrTop::CornerKey(1, true), 20, kCtrTop::CornerKind::kRound);
  top.SetCorner(kCtrTop::CornerKey(0, false), 15, kCtrTop::CornerKind::kAngled);
  top.Exec_Rebuild();
  top.Draw(dc);
  if (const char* folder = std::getenv("QUENDA_PICTURE_DIR")) {
    ASSERT_TRUE(bitmap.WritePng((std::filesystem::path(folder) / "countertop.png").string()));
  }

  struct Probe {
    const char* name;
    int x;
    int y;
    COLORREF colour;
  };
  const Probe probes[] = {
      {"the outer edge of the first section", 90, 10, kPictureBlack},
      {"the outer edge of the second section", 180, 90, kPictureBlack},
      {"the inner mitre", 140, 50, kPictureBlack},
      {"the end of the second section", 160, 150, kPictureBlack},
      {"the round corner's arc, half way", 174, 16, kPictureBlack},
      {"outside the round corner", 178, 12, kPictureWhite},
      {"the angled cut, half way", 27, 42, kPictureBlack},
      {"outside the angled cut", 22, 48, kPictureWhite},
      {"the start's end, above the cut", 20, 20, kPictureBlack},
  };
  for (const Probe& p : probes)
    EXPECT_EQ(device.GetPixel(p.x, p.y), p.colour) << p.name;
}
