/*
 * Checks how an lnTerm builds the arrowheads at the ends of a line, limits their size, lets the
 * size follow the line width, maps it through transforms and paints it. Style and WidthLu hold the
 * kind and the size; LineWidthMultiplier and WidthUserRequestLu are non-zero while the size
 * follows the width. The figures are derived from these by Exec_BuildAt or Exec_Rebuild, and
 * bounds, hits and painting work on the built figures. Scaling drops the figures, and a copy
 * starts without them, so both need a new build.
 */
#include "shapes-symbols/lines/lnTerm.h"

#include "drawing/drawings/kDrawing.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"
#include "tests/support/TempProfile.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace lnterm_test {

// Taking the start of each side gives every corner of the closed polygon once. A figure of another
// class gives an empty list, which fails the comparison with an expected polygon.
std::vector<SPoint> Vertices(const kFigure& figure)
{
  std::vector<SPoint> points;
  if (const auto* polygon = dynamic_cast<const cfPolyg*>(&figure))
    for (const auto& side : polygon->Qry_Sides())
      points.push_back(side->Qry_Start());
  return points;
}

lnTerm Terminator(BYTE style, std::int32_t size)
{
  lnTerm terminator;
  terminator.Style = style;
  terminator.WidthLu = size;
  return terminator;
}

struct BuildCase {
  const char* name;
  BYTE style;
  bool atStart;
  std::vector<SPoint> polygon;
  // The two points are the expected start and end, in that order.
  std::vector<SPoint> bar;  // empty: no bar
  double setback;
  double depth;
};

TEST(lnTermTest, BuildsTheFiguresOfEachKindAtEitherEnd)
{
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  // With a size of 60 the wings stand 30 to either side. The long arrow has its base at 90, one
  // and a half sizes, and the notch of kind 3 sits at 60. The short arrow has its base at 30 and a
  // bar across its tip. At the far end the distances count back from 1000, so the base is at 910.
  const std::vector<BuildCase> cases = {
      {"none", 0, true, {}, {}, 0, 0},
      {"long arrow at the start", 1, true, {{0, 0}, {90, 30}, {90, -30}}, {}, 60, 90},
      {"long arrow at the end", 1, false, {{1000, 0}, {910, 30}, {910, -30}}, {}, 60, 90},
      {"short arrow with a bar", 2, true, {{0, 0}, {30, 30}, {30, -30}}, {{0, 30}, {0, -30}}, 30, 30},
      {"notched arrow", 3, true, {{0, 0}, {90, 30}, {60, 0}, {90, -30}}, {}, 60, 90},
      {"notched arrow at the end", 3, false, {{1000, 0}, {910, 30}, {940, 0}, {910, -30}}, {}, 60, 90},
      {"kind 4 builds nothing but still trims", 4, true, {}, {}, 60, 90},
  };
  for (const BuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    lnTerm terminator = Terminator(c.style, 60);
    terminator.Exec_BuildAt(line, c.atStart);
    const auto& figures = terminator.Qry_Figures();
    ASSERT_EQ(figures.size(), (c.polygon.empty() ? 0u : 1u) + (c.bar.empty() ? 0u : 1u));
    if (!c.polygon.empty()) {
      EXPECT_EQ(Vertices(*figures[0]), c.polygon);
    }
    if (!c.bar.empty()) {
      // The bar follows the polygon in the list of figures, so it is at index 1.
      const auto* bar = dynamic_cast<const olLn*>(figures[1].get());
      ASSERT_NE(bar, nullptr);
      EXPECT_EQ(bar->Qry_Start(), c.bar[0]);
      EXPECT_EQ(bar->Qry_End(), c.bar[1]);
    }
    // The setback can be smaller than the depth: the long arrow reaches 90 along the line but sets
    // it back by 60. For the short arrow both are 30.
    EXPECT_DOUBLE_EQ(terminator.Qry_Setback(), c.setback);
    EXPECT_DOUBLE_EQ(terminator.Qry_Depth(), c.depth);
  }
}

TEST(lnTermTest, TerminatorsSitOnArcsAlongTheCurve)
{
  // A half circle of radius 500 from (0, 0) over (500, 500) to (1000, 0).
  const olArc arc(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 500));
  lnTerm terminator = Terminator(1, 60);
  terminator.Exec_BuildAt(arc, true);
  ASSERT_EQ(terminator.Qry_Figures().size(), 1u);
  const std::vector<SPoint> polygon = Vertices(*terminator.Qry_Figures()[0]);
  ASSERT_EQ(polygon.size(), 3u);
  EXPECT_EQ(polygon[0], SPoint(0, 0));
  // The base lies 90 along the curve, on the circle; the wings 30 either side of it across the curve.
  const SPoint base = arc.Qry_PointAtDistance(90);
  EXPECT_EQ(polygon[1], arc.Qry_PerpendicularPoint(base, 30));
  EXPECT_EQ(polygon[2], arc.Qry_PerpendicularPoint(base, -30));
}

struct LimitCase {
  const char* name;
  std::int32_t length;
  bool atStart;
  bool atEnd;
  WORD lineWidth;
  std::int32_t size;
  std::int32_t expected;
};

TEST(lnTermTest, RebuildingLimitsTheSizeByTheLineAndItsWidth)
{
  const std::vector<LimitCase> cases = {
      {"both ends: a quarter of the length", 100, true, true, 0, 60, 25},
      {"one end keeps its size", 100, true, false, 0, 60, 60},
      {"one end, a wide line: twice the width", 100, false, true, 35, 60, 70},
      {"a line shorter than twice the width: its length", 50, true, false, 35, 60, 50},
      {"the quarter of a truncated length", 103, true, true, 0, 60, 25},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    kShape owner;
    // The line width comes from the style of the owning shape, not from the figure.
    owner.Qry_Style().SetProfile(c.lineWidth);
    const olLn line(SPoint(0, 0), SPoint(c.length, 0));
    lnTerm terminator = Terminator(1, c.size);
    terminator.LineWidthMultiplier = 2.0;
    terminator.WidthUserRequestLu = 7;
    terminator.Exec_Rebuild(owner, line, c.atStart, c.atEnd);
    EXPECT_EQ(terminator.WidthLu, c.expected);
    const bool changed = c.expected != c.size;
    EXPECT_EQ(terminator.LineWidthMultiplier, changed ? 0.0 : 2.0) << "a change stops following the width";
    // Kind 1 makes a single figure at an end, so the count equals the number of ends in use.
    EXPECT_EQ(terminator.Qry_Figures().size(), (c.atStart ? 1u : 0u) + (c.atEnd ? 1u : 0u));
  }
}

TEST(lnTermTest, NothingIsBuiltWithoutAKindOrASize)
{
  const kShape owner;
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  // The size is 0 and the kind is valid; the second terminator has it the other way round. Either
  // one alone stops the building.
  lnTerm sizeless = Terminator(1, 0);
  sizeless.Exec_Rebuild(owner, line, true, true);
  EXPECT_TRUE(sizeless.Qry_Figures().empty());
  lnTerm kindless = Terminator(0, 60);
  kindless.Exec_Rebuild(owner, line, true, true);
  EXPECT_TRUE(kindless.Qry_Figures().empty());
}

struct FitStep {
  std::int32_t oldWidth;
  std::int32_t newWidth;
  // The size and the two values below are what is expected after the step.
  std::int32_t size;
  double ratio;
  std::int32_t request;
};

struct FitCase {
  const char* name;
  std::int32_t size;
  std::vector<FitStep> steps;
};

TEST(lnTermTest, TheSizeFollowsTheLineWidth)
{
  // The line is so long that the limit by its length does not come into play.
  const olLn line(SPoint(0, 0), SPoint(100000, 0));
  // From 2 to 4, the new width is exactly a third of 12 and nothing changes. From 2 to 6 it is
  // more: the ratio 12 / 2 = 6 is kept, the size becomes 6 x 6 = 36 and 12 is remembered as the
  // asked size. Narrowing to 1 would give 6, less than 12, so the size returns to 12 and following
  // stops. In the last case 25 / 10 = 2.5, and 2.5 x 11 = 27.5 becomes 27.
  const std::vector<FitCase> cases = {
      {"a width up to a third of the size does not start following", 12, {{2, 4, 12, 0.0, 0}}},
      {"a wider line starts following; narrowing returns to the asked size",
       12,
       {{2, 6, 36, 6.0, 12}, {6, 1, 12, 0.0, 0}}},
      {"an exact half rounds toward zero", 25, {{10, 11, 27, 2.5, 25}}},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    lnTerm terminator = Terminator(1, c.size);
    // The steps run on the same terminator, because the second depends on the ratio and the asked
    // size left by the first.
    for (const FitStep& step : c.steps) {
      terminator.Exec_FitWidth(line, step.oldWidth, step.newWidth, nullptr, true, false);
      EXPECT_EQ(terminator.WidthLu, step.size);
      EXPECT_DOUBLE_EQ(terminator.LineWidthMultiplier, step.ratio);
      EXPECT_EQ(terminator.WidthUserRequestLu, step.request);
    }
  }
}

TEST(lnTermTest, ASizelessArrowTakesThreeWidthsOrTheDrawingsPickTolerance)
{
  const olLn line(SPoint(0, 0), SPoint(100000, 0));
  lnTerm wide = Terminator(1, 0);
  // A size of 0 gives no ratio to follow, so three times the new width is taken: 3 x 5 = 15.
  wide.Exec_FitWidth(line, 0, 5, nullptr, true, false);
  EXPECT_EQ(wide.WidthLu, 15);

  // A vehicle scene at 1 inch to 10 feet: an extent of 240, a tolerance of 12.
  kDrawing drawing("Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100));
  drawing.SetProperty(82, "3");
  ASSERT_GT(drawing.Qry_HitTolerance(), 0);
  lnTerm thin = Terminator(1, 0);
  // With a width of 0 three widths would still be 0, so the drawing supplies the size.
  thin.Exec_FitWidth(line, 0, 0, &drawing, true, false);
  EXPECT_EQ(thin.WidthLu, drawing.Qry_HitTolerance());

  lnTerm none = Terminator(0, 0);
  none.Exec_FitWidth(line, 0, 0, &drawing, true, false);
  EXPECT_EQ(none.WidthLu, 0) << "kind 0 never follows";
}

TEST(lnTermTest, ScalingAndTransformingMapTheSize)
{
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  lnTerm scaled = Terminator(1, 25);
  scaled.LineWidthMultiplier = 2.0;
  scaled.Exec_BuildAt(line, true);
  scaled.Exec_Scale(0.5);
  EXPECT_EQ(scaled.WidthLu, 12) << "12.5 rounds toward zero";
  EXPECT_EQ(scaled.LineWidthMultiplier, 0.0);
  // The figures belonged to the old size. After scaling, nothing can be hit or painted until they
  // are built again.
  EXPECT_TRUE(scaled.Qry_Figures().empty());

  SMatrix doubling;
  // The scaling is about (300, 300), away from the origin. The size is a length and must not be
  // affected by that point.
  doubling.SetScaling(2.0, 2.0, SPoint(300, 300));
  lnTerm transformed = Terminator(1, 60);
  transformed.Exec_Transform(doubling);
  EXPECT_EQ(transformed.WidthLu, 120);

  SMatrix turning;
  turning.SetRotation(0.7, SPoint(50, 50));
  lnTerm turned = Terminator(1, 60);
  turned.Exec_Transform(turning);
  EXPECT_EQ(turned.WidthLu, 60) << "a rotation keeps the size";
}

TEST(lnTermTest, BoundsAndHitsComeFromTheBuiltFigures)
{
  const olLn line(SPoint(0, 0), SPoint(1000, 0));
  lnTerm terminator = Terminator(1, 60);
  SRect bounds;
  terminator.Qry_Bounds(bounds);
  EXPECT_TRUE(bounds.IsNull()) << "nothing built yet";
  terminator.Exec_BuildAt(line, true);
  terminator.Qry_Bounds(bounds);
  EXPECT_EQ(bounds, SRect(0, 30, 90, -30)) << "an empty rectangle is replaced";
  // A rectangle that is not empty is widened to take in the figures. To get the bounds of the
  // terminator alone, pass an empty one.
  SRect wider(500, 100, 600, 50);
  terminator.Qry_Bounds(wider);
  EXPECT_EQ(wider, SRect(0, 100, 600, -30));

  // At 60 along, the arrow is 20 wide to either side, so the point is inside and its distance is
  // 0. The point at 200 is 110 past the base at 90, far beyond the tolerance of 5.
  EXPECT_TRUE(terminator.Qry_HitTest(SPoint(60, 0), 0.0));
  EXPECT_EQ(terminator.Qry_Distance(SPoint(60, 0)), 0.0);
  EXPECT_FALSE(terminator.Qry_HitTest(SPoint(200, 0), 5.0));
  EXPECT_NEAR(terminator.Qry_Distance(SPoint(200, 0)), 110.0, 0.5);

  // The offset moves the built figures themselves; no new build is needed before asking for the
  // bounds.
  terminator.Exec_Offset(SPoint(10, 5));
  SRect moved;
  terminator.Qry_Bounds(moved);
  EXPECT_EQ(moved, SRect(10, 35, 100, -25));
}

TEST(lnTermTest, TheKindsCycleAndCopiesCarryNoFigures)
{
  lnTerm terminator;
  std::vector<int> kinds;
  // Five steps go once round and one further. Kind 4 is not part of the cycle: 0 follows 3.
  for (int i = 0; i < 5; ++i) {
    terminator.Exec_NextKind();
    kinds.push_back(terminator.Style);
  }
  EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 0, 1}));

  lnTerm built = Terminator(2, 40);
  built.LineWidthMultiplier = 1.5;
  built.WidthUserRequestLu = 9;
  // The original has figures at this point, so the empty list of the copy is a result of the
  // copying.
  built.Exec_BuildAt(olLn(SPoint(0, 0), SPoint(500, 0)), false);
  const lnTerm copy(built);
  EXPECT_EQ(copy.Style, 2);
  EXPECT_EQ(copy.WidthLu, 40);
  EXPECT_EQ(copy.LineWidthMultiplier, 1.5);
  EXPECT_EQ(copy.WidthUserRequestLu, 9);
  EXPECT_TRUE(copy.Qry_Figures().empty());
  // Setting a size by hand ends the following of the line width and forgets the asked size.
  built.SetSize(10);
  EXPECT_EQ(built.LineWidthMultiplier, 0.0);
  EXPECT_EQ(built.WidthUserRequestLu, 0);
}
struct MoveCase {
  const char* name;
  // Applied to a terminator of size 60 that follows the line width.
  std::function<void(lnTerm&)> move;
  std::int32_t size;
};

TEST(lnTermTest, TransformsKeepTheSizeAndScalingMultipliesItWithoutFollowing)
{
  const std::vector<MoveCase> cases = {
      {"a translation keeps the size",
       [](lnTerm& t) {
         SMatrix moving;
         moving.SetTranslation(300.0, -70.0);
         t.Exec_Transform(moving);
       },
       60},
      {"a rotation keeps the size",
       [](lnTerm& t) {
         SMatrix turning;
         turning.SetRotation(2.0, SPoint(0, 0));
         t.Exec_Transform(turning);
       },
       60},
      {"a scaling by 2 doubles the size", [](lnTerm& t) { t.Exec_Scale(2.0); }, 120},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    lnTerm terminator = Terminator(1, 60);
    // Both values start non-zero so that their clearing shows. Even a translation or rotation,
    // which leaves the size at 60, stops the following.
    terminator.LineWidthMultiplier = 3.0;
    terminator.WidthUserRequestLu = 20;
    c.move(terminator);
    EXPECT_EQ(terminator.WidthLu, c.size);
    EXPECT_EQ(terminator.LineWidthMultiplier, 0.0) << "the size no longer follows the line width";
    EXPECT_EQ(terminator.WidthUserRequestLu, 0);
  }
}

// Paints on a white 200 x 200 picture, one world unit a pixel (the context's plain mapping).
class lnTermPaintTest : public ::testing::Test {
protected:
  lnTermPaintTest() { m_device.FillSolidRect(0, 0, 200, 200, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_device.GetPixel(x, y); }

  static constexpr COLORREF kWhite = 0xFFFFFF;
  TempProfile m_profile;
  // The order of these members matters: the device context draws into the bitmap and the last
  // member points to the device context, so each must be constructed after the one it uses.
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(lnTermPaintTest, TheBarArrowFillsInThePensColourAndDrawsItsBarAQuarterOfThePenWide)
{
  // A short arrow with a bar of 40 at the start of a line from (20, 100): the wedge reaches 20
  // along, the bar crosses the tip 20 to either side.
  const olLn line(SPoint(20, 100), SPoint(180, 100));
  struct Case {
    const char* name;
    bool pen;
    COLORREF colour;
    bool wideBar;
  };
  // A quarter of the pen's 40 is 10, so the bar centred on x 20 covers x 24 too. The thinnest bar
  // does not reach it.
  const std::vector<Case> cases = {
      {"no pen: black, the thinnest bar", false, 0x000000, false},
      {"a red pen 40 wide: red, a bar 10 wide", true, 0x0000FF, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_device.FillSolidRect(0, 0, 200, 200, kWhite);
    // A context made anew for the case keeps the pen of one case out of the next.
    SDC dc(&m_device, kDgmScale(), false);
    if (c.pen)
      dc.SelectPen(c.colour, 40, false, false);
    lnTerm terminator = Terminator(lnTerm::kBarArrow, 40);
    terminator.Exec_BuildAt(line, true);
    terminator.Draw(dc);
    EXPECT_EQ(Pixel(30, 100), c.colour) << "inside the wedge";
    // At x 20 the wedge is just its tip, and at x 24 it reaches 4 to either side. Colour at y 115
    // can therefore come from the bar alone.
    EXPECT_EQ(Pixel(20, 115), c.colour) << "on the bar";
    EXPECT_EQ(Pixel(24, 115) == c.colour, c.wideBar) << "beside the bar's middle line";
    EXPECT_EQ(Pixel(60, 100), kWhite) << "past the wedge";
  }

  lnTerm sizeless = Terminator(lnTerm::kArrow, 0);
  sizeless.Exec_Rebuild(kShape(), line, true, false);
  m_device.FillSolidRect(0, 0, 200, 200, kWhite);
  sizeless.Draw(m_dc);
  // One pixel past the tip lies within even a small arrow, so white here shows that nothing was
  // painted.
  EXPECT_EQ(Pixel(21, 100), kWhite) << "a long arrow of size 0 paints nothing";
}
}  // namespace lnterm_test
