/*
 * Checks the pure calculations behind the editor's rulers with tables of inputs and expected
 * numbers, without a window. The early tests take the building blocks one at a time: thickness,
 * child layout, units, value span, major step, tick density and page size. The later ones run
 * PlanAxis, where these rules meet, and look up single ticks in the resulting plan through the
 * Axis and TickAt helpers. Since the expected pixels are worked out by hand, changing a rule in a
 * building block usually means updating the plan tests as well.
 */
#include "control/windows/RulerGeometry.h"

#include "geometry/kDgmScale.h"

#include <gtest/gtest.h>

namespace ruler_geometry_test {

// RECT is a plain structure without an equality operator, so the four edges are compared one by
// one.
bool SameRect(const RECT& a, const RECT& b)
{
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The result is the largest of a font-based size and the two scroll bar sizes. The font part is
// 5h/3 in whole numbers, and anything below 19 becomes 18: h 11 gives 55/3 = 18, h 14 gives 70/3 =
// 23. A 21 pixel bar then beats 18, and a 25 pixel bar beats 23.
TEST(RulerGeometry, ThicknessFollowsTheFontHeightAndTheScrollBars)
{
  struct Case {
    const char* name;
    int dpi, verticalBar, horizontalBar, thickness;
  } cases[] = {
      {"96 dpi: h 9, 5h/3 15 becomes 18", 96, 0, 0, 18}, {"120 dpi: h 12, 5h/3 20 kept", 120, 0, 0, 20},
      {"144 dpi: h 14, 5h/3 23", 144, 0, 0, 23},         {"110 dpi: h 11, 5h/3 18 is below 19", 110, 0, 0, 18},
      {"wide vertical scroll bar", 96, 21, 17, 21},      {"tall horizontal scroll bar", 144, 17, 25, 25},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ruler::Thickness(c.dpi, c.verticalBar, c.horizontalBar), c.thickness) << c.name;
}

// The client is first inset by one pixel on each side, giving 1, 1, 399, 299. With rulers the
// drawing starts at 1 + 18 = 19; its right edge leaves the vertical bar's width, 399 - 15 = 384,
// and its bottom the horizontal bar's height, 299 - 17 = 282. Without rulers its top goes to -3,
// above the client.
TEST(RulerGeometry, LayoutPlacesTheChildrenByTheRulers)
{
  const RECT client{0, 0, 400, 300};
  const int hs = 17, vs = 15, g = 18;
  struct Case {
    const char* name;
    bool rulers;
    RECT drawing, horizontal, vertical;
  } cases[] = {
      {"rulers on", true, {19, 19, 384, 282}, {19, 282, 384, 299}, {384, 19, 399, 283}},
      {"rulers off", false, {1, -3, 384, 282}, {1, 282, 384, 299}, {384, 1, 399, 283}},
  };
  for (const Case& c : cases) {
    const ruler::EditorLayout layout = ruler::LayoutEditorView(client, hs, vs, g, c.rulers);
    EXPECT_TRUE(SameRect(layout.drawing, c.drawing)) << c.name;
    EXPECT_TRUE(SameRect(layout.horizontalScrollBar, c.horizontal)) << c.name;
    EXPECT_TRUE(SameRect(layout.verticalScrollBar, c.vertical)) << c.name;
    EXPECT_TRUE(SameRect(layout.rulers, RECT{1, 1, 399, 299})) << c.name;
  }
}

// With the client's top at 10 the inset top is 11, so a ruler of 20 puts the drawing's top at 31.
// Code that used the client's height as a bottom edge would pass the previous test and fail here.
TEST(RulerGeometry, LayoutCountsFromAClientThatDoesNotStartAtZero)
{
  const ruler::EditorLayout layout = ruler::LayoutEditorView(RECT{0, 10, 200, 110}, 10, 10, 20, true);
  EXPECT_TRUE(SameRect(layout.drawing, RECT{21, 31, 189, 99}));
  EXPECT_TRUE(SameRect(layout.horizontalScrollBar, RECT{21, 109, 189, 109}));
  EXPECT_TRUE(SameRect(layout.verticalScrollBar, RECT{189, 31, 199, 100}));
  EXPECT_TRUE(SameRect(layout.rulers, RECT{1, 11, 199, 109}));
}

// Form pages are measured in small units and diagrams in large ones. The subdivisions depend on
// the unit alone: tenths for metric, eighths for an inch, twelfths for a foot.
TEST(RulerGeometry, UnitsAndSubdivisions)
{
  struct Case {
    const char* name;
    bool form, metric;
    std::int32_t unit;
    int subdivisions;
  } cases[] = {
      {"metric form page", true, true, kDgmScale::kCentimetre, 10},
      {"imperial form page", true, false, kDgmScale::kInch, 8},
      {"metric diagram", false, true, kDgmScale::kMetre, 10},
      {"imperial diagram", false, false, kDgmScale::kFoot, 12},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ruler::UnitFor(c.form, c.metric), c.unit) << c.name;
    EXPECT_EQ(ruler::Subdivisions(c.unit), c.subdivisions) << c.name;
  }
}

// The span reaches one whole unit past the rounded-out range: 3.2 to 47.5 becomes 3 - 1 = 2 and 48
// + 1 = 49. The first major tick is the truncated quotient less one, times the step: -25 / 10
// gives -2, then -3, so -30. That extra step keeps the start at or below the first value even
// where division truncates upward.
TEST(RulerGeometry, SpanAndFirstMajorTick)
{
  struct Case {
    const char* name;
    double low, high;
    std::int64_t first, last;
    int step;
    std::int64_t firstMajor;
  } cases[] = {
      {"positive span", 3.2, 47.5, 2, 49, 10, -10},
      {"whole values still widen", 0.0, 20.0, -1, 21, 10, -10},
      {"negative start truncates toward zero", -23.7, -4.1, -25, -3, 10, -30},
      {"coarse step", 1234.5, 5678.9, 1233, 5680, 500, 500},
  };
  for (const Case& c : cases) {
    const ruler::ValueSpan span = ruler::SpanOf(c.low, c.high);
    EXPECT_EQ(span.first, c.first) << c.name;
    EXPECT_EQ(span.last, c.last) << c.name;
    EXPECT_EQ(ruler::FirstMajorTick(span.first, c.step), c.firstMajor) << c.name;
  }
}

// The step is the smallest on the ladder whose width in pixels holds the label. At 6.2 pixels ten
// units are exactly 62 and suffice; at 6.0 they are 60, so the step becomes 20. The largest step,
// 5000, is also the answer when no step is wide enough and when the scale is 0.
TEST(RulerGeometry, ZoomingOutCoarsensTheMajorStep)
{
  // A label 62 pixels wide (50 + 12).
  struct Case {
    const char* name;
    double pixelsPerUnit;
    int step;
  } cases[] = {
      {"ten units hold the label", 6.2, 10}, {"just too narrow", 6.0, 20},
      {"needs 31 units", 2.0, 50},           {"needs 62 units", 1.0, 100},
      {"needs 124 units", 0.5, 200},         {"needs 310 units", 0.2, 500},
      {"needs 620 units", 0.1, 1000},        {"needs 3100 units", 0.02, 5000},
      {"beyond every step", 0.001, 5000},    {"no scale", 0.0, 5000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ruler::MajorStep(c.pixelsPerUnit, 62), c.step) << c.name;
}

// Density limits are strict: sub-units need more than 10 pixels each, so 100 / 10 = 10 fails while
// 81 / 8 = 10.125 passes. Unit labels likewise appear at 10.5 pixels but not at 6, and five-unit
// ticks at 6 but not at 5. The square grid counts its own spacing: 2 units of 5 pixels are enough,
// 2 units of 1 pixel are not.
TEST(RulerGeometry, TickLevelsByDensity)
{
  struct Case {
    const char* name;
    double pixelsPerUnit;
    int subdivisions, step, squareGrid;
    bool subUnits, unitLabels, fiveUnits, square;
  } cases[] = {
      {"dense metric", 120.0, 10, 10, 2, true, true, true, true},
      {"sub-units at the threshold", 100.0, 10, 10, 2, false, true, true, true},
      {"inches subdivide by 8", 81.0, 8, 10, 2, true, true, true, true},
      {"units labelled above 10 pixels", 10.5, 12, 10, 2, false, true, true, true},
      {"five-unit ticks only", 6.0, 12, 20, 2, false, false, true, true},
      {"sparse", 5.0, 12, 10, 2, false, false, false, true},
      {"square grid too fine", 1.0, 10, 50, 2, false, false, false, false},
  };
  for (const Case& c : cases) {
    const ruler::TickLevels levels = ruler::LevelsFor(c.pixelsPerUnit, c.subdivisions, c.step, c.squareGrid);
    EXPECT_EQ(levels.subUnits, c.subUnits) << c.name;
    EXPECT_EQ(levels.unitLabels, c.unitLabels) << c.name;
    EXPECT_EQ(levels.fiveUnits, c.fiveUnits) << c.name;
    EXPECT_EQ(levels.squareGrid, c.square) << c.name;
  }
}

// Lengths are fractions of the ruler's thickness of 24: a quarter, a third, two thirds and the
// whole. A unit tick grows from 8 to the full 24 when the last argument is true.
TEST(RulerGeometry, TickLengths)
{
  EXPECT_EQ(ruler::TickLength(ruler::Tick::SubUnit, 24, true), 6);
  EXPECT_EQ(ruler::TickLength(ruler::Tick::Unit, 24, false), 8);
  EXPECT_EQ(ruler::TickLength(ruler::Tick::Unit, 24, true), 24);
  EXPECT_EQ(ruler::TickLength(ruler::Tick::FiveUnit, 24, false), 16);
  EXPECT_EQ(ruler::TickLength(ruler::Tick::Major, 24, false), 24);
}

// Orientation 2 swaps the sides of a known paper, but a page's own size is taken as given. A
// drawing can only lengthen the page: 12.25 gives 12.75, half an inch more than the drawing, while
// 11.0 on an 11 inch page and 3.0 on a 17 inch page change nothing.
TEST(RulerGeometry, FormPageSizes)
{
  const ruler::PageInches own{7.0, 9.0};
  struct Case {
    const char* name;
    int paper, orientation;
    const ruler::PageInches* own;
    double drawingHeight;
    double width, height;
  } cases[] = {
      {"letter portrait", 1, 1, nullptr, 0.0, 8.5, 11.0},
      {"legal landscape", 5, 2, nullptr, 0.0, 14.0, 8.5},
      {"tabloid portrait", 17, 1, nullptr, 3.0, 11.0, 17.0},
      {"unknown paper is letter", 9, 2, nullptr, 0.0, 11.0, 8.5},
      {"own size is not swapped", 5, 2, &own, 0.0, 7.0, 9.0},
      {"taller drawing", 1, 1, nullptr, 12.25, 8.5, 12.75},
      {"drawing exactly as tall", 1, 1, nullptr, 11.0, 8.5, 11.0},
  };
  for (const Case& c : cases) {
    const ruler::PageInches page = ruler::FormPageSize(c.paper, c.orientation, c.own, c.drawingHeight);
    EXPECT_DOUBLE_EQ(page.width, c.width) << c.name;
    EXPECT_DOUBLE_EQ(page.height, c.height) << c.name;
  }
}

// The orientation is the second field and the paper size the third. Each falls back to 1 by itself
// when it is absent or -1, so "Office|2" keeps its landscape orientation and still gets letter
// paper.
TEST(RulerGeometry, PaperFromThePrintSettingsText)
{
  struct Case {
    const char* name;
    const char* text;
    int size, orientation;
  } cases[] = {
      {"no settings: letter portrait", "", 1, 1},       {"legal landscape", "Office|2|5|7|1 in|1 in|1 in|1 in", 5, 2},
      {"tabloid portrait", "Office|1|17|0||||", 17, 1}, {"codes left to the printer", "Office|-1|-1|-1||||", 1, 1},
      {"printer name alone", "Office", 1, 1},           {"orientation without paper", "Office|2", 1, 2},
  };
  for (const Case& c : cases) {
    const ruler::Paper paper = ruler::PaperOf(c.text);
    EXPECT_EQ(paper.size, c.size) << c.name;
    EXPECT_EQ(paper.orientation, c.orientation) << c.name;
  }
}

// Ruler inputs of 18 pixels' thickness with labels 40 pixels wide and an "X" 6 wide.
ruler::AxisInput Axis(double low, double high, int usable, int subdivisions = 10)
{
  // Thickness, direction and grid settings are left at the defaults of AxisInput; tests that need
  // others change the returned value.
  ruler::AxisInput input;
  input.low = low;
  input.high = high;
  // The scale follows from the usable length and the range: 1200 pixels over 0 to 100 are 12
  // pixels a unit.
  input.usable = usable;
  input.subdivisions = subdivisions;
  input.endLabelWidth = 40;
  input.xWidth = 6;
  return input;
}

// Returns the first match or null. Matching on `labelled` too keeps an unlabelled tick at the same
// position from hiding the labelled one. The pointer leads into the plan's own list, so the plan
// must outlive it.
const ruler::AxisTick* TickAt(const ruler::AxisPlan& plan, int position, bool labelled)
{
  for (const ruler::AxisTick& tick : plan.ticks) {
    if (tick.position == position && tick.labelled == labelled)
      return &tick;
  }
  return nullptr;
}

// A tick lies at (value - low) times the pixels per unit. In the negative range that puts -20 at
// (-20 + 50) * 4 = 120, and the unlabelled position 160 belongs to -10, which is no multiple of
// the step of 20.
TEST(RulerGeometry, AxisTicksAndLabelsByDensity)
{
  struct Case {
    const char* name;
    ruler::AxisInput input;
    int step;
    bool subUnits, unitLabels, fiveUnits;
    // A labelled tick expected at this position with this value, length and unit name.
    int labelPosition;
    std::int64_t labelValue;
    int labelLength;
    bool withUnit;
    // A position where no labelled tick may be; five-unit ticks are dense enough but drawn only
    // without sub-unit ticks.
    int unlabelledPosition;
  } cases[] = {
      // 200 pixels a unit: sub-unit ticks, every unit labelled with its unit name, as long as the ruler.
      {"dense", Axis(0.0, 10.0, 2000), 10, true, true, true, 200, 1, 18, true, 20},
      // 12 pixels a unit, closer than three "X"s: the five-unit ticks take the labels.
      {"units left unlabelled", Axis(0.0, 100.0, 1200), 10, false, true, true, 60, 5, 12, false, 12},
      // 4 pixels a unit: ten units are narrower than a label, so majors every 20 units carry them.
      {"sparse", Axis(0.0, 100.0, 400), 20, false, false, false, 80, 20, 18, false, 40},
      // Values left of 0: the first major tick lies one step below the first value.
      {"negative range", Axis(-50.0, 50.0, 400), 20, false, false, false, 120, -20, 18, false, 160},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ruler::AxisPlan plan = ruler::PlanAxis(c.input);
    EXPECT_EQ(plan.step, c.step);
    EXPECT_EQ(plan.levels.subUnits, c.subUnits);
    EXPECT_EQ(plan.levels.unitLabels, c.unitLabels);
    EXPECT_EQ(plan.levels.fiveUnits, c.fiveUnits);
    const ruler::AxisTick* label = TickAt(plan, c.labelPosition, true);
    // Stops this test on a missing tick, because the next lines read through the pointer.
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->value, c.labelValue);
    EXPECT_EQ(label->length, c.labelLength);
    EXPECT_EQ(label->withUnit, c.withUnit);
    EXPECT_EQ(TickAt(plan, c.unlabelledPosition, true), nullptr);
    // Ticks are generated from a start below the visible range, so the plan has to drop those that
    // fall outside it.
    for (const ruler::AxisTick& tick : plan.ticks) {
      EXPECT_GE(tick.position, 0);
      EXPECT_LT(tick.position, c.input.usable) << "no tick at or beyond the usable length";
    }
    EXPECT_TRUE(plan.gridLines.empty()) << "no grid lines while the grid is off";
  }
}

// Positions are counted from the other end: 100 lands on 0, and 20 lands on 400 - 20 * 4 = 320.
TEST(RulerGeometry, AxisValuesGrowUpwardOnAReversedRuler)
{
  ruler::AxisInput input = Axis(0.0, 100.0, 400);
  input.reversed = true;
  const ruler::AxisPlan plan = ruler::PlanAxis(input);
  const ruler::AxisTick* top = TickAt(plan, 0, true);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->value, 100) << "the highest value at the top";
  ASSERT_NE(TickAt(plan, 400 - 80, true), nullptr);
  EXPECT_EQ(TickAt(plan, 400 - 80, true)->value, 20);
}

// The range of 3 units over 120 pixels gives 40 a unit. A line for the value 3 would fall on 120,
// which is already outside the usable length, so the lists end at 80.
TEST(RulerGeometry, AxisGridLinesFollowTheFinestTicksOrTheSquareGrid)
{
  struct Case {
    const char* name;
    ruler::AxisInput input;
    bool lockGrid;
    std::vector<int> expected;
  } cases[] = {
      // 40 pixels a unit, sub-units (4 pixels) too sparse: five-unit ticks drawn, lines at each unit.
      {"units", Axis(0.0, 3.0, 120), false, {0, 40, 80}},
      // Lock grid with a square grid of 2 units: lines at 0 and 2 only.
      {"square grid", Axis(0.0, 3.0, 120), true, {0, 80}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.input.showGrid = true;
    c.input.lockGrid = c.lockGrid;
    ruler::AxisPlan plan = ruler::PlanAxis(c.input);
    // The test cares about which positions have a line, not about order or repeats. Sorting comes
    // first because unique removes only neighbouring duplicates.
    std::sort(plan.gridLines.begin(), plan.gridLines.end());
    plan.gridLines.erase(std::unique(plan.gridLines.begin(), plan.gridLines.end()), plan.gridLines.end());
    EXPECT_EQ(plan.gridLines, c.expected);
  }
}

}  // namespace ruler_geometry_test
