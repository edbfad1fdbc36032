// Streets painted by the drawing context of the shapes onto a bitmap, pixels checked at chosen
// points.

#include "afx/WinRecords.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "streets/street/tests/StreetTestSupport.h"
#include "tests/support/TempProfile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {
constexpr int kWidth = 400;
constexpr int kHeight = 200;
constexpr COLORREF kBackground = RGB(200, 220, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// One world unit a pixel, y up: world (x, -y) is pixel (x, y).
class kStrtPaintTest : public ::testing::Test {
protected:
  // The bitmap starts in a known colour that differs from the white of the paving, so a pixel
  // still holding it was not painted.
  kStrtPaintTest()
  {
    m_device.FillSolidRect(RECT{0, 0, kWidth, kHeight}, kBackground);
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {1, 1};
    // The negative viewport extent turns y over: world y -100 lands on pixel row 100, which is why
    // the streets below have negative y.
    mapping.viewportExt = {1, -1};
    m_dc.Exec_SetMapping(mapping);
  }
  COLORREF Pixel(int x, int y) const { return m_bitmap.GetPixel(x, y); }
  // A street along pixel row 100 from x 20 to 380, lanes 40 wide: edges on rows 60 and 140. Its
  // stripes are 2 pixels wide.
  static std::unique_ptr<kStrt> Street(int lanes, bool shoulders)
  {
    auto street = std::make_unique<kStrt>(SPoint(20, -100), SPoint(380, -100), kFeet, lanes, 40, shoulders ? 1 : 0, 20);
    street->Qry_Style().SetProfile(2);
    return street;
  }

  TempProfile m_profile;
  CBitmap m_bitmap{kWidth, kHeight, 32};
  // Members are built in declaration order, so the bitmap must stand before the device made for
  // it, and the device before the context that keeps its address.
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kFeet, false};
};

TEST_F(kStrtPaintTest, APavedStreetFillsBetweenItsEdgesUnderItsStripesWithoutAnOutline)
{
  auto street = Street(2, false);
  street->SetSurface(kStrt::kPaved, kFeet);
  // Checked before painting, so that the filled cache further down can only come from Draw.
  ASSERT_EQ(street->Qry_DrawBoundsCache(), SRect());
  street->Draw(m_dc);

  EXPECT_EQ(Pixel(200, 80), kWhite) << "the first lane";
  EXPECT_EQ(Pixel(200, 120), kWhite) << "the second lane";
  EXPECT_EQ(Pixel(200, 50), kBackground) << "beyond the first edge";
  EXPECT_EQ(Pixel(200, 150), kBackground) << "beyond the last edge";
  EXPECT_NE(Pixel(200, 60), kWhite) << "the edge stripe lies on the surface";
  // Row 100 is the first edge at 60 plus one lane of 40, and x 25 is five pixels past the start,
  // within the first dash.
  EXPECT_NE(Pixel(25, 100), kWhite) << "the centre stripe's first dash lies on the surface";
  EXPECT_NE(Pixel(20, 80), RGB(0, 0, 0)) << "no outline along the start";
  EXPECT_FALSE(street->Qry_DrawBoundsCache().IsNull()) << "painting caches the redraw rectangle";
  EXPECT_EQ(street->Qry_InvalidBounds(m_dc, 0), street->Qry_DrawBoundsCache());

  // The expected rectangle is taken before the move, as the move changes the cache itself.
  SRect moved = street->Qry_DrawBoundsCache();
  moved.Offset(5, 5);
  street->Exec_Offset(SPoint(5, 5));
  EXPECT_EQ(street->Qry_DrawBoundsCache(), moved) << "a move shifts the cached rectangle";
  street->Exec_Layout();
  EXPECT_EQ(street->Qry_DrawBoundsCache(), SRect()) << "a layout drops it";
}

TEST_F(kStrtPaintTest, NoFillWithoutAFillColourOrWithoutTwoEdgeStripes)
{
  auto unfilled = Street(2, false);
  unfilled->Draw(m_dc);
  EXPECT_EQ(Pixel(200, 80), kBackground) << "no fill colour";

  // Built by hand, because the street needs a single stripe. The 80 wide lane centred on row 100
  // covers both checked rows, and the fill is set directly, so only the missing second edge can
  // keep them unpainted.
  auto oneEdge = std::make_unique<kStrt>();
  oneEdge->SetAxis(std::make_unique<olLn>(SPoint(20, -100), SPoint(380, -100)));
  oneEdge->Qry_Components().AddTail(std::make_unique<kSCStrp>());
  oneEdge->Qry_Components().AddTail(std::make_unique<kSCLane>(80, BYTE{0}));
  oneEdge->Exec_Layout();
  oneEdge->SetSurface(kStrt::kPaved, kFeet);
  oneEdge->Qry_Style().SetFill(0x00FF00, 1, 0);
  oneEdge->Qry_Style().SetProfile(2);
  oneEdge->Draw(m_dc);
  EXPECT_EQ(Pixel(200, 120), kBackground) << "one edge stripe";
  EXPECT_EQ(Pixel(200, 80), kBackground);
}

TEST_F(kStrtPaintTest, ATwoLaneStreetWithShouldersPaintsEndToEnd)
{
  auto street = Street(2, true);
  street->SetSurface(kStrt::kPaved, kFeet);
  street->Draw(m_dc);
  // The picture is written just when the variable names a folder; a failed write then ends the
  // test before the pixel checks.
  if (const char* folder = std::getenv("QUENDA_PICTURE_DIR")) {
    ASSERT_TRUE(m_bitmap.WritePng((std::filesystem::path(folder) / "street.png").string()));
  }
  // Edges on rows 40 and 160 (shoulders 20 wide outside the lanes).
  EXPECT_EQ(Pixel(200, 50), kWhite) << "a shoulder";
  EXPECT_EQ(Pixel(200, 30), kBackground);
  EXPECT_NE(Pixel(200, 40), kWhite) << "the outer edge stripe";
  // The shoulder is 20 wide, so the stripe at its inner side lies on row 40 + 20 = 60.
  EXPECT_NE(Pixel(200, 60), kWhite) << "the stripe between shoulder and lane";
}
}  // namespace
