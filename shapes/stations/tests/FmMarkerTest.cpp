/*
 * Checks the marker helpers: mark size, label box, painted marks and outlines, distance text and
 * rounding. Most tests run a table of named cases, so a failure tells which row broke. The paint
 * tests share a fixture that draws on a white in-memory bitmap at one world unit a pixel and then
 * reads pixels back, which makes the expected coordinates the same as those passed to the painter.
 */
#include "shapes/stations/FmMarker.h"

#include "core/settings/CachedSettingQueries.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace fm_marker_test {
constexpr COLORREF kWhite = 0xFFFFFF;
const kDgmScale kFeet(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100);

// One world unit a pixel, y down, on a white 100 x 100 picture.
class FmMarkerPaintTest : public ::testing::Test {
protected:
  // Inked takes every pixel that isn't white as painted, so the ground has to be white before a
  // test draws.
  FmMarkerPaintTest() { m_device.FillSolidRect(0, 0, 100, 100, kWhite); }
  bool Inked(int x, int y) const { return m_device.GetPixel(x, y) != kWhite; }
  std::vector<SPoint> InkedPixels() const
  {
    std::vector<SPoint> points;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (Inked(x, y))
          points.emplace_back(x, y);
    return points;
  }

  TempProfile m_profile;
  // The order of these members matters: the device is made for the bitmap and the SDC takes the
  // device's address, so each must be constructed after the one it uses.
  CBitmap m_bitmap{100, 100, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kFeet, false};
};

TEST(FmMarkerTest, MarkerSizesFollowTheDeviceOrTheTwipsOfTheScale)
{
  const TempProfile profile;
  struct Case {
    const char* name;
    int dpi;
    SIZE windowExt;  // over a viewport of (2, 2): the logical units per pixel
    bool deviceSize;
    double textZoom;
    int points;
    int expected;
  };
  // On a device, points become pixels by dpi / 72 and then logical units: 4 x 96 / 72 = 5.33 gives
  // 5, and 3 points give 4. Otherwise a point is 20 twips, so 4 points are 80.
  const Case cases[] = {
      {"device, 96 dpi, one unit a pixel, 4-point", 96, {2, 2}, true, 1.0, 4, 5},
      {"device, 96 dpi, one unit a pixel, 3-point", 96, {2, 2}, true, 1.0, 3, 4},
      // MulDiv(4, 120, 72) = 7 pixels of 2.5 units: 17.5, rounded up.
      {"device, 120 dpi, 2.5 units a pixel", 120, {5, 2}, true, 1.0, 4, 18},
      {"twips, 4-point", 96, {2, 2}, false, 1.0, 4, kFeet.TwipsToLogical(80)},
      {"twips, 3-point", 96, {2, 2}, false, 1.0, 3, kFeet.TwipsToLogical(60)},
      // 80 x 1.03125 = 82.5 twips, rounded half away from zero to 83 before the scale converts them.
      {"twips, zoomed to a half", 96, {2, 2}, false, 1.03125, 4, kFeet.TwipsToLogical(83)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CBitmap bitmap(10, 10, 32);
    CDC device = CDC::ForBitmap(bitmap, c.dpi);
    SDC dc(&device, kFeet, false);
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = c.windowExt;
    mapping.viewportExt = {2, 2};
    dc.Exec_SetMapping(mapping);
    dc.SetDeviceSizeMode(c.deviceSize);
    dc.SetTextScale(c.textZoom);
    EXPECT_EQ(FmMarkSize(dc, c.points), c.expected);
  }
  // Keeps the zoomed case meaningful: if 82 and 83 twips converted to the same size, it would pass
  // with the wrong rounding as well.
  EXPECT_NE(kFeet.TwipsToLogical(83), kFeet.TwipsToLogical(82));
}

// With the anchor at (105, 205), a 10 x 6 text is centred across it and stands on it: 100 to 110
// and 205 up to 211. A width of 11 halves to 5 and gives the same box.
TEST(FmMarkerTest, TheLabelBoxStandsAboveAndRightOfTheMarker)
{
  struct Case {
    const char* name;
    std::string text;
    SIZE extent;
    SRect expected;
  };
  // h = 4: the anchor lies (2 x 4 x 2) / 3 = 5 up and right of (100, 200).
  const Case cases[] = {
      {"measured text", "A7", {10, 6}, SRect(100, 211, 110, 205)},
      {"odd width halves toward the anchor", "A7", {11, 6}, SRect(100, 211, 110, 205)},
      {"empty text", "", {10, 6}, SRect(0, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FmLabelBox(SPoint(100, 200), 4, c.text, c.extent), c.expected);
  }
}

TEST(FmMarkerTest, AnUnmeasurableLabelStillGetsAOneByOneBox)
{
  // An extent of 1 x 1 halves to 0 across, so left and right are both 105, while the height of 1
  // runs from 205 to 206.
  const SDC dc;  // no device: nothing can be measured
  EXPECT_EQ(FmLabelBox(dc, SPoint(100, 200), 4, "A7"), SRect(105, 206, 105, 205));
}

TEST_F(FmMarkerPaintTest, APlusCrossesTheMarkerBoxThroughThePoint)
{
  PaintFmMarker(m_dc, SPoint(50, 50), 5, kFmMarkPlus, 0);
  // Size 5 reaches from 45 to 55. The probes stay one pixel inside, so they hold whether or not a
  // line paints its last pixel.
  for (const SPoint& p : {SPoint(50, 46), SPoint(50, 54), SPoint(46, 50), SPoint(54, 50), SPoint(50, 50)})
    EXPECT_TRUE(Inked(p.x, p.y)) << p.x << "," << p.y;
  EXPECT_FALSE(Inked(47, 47));
  EXPECT_FALSE(Inked(50, 57));
}

TEST_F(FmMarkerPaintTest, AnXDrawsTheBoxDiagonals)
{
  PaintFmMarker(m_dc, SPoint(50, 50), 5, kFmMarkX, 0);
  for (const SPoint& p : {SPoint(46, 54), SPoint(54, 46), SPoint(47, 47), SPoint(53, 53), SPoint(50, 50)})
    EXPECT_TRUE(Inked(p.x, p.y)) << p.x << "," << p.y;
  // These two pixels lie on the arms of a plus, so they would be inked if the wrong mark were
  // drawn.
  EXPECT_FALSE(Inked(50, 46));
  EXPECT_FALSE(Inked(46, 50));
}

TEST_F(FmMarkerPaintTest, ADotIsExactlyOneBlackPixel)
{
  PaintFmMarker(m_dc, SPoint(30, 40), 5, kFmMarkDot, 0);
  // Comparing the whole picture, not just one pixel, also catches stray ink elsewhere.
  EXPECT_EQ(InkedPixels(), std::vector<SPoint>{SPoint(30, 40)});
  EXPECT_EQ(m_device.GetPixel(30, 40), COLORREF{0});
}

TEST_F(FmMarkerPaintTest, OutlinesAreTheCircleTheSquareOrBoth)
{
  struct Case {
    const char* name;
    std::int32_t outline;
    bool corner;  // the box's corner: only the square reaches it
    bool side;    // the middle of the box's left side: both outlines reach it
  };
  const Case cases[] = {
      {"circle", kFmOutlineCircle, false, true},
      {"square", kFmOutlineSquare, true, true},
      {"square and circle", kFmOutlineBoth, true, true},
      {"none", 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one picture, so the ink of the case before has to be wiped first.
    m_device.FillSolidRect(0, 0, 100, 100, kWhite);
    // Mark 0 draws no mark, so all ink comes from the outline. Size 10 puts the box's corner at
    // (40, 40), which the circle misses, and its left side's middle at (40, 50), where circle and
    // square meet.
    PaintFmMarker(m_dc, SPoint(50, 50), 10, 0, c.outline);
    EXPECT_EQ(Inked(40, 40), c.corner);
    EXPECT_EQ(Inked(40, 50), c.side);
  }
}

TEST_F(FmMarkerPaintTest, TheMarkIsDrawnOverTheOutline)
{
  // A filled outline drawn after the mark would cover the plus's centre.
  PaintFmMarker(m_dc, SPoint(50, 50), 10, kFmMarkPlus, kFmOutlineBoth);
  EXPECT_TRUE(Inked(50, 50));
  // This pixel is on the plus's upper arm, well inside the outline that starts at 40.
  EXPECT_TRUE(Inked(50, 44));
}

TEST(FmMarkerTest, ADistanceIsTheLengthInWorldUnitsAndZeroWithoutResolution)
{
  const kDgmScale noResolution(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 0);
  const std::string zero = noResolution.FormatWorldValue(0.0, false, true, 2);
  const IntSettingQuery previous = SetMessageDisplayQuery([] { return 1; });
  MessageBoxRecorder boxes;
  // 1500 logical units at a resolution of 100 are 15.0.
  EXPECT_EQ(FormatFmDistance(1500, kFeet, false, true), kFeet.FormatWorldValue(15.0, false, true, 2));
  // Checked before the call with zero resolution, so that a box recorded later can only come from
  // that one.
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(FormatFmDistance(1500, noResolution, false, true), zero);
  // An ASSERT, as front() on an empty list is undefined.
  ASSERT_FALSE(boxes.Texts().empty());
  EXPECT_EQ(boxes.Texts().front(), "Divisor is 0 at SCALE 1508");
  SetMessageDisplayQuery(previous);
}

// Negative halves need their own row: adding 0.5 and rounding down would turn -62.5 into -62, not
// -63.
TEST(FmMarkerTest, RoundingSendsExactHalvesAwayFromZeroAndSaturates)
{
  struct Case {
    const char* name;
    double value;
    int rounded;
  };
  const std::vector<Case> cases = {
      {"a half up", 62.5, 63},
      {"a negative half down", -62.5, -63},
      {"below a half", 2.4999, 2},
      {"not a number", std::nan(""), 0},
      {"beyond the range", 1e12, std::numeric_limits<int>::max()},
      {"below the range", -1e12, std::numeric_limits<int>::min()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FmRoundHalfAway(c.value), c.rounded) << c.name;
}
}  // namespace fm_marker_test
