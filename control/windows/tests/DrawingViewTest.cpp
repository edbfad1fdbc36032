/*
 * Drives kDrawingView over an SDC attached to a 400 by 300 pixel bitmap and checks zooming,
 * fitting and scroll bar arithmetic. The view keeps its zoom and position in the SDC it was given,
 * so tests act through m_view and read the result from m_sdc. Positions are compared in device
 * pixels with small tolerances because the mapping is rounded to whole numbers. World y grows
 * upwards, which is why the vertical scroll values have their sign turned.
 */
#include "control/tests/WindowDrawingFake.h"
#include "control/windows/kDrawingView.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace drawing_view_test {

using control_test::WindowDrawingFake;

// This is 2^29 - 1; a tenth of it, rounded down, is the 53687091 in the limit square cases.
constexpr int kMaxCoordinate = 536870911;
constexpr int kDpi = 96;
// One page inch is one world inch of 100 units: at zoom 1 a pixel covers 100 / 96 units.
// The device's extents are whole pixels: the zoom read back from them is that close.
constexpr double kZoomTolerance = 0.005;
const kDgmScale kInches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

class DrawingView : public ::testing::Test {
protected:
  // Attaches the device before setting the scale and position: without one the view refuses to
  // zoom. Every fixture test thus starts at zoom 1 with the origin in the middle of the client.
  DrawingView()
  {
    m_sdc.Exec_AttachDC(&m_dc);
    m_sdc.SetScale(kInches, 1.0);
    m_view.CentreOnOrigin(m_client);
    m_drawing.scale = kInches;
  }

  // The device rectangle of a world rectangle, left above right and top above bottom.
  RECT Device(const SRect& world) const
  {
    RECT r = m_sdc.WorldToDevice(world);
    if (r.top > r.bottom)
      std::swap(r.top, r.bottom);
    return r;
  }

  CBitmap m_bitmap{400, 300, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, kDpi);
  SDC m_sdc;
  // Works on m_sdc itself, so m_sdc has to be declared before it and shows each change the view
  // makes.
  kDrawingView m_view{m_sdc};
  RECT m_client{0, 0, 400, 300};
  WindowDrawingFake m_drawing;
};

// One step multiplies the zoom by 1.25 and leaves the world point in the middle of the client
// where it was.
TEST_F(DrawingView, ZoomInStepsAboutTheCentre)
{
  m_view.SetZoomAndCenter(m_client, 1.0, SPoint(500, -300));
  ASSERT_TRUE(m_view.ZoomIn(m_client, &m_drawing));
  EXPECT_NEAR(m_sdc.Qry_Zoom(), 1.25, 1.25 * kZoomTolerance);
  const SPoint centre = m_view.Qry_ClientCentre(m_client);
  EXPECT_NEAR(centre.x, 500, 1);
  EXPECT_NEAR(centre.y, -300, 1);
}

// At zoom 5 a pixel covers 100 / (96 * 5), about 0.21 units. The limit of 0.25 is reached near
// zoom 4.17, and past it ZoomIn returns false and leaves the zoom alone.
TEST_F(DrawingView, ZoomInIsRefusedBelowAQuarterUnitAPixel)
{
  m_view.ZoomTo(m_client, 5.0);
  ASSERT_LT(m_sdc.Qry_WorldUnitsPerPixel(), 0.25);
  EXPECT_FALSE(m_view.ZoomIn(m_client, &m_drawing));
  EXPECT_NEAR(m_sdc.Qry_Zoom(), 5.0, 5.0 * kZoomTolerance);
}

// The view is 333 by 250 units after the step, so centred on the origin it would end at -167 on
// the left and 125 at the top. The selection reaches -200 and 150, so the view has to shift both
// ways.
TEST_F(DrawingView, ZoomInKeepsTheSelectionInView)
{
  // At zoom 1.25 the view reaches about 166 units either side of the origin.
  m_drawing.selection = SRect(-200, 150, -180, 140);
  ASSERT_TRUE(m_view.ZoomIn(m_client, &m_drawing));
  const SRect visible = m_view.Qry_VisibleRect(m_client);
  EXPECT_NEAR(visible.left, -200, 2) << "the left edges meet";
  EXPECT_NEAR(visible.top, 150, 2) << "the top edges meet";
}

// Too large a zoom is not cut down to the limit but replaced by 1.
TEST_F(DrawingView, AZoomAboveAMillionIsOne)
{
  m_view.ZoomTo(m_client, 2'000'000.0);
  EXPECT_NEAR(m_sdc.Qry_Zoom(), 1.0, 1.0 * kZoomTolerance);
}

TEST_F(DrawingView, ZoomToFitOfAnEmptyDrawingShowsTheOriginAtOne)
{
  m_view.ZoomTo(m_client, 3.0);
  // Moves the view well away from the expected result, so that both the zoom and the centre have
  // to be reset.
  m_view.SetZoomAndCenter(m_client, 3.0, SPoint(900, 900));
  ASSERT_TRUE(m_view.ZoomToFit(m_client, &m_drawing));
  EXPECT_NEAR(m_sdc.Qry_Zoom(), 1.0, 1.0 * kZoomTolerance);
  EXPECT_EQ(m_view.Qry_ClientCentre(m_client), SPoint(0, 0));
}

TEST_F(DrawingView, ZoomToFitKeepsTheTextZoomAndALeavesCircuitHalfAnInch)
{
  m_sdc.SetTextScale(0.75);
  m_drawing.bounds = SRect(0, 400, 2000, 0);
  ASSERT_TRUE(m_view.ZoomToFit(m_client, &m_drawing));
  EXPECT_DOUBLE_EQ(m_sdc.Qry_TextScaleX(), 0.75);
  EXPECT_DOUBLE_EQ(m_sdc.Qry_TextScaleY(), 0.75);
  // The 2000 units of width fill 394 pixels, the client less 3 on each side; the height of 400
  // units needs only about 79.
  RECT fitted = Device(m_drawing.bounds);
  EXPECT_NEAR(fitted.left, 3, 1);
  EXPECT_NEAR(fitted.right, 397, 1);

  // This scene type gets a further half inch on each side, so the same 2000 units are squeezed
  // into 298 pixels instead of 394.
  m_drawing.sceneType = 4;
  ASSERT_TRUE(m_view.ZoomToFit(m_client, &m_drawing));
  fitted = Device(m_drawing.bounds);
  // Half of 96 pixels an inch, then the 3-pixel margin.
  EXPECT_NEAR(fitted.left, 48 + 3, 1);
  EXPECT_NEAR(fitted.right, 400 - 48 - 3, 1);
}

// The painted area is twice as wide as the bounds. A single fit to the bounds would stretch it
// over some 788 pixels, so a second fit has to bring its 4000 units into the 394.
TEST_F(DrawingView, ZoomToFitFitsAgainToWhatTheShapesPaint)
{
  m_drawing.bounds = SRect(0, 400, 2000, 0);
  m_drawing.paintedBounds = SRect(-1000, 400, 3000, 0);
  ASSERT_TRUE(m_view.ZoomToFit(m_client, &m_drawing));
  const RECT fitted = Device(*m_drawing.paintedBounds);
  EXPECT_NEAR(fitted.left, 3, 1);
  EXPECT_NEAR(fitted.right, 397, 1);
}

TEST_F(DrawingView, ZoomToWidthAndToAFractionOfIt)
{
  // A square drawing in a client that is wider than tall: at this zoom its height takes 394 pixels
  // and overflows the 300, which shows that only the width counts.
  m_drawing.bounds = SRect(0, 1000, 1000, 0);
  ASSERT_TRUE(m_view.ZoomToWidth(m_client, &m_drawing));
  RECT fitted = Device(m_drawing.bounds);
  EXPECT_NEAR(fitted.left, 3, 1);
  EXPECT_NEAR(fitted.right, 397, 1);

  ASSERT_TRUE(m_view.ZoomToWidthFraction(m_client, &m_drawing, 0.5));
  // Half the width, from the top left, in the client's proportions.
  fitted = Device(SRect(0, 1000, 500, 625));
  EXPECT_NEAR(fitted.left, 3, 1);
  EXPECT_NEAR(fitted.right, 397, 1);
  // The 375 units of height take about 295 of the 300 pixels, leaving a little over 2 above, hence
  // the wider tolerance.
  EXPECT_NEAR(fitted.top, 3, 2);
}

TEST_F(DrawingView, NothingWithoutADevice)
{
  SDC detached;
  kDrawingView view(detached);
  // The bounds are not empty, so the refusals below come from the detached SDC alone.
  m_drawing.bounds = SRect(0, 1000, 1000, 0);
  EXPECT_FALSE(view.ZoomIn(m_client, &m_drawing));
  EXPECT_FALSE(view.ZoomTo(m_client, 2.0));
  EXPECT_FALSE(view.ZoomToFit(m_client, &m_drawing));
  EXPECT_FALSE(view.ZoomToWidth(m_client, &m_drawing));
  EXPECT_EQ(view.BaseThumbScroll(m_client, m_drawing.bounds, false, 500), 0);
}

// The square reaches four times the larger extent out from the drawing's centre, but at least a
// tenth of the coordinate range. For the middle drawing that is 4 * 50,000,000 = 200,000,000
// around (10,000,000, 25,000,000). For the huge one 4 * 200,000,000 exceeds the range, so the
// whole range is used.
TEST(DrawingViewLimit, TheLimitSquareIsFourExtentsWithinATenthAndTheWhole)
{
  const struct {
    std::string name;
    SRect bounds;
    SRect square;
  } cases[]{
      {"small drawing: a tenth", SRect(0, 100, 200, 0),
       SRect(100 - 53687091, 50 + 53687091, 100 + 53687091, 50 - 53687091)},
      {"middle drawing: four extents", SRect(0, 50'000'000, 20'000'000, 0),
       SRect(10'000'000 - 200'000'000, 25'000'000 + 200'000'000, 10'000'000 + 200'000'000, 25'000'000 - 200'000'000)},
      {"huge drawing: the whole", SRect(-100'000'000, 100'000'000, 100'000'000, -100'000'000),
       SRect(-kMaxCoordinate, kMaxCoordinate, kMaxCoordinate, -kMaxCoordinate)},
      {"empty drawing: a tenth about the origin", SRect(), SRect(-53687091, 53687091, 53687091, -53687091)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(kDrawingView::LimitSquare(c.bounds, kMaxCoordinate), c.square) << c.name;
}

TEST(DrawingViewScroll, BasePositionsRunFromZeroToAThousand)
{
  const SRect bounds(0, 1000, 2000, 0);
  // Positions are thousandths of the bounds: 500 of 2000 units from the left is 250.
  EXPECT_EQ(kDrawingView::BaseHorizontalPosition(bounds, SPoint(500, 900)), 250);
  // Counted from the top down: (1000 - 900) of 1000 units is 100.
  EXPECT_EQ(kDrawingView::BaseVerticalPosition(bounds, SPoint(500, 900)), 100);
  // Bounds without width or height have no thousandths to count, so the result is empty instead of
  // a division by zero.
  const SRect flat(0, 0, 0, 0);
  EXPECT_FALSE(kDrawingView::BaseHorizontalPosition(flat, SPoint(5, 5)).has_value());
  EXPECT_FALSE(kDrawingView::BaseVerticalPosition(flat, SPoint(5, 5)).has_value());
}

TEST_F(DrawingView, BaseThumbTrackingScalesByTheDrawingsWidthOrHeight)
{
  const SRect bounds(0, 2000, 1000, 0);
  // The world point at the client's top left corner, from which the current scroll positions are
  // measured.
  const SPoint origin = m_sdc.DeviceToWorld(POINT{0, 0});
  const int h = *kDrawingView::BaseHorizontalPosition(bounds, origin);
  const int v = *kDrawingView::BaseVerticalPosition(bounds, origin);
  const double perPixel = m_sdc.Qry_WorldUnitsPerPixel();
  // 100 thousandths of the width (1000) and of the height (2000), in pixels, the contents moving back.
  EXPECT_EQ(m_view.BaseThumbScroll(m_client, bounds, false, h + 100), -std::lround(100 / perPixel));
  // 100 thousandths of a height of 2000 are 200 units, about 192 pixels at 96 pixels to 100 units;
  // the same step across a width of 1000 gives about 96.
  EXPECT_EQ(m_view.BaseThumbScroll(m_client, bounds, true, v + 100), -std::lround(200 / perPixel));
  // Tracking to the position already shown must not move anything.
  EXPECT_EQ(m_view.BaseThumbScroll(m_client, bounds, false, h), 0);
}

// A form's range is the page, or the drawing where that is larger, plus 100 units on each side.
// Across, the page's 850 wins and gives -100 to 950; down, the drawing's 1500 beats the page's
// 1100 and gives -100 to 1600. The other scene type takes the limit square it is handed.
TEST_F(DrawingView, EditScrollBarsCoverAFormsPageOrTheLimitSquare)
{
  const SRect visible = m_view.Qry_VisibleRect(m_client);
  m_drawing.sceneType = 1;
  m_drawing.bounds = SRect(0, 0, 850, -1500);
  // 8.5 by 11 inches, the drawing 15 inches tall, an inch (100 units) around.
  EXPECT_EQ(m_view.EditScrollBar(m_client, false, m_drawing, SRect()),
            (kDrawingView::ScrollBar{-100, 950, visible.Width(), visible.left}));
  EXPECT_EQ(m_view.EditScrollBar(m_client, true, m_drawing, SRect()),
            (kDrawingView::ScrollBar{-100, 1600, visible.Height(), -visible.top}));

  m_drawing.sceneType = 3;
  const SRect limit(-5000, 4000, 7000, -6000);
  EXPECT_EQ(m_view.EditScrollBar(m_client, false, m_drawing, limit),
            (kDrawingView::ScrollBar{-5000, 7000, visible.Width(), visible.left}));
  // The limits change sign with the axis: the top at 4000 becomes the start, -4000, and the bottom
  // at -6000 the end, 6000.
  EXPECT_EQ(m_view.EditScrollBar(m_client, true, m_drawing, limit),
            (kDrawingView::ScrollBar{-4000, 6000, visible.Height(), -visible.top}));
}

TEST_F(DrawingView, EditThumbTrackingBringsTheTrackedPositionToTheEdge)
{
  const SRect visible = m_view.Qry_VisibleRect(m_client);
  const double perPixel = m_sdc.Qry_WorldUnitsPerPixel();
  const int page = visible.Width();
  // The left edge of the view as half a page from the centre, which is the position the thumb
  // stands at now.
  const int edge = m_view.Qry_ClientCentre(m_client).x - page / 2;
  // Tracking 300 units to the right moves the contents left, so the result is negative; ceil then
  // rounds towards zero, for example -287.6 to -287.
  EXPECT_EQ(m_view.EditThumbScroll(m_client, false, page, edge + 300), static_cast<int>(std::ceil(-300 / perPixel)));
}

}  // namespace drawing_view_test
