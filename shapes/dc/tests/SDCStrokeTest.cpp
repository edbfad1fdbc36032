/*
 * Checks how dash patterns become lengths, how DashWalk lays them along connected segments, and
 * how an SDC strokes lines, polygons and circles with them. DashLengths turns a pattern number and
 * a profile p into alternating dash and gap lengths; DashWalk cuts a path into points that pair up
 * as the start and end of each dash. The SDC tests pass the same values in a pen record and read
 * pixels from a white 200 x 200 bitmap. Patterns without usable lengths are covered too: some draw
 * solid, an unknown one draws nothing.
 */
#include "gdi/dc/GdiConstants.h"
#include "geometry/figures/closed/cfCirc.h"
#include "shapes/dc/DashWalk.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace sdc_stroke_test {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kGreen = 0x00FF00;

std::vector<int> Xs(const std::vector<SPoint>& points)
{
  std::vector<int> xs;
  for (const SPoint& p : points)
    xs.push_back(p.x);
  return xs;
}

TEST(DashWalk, LengthsOfEachPattern)
{
  const struct {
    const char* name;
    std::uint16_t pattern;
    int dash;
    int gap;
    // Dashes and gaps alternate, beginning with a dash: a long dash is 8p and a dot or gap 2p, so
    // p = 10 gives 80 and 20. Pattern 5 uses its own lengths only when dash and gap are both
    // given, and otherwise falls back to 8p and 2p. Solid and unknown patterns both yield an empty
    // list.
    std::vector<int> lengths;
  } cases[] = {
      {"solid", 0, 0, 0, {}},
      {"dash", 1, 0, 0, {80, 20}},
      {"dot", 2, 0, 0, {20, 20}},
      {"dash-dot", 3, 0, 0, {80, 20, 20, 20}},
      {"dash-dot-dot", 4, 0, 0, {80, 20, 20, 20, 20, 20}},
      {"custom", 5, 6, 3, {6, 3}},
      {"custom without gap", 5, 6, 0, {80, 20}},
      {"custom without dash", 5, 0, 3, {80, 20}},
      {"unknown", 7, 6, 3, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DashLengths(c.pattern, 10, c.dash, c.gap), c.lengths) << c.name;
}

TEST(DashWalk, LineOfDashes)
{
  DashWalk walk(DashLengths(1, 10, 0, 0));
  walk.Walk(SPoint(0, 0), SPoint(100, 0));
  // Walk leaves the dash that starts at 100 open, and Append closes it with a second point. The
  // pairs are then 0 to 80 and 100 to 100.
  walk.Append(SPoint(100, 0));
  EXPECT_EQ(Xs(walk.Qry_Points()), (std::vector<int>{0, 80, 100, 100}));
}

TEST(DashWalk, KeepsItsPlaceAcrossSegments)
{
  DashWalk walk({80, 20});
  walk.Walk(SPoint(0, 0), SPoint(50, 0));
  // The first Append ends the piece at the corner and the second starts another there. With a
  // single one, the points after the corner would pair up wrongly, as gaps instead of dashes.
  walk.Append(SPoint(50, 0));
  walk.Append(SPoint(50, 0));
  walk.Walk(SPoint(50, 0), SPoint(50, 100));
  // The dash begun at 0 has 30 units left when the corner comes; the gap follows at 30 on.
  const std::vector<SPoint> expected{SPoint(0, 0), SPoint(50, 0), SPoint(50, 0), SPoint(50, 30), SPoint(50, 50)};
  EXPECT_EQ(walk.Qry_Points(), expected);
}

TEST(DashWalk, ZeroLengthsDoNotAdvance)
{
  // Lengths that add up to zero would never move a walk along its line, so a caller has to ask
  // before walking. Pattern 5 without a gap falls back to 8p and 2p, which are zero for p = 0;
  // with both lengths given, p plays no part.
  EXPECT_FALSE(DashWalk(DashLengths(1, 0, 0, 0)).Qry_Advances());
  EXPECT_FALSE(DashWalk(DashLengths(5, 0, 6, 0)).Qry_Advances());
  EXPECT_TRUE(DashWalk(DashLengths(5, 0, 6, 3)).Qry_Advances());
}

class SdcStroke : public testing::Test {
protected:
  SdcStroke() { m_dc.FillSolidRect(0, 0, 200, 200, kWhite); }

  // A one-pixel device pen of the pattern; the context strokes the pattern when it must.
  void SelectPen(std::uint16_t pattern, std::uint16_t profile, int width, std::uint16_t dash = 0, std::uint16_t gap = 0)
  {
    SDC::PenRecord pen;
    // The device pen stays solid for each pattern. The pattern travels in the fields beside it, so
    // dashes seen in the pixels were cut by the context.
    pen.pen.lopnStyle = PS_SOLID;
    pen.pen.lopnWidth = {width, 0};
    pen.pen.lopnColor = kBlack;
    pen.pattern = pattern;
    pen.profile = profile;
    pen.dash = dash;
    pen.gap = gap;
    m_sdc.SelectPen(pen);
  }
  COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }

  TempProfile m_profile;
  CBitmap m_bitmap{200, 200, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap);
  SDC m_sdc{&m_dc, kDgmScale(), false};
};

TEST_F(SdcStroke, PatternedLineDrawsItsDashesAndEndsAtTheLastPiece)
{
  SelectPen(1, 10, 1);
  m_sdc.MoveTo(0, 50);
  EXPECT_EQ(m_sdc.LineTo(100, 50), 1);
  EXPECT_EQ(Pixel(40, 50), kBlack);
  EXPECT_EQ(Pixel(79, 50), kBlack);
  EXPECT_EQ(Pixel(90, 50), kWhite);
  // The current position must reach the end of the line although the stroke closes with a gap, or
  // a following LineTo would start short.
  EXPECT_EQ(m_dc.GetCurrentPosition().x, 100);
  EXPECT_EQ(m_dc.GetCurrentPosition().y, 50);
}

TEST_F(SdcStroke, CustomPatternWithoutGapDrawsDashes)
{
  SelectPen(5, 10, 1, 6, 0);
  m_sdc.MoveTo(0, 50);
  m_sdc.LineTo(100, 50);
  // Dash 6 and gap 3 would leave pixel 7 blank; 8p and 2p draw it.
  EXPECT_EQ(Pixel(7, 50), kBlack);
  EXPECT_EQ(Pixel(90, 50), kWhite);
}

TEST_F(SdcStroke, OpaqueBackgroundPaintsTheGaps)
{
  SelectPen(1, 10, 1);
  // In opaque mode the gap from 80 to 100 takes the background colour instead of staying bare.
  m_sdc.SetBkMode(OPAQUE);
  m_sdc.SetBkColor(kRed);
  m_sdc.MoveTo(0, 50);
  m_sdc.LineTo(100, 50);
  EXPECT_EQ(Pixel(40, 50), kBlack);
  EXPECT_EQ(Pixel(90, 50), kRed);
}

TEST_F(SdcStroke, PolylineCarriesADashRoundACorner)
{
  SelectPen(1, 10, 1);
  const SPoint points[] = {SPoint(10, 10), SPoint(60, 10), SPoint(60, 110)};
  EXPECT_EQ(m_sdc.Exec_Polyline(points, 3), 1);
  EXPECT_EQ(Pixel(35, 10), kBlack);
  // 50 units before the corner, 30 after it: one dash of 80.
  EXPECT_EQ(Pixel(60, 30), kBlack);
  EXPECT_EQ(Pixel(60, 50), kWhite);
  // The dash ends at y 40, the gap runs to 60, and the next dash covers 80.
  EXPECT_EQ(Pixel(60, 80), kBlack);
}

TEST_F(SdcStroke, ExclusiveOrPolylineIsOneDeviceStroke)
{
  SelectPen(0, 0, 3);
  m_sdc.SetRop2(R2_NOT);
  // Back over its own first segment: separate lines would invert the overlap twice.
  const SPoint points[] = {SPoint(10, 10), SPoint(100, 10), SPoint(40, 10)};
  // In one stroke each pixel is inverted once, so both the stretch passed twice, x 40 to 100, and
  // the rest turn black.
  m_sdc.Exec_Polyline(points, 3);
  EXPECT_EQ(Pixel(70, 10), kBlack);
  EXPECT_EQ(Pixel(20, 10), kBlack);
}

TEST_F(SdcStroke, PatternedPolygonFillsAndDashesItsOutline)
{
  SelectPen(1, 10, 1);
  LOGBRUSH brush;
  brush.lbStyle = BS_SOLID;
  brush.lbColor = kGreen;
  m_sdc.SelectBrush(brush);
  // A transparent background keeps the gaps from being painted over the fill.
  m_sdc.SetBkMode(TRANSPARENT);
  const SPoint square[] = {SPoint(20, 20), SPoint(120, 20), SPoint(120, 120), SPoint(20, 120)};
  EXPECT_EQ(m_sdc.Exec_Polygon(square, 4), 1);
  EXPECT_EQ(Pixel(70, 70), kGreen);
  EXPECT_EQ(Pixel(50, 20), kBlack);
  // The first side has its dash from x 20 to 100 and its gap to 120. Fill and bare ground may meet
  // along this edge, so the check rules out black and names no colour.
  EXPECT_NE(Pixel(110, 20), kBlack);
}

TEST_F(SdcStroke, CircleWithAWidePatternedPenIsTracedAndDashed)
{
  const auto rimCoverage = [this] {
    int black = 0;
    // One sample per degree puts the count on a scale of 360.
    for (int degree = 0; degree < 360; ++degree) {
      const double a = degree * 3.141592653589793 / 180.0;
      const int x = static_cast<int>(100 + 60 * std::cos(a) + (std::cos(a) >= 0 ? 0.5 : -0.5));
      const int y = static_cast<int>(100 + 60 * std::sin(a) + (std::sin(a) >= 0 ? 0.5 : -0.5));
      black += Pixel(x, y) == kBlack ? 1 : 0;
    }
    return black;
  };
  // Dots and gaps of 8 along a rim of about 377 units should cover roughly half of it. The limits
  // are wide because a 4-pixel pen can lengthen the dots.
  SelectPen(2, 4, 4);
  m_sdc.Circle(cfCirc(SPoint(100, 100), 60));
  const int dotted = rimCoverage();
  EXPECT_GT(dotted, 60);
  EXPECT_LT(dotted, 300);
  // Wiping the bitmap keeps the dots of the first circle from counting towards the solid one.
  m_dc.FillSolidRect(0, 0, 200, 200, kWhite);
  SelectPen(0, 4, 4);
  m_sdc.Circle(cfCirc(SPoint(100, 100), 60));
  EXPECT_GT(rimCoverage(), 340);
}

TEST_F(SdcStroke, PatternOfZeroLengthsIsDrawnSolid)
{
  // With p = 0 the dash and gap are both zero. The stroke then falls back to a solid line and does
  // not vanish.
  SelectPen(1, 0, 3);
  const SPoint points[] = {SPoint(10, 30), SPoint(150, 30)};
  EXPECT_EQ(m_sdc.Exec_Polyline(points, 2), 1);
  for (int x = 12; x < 148; x += 7)
    EXPECT_EQ(Pixel(x, 30), kBlack) << x;
  // A custom dash of 6 without a gap falls back to the same zero lengths, this time by way of
  // LineTo.
  SelectPen(5, 0, 1, 6, 0);
  m_sdc.MoveTo(10, 60);
  EXPECT_EQ(m_sdc.LineTo(150, 60), 1);
  for (int x = 12; x < 148; x += 7)
    EXPECT_EQ(Pixel(x, 60), kBlack) << x;
}

TEST_F(SdcStroke, UnknownPatternDrawsNothingAndSucceeds)
{
  SelectPen(9, 10, 1);
  m_sdc.MoveTo(0, 50);
  // An unknown pattern has no lengths at all, unlike one whose lengths are zero: nothing is drawn,
  // yet the call still reports success.
  EXPECT_EQ(m_sdc.LineTo(100, 50), 1);
  const SPoint points[] = {SPoint(10, 10), SPoint(60, 10)};
  EXPECT_EQ(m_sdc.Exec_Polyline(points, 2), 1);
  EXPECT_EQ(Pixel(40, 50), kWhite);
  EXPECT_EQ(Pixel(30, 10), kWhite);
}
}  // namespace sdc_stroke_test
