/*
 * Tests a closed polygon kept as a ring of sides, straight or bent, together with a turned box and
 * a cached outline. Each side's end must equal the next side's start, so the editing tests look at
 * both neighbours after a vertex moves. Handles are addressed by a kind and an index, and that
 * numbering runs through hit testing, dragging, symmetric editing and refitting. Creation is
 * driven by scripted mouse and key steps, and the archive tests compare stored bytes with ones
 * built by hand, older versions included. The real polygon kind is registered in the set-up, so
 * conversions from other figures produce it.
 */
#include "geometry/figures/closed/cfPolyg.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "afx/MessageBox.h"
#include "core/base/MathUtil.h"
#include "core/display/DisplayQueries.h"
#include "geometry/PointEditor.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/tests/ClosedKindsFixture.h"
#include "geometry/figures/handles/CDiamondHandlePoint.h"
#include "geometry/figures/handles/CRectHandlePoint.h"
#include "geometry/figures/handles/HandleDragRecord.h"
#include "geometry/figures/input/InformationBeep.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/tests/ArchiveBytes.h"
#include "geometry/figures/tests/CreationSteps.h"
#include "geometry/figures/tests/FigureChecks.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
class cfPolygTest : public ClosedKindsTest {
protected:
  void SetUp() override
  {
    // The base set-up comes first and cfPolyg is registered after it, so the conversions below
    // build real polygons and not the fixture's TestBox.
    ClosedKindsTest::SetUp();
    cfPolyg::Register();
  }
  static cfPolyg Through(std::initializer_list<SPoint> points) { return cfPolyg(SPointArray(points)); }
  // Collects the start of each side, which names each vertex of a closed ring once; the closing
  // side's end would only repeat the first. The cast to a reference throws std::bad_cast if the
  // figure is of another kind, so a wrong conversion fails the test at once.
  static std::vector<SPoint> Vertices(const closedFigure& figure)
  {
    std::vector<SPoint> vertices;
    for (const auto& side : dynamic_cast<const cfPolyg&>(figure).Qry_Sides())
      vertices.push_back(side->Qry_Start());
    return vertices;
  }
};

// The expected figures pin the results of the ear rule, which differ a little from the plain area:
// the L-shape covers 30000 units and reports 30013.5. Each shape listed in both directions must
// give the same number, so orientation may not affect the sum or its sign.
TEST_F(cfPolygTest, AreaFollowsTheEarRule)
{
  const struct {
    std::vector<SPoint> points;
    std::string area;
  } cases[] = {
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, "_area_=98.0;_rotation_=0.000000"},
      {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, "_area_=98.0;_rotation_=0.000000"},
      {{{0, 0}, {100, 0}, {100, 100}, {0, 100}}, "_area_=10011.0;_rotation_=0.000000"},
      {{{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, "_area_=30013.5;_rotation_=0.000000"},
      {{{0, 0}, {0, 200}, {100, 200}, {100, 100}, {200, 100}, {200, 0}}, "_area_=30013.5;_rotation_=0.000000"},
  };
  for (const auto& c : cases) {
    SPointArray points;
    for (const SPoint& p : c.points)
      points.Add(p);
    EXPECT_EQ(cfPolyg(points).Qry_Measurements(0, 7), c.area);
  }
}

TEST_F(cfPolygTest, ClosesTheRingAndBoxesIt)
{
  // Three points give three sides because the ring is closed back to the first. Repeating the
  // first point at the end must not add a fourth side of zero length.
  const cfPolyg open = Through({{0, 0}, {100, 0}, {100, 50}});
  EXPECT_EQ(open.Qry_Sides().size(), 3u);
  EXPECT_EQ(open.Qry_Sides().back()->Qry_End(), SPoint(0, 0));
  const cfPolyg closed = Through({{0, 0}, {100, 0}, {100, 50}, {0, 0}});
  EXPECT_EQ(closed.Qry_Sides().size(), 3u);
  EXPECT_EQ(open.Qry_BoundingRect(), SRect(0, 50, 100, 0));
  EXPECT_EQ(open.Qry_FigureCenter(), SPoint(50, 25));
  EXPECT_EQ(open.Qry_TypeName(), "polyg");
  EXPECT_EQ(cfPolyg().Qry_BoundingRect(), SRect());
}

// Containment has to work from the sides alone, since a polygon just built or loaded has no traced
// outline. Asking does not trace it either: the cache is still dirty afterwards.
TEST_F(cfPolygTest, ContainsAnswersBeforeAnyDrawing)
{
  const cfPolyg square = Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  ASSERT_TRUE(square.Qry_Cache().Qry_IsDirty());
  EXPECT_TRUE(square.Qry_Contains(SPoint(50, 50)));
  EXPECT_FALSE(square.Qry_Contains(SPoint(150, 50)));

  cfPolyg loaded;
  cfPolyg stored(square);
  Load(loaded, Stored(stored));
  EXPECT_TRUE(loaded.Qry_Contains(SPoint(50, 50)));
  EXPECT_TRUE(loaded.Qry_Cache().Qry_IsDirty());

  // A bent side bulging out: points inside the bulge count once the curve is traced.
  cfPolyg bent(square);
  // Kind 4 with index 0 pulls the middle of the first side from (50, 0) to (50, -40). The point
  // (50, -20) lies outside the square but inside that bulge, and it counts once Draw has traced
  // the curve.
  bent.Exec_MoveHandle(SPoint(50, -40), 4, 0, 0.0);
  FakeFigureContext dc;
  bent.Draw(dc);
  EXPECT_FALSE(bent.Qry_Cache().Qry_IsDirty());
  EXPECT_TRUE(bent.Qry_Contains(SPoint(50, -20)));
}

// Kind 2 is the first vertex, kind 3 with index i is the end of side i and so vertex i + 1, and
// kind 4 with index i is the middle of side i. For example (100, 60) is vertex 2 and is found as
// kind 3, index 1.
TEST_F(cfPolygTest, HandlesFindVerticesAndSideMiddles)
{
  const cfPolyg triangle = Through({{0, 0}, {100, 0}, {100, 60}});
  const struct {
    SPoint at;
    int kind;
    int index;
  } cases[] = {{{0, 0}, 2, 0}, {{100, 0}, 3, 0}, {{100, 60}, 3, 1}, {{50, 0}, 4, 0}, {{100, 30}, 4, 1}};
  for (const auto& c : cases) {
    int kind = 0, index = -1;
    double angle = 1.0;
    ASSERT_TRUE(triangle.Qry_HandleAt(c.at, kind, index, angle)) << c.at.x << "," << c.at.y;
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(index, c.index);
  }
  cfPolyg moved(triangle);
  // A vertex belongs to two sides, so moving vertex 2 must write the end of side 1 and the start
  // of side 2. Updating only one of them would break the ring.
  EXPECT_EQ(moved.Exec_MoveHandle(SPoint(120, 70), 3, 1, 0.0), 0);
  EXPECT_EQ(moved.Qry_Sides()[1]->Qry_End(), SPoint(120, 70));
  EXPECT_EQ(moved.Qry_Sides()[2]->Qry_Start(), SPoint(120, 70));
  // The first vertex is also the end of the last side, which has to follow it to keep the ring
  // closed.
  EXPECT_EQ(moved.Exec_MoveHandle(SPoint(-5, -5), 2, 0, 0.0), 0);
  EXPECT_EQ(moved.Qry_Sides()[2]->Qry_End(), SPoint(-5, -5));
  // Bending a side keeps the next one joined.
  EXPECT_EQ(moved.Exec_MoveHandle(SPoint(60, -30), 4, 0, 0.0), 0);
  EXPECT_FALSE(moved.Qry_Sides()[0]->Qry_IsStraight());
  EXPECT_EQ(moved.Qry_Sides()[0]->Qry_End(), moved.Qry_Sides()[1]->Qry_Start());
}

// One scripted creation and what it must leave behind. The vertices are the starts of the sides,
// so the loose end of the rubber band is not among them and needs lastEnd; its default of (-1, -1)
// means that it is not checked.
struct CreationCase {
  const char* name;
  std::vector<CreationStep> steps;
  int result;
  std::vector<SPoint> vertices;  // after the last step
  int beeps = 0;
  SPoint lastEnd{-1, -1};  // the rubber band's end, when checked
};

// Feeds steps to an empty polygon and checks the final result code. Code 2 comes with a closed
// ring of at least three vertices; ending with two vertices gives 1, and steps that leave the
// creation running give 0. A vertex close to the first is placed on it, so the click at (3, 3)
// closes the triangle instead of adding a fourth vertex. Escape removes the last fixed vertex, but
// with a single side it beeps and leaves that side alone.
TEST_F(cfPolygTest, CreationVertexByVertex)
{
  using E = event_mouse;
  // The freehand case is measured in this distance, so it holds for whatever pixel gap is
  // configured. Of the points dragged through, only (gap + 5, 0) becomes a vertex; (gap + 10, 0)
  // is too close to it, and the last position is held by the end of the band.
  const int gap = 5 * GetArcPixelGap();
  const CreationCase cases[] = {
      {"two clicks",
       {{E::kLeftDown, {0, 0}}, {E::kLeftDown, {100, 0}}, {E::kRightUp, {100, 0}}},
       1,
       {{0, 0}, {100, 0}}},
      {"three clicks close",
       {{E::kLeftDown, {0, 0}}, {E::kLeftDown, {100, 0}}, {E::kLeftDown, {100, 100}}, {E::kRightUp, {100, 100}}},
       2,
       {{0, 0}, {100, 0}, {100, 100}}},
      {"Enter closes",
       {{E::kLeftDown, {0, 0}}, {E::kLeftDown, {100, 0}}, {E::kLeftDown, {100, 100}}, {E::kEnter, {100, 100}}},
       2,
       {{0, 0}, {100, 0}, {100, 100}}},
      {"last vertex near the first lands on it",
       {{E::kLeftDown, {0, 0}},
        {E::kLeftDown, {100, 0}},
        {E::kLeftDown, {100, 100}},
        {E::kLeftDown, {3, 3}},
        {E::kRightUp, {3, 3}}},
       2,
       {{0, 0}, {100, 0}, {100, 100}}},
      {"Escape takes back the last vertex",
       {{E::kLeftDown, {0, 0}},
        {E::kLeftDown, {100, 0}},
        {E::kLeftDown, {100, 100}},
        {E::kMove, {50, 150}},
        {E::kEscape, {50, 150}}},
       0,
       {{0, 0}, {100, 0}}},
      {"Escape with one side beeps", {{E::kLeftDown, {0, 0}}, {E::kEscape, {0, 0}}}, 1, {{0, 0}}, 1},
      {"CONTROL snaps the rubber band",
       {{E::kLeftDown, {0, 0}}, {E::kMove, {200, 20}, E::kControl}},
       0,
       {{0, 0}},
       0,
       {200, 0}},
      {"freehand drag adds sides",
       {{E::kLeftDown, {0, 0}},
        {E::kMove, {gap + 5, 0}, E::kLeftButton},
        {E::kMove, {gap + 10, 0}, E::kLeftButton},
        {E::kMove, {2 * gap + 10, 0}, E::kLeftButton}},
       0,
       {{0, 0}, {gap + 5, 0}},
       0,
       {2 * gap + 10, 0}},
  };
  for (const auto& c : cases) {
    int beeps = 0;
    // The sink refers to the local counter of this pass, so it has to be cleared at the end of the
    // loop body, before that counter goes out of scope.
    SetInformationBeepSink([&beeps](UINT type) {
      EXPECT_EQ(type, static_cast<UINT>(MB_ICONINFORMATION));
      ++beeps;
    });
    cfPolyg polygon;
    FakeWindow window;
    FakeTracker tracker;
    const int result = RunCreation(polygon, c.steps, window, tracker);
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(Vertices(polygon), c.vertices) << c.name;
    EXPECT_EQ(beeps, c.beeps) << c.name;
    if (c.lastEnd != SPoint(-1, -1)) {
      EXPECT_EQ(polygon.Qry_Sides().back()->Qry_End(), c.lastEnd) << c.name;
    }
    // A closed result must end on the first vertex and have released the window exactly once. (90,
    // 10) lies under the diagonal of the triangle, so it is inside only if the ring is properly
    // closed.
    if (result == 2) {
      EXPECT_EQ(polygon.Qry_Sides().back()->Qry_End(), SPoint(0, 0)) << c.name;
      EXPECT_EQ(window.releases, 1) << c.name;
      EXPECT_TRUE(polygon.Qry_Contains(SPoint(90, 10))) << c.name;
    }
    SetInformationBeepSink({});
  }
}

TEST_F(cfPolygTest, HandleListAndDragConstraints)
{
  const cfPolyg triangle = Through({{0, 0}, {100, 0}, {100, 60}});
  FakeFigureContext dc;
  HandleList handles;
  triangle.Exec_BuildHandles(dc, handles);
  // Three sides give six handles, a vertex and a middle for each. Entry 2 is the square handle on
  // vertex 1 and entry 3 the diamond in the middle of side 1, halfway between (100, 0) and (100,
  // 60).
  ASSERT_EQ(handles.size(), 6u);
  EXPECT_NE(dynamic_cast<CRectHandlePoint*>(handles[2].get()), nullptr);
  EXPECT_EQ(handles[2]->Qry_Position(), SPoint(100, 0));
  EXPECT_EQ(handles[2]->Qry_Priority(), 3);
  EXPECT_EQ(handles[2]->Qry_Cursor(), CHandlePoint::kCrossCursor);
  EXPECT_EQ(handles[2]->Qry_Direction(), 0);
  EXPECT_EQ(handles[2]->Qry_Index(), -1);
  EXPECT_NE(dynamic_cast<CDiamondHandlePoint*>(handles[3].get()), nullptr);
  EXPECT_EQ(handles[3]->Qry_Position(), SPoint(100, 30));
  for (const auto& handle : handles)
    EXPECT_EQ(handle->Qry_Owner(), nullptr) << "the polygon's handles are made with no owner";

  // The expected column is the point after the constraint. CONTROL snaps the dragged vertex to a
  // direction from a neighbour: (100, 8) seen from (0, 0) is nearly level and becomes (100, 0).
  // Without the key, or with index 9 when there are only three sides, the point stays as it was.
  const struct {
    int kind;
    int index;
    unsigned keys;
    SPoint dragged;
    SPoint expected;
  } cases[] = {
      {3, 0, event_mouse::kControl, SPoint(100, 8), SPoint(100, 0)},  // around vertex 0
      {2, 0, event_mouse::kControl, SPoint(3, 62), SPoint(3, 60)},    // around the last side's start
      {3, 0, 0, SPoint(100, 8), SPoint(100, 8)},
      {4, 1, 0, SPoint(102, 30), SPoint(100, 30)},  // too slight a bend
      {3, 9, event_mouse::kControl, SPoint(100, 8), SPoint(100, 8)},
  };
  FakeTracker tracker;
  for (const auto& c : cases) {
    cfPolyg copy(triangle);
    event_mouse event;
    event.keyFlags = c.keys;
    event.point = c.dragged;
    HandleDragRecord drag;
    drag.kind = c.kind;
    drag.index = c.index;
    // The record only points at the event, and the constraint rewrites event.point in place. That
    // is why a fresh event is set up for each case and the result is read from it afterwards.
    drag.event = &event;
    copy.Exec_ConstrainHandleDrag(drag, tracker);
    EXPECT_LE(SPoint::Distance(event.point, c.expected), 1.5) << c.kind << " " << c.index;
  }
}

TEST_F(cfPolygTest, SymmetricEditingMirrorsAcrossTheApexAxis)
{
  // The dragged vertex is moved first and its mirror partner second, with the same target, kind
  // and index, because the symmetric step works on a ring that already holds the new position.
  const auto drag = [](cfPolyg& polygon, const SPoint& to, int kind, int index) {
    polygon.Exec_MoveHandle(to, kind, index, 0.0);
    polygon.Exec_SymmetricDrag(to, kind, index);
  };
  // Vertex 2 is the apex; the axis is x = 50.
  const cfPolyg pentagon = Through({{100, 0}, {140, 80}, {50, 150}, {-40, 80}, {0, 0}});
  const struct {
    int kind;
    int index;
    SPoint to;
    std::size_t moved;
    SPoint expected;
  } cases[] = {
      {3, 0, SPoint(150, 60), 3, SPoint(-50, 60)},    // vertex 1 moves vertex 3
      {2, 0, SPoint(110, -10), 4, SPoint(-10, -10)},  // vertex 0 moves vertex 4
      {3, 2, SPoint(-60, 70), 1, SPoint(160, 70)},    // vertex 3 moves vertex 1
      {3, 1, SPoint(60, 160), 2, SPoint(50, 160)},    // the apex stays on the axis
  };
  for (const auto& c : cases) {
    cfPolyg copy(pentagon);
    drag(copy, c.to, c.kind, c.index);
    EXPECT_LE(SPoint::Distance(Vertices(copy)[c.moved], c.expected), 1.5) << c.kind << " " << c.index;
  }

  // A turned pentagon mirrors across its own turned axis.
  cfPolyg turned(pentagon);
  turned.Exec_RotateAround(0.7, SPoint(0, 0));
  // The target is turned with the pentagon and the mirrored vertex is turned back, so the same
  // numbers as in the level case apply. Coordinates are rounded at both turns, hence the wider
  // limit of 2.5.
  SPoint target(150, 60);
  target.RotateAbout(0.7, SPoint(0, 0));
  drag(turned, target, 3, 0);
  SPoint back = Vertices(turned)[3];
  back.RotateAbout(-0.7, SPoint(0, 0));
  EXPECT_LE(SPoint::Distance(back, SPoint(-50, 60)), 2.5);

  // A triangle mirrors across the vertical through its apex, whatever its orientation.
  cfPolyg triangle = Through({{0, 0}, {50, 80}, {100, 0}});
  triangle.Exec_RotateAround(0.5, SPoint(0, 0));
  // The apex is read after the turn, since the expected points are offsets from where it now
  // stands. The partner gets the opposite x offset and the same y offset, in whole units, so the
  // comparison can be exact.
  const SPoint apex = Vertices(triangle)[1];
  drag(triangle, SPoint(apex.x + 40, apex.y - 70), 3, 1);
  EXPECT_EQ(Vertices(triangle)[0], SPoint(apex.x - 40, apex.y - 70));
  drag(triangle, SPoint(apex.x - 20, apex.y - 90), 2, 0);
  EXPECT_EQ(Vertices(triangle)[2], SPoint(apex.x + 20, apex.y - 90));

  // An even number of sides moves only the dragged vertex.
  cfPolyg square = Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  drag(square, SPoint(110, 10), 3, 0);
  EXPECT_EQ(Vertices(square), (std::vector<SPoint>{{0, 0}, {110, 10}, {100, 100}, {0, 100}}));
}

TEST_F(cfPolygTest, RefitAfterDragKeepsTheRotation)
{
  cfPolyg square = Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  square.Exec_MoveHandle(SPoint(150, 0), 3, 0, 0.0);
  // Moving a handle changes the sides, and this call fits the box to them again. With vertex 1 at
  // (150, 0) the ring spans 0 to 150, so the width becomes 150.
  square.Exec_RefitAfterDrag(nullptr, nullptr, 3);
  EXPECT_EQ(square.Qry_Width(), 150);
  EXPECT_EQ(square.Qry_Rotation(), 0.0);

  cfPolyg turned = Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  turned.Exec_RotateAround(0.5, SPoint(0, 0));
  // The target is (200, 0) in the polygon's own turned frame. The refitted box must be measured in
  // that frame, 200 by 100 at 0.5 radians; a box fitted to the level axes would lose the rotation.
  SPoint far(200, 0);
  far.RotateAbout(0.5, SPoint(0, 0));
  turned.Exec_MoveHandle(far, 3, 0, 0.0);
  turned.Exec_RefitAfterDrag(nullptr, nullptr, 3);
  EXPECT_NEAR(turned.Qry_Rotation(), 0.5, 1e-6);
  EXPECT_NEAR(turned.Qry_Width(), 200, 2);
  EXPECT_NEAR(turned.Qry_Height(), 100, 2);
  const kRect before = turned.Qry_Box();
  // Kind 7 is none of the vertex or side kinds used above, so the refit must leave the box exactly
  // as it was.
  turned.Exec_RefitAfterDrag(nullptr, nullptr, 7);
  EXPECT_EQ(turned.Qry_Box(), before);
}

TEST_F(cfPolygTest, VertexEditing)
{
  cfPolyg square = Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_TRUE(square.Qry_IsVertex(SPoint(100, 0)));
  EXPECT_FALSE(square.Qry_IsVertex(SPoint(50, 0)));
  // Inserting on a side splits it in two at that point. The second attempt, at (51, 0), is refused
  // because it falls next to the vertex just made.
  EXPECT_TRUE(square.Exec_InsertVertex(SPoint(50, 0)));
  EXPECT_EQ(Vertices(square), (std::vector<SPoint>{{0, 0}, {50, 0}, {100, 0}, {100, 100}, {0, 100}}));
  EXPECT_FALSE(square.Exec_InsertVertex(SPoint(51, 0)));
  // Removing (100, 0) merges its two sides, so side 1 now runs from (50, 0) straight to (100, 100)
  // and the ring stays joined.
  EXPECT_TRUE(square.Exec_DeleteVertex(SPoint(100, 0)));
  EXPECT_EQ(Vertices(square), (std::vector<SPoint>{{0, 0}, {50, 0}, {100, 100}, {0, 100}}));
  EXPECT_EQ(square.Qry_Sides()[1]->Qry_End(), SPoint(100, 100));

  EXPECT_FALSE(Through({{0, 0}, {10, 0}}).Qry_IsVertex(SPoint(5, 5)));
  // A polygon of two points has no vertex to spare, so the deletion is refused.
  cfPolyg pair = Through({{0, 0}, {10, 0}});
  EXPECT_FALSE(pair.Exec_DeleteVertex(SPoint(0, 0)));

  // The editor is a global hook. This one overwrites the coordinates and returns true to accept
  // them, and the previous editor is put back at the end so that later tests do not inherit it.
  const PointEditor previous = SetPointEditor([](std::int32_t& x, std::int32_t& y) {
    x = 120;
    y = 130;
    return true;
  });
  EXPECT_TRUE(square.Exec_EditVertex(SPoint(100, 100)));
  EXPECT_EQ(Vertices(square)[2], SPoint(120, 130));
  EXPECT_EQ(square.Qry_Sides()[1]->Qry_End(), SPoint(120, 130));
  // The edited vertex lies beyond the old bounds, so the bounding rectangle has to grow to 120 by
  // 130 without a separate refit call.
  EXPECT_EQ(square.Qry_BoundingRect(), SRect(0, 130, 120, 0));
  SetPointEditor(previous);
}

TEST_F(cfPolygTest, OpensIntoAPathAfterTheNearestSide)
{
  const cfPolyg square = Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  // (98, 45) is nearest to the right-hand side, from (100, 0) to (100, 100). That side is left out
  // and the path runs round from its end to its start, which leaves three parts. A single point
  // gives no path at all.
  const std::unique_ptr<olPolyArc> path = square.Qry_OpenedAt(SPoint(98, 45));
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->Qry_Parts().size(), 3u);
  EXPECT_EQ(path->Qry_Start(), SPoint(100, 100));
  EXPECT_EQ(path->Qry_End(), SPoint(100, 0));
  EXPECT_EQ(Through({{0, 0}}).Qry_OpenedAt(SPoint(0, 0)), nullptr);
}

// The four straight sides of the square through (0, 0), (100, 0), (100, 100), (0, 100) as side
// objects, the first bringing the class record of "olArc" (class index 1).
ArchiveBytes SquareSides()
{
  ArchiveBytes sides;
  sides.NewClass(1, "olArc").Byte(2).ShortPoint(0, 0).ShortPoint(100, 0).Byte(0);
  sides.KnownClass(1).Byte(2).ShortPoint(100, 0).ShortPoint(100, 100).Byte(0);
  sides.KnownClass(1).Byte(2).ShortPoint(100, 100).ShortPoint(0, 100).Byte(0);
  sides.KnownClass(1).Byte(2).ShortPoint(0, 100).ShortPoint(0, 0).Byte(0);
  return sides;
}

// The layout is the version byte, the number of sides as a word, the side objects, then the box:
// its own version byte, centre, width, height and rotation. The comparison is made byte for byte
// because files already saved depend on this order and these widths.
TEST_F(cfPolygTest, StoresVersionThreeByteForByte)
{
  cfPolyg square = Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  ArchiveBytes squareBytes;
  squareBytes.Byte(3).Word(4).Append(SquareSides());
  squareBytes.Byte(1).ShortPoint(50, 50).Long(100).Long(100).Double(0.0);  // the box
  EXPECT_EQ(Stored(square), squareBytes.Data());

  // The sides are held by unique_ptr, so the list is filled with push_back and moved into the
  // polygon, which then owns them. An initializer list would need copies.
  cfPolyg::Sides halfDisc;
  halfDisc.push_back(std::make_unique<olArc>(SPoint(-100, 0), SPoint(100, 0), SPoint(0, -100)));
  halfDisc.push_back(std::make_unique<olArc>(SPoint(100, 0), SPoint(-100, 0), false, SPoint()));
  cfPolyg curved(std::move(halfDisc));
  ArchiveBytes curvedBytes;
  curvedBytes.Byte(3).Word(2);
  // A curved side has 2 where a straight one has 0, followed by its centre and radius. The arc
  // from (-100, 0) to (100, 0) by way of (0, -100) has centre (0, 0) and radius 100.
  curvedBytes.NewClass(1, "olArc").Byte(2).ShortPoint(-100, 0).ShortPoint(100, 0).Byte(2).ShortPoint(0, 0).Long(100);
  curvedBytes.KnownClass(1).Byte(2).ShortPoint(100, 0).ShortPoint(-100, 0).Byte(0);
  curvedBytes.Byte(1).ShortPoint(0, -50).Long(200).Long(100).Double(0.0);
  EXPECT_EQ(Stored(curved), curvedBytes.Data());

  // The target already holds a triangle, to show that loading replaces the old sides instead of
  // adding to them.
  cfPolyg loaded = Through({{5, 5}, {6, 6}, {7, 5}});
  Load(loaded, squareBytes.Data());
  EXPECT_EQ(Vertices(loaded), Vertices(square));
  EXPECT_EQ(loaded.Qry_Box().Qry_Center(), SPoint(50, 50));
}

TEST_F(cfPolygTest, ManySidesReachTheCountEscape)
{
  // 65,535 points row by row over a 256-wide grid; the ring closes back on (0, 0).
  constexpr int kSides = 65535;
  const auto at = [](int i) { return SPoint(i % 256, i / 256); };
  SPointArray points;
  for (int i = 0; i < kSides; ++i)
    points.Add(at(i));
  cfPolyg many(points);
  ASSERT_EQ(many.Qry_Sides().size(), static_cast<std::size_t>(kSides));

  ArchiveBytes expected;
  expected.Byte(3).Word(0xFFFF).Dword(kSides);
  for (int i = 0; i < kSides; ++i) {
    // The remainder brings the last side back to point 0: i = 65534 starts at (254, 255) and ends
    // at (0, 0).
    const SPoint start = at(i), end = at((i + 1) % kSides);
    if (i == 0)
      expected.NewClass(1, "olArc");
    else
      expected.KnownClass(1);
    expected.Byte(2);
    expected.ShortPoint(static_cast<std::int16_t>(start.x), static_cast<std::int16_t>(start.y));
    expected.ShortPoint(static_cast<std::int16_t>(end.x), static_cast<std::int16_t>(end.y));
    expected.Byte(0);
  }
  expected.Byte(1).ShortPoint(127, 127).Long(255).Long(255).Double(0.0);  // the box over 0..255 both ways
  const std::vector<BYTE> stored = Stored(many);
  // The sizes are checked first because mismatch is given no end for the second range and would
  // read past a shorter one. Reporting the first differing position also avoids printing two very
  // long vectors.
  ASSERT_EQ(stored.size(), expected.Data().size());
  const auto firstDifference = std::mismatch(stored.begin(), stored.end(), expected.Data().begin()).first;
  EXPECT_EQ(firstDifference - stored.begin(), static_cast<std::ptrdiff_t>(stored.size())) << "first differing byte";

  cfPolyg loaded;
  Load(loaded, stored);
  ASSERT_EQ(loaded.Qry_Sides().size(), static_cast<std::size_t>(kSides));
  EXPECT_EQ(loaded.Qry_Sides().back()->Qry_Start(), at(kSides - 1));
}

TEST_F(cfPolygTest, VersionTwoTurnsTheBoxByItsReferenceLine)
{
  // Version 2: sides, then a reference line (schema byte, start, end) whose direction gives the rotation.
  const auto versionTwo = [](std::int16_t endX, std::int16_t endY) {
    ArchiveBytes bytes;
    bytes.Byte(2).Word(4).Append(SquareSides());
    bytes.Byte(1).ShortPoint(0, 0).ShortPoint(endX, endY);
    return bytes.Data();
  };
  cfPolyg level;
  Load(level, versionTwo(100, 0));
  EXPECT_EQ(level.Qry_Rotation(), 0.0);
  EXPECT_EQ(level.Qry_Box().Qry_Center(), SPoint(50, 50));
  EXPECT_EQ(level.Qry_Width(), 100);
  EXPECT_EQ(Vertices(level), (std::vector<SPoint>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
  cfPolyg tilted;
  Load(tilted, versionTwo(100, 100));
  EXPECT_NEAR(tilted.Qry_Rotation(), kPi / 4, 1e-6);
}

TEST_F(cfPolygTest, ConversionsOfOtherKindsYieldRealPolygons)
{
  const std::unique_ptr<closedFigure> fromRect = cfRect(SPoint(0, 0), 100, 60, 0.0).ToPolygon();
  ASSERT_NE(dynamic_cast<cfPolyg*>(fromRect.get()), nullptr);
  EXPECT_EQ(Vertices(*fromRect), (std::vector<SPoint>{{-50, 30}, {-50, -30}, {50, -30}, {50, 30}}));

  const std::unique_ptr<closedFigure> turned = cfRect(SPoint(0, 0), 100, 60, 0.5).ToPolygon();
  ASSERT_NE(turned, nullptr);
  EXPECT_NEAR(turned->Qry_Rotation(), 0.5, 1e-6);
  EXPECT_NEAR(turned->Qry_Width(), 100, 1);

  // A shear turns right angles into slanted ones, which a turned rectangle, square or ellipse
  // cannot express, so the copies become polygons.
  SMatrix shear;
  shear.SetIdentity();
  shear.At(1, 0) = 0.5;
  EXPECT_NE(dynamic_cast<cfPolyg*>(cfRect(SPoint(0, 0), 100, 60, 0.0).Qry_TransformedCopy(shear).get()), nullptr);
  EXPECT_NE(dynamic_cast<cfPolyg*>(cfSq(SPoint(0, 0), 60, 0.0).Qry_TransformedCopy(shear).get()), nullptr);
  const std::unique_ptr<closedFigure> ellipse = cfEllip(SPoint(0, 0), 100, 60).Qry_TransformedCopy(shear);
  ASSERT_NE(dynamic_cast<cfPolyg*>(ellipse.get()), nullptr);

  // A circle sheared through its polygon comes back as a circle over the polygon's bounds.
  const std::unique_ptr<closedFigure> circle = cfCirc(SPoint(0, 0), 50).Qry_TransformedCopy(shear);
  ASSERT_NE(dynamic_cast<cfCirc*>(circle.get()), nullptr);
  // The sheared bounds are 150 by 100, and the radius is a quarter of their sum in whole units:
  // 500 / 8 gives 62, so the width is 124.
  EXPECT_EQ(circle->Qry_Width(), 2 * ((150 + 100) * 2 / 8));
  EXPECT_EQ(circle->Qry_FigureCenter(), SPoint(0, 0));

  const std::unique_ptr<closedFigure> rounded = cfRndRect(SPoint(0, 0), 100, 60, 12, 0.0).ToPolygon();
  ASSERT_NE(rounded, nullptr);
  // The four corners of the rounded rectangle must survive as curved sides, and the straight ones
  // must still reach the full box of 100 by 60.
  int curved = 0;
  for (const auto& side : dynamic_cast<const cfPolyg&>(*rounded).Qry_Sides())
    curved += side->Qry_IsStraight() ? 0 : 1;
  EXPECT_EQ(curved, 4);
  EXPECT_EQ(rounded->Qry_BoundingRect(), SRect(-50, 30, 50, -30));
}

TEST_F(cfPolygTest, StarsAndRegularPolygonsAreCentredOnTheSquare)
{
  // The square is placed away from the origin so that a figure built about (0, 0) would be
  // noticed. A star has 2n vertices, its tips alternating with the inner points, and has to fit
  // the square's height.
  const cfSq square(SPoint(300, -200), 1000, 0.0);
  for (int n = 3; n <= 8; ++n) {
    const std::unique_ptr<closedFigure> star = square.Qry_Star(n);
    ASSERT_NE(dynamic_cast<cfPolyg*>(star.get()), nullptr) << n;
    EXPECT_EQ(Vertices(*star).size(), static_cast<std::size_t>(2 * n)) << n;
    EXPECT_EQ(star->Qry_FigureCenter(), SPoint(300, -200)) << n;
    EXPECT_LE(star->Qry_BoundingRect().Height(), 1000) << n;
  }
  const struct {
    int n;
    double start;
  } regular[] = {{3, 0.0}, {4, 0.0}, {5, 0.0}, {8, kPi / 8}};
  for (const auto& c : regular) {
    const std::unique_ptr<closedFigure> polygon = square.Qry_RegularPolygon(c.n, c.start);
    ASSERT_NE(polygon, nullptr) << c.n;
    const std::vector<SPoint> vertices = Vertices(*polygon);
    ASSERT_EQ(vertices.size(), static_cast<std::size_t>(c.n));
    EXPECT_EQ(polygon->Qry_FigureCenter(), SPoint(300, -200)) << c.n;
    // Every side equally long.
    for (std::size_t i = 0; i < vertices.size(); ++i)
      EXPECT_NEAR(SPoint::Distance(vertices[i], vertices[(i + 1) % vertices.size()]),
                  SPoint::Distance(vertices[0], vertices[1]), 2.0)
          << c.n;
  }
}

TEST_F(cfPolygTest, OldAndUnknownVersionsLoad)
{
  // The triangle (0, 0), (100, 0), (100, 60): count, then three straight side objects.
  const auto stored = [](BYTE version) {
    ArchiveBytes bytes;
    bytes.Byte(version).Word(3);
    bytes.NewClass(1, "olArc").Byte(2).ShortPoint(0, 0).ShortPoint(100, 0).Byte(0);
    bytes.KnownClass(1).Byte(2).ShortPoint(100, 0).ShortPoint(100, 60).Byte(0);
    bytes.KnownClass(1).Byte(2).ShortPoint(100, 60).ShortPoint(0, 0).Byte(0);
    return bytes;
  };
  cfPolyg first;
  Load(first, stored(1).Data());
  EXPECT_EQ(first.Qry_Box(), kRect(SRect(0, 60, 100, 0)));
  EXPECT_TRUE(first.Qry_Contains(SPoint(90, 10)));
  cfPolyg unknown;
  // Read as version 3: the box follows (schema byte, centre, width, height, rotation).
  Load(unknown, stored(9).Byte(1).ShortPoint(7, 8).Long(20).Long(10).Double(0.0).Data());
  EXPECT_EQ(unknown.Qry_Box(), kRect(SPoint(7, 8), 20, 10, 0.0));
  EXPECT_EQ(Vertices(unknown), (std::vector<SPoint>{{0, 0}, {100, 0}, {100, 60}}));
}

TEST_F(cfPolygTest, DrawsARingClosedAndASingleSideOpen)
{
  FakeFigureContext dc;
  Through({{0, 0}, {100, 0}, {100, 60}}).Draw(dc);
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"Polygon 0,0 100,0 100,60 0,0"}));
  dc.calls.clear();
  // A polygon built from a list of sides keeps just those, so a single side is drawn as an open
  // line with its two points. The ring above repeats its first point at the end, and an empty
  // polygon makes no drawing call.
  cfPolyg::Sides one;
  one.push_back(std::make_unique<olArc>(SPoint(0, 0), SPoint(10, 0), false, SPoint()));
  cfPolyg(std::move(one)).Draw(dc);
  EXPECT_EQ(dc.calls, (std::vector<std::string>{"Polyline 0,0 10,0"}));
  dc.calls.clear();
  cfPolyg().Draw(dc);
  EXPECT_TRUE(dc.calls.empty());
}

// Runs the moves one after another on the same polygon, so each expected value builds on the one
// before and an error in an early step also shows in the later ones.
TEST_F(cfPolygTest, TransformsMoveSidesCacheAndBox)
{
  cfPolyg square = Through({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  square.Exec_Offset(10, 20);
  EXPECT_EQ(square.Qry_FigureCenter(), SPoint(60, 70));
  EXPECT_EQ(Vertices(square)[0], SPoint(10, 20));
  // A quarter turn about the square's own centre leaves the bounds as they were, so only the
  // rotation shows that it took place.
  square.Exec_RotateAround(kPi / 2, SPoint(60, 70));
  EXPECT_NEAR(square.Qry_Rotation(), kPi / 2, 1e-6);
  EXPECT_EQ(square.Qry_BoundingRect(), SRect(10, 120, 110, 20));
  const std::unique_ptr<closedFigure> rect = square.ToRect();
  EXPECT_NEAR(rect->Qry_Width(), 100, 1);
  EXPECT_NEAR(rect->Qry_Rotation(), kPi / 2, 1e-6);
  // Mirroring about x = 0 swaps and negates the left and right edges: 10 and 110 become -110 and
  // -10. The scaling that follows is about the origin, so it doubles the position as well as the
  // size.
  square.Exec_FlipHorzAbout(0);
  EXPECT_EQ(square.Qry_BoundingRect(), SRect(-110, 120, -10, 20));
  EXPECT_EQ(square.Qry_FigureCenter(), SPoint(-60, 70));
  square.Exec_Scale(2.0);
  EXPECT_EQ(square.Qry_BoundingRect(), SRect(-220, 240, -20, 40));
  // A polygon offers no conversion to its own kind and returns null, so callers have to check the
  // result before using it.
  EXPECT_EQ(square.ToPolygon(), nullptr);
}

}  // namespace
