/*
 * Pins down the behaviour that figures inherit from kFigure when they do not override it.
 * BareFigure shows the defaults, BoxFigure records the offsets and rotations that the base passes
 * to its overrides, and DrawOnlyFigure gives the base's drawing variants something to repeat.
 * Alignment, centring and rotation are therefore judged by the virtual calls they make. The last
 * test creates figure classes by name and compares them with the serial class table.
 */
#include "geometry/figures/figure/kFigure.h"

#include "core/tables/SerialClassTable.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfWrap.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FigureChecks.h"
#include "geometry/kDgmScale.h"

#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {
// A figure that overrides nothing.
class BareFigure : public kFigure {};

// A figure that has bounds and moves; everything else is the base's.
class BoxFigure : public kFigure {
public:
  explicit BoxFigure(SRect bounds) : m_bounds(bounds) {}
  SRect Qry_BoundingRect() const override { return m_bounds; }
  // Moves the bounds as well as recording the shift, so that a later call starts from the new
  // position. The result 7 is an arbitrary marker that shows whether the base hands this value
  // back unchanged.
  int Exec_Offset(int dx, int dy) override
  {
    offsets.push_back(SPoint(dx, dy));
    m_bounds.Offset(dx, dy);
    return 7;
  }
  void Exec_RotateAround(double angle, const SPoint& pivot) override
  {
    rotations.push_back(angle);
    pivots.push_back(pivot);
  }
  // Arguments received, in call order; rotations and pivots run in parallel.
  std::vector<SPoint> offsets;
  std::vector<double> rotations;
  std::vector<SPoint> pivots;

private:
  SRect m_bounds;
};

// A figure that only draws.
class DrawOnlyFigure : public kFigure {
public:
  void Draw(FigureDrawContext& dc) const override
  {
    dc.MoveTo(SPoint(1, 2));
    dc.LineTo(SPoint(3, 4));
  }
};

TEST(kFigure, FigureOverridingNothingIsEmptyAndInert)
{
  BareFigure figure;
  FakeFigureContext dc;
  ExpectEmptyFigureAnswers(figure);

  // None of these calls has anything to change, so the bounds stay at zero and Exec_Offset answers
  // 0 in spite of the shift by (4, 4).
  figure.Exec_Rotate(1.0);
  figure.Exec_RotateAround(1.0, SPoint(5, 5));
  figure.Exec_FlipHorzAbout(3);
  figure.Exec_FlipVertAbout(3);
  SMatrix shift;
  shift.SetTranslation(9, 9);
  figure.Exec_Transform(shift);
  figure.Exec_Scale(2.0);
  EXPECT_EQ(figure.Exec_Offset(4, 4), 0);
  EXPECT_EQ(figure.Qry_BoundingRect(), SRect(0, 0, 0, 0));
  figure.Draw_Traced(dc);
  EXPECT_TRUE(dc.calls.empty());

  event_mouse event;
  FakeTracker tracker;
  EXPECT_EQ(figure.Exec_TrackCreate(event, tracker), kFigure::kTrackCancel);
  std::ostringstream out;
  figure.Exec_WriteMeasurements(out, kDgmScale(), 1, 2);
  EXPECT_EQ(out.str(), "");
}

TEST(kFigure, MoveHandleReportsUnknownKinds)
{
  BareFigure figure;
  // A nonzero result is how a figure reports a handle kind it does not deal with.
  for (int kind : {0, 2, 3, 5, 6, 99})
    EXPECT_NE(figure.Exec_MoveHandle(SPoint(1, 1), kind, 0, 0.0), 0) << kind;
}

// Each alignment makes one Exec_Offset call along one axis, by the target minus the edge: left 4 -
// 10 = -6, right 4 - 20 = -16, top 100 - 50 = 50, bottom 100 - 30 = 70.
TEST(kFigure, AlignmentsOffsetThroughExecOffset)
{
  struct Case {
    const char* name;
    int (kFigure::*align)(int);
    int value;
    SPoint offset;
  };
  // Bounds: x 10..20, y 30 (bottom)..50 (top).
  const Case cases[] = {
      {"left", &kFigure::Exec_AlignLeft, 4, SPoint(-6, 0)},
      {"right", &kFigure::Exec_AlignRight, 4, SPoint(-16, 0)},
      {"top", &kFigure::Exec_AlignTop, 100, SPoint(0, 50)},
      {"bottom", &kFigure::Exec_AlignBottom, 100, SPoint(0, 70)},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh figure, because the offset moves the bounds and would change the
    // next distance.
    BoxFigure figure(SRect(10, 50, 20, 30));
    EXPECT_EQ((figure.*c.align)(c.value), 7) << c.name;
    ASSERT_EQ(figure.offsets.size(), 1u) << c.name;
    EXPECT_EQ(figure.offsets[0], c.offset) << c.name;
  }
}

TEST(kFigure, MovesAcrossTheWholeWorldSaturateInsteadOfWrapping)
{
  constexpr std::int32_t kFar = 2000000000;
  BoxFigure figure(SRect(kFar - 10, kFar, kFar, kFar - 10));
  // The centre lies near 2000000000, so this move needs about -4000000000 on each axis and is
  // clamped to INT32_MIN. Wrapped to 32 bits it would turn positive and send the figure the other
  // way.
  figure.Exec_MoveCenterTo(SPoint(-kFar, -kFar));
  figure.Exec_AlignLeft(-kFar);
  BoxFigure low(SRect(-kFar, -kFar + 10, -kFar + 10, -kFar));
  // The distance is 2000000000 + 1999999990 = 3999999990, which is clamped to INT32_MAX.
  low.Exec_AlignTop(kFar);
  ASSERT_EQ(figure.offsets.size(), 2u);
  EXPECT_EQ(figure.offsets[0], SPoint(INT32_MIN, INT32_MIN));
  EXPECT_EQ(low.offsets, std::vector<SPoint>{SPoint(0, INT32_MAX)});
}

TEST(kFigure, MoveCenterToAndRotateUseTheBoundsCentre)
{
  BoxFigure figure(SRect(10, 50, 20, 30));
  EXPECT_EQ(figure.Qry_Center(), SPoint(15, 40));
  EXPECT_EQ(figure.Exec_MoveCenterTo(SPoint(0, 0)), 7);
  ASSERT_EQ(figure.offsets.size(), 1u);
  EXPECT_EQ(figure.offsets[0], SPoint(-15, -40));
  // The pivot is taken from the bounds at the time of the call, so it is the new centre (0, 0) and
  // not the earlier (15, 40).
  figure.Exec_Rotate(0.5);
  ASSERT_EQ(figure.pivots.size(), 1u);
  EXPECT_EQ(figure.pivots[0], SPoint(0, 0));
  EXPECT_EQ(figure.rotations[0], 0.5);
}

TEST(kFigure, TracedOutlineAndGuidesDrawWhatDrawDraws)
{
  DrawOnlyFigure figure;
  FakeFigureContext plain;
  figure.Draw(plain);
  // Without this check two empty call lists would compare equal and the loop would prove nothing.
  ASSERT_FALSE(plain.calls.empty());
  for (auto draw : {&kFigure::Draw_Traced, &kFigure::Draw_Outline, &kFigure::Draw_WithGuides}) {
    FakeFigureContext dc;
    (figure.*draw)(dc);
    EXPECT_EQ(dc.calls, plain.calls);
  }
}

TEST(kFigure, FigureClassesAreCreatedByNameWithTheSchemaOfTheClassTable)
{
  struct Case {
    const char* name;
    const CRuntimeClass* base;
  };
  const Case cases[] = {
      {"kFigure", RUNTIME_CLASS(kFigure)},     {"outlineFigure", RUNTIME_CLASS(outlineFigure)},
      {"olLn", RUNTIME_CLASS(outlineFigure)},  {"closedFigure", RUNTIME_CLASS(closedFigure)},
      {"cfWrap", RUNTIME_CLASS(closedFigure)},
  };
  for (const Case& c : cases) {
    // CreateObject hands over a new object that the caller has to delete, hence the unique_ptr.
    std::unique_ptr<CObject> object(CRuntimeClass::CreateObject(c.name));
    ASSERT_TRUE(object) << c.name;
    EXPECT_STREQ(object->GetRuntimeClass()->m_lpszClassName, c.name);
    EXPECT_TRUE(object->IsKindOf(c.base)) << c.name;
    EXPECT_EQ(object->GetRuntimeClass()->Schema(), 1u) << c.name;
  }
  // Comparing with an empty list, instead of asking whether the result is empty, makes a failure
  // print the entries.
  EXPECT_EQ(SerialClassMismatches(), std::vector<std::string>{});
}
}  // namespace
