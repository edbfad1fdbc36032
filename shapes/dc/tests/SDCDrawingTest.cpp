/*
 * Draws through a context onto a small bitmap and reads single pixels back to check mapping,
 * fills, clipping, pens and styles. Figures are given in world units and checked in device pixels,
 * so each expected position follows from the fixture's mapping. Test pixels are chosen on both
 * sides of an edge: one that must be painted and one that must stay as it was. The bitmap starts
 * white, which is how untouched pixels are recognised.
 */
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace sdc_drawing_test {
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Two device pixels per world unit, world y up from the bottom of a 40 x 40 bitmap.
class SdcDrawing : public testing::Test {
protected:
  SdcDrawing()
  {
    m_dc.FillSolidRect(0, 0, 40, 40, kWhite);
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {1, 1};
    mapping.viewportExt = {2, -2};
    // Device x is 2 * x and device y is 40 - 2 * y, so world (2, 10) lands on pixel (4, 20).
    mapping.viewportOrg = SPoint(0, 40);
    m_sdc.Exec_SetMapping(mapping);
  }

  // Reads the bitmap directly, so the coordinates are device pixels with y down, whatever the
  // mapping.
  COLORREF Pixel(int x, int y) { return m_bitmap.GetPixel(x, y); }

  TempProfile m_profile;
  CBitmap m_bitmap{40, 40, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
};

TEST_F(SdcDrawing, WorldFiguresGoThroughTheMapping)
{
  LOGBRUSH blue;
  blue.lbColor = kBlue;
  ASSERT_TRUE(m_sdc.SelectBrushRecord(blue));
  m_sdc.SelectPen(kRed, 0, true, false);
  // With y up, the top of the rectangle is the larger number: 10 at the top, 2 at the bottom.
  m_sdc.Rectangle(SRect(2, 10, 10, 2));  // device 4..20 across, 20..36 down
  EXPECT_EQ(Pixel(12, 28), kBlue);
  EXPECT_EQ(Pixel(4, 28), kRed);
  EXPECT_EQ(Pixel(2, 28), kWhite);

  m_sdc.SelectPen(kBlue, 0, true, false);
  m_sdc.MoveTo(SPoint(12, 15));
  m_sdc.LineTo(SPoint(18, 15));
  // World y 15 is row 40 - 30 = 10, and the line spans columns 24 to 36.
  EXPECT_EQ(Pixel(30, 10), kBlue);
}

TEST_F(SdcDrawing, CirclesAndEllipsesFillTheirOutline)
{
  LOGBRUSH red;
  red.lbColor = kRed;
  m_sdc.SelectBrushRecord(red);
  cfCirc(SPoint(10, 10), 5).Draw(m_sdc);  // device centre (20, 20), radius 10
  EXPECT_EQ(Pixel(20, 20), kRed);
  EXPECT_EQ(Pixel(20, 12), kRed);
  EXPECT_EQ(Pixel(20, 8), kWhite);
  EXPECT_EQ(Pixel(25, 25), kRed);
  // Nine pixels off the centre both ways is inside the bounding square but about 12.7 away, beyond
  // the radius of 10, so the outline must be round.
  EXPECT_EQ(Pixel(29, 29), kWhite);

  LOGBRUSH blue;
  blue.lbColor = kBlue;
  m_sdc.SelectBrushRecord(blue);
  cfEllip(SPoint(10, 10), 16, 4).Draw(m_sdc);  // device 4..36 across, 16..24 down
  EXPECT_EQ(Pixel(6, 20), kBlue);
  // Six rows above the centre is outside the flat ellipse, so the circle drawn earlier still
  // shows.
  EXPECT_EQ(Pixel(20, 14), kRed);
}

TEST_F(SdcDrawing, ARegionClipsDrawingUntilTheClipIsRestored)
{
  LOGBRUSH blue;
  blue.lbColor = kBlue;
  m_sdc.SelectBrushRecord(blue);
  m_sdc.SelectPen(kBlue, 0, true, false);
  // Between BeginPath and EndPath the rectangle is recorded as a path and not painted, so the blue
  // found later comes from the clipped drawing.
  m_sdc.BeginPath();
  m_sdc.Rectangle(SRect(2, 10, 10, 2));  // device 4..20 across, 20..36 down
  m_sdc.EndPath();
  const CRgn region = m_sdc.PathToRegion();
  const int token = m_sdc.Exec_ClipToRegion(region);
  EXPECT_NE(token, 0);
  m_sdc.Rectangle(SRect(0, 20, 20, 0));  // the whole bitmap
  EXPECT_EQ(Pixel(12, 28), kBlue);
  EXPECT_EQ(Pixel(30, 10), kWhite);
  // The token ties this call to the clip set above; after it the same rectangle reaches the pixels
  // that stayed white.
  m_sdc.Exec_RestoreClip(token);
  m_sdc.Rectangle(SRect(0, 20, 20, 0));
  EXPECT_EQ(Pixel(30, 10), kBlue);
}

TEST_F(SdcDrawing, DevicePixelDrawingLeavesTheMappingAlone)
{
  const SDC::Mapping before = m_sdc.Qry_Mapping();
  m_sdc.SelectPen(kRed, 0, true, false);
  // These calls take device pixels: (1, 1) to (9, 1) is painted as it stands, where the mapping
  // would have put it near the bottom.
  m_sdc.DeviceLine(POINT{1, 1}, POINT{9, 1});
  const POINT corners[] = {{30, 30}, {38, 30}, {38, 38}, {30, 38}};
  m_sdc.Polyline(corners, 4);
  EXPECT_EQ(Pixel(5, 1), kRed);
  EXPECT_EQ(Pixel(34, 30), kRed);
  EXPECT_EQ(m_sdc.Qry_Mapping(), before);
  EXPECT_EQ(m_sdc.Qry_WorldToDeviceX(5), 10);
}

TEST_F(SdcDrawing, AStyleWithoutFillLeavesTheInsideAndAPenComesBack)
{
  LOGBRUSH blue;
  blue.lbColor = kBlue;
  m_sdc.SelectBrushRecord(blue);
  DrawStyle style;
  style.lineColour = kRed;
  // The blue brush is still selected from above, so a white inside shows that the style overrides
  // it.
  style.noFill = true;
  style.linePattern = 2;
  style.transparentBackground = true;
  m_sdc.ApplyStyle(style);
  EXPECT_EQ(m_sdc.Qry_LinePattern(), 2);
  EXPECT_EQ(m_dc.GetBkMode(), TRANSPARENT);
  m_sdc.Rectangle(SRect(2, 10, 10, 2));
  EXPECT_EQ(Pixel(12, 28), kWhite);

  // Saved after the style was applied, so the pen that comes back is the style's red patterned
  // one.
  m_sdc.SavePen();
  m_sdc.SelectPen(kBlue, 3, false, true);
  EXPECT_EQ(m_dc.GetCurrentPen().Color(), kBlue);
  m_sdc.RestorePen();
  EXPECT_EQ(m_dc.GetCurrentPen().Color(), kRed);
  // Line pattern 2 arrives at the device as PS_DOT, whose value is also 2.
  EXPECT_EQ(m_dc.GetCurrentPen().Style(), PS_DOT);
}

TEST_F(SdcDrawing, ASolidFillStylePaintsTheInsideInItsColour)
{
  DrawStyle style;
  style.lineColour = kBlue;
  // Both fill flags are set on purpose: the solid fill wins over noFill.
  style.noFill = true;
  style.solidFill = true;
  style.fillColour = kBlue;
  {
    // The style is applied for the life of the guard, so the rectangle has to be drawn inside this
    // block.
    const DrawStateGuard guard(m_sdc, style);
    m_sdc.Rectangle(SRect(2, 10, 10, 2));
  }
  EXPECT_EQ(Pixel(12, 28), kBlue);
}

TEST_F(SdcDrawing, LineWidthIsThatOfThePenLastSelected)
{
  m_sdc.SelectPen(kRed, 4, false, false);
  EXPECT_EQ(m_sdc.Qry_LineWidth(), 4);
  EXPECT_EQ(m_sdc.Qry_PenColor(), kRed);
  // A band 4 wide about y = 10: device rows 16 to 24, painted in the pen colour.
  olLn(SPoint(2, 10), SPoint(16, 10)).Draw_Band(m_sdc);
  EXPECT_EQ(Pixel(20, 18), kRed);
  EXPECT_EQ(Pixel(20, 22), kRed);
  // Row 12 is four rows above the band's upper edge at 16.
  EXPECT_EQ(Pixel(20, 12), kWhite);
  // Square ends: nothing past the end point, where the pen's round cap would reach.
  EXPECT_EQ(Pixel(35, 20), kWhite);
  m_sdc.SelectPen(kRed, 4, false, true);
  // With the last argument true, the 4 passed in is not reported as the line width.
  EXPECT_EQ(m_sdc.Qry_LineWidth(), 0);
}
}  // namespace sdc_drawing_test
