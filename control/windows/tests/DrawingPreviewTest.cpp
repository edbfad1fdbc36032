/*
 * Paints a kDrawingPreview into a memory bitmap and checks where the drawing lands and which
 * pixels change. The fixture's fake drawing fills its bounds with red and notes the device
 * positions, so a test can compare both coordinates and colours. Erasing and painting are separate
 * calls: EraseBackground settles the background, then Paint draws over it.
 */
#include "control/tests/WindowDrawingFake.h"
#include "control/windows/kDrawingPreview.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"

#include <gtest/gtest.h>
#include <string>

namespace drawing_preview_test {

using control_test::WindowDrawingFake;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kSky = 0xEBCE87;
const kDgmScale kInches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

// A preview of 200 by 100 pixels over a white picture; the fake drawing fills its bounds with red
// in device pixels and records where they landed.
class DrawingPreview : public ::testing::Test {
protected:
  // Sets the drawing field directly, so the preview keeps its default margin and flags; the tests
  // that need others go through SetDrawing.
  DrawingPreview()
  {
    m_dc.FillSolidRect(m_client, kWhite);
    m_drawing.scale = kInches;
    m_drawing.paint = [this](SDC& sdc, const SRect& bounds) {
      // Must be read before the mapping is reset below, while the preview's own mapping is still
      // in force.
      m_painted = sdc.WorldToDevice(bounds);
      m_centre = sdc.WorldToDevice(SPoint(0, 0));
      CDC& out = *sdc.Qry_OutputDC();
      const int saved = out.SaveDC();
      // With MM_TEXT and zero origins one logical unit is one pixel. Otherwise the device
      // rectangle would be transformed a second time when it is filled.
      out.SetMapMode(MM_TEXT);
      out.SetWindowOrg(0, 0);
      out.SetViewportOrg(0, 0);
      // World y grows upwards and device y downwards, so the edges may come out swapped; only this
      // copy is put in order, m_painted stays as converted.
      RECT r = m_painted;
      if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
      out.FillSolidRect(r, kRed);
      // Gives the preview its mapping back, as it may go on using the device context.
      out.RestoreDC(saved);
    };
    m_preview.drawing = &m_drawing;
  }

  // Declared before m_dc, which is made from it.
  CBitmap m_bitmap{200, 100, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, 96);
  RECT m_client{0, 0, 200, 100};
  WindowDrawingFake m_drawing;
  kDrawingPreview m_preview;
  RECT m_painted{};
  POINT m_centre{};
};

// The margin leaves 180 by 80 pixels. 400 units across 180 pixels make the 100 units of height 45
// pixels, which fits, so the width decides.
TEST_F(DrawingPreview, FitsTheDrawingWithATenPixelMargin)
{
  m_drawing.bounds = SRect(0, 100, 400, 0);
  m_preview.Paint(m_dc, m_client);
  EXPECT_NEAR(m_painted.left, 10, 1);
  EXPECT_NEAR(m_painted.right, 190, 1);
  EXPECT_EQ(m_dc.GetPixel(12, 50), kRed);
  EXPECT_EQ(m_dc.GetPixel(100, 50), kRed);
  EXPECT_EQ(m_dc.GetPixel(5, 50), kWhite) << "inside the margin";
  EXPECT_EQ(m_dc.GetPixel(195, 50), kWhite);
}

TEST_F(DrawingPreview, TheRenderersAreaWinsOverTheBounds)
{
  m_drawing.bounds = SRect(0, 100, 400, 0);
  // 800 units now share the 180 pixels, so the 400 units of the bounds take 90 of them, from 10 to
  // 100.
  m_drawing.renderExtent = SRect(0, 100, 800, 0);
  m_preview.Paint(m_dc, m_client);
  EXPECT_NEAR(m_painted.left, 10, 1);
  EXPECT_NEAR(m_painted.right, 100, 1) << "half of the fitted area";
}

// The recorded centre starts at (0, 0), so finding it at (100, 50) also shows that the drawing was
// painted.
TEST_F(DrawingPreview, AnEmptyDrawingShowsTheOriginAtZoomOne)
{
  m_preview.Paint(m_dc, m_client);
  EXPECT_EQ(m_centre.x, 100);
  EXPECT_EQ(m_centre.y, 50);
}

TEST_F(DrawingPreview, NothingIsPaintedWithoutADrawing)
{
  m_preview.drawing = nullptr;
  m_preview.Paint(m_dc, m_client);
  EXPECT_EQ(m_dc.GetPixel(100, 50), kWhite);
}

TEST_F(DrawingPreview, ErasesToItsBackgroundUnlessTheFlagIsClear)
{
  const struct {
    std::string name;
    bool erase;
    COLORREF background;
    COLORREF before;
    COLORREF after;
  } cases[]{
      {"white", true, kWhite, kRed, kWhite},
      {"another colour", true, kSky, kWhite, kSky},
      {"flag clear", false, kSky, kRed, kRed},
  };
  for (const auto& c : cases) {
    m_dc.FillSolidRect(m_client, c.before);
    m_preview.erase = c.erase;
    m_preview.background = c.background;
    m_preview.EraseBackground(m_dc, m_client);
    // This and the next pixel are opposite corners of the client, so a partly erased area would
    // show.
    EXPECT_EQ(m_dc.GetPixel(0, 0), c.after) << c.name;
    EXPECT_EQ(m_dc.GetPixel(199, 99), c.after) << c.name;
  }
}

TEST_F(DrawingPreview, SetDrawingShowsTheDrawingWithItsMarginOnWhite)
{
  m_drawing.bounds = SRect(0, 100, 400, 0);
  m_drawing.renderExtent = SRect(0, 100, 800, 0);
  m_preview.drawing = nullptr;
  m_preview.background = kSky;
  m_preview.SetDrawing(&m_drawing, 20, true, false, true, false);
  m_dc.FillSolidRect(m_client, kRed);
  m_preview.EraseBackground(m_dc, m_client);
  EXPECT_EQ(m_dc.GetPixel(199, 99), kWhite) << "the background is white again";
  m_preview.Paint(m_dc, m_client);
  // 400 units in 160 pixels run from 20 to 180; had the renderer's area been used, the right edge
  // would be at 100.
  EXPECT_NEAR(m_painted.left, 20, 1) << "the margin, over the bounds: the renderer is not asked";
  EXPECT_NEAR(m_painted.right, 180, 1);
}

TEST_F(DrawingPreview, SetDrawingWithoutFitCentresOnTheCentrePointAndWithoutEraseKeepsThePicture)
{
  m_drawing.bounds = SRect(0, 100, 400, 0);
  m_preview.SetDrawing(&m_drawing, 10, false, false, false, true);
  m_dc.FillSolidRect(m_client, kRed);
  m_preview.EraseBackground(m_dc, m_client);
  EXPECT_EQ(m_dc.GetPixel(0, 0), kRed);
  m_preview.Paint(m_dc, m_client);
  // Fitting the bounds would have put the origin near x = 10, their left edge, instead of in the
  // middle.
  EXPECT_EQ(m_centre.x, 100);
  EXPECT_EQ(m_centre.y, 50);
}

}  // namespace drawing_preview_test
