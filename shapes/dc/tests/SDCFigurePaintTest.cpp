/*
 * Paints closed figures, grip handles and a highlight through an SDC laid over a 200 x 200 memory
 * bitmap, then reads single pixels back to judge the result. The fixture whitens the bitmap first,
 * so a white pixel means bare ground. Drawing goes through m_sdc, while pixels, pens and raster
 * mode are read from the m_dc beneath it, which shows what reached the device.
 */
#include "gdi/dc/GdiConstants.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/kStyle.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace sdc_figure_paint_test {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlue = 0xFF0000;

class SdcFigurePaint : public testing::Test {
protected:
  SdcFigurePaint() { m_dc.FillSolidRect(0, 0, 200, 200, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }

  TempProfile m_profile;
  CBitmap m_bitmap{200, 200, 32};
  // Declaration order matters here: the device context is built on the bitmap and the SDC on the
  // device context, and they are destroyed in reverse.
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
};

TEST_F(SdcFigurePaint, LandedFiguresPaintThroughTheContext)
{
  kStyle style;
  style.SetLineColor(kBlack, 0);
  style.SetProfile(0);
  style.SetFill(kBlue, 1, 0);
  kDCStateGuard guard(m_sdc, style);
  // A 60 x 30 rectangle turned by 45 degrees about (50, 50).
  cfRect(SPoint(50, 50), 60, 30, 0.78539816).Draw(m_sdc);
  cfCirc(SPoint(150, 50), 30).Draw(m_sdc);
  cfEllip(SPoint(50, 150), 80, 30).Draw(m_sdc);
  cfPolyg(SPointArray{SPoint(120, 120), SPoint(180, 120), SPoint(150, 180)}).Draw(m_sdc);
  guard.Restore();

  EXPECT_EQ(Pixel(50, 50), kBlue);
  EXPECT_EQ(Pixel(25, 25), kWhite) << "a corner of the unturned rectangle";
  EXPECT_EQ(Pixel(150, 50), kBlue);
  EXPECT_EQ(Pixel(150, 79), kBlack) << "the rim";
  // This point lies 35.4 from the centre, beyond the radius of 30, though still inside the
  // circle's bounding square.
  EXPECT_EQ(Pixel(150 + 25, 50 + 25), kWhite);
  // 80 and 30 are full axes: 35 to the right is within the half axis of 40, while 20 down passes
  // the half axis of 15.
  EXPECT_EQ(Pixel(85, 150), kBlue);
  EXPECT_EQ(Pixel(50, 170), kWhite);
  EXPECT_EQ(Pixel(150, 140), kBlue);
  // At y 170 the triangle has narrowed to x 145 to 155.
  EXPECT_EQ(Pixel(125, 170), kWhite);
}

TEST_F(SdcFigurePaint, GripHandlesAreBlackOnGreenAndLeaveTheContextAlone)
{
  const cfRect selected(SPoint(100, 100), 80, 60, 0.0);
  HandleList handles;
  selected.Exec_BuildHandles(m_sdc, handles);
  // With an empty list the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(handles.empty());
  // A leftover exclusive-or mode would turn black and green on white into white and magenta, so
  // the colours below show that the handles set their own mode.
  m_sdc.SetRop2(R2_XORPEN);
  const CPen pen = m_dc.GetCurrentPen();
  const CBrush brush = m_dc.GetCurrentBrush();
  m_sdc.Exec_DrawHandles(handles);
  for (const auto& handle : handles) {
    const RECT r = handle->Qry_DeviceRect();
    EXPECT_EQ(Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2), kGreen);
    EXPECT_EQ(Pixel(r.left, r.top), kBlack);
  }
  EXPECT_EQ(m_dc.GetROP2(), R2_XORPEN);
  EXPECT_EQ(m_dc.GetCurrentPen(), pen);
  EXPECT_EQ(m_dc.GetCurrentBrush(), brush);
}

// Paints its bounds as a rectangle with whatever the context holds.
class OutlineShape : public kShape {
public:
  void Draw(SDC& dc) override { dc.Rectangle(SRect(20, 20, 120, 80)); }
};

TEST_F(SdcFigurePaint, HighlightIsAMagentaExclusiveOrOutline)
{
  OutlineShape shape;
  shape.Draw_Highlight(m_sdc);
  // White exclusive-or magenta.
  EXPECT_EQ(Pixel(20, 50), kGreen);
  EXPECT_EQ(Pixel(70, 50), kWhite) << "no fill";
  EXPECT_EQ(m_dc.GetROP2(), R2_COPYPEN);
  // Green exclusive-or magenta is white again, so a second call erases the first.
  shape.Draw_Highlight(m_sdc);
  EXPECT_EQ(Pixel(20, 50), kWhite) << "drawn twice it is gone";
}
}  // namespace sdc_figure_paint_test
