/*
 * Checks the grips a closed-figure shape offers and what dragging or keying them does to the
 * figure and its gradient. A drag starts with Exec_BeginHandleDrag, which leaves a drag tracker in
 * the shape's style; Exec_DragMove then works from that tracker, and Exec_EndDrag turns the result
 * into a command in the fake machine. DiagonalStreetsTest fills the tracker by hand and adds a
 * street-direction callback for crosswalks. The key-state provider and the street directions are
 * replaced globally, so the fixtures put the old ones back in their destructors.
 */
#include "core/display/KeyState.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/PointMath.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/figure/LayerStreets.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/handles/CSplitHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksFill.h"
#include "shapes/tests/GradientFillSetup.h"
#include "shapes/tests/PixelMapping.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <vector>

namespace kcfwrap_handles_test {
using gradient_fill_setup::GiveCentreGradient;
using gradient_fill_setup::GiveShadedGradient;
constexpr COLORREF kRed = 0x0000FF;

using Handles = std::vector<std::unique_ptr<CHandlePoint>>;

// A rectangle that records the end-of-drag hook.
class RefitRecordingRect : public cfRect {
public:
  using cfRect::cfRect;
  // Records the call without passing it on to cfRect, so the rectangle a test compares is the one
  // the drag left, with no refit on top.
  void Exec_RefitAfterDrag(CObject* shape, CObject* layer, int handleKind) override
  {
    ++refits;
    refitShape = shape;
    refitLayer = layer;
    refitKind = handleKind;
  }
  int refits = 0;
  CObject* refitShape = nullptr;
  CObject* refitLayer = nullptr;
  int refitKind = -1;
};

// A layer the machine's path names, which is also an object.
class PathLayer : public CObject, public FakeEditingLayer {};

// One world unit a pixel, y up.
class kCfWrapHandlesTest : public ::testing::Test {
protected:
  // The one-unit mapping lets the tests write pixel distances, such as the fifteen of the rotation
  // handle, directly as world units.
  kCfWrapHandlesTest()
  {
    RegisterClosedFigureKinds();
    MapOneUnitAPixelYUp(m_dc);
    m_machine.path = {3, 12};
  }
  // Restoring here and not at the end of a test body means that a failed ASSERT, which returns
  // early, can't leave a pressed control key behind for later tests.
  ~kCfWrapHandlesTest() override { SetKeyStateProvider(m_oldKeys); }

  // Asking for the handles also records the rotation handle point in the shape, so some tests call
  // this for that effect and ignore the result.
  Handles HandlesOf(kCfWrap& shape)
  {
    Handles handles;
    shape.Qry_HandlePoints(m_dc, handles);
    return handles;
  }
  // The event borrows a pointer to the fixture's context, so it must not outlive the fixture.
  event_mouse MouseAt(const SPoint& p)
  {
    event_mouse event;
    event.context = &m_context;
    event.point = p;
    return event;
  }
  // Needs a drag already begun on the shape. The null second argument says that no shape lies
  // under the mouse; DragAxisEnd passes one where that matters.
  void DragTo(kCfWrap& shape, const SPoint& p)
  {
    event_mouse move = MouseAt(p);
    shape.Exec_DragMove(move, nullptr);
  }

  TempProfile m_profile;
  // The bitmap, device, drawing context and window context are each built from the one before, so
  // their order of declaration must stay. Destruction in reverse order keeps each pointer valid
  // for as long as it is held.
  CBitmap m_bitmap{400, 400, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
  kDrawWndContext m_context{nullptr, &m_dc};
  FakeCmdMachine m_machine;
  KeyStateProvider m_oldKeys;
};

TEST_F(kCfWrapHandlesTest, AShadedGradientHasASplitHandleAtEachInnerStop)
{
  // Two stops are just the ends of the axis and give no split handle; three leave one inner stop.
  for (int stops : {2, 3}) {
    SCOPED_TRACE(stops);
    kCfWrap shape(SPoint(100, 100), 200, 60);
    GiveShadedGradient(shape, stops);
    const Handles handles = HandlesOf(shape);
    std::vector<const CSplitHandlePoint*> splits;
    for (const auto& handle : handles)
      if (const auto* split = dynamic_cast<const CSplitHandlePoint*>(handle.get()))
        splits.push_back(split);
    // Has to be an ASSERT, since the checks below read splits[0].
    ASSERT_EQ(splits.size(), stops == 3 ? 1u : 0u);
    if (stops == 3) {
      // The axis runs from x = 0 to x = 200 at y = 100, so a stop halfway along it lies at 0 + 0.5
      // * 200 = 100.
      EXPECT_EQ(splits[0]->Qry_Position(), SPoint(100, 100)) << "the middle stop at the middle of the axis";
      EXPECT_EQ(splits[0]->Qry_Cursor(), 0x1015);
      EXPECT_EQ(splits[0]->Qry_Direction(), 12);
      // The index counts from the start stop, which is 0, so the inner one is 1. The drag test
      // below reads the same stop as stops[1].
      EXPECT_EQ(splits[0]->Qry_Index(), 1);
    }
  }
}

TEST_F(kCfWrapHandlesTest, ACentreGradientHasARoundHandleAtItsCentre)
{
  kCfWrap shape(SPoint(100, 100), 200, 60);
  GiveCentreGradient(shape);
  SPoint centre;
  // The expected point comes from the fill itself, so the test holds for whatever centre the
  // set-up helper chooses.
  ASSERT_TRUE(shape.Qry_Style().Qry_Fill()->Qry_GradientCentrePoint(shape, centre));
  int found = 0;
  for (const auto& handle : HandlesOf(shape))
    if (handle->Qry_Direction() == 11) {
      ++found;
      EXPECT_EQ(handle->Qry_Position(), centre);
      EXPECT_EQ(handle->Qry_Cursor(), 0x1015);
      EXPECT_NE(dynamic_cast<const CCircleHandlePoint*>(handle.get()), nullptr);
    }
  // Counting catches a doubled handle as well as a missing one, which would let the loop pass
  // without checking anything.
  EXPECT_EQ(found, 1);
}

TEST_F(kCfWrapHandlesTest, TheRotationHandleSitsFifteenPixelsBeyondTheTurnedFigure)
{
  // The shape copies this figure, so the local one stays untouched and serves as the reference for
  // the expected point.
  const cfRect figure(SPoint(100, 100), 200, 60, 0.5);
  kCfWrap shape(figure);
  const Handles handles = HandlesOf(shape);
  // Read after HandlesOf on purpose, because collecting the handles is what stores this point in
  // the shape.
  ASSERT_NE(shape.Qry_RotationHandlePoint(), nullptr);
  EXPECT_EQ(*shape.Qry_RotationHandlePoint(), figure.Qry_PointAtAngle(15.0));
  // The rotation handle is told from the other grips by its cursor, 0x117C. The pointer stays
  // owned by the handles vector, which must live until the last check.
  const CHandlePoint* rotation = nullptr;
  for (const auto& handle : handles)
    if (handle->Qry_Cursor() == 0x117C)
      rotation = handle.get();
  ASSERT_NE(rotation, nullptr);
  EXPECT_EQ(rotation->Qry_Position(), figure.Qry_PointAtAngle(15.0));
  EXPECT_EQ(rotation->Qry_Priority(), 3);
  EXPECT_EQ(rotation->Qry_Direction(), 0);
}

TEST_F(kCfWrapHandlesTest, CirclesAndCrosswalksHaveNoRotationHandle)
{
  kCfWrap circle(std::make_unique<cfCirc>(SPoint(100, 100), 40));
  kCfWrap crosswalk(std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(0, 200)), 60));
  for (kCfWrap* shape : {&circle, &crosswalk}) {
    for (const auto& handle : HandlesOf(*shape))
      EXPECT_NE(handle->Qry_Cursor(), 0x117C);
    // The handles have been collected just before, so a null here means that no point was
    // recorded, not that nobody asked.
    EXPECT_EQ(shape->Qry_RotationHandlePoint(), nullptr);
  }
}

TEST_F(kCfWrapHandlesTest, ASizeLockedShapeKeepsOnlyItsRotationAndGradientHandles)
{
  kCfWrap shape(SPoint(100, 100), 200, 60);
  GiveShadedGradient(shape, 3);
  const std::size_t unlocked = HandlesOf(shape).size();
  // The first argument picks the flag word: 1 is the general shape flags, while 5 holds the
  // closed-figure flags.
  shape.SetFlag(1, ShapeFlag::kSizeLocked, true);
  const Handles locked = HandlesOf(shape);
  ASSERT_EQ(locked.size(), 2u);
  EXPECT_LT(locked.size(), unlocked);
  // The order is part of the check: the rotation handle comes first and the gradient stop after
  // it.
  EXPECT_EQ(locked[0]->Qry_Cursor(), 0x117C);
  EXPECT_EQ(locked[1]->Qry_Direction(), 12);
}

TEST_F(kCfWrapHandlesTest, ADraggedStopStopsAFiftiethOfTheAxisBeforeItsNeighbours)
{
  struct Case {
    const char* name;
    SPoint to;
    double position;
  };
  // The axis runs from x = 0 to x = 200 along y = 100.
  const Case cases[] = {
      {"past the start", SPoint(-50, 130), 0.05},
      {"past the end", SPoint(260, 80), 0.95},
      {"in between", SPoint(50, 140), 0.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(SPoint(100, 100), 200, 60);
    shape.Qry_Style().SetProfile(0);
    // The reference is read again after the drag, so the test also relies on the drag changing
    // this fill in place.
    ksFill& fill = GiveShadedGradient(shape, 3);
    ASSERT_TRUE(shape.Exec_BeginHandleDrag(SPoint(100, 100), m_context));
    // Makes sure that the press took the gradient stop and not a grip of the figure; otherwise the
    // positions below would say nothing.
    ASSERT_EQ(shape.Qry_Style().Qry_DragTracker()->Qry_DragKind(), kCfWrap::kGradientStopDrag);
    DragTo(shape, c.to);
    std::vector<GradientTransition> stops;
    ASSERT_TRUE(fill.Qry_GradientStops(stops));
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_NEAR(stops[1].Qry_Position(), c.position, 1e-4);
  }
}

TEST_F(kCfWrapHandlesTest, TheRotationHandleTurnsFromTheSnapshotAndSnapsNearARightAngle)
{
  kCfWrap shape(SPoint(100, 100), 200, 60);
  // Called just to have the rotation handle point recorded; without it the next line would find
  // none.
  HandlesOf(shape);
  ASSERT_NE(shape.Qry_RotationHandlePoint(), nullptr);
  const SPoint handle = *shape.Qry_RotationHandlePoint();
  ASSERT_TRUE(shape.Exec_BeginHandleDrag(handle, m_context));
  // Gives the point 1000 units from the figure's centre in the given direction; 30 degrees gives
  // (966, 600). The long radius keeps the rounding to whole units below about 0.0007 radians,
  // inside the tolerance of 1e-3 used below.
  const auto at = [](double degrees) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return SPoint(100 + static_cast<int>(std::lround(1000 * std::cos(radians))),
                  100 + static_cast<int>(std::lround(1000 * std::sin(radians))));
  };
  DragTo(shape, at(30.0));
  EXPECT_NEAR(shape.Qry_Figure()->Qry_Rotation(), 30.0 * std::numbers::pi / 180.0, 1e-3);
  // Two degrees from the quarter turn: snapped to it, from the start rather than from 30 degrees.
  DragTo(shape, at(92.0));
  // The tolerance of 1e-6 is far below the rounding error of the mouse point, so only a snapped
  // angle can meet it.
  EXPECT_NEAR(shape.Qry_Figure()->Qry_Rotation(), std::numbers::pi / 2.0, 1e-6);
  // Ten degrees from the right angle is too far to snap, and the earlier snap must not hold the
  // figure there.
  DragTo(shape, at(80.0));
  EXPECT_NEAR(shape.Qry_Figure()->Qry_Rotation(), 80.0 * std::numbers::pi / 180.0, 1e-3);
}

TEST_F(kCfWrapHandlesTest, TheGradientCentreMovesOnlyInsideTheFiguresRectangle)
{
  kCfWrap shape(SPoint(100, 100), 200, 60);
  GiveCentreGradient(shape);
  SPoint centre;
  ASSERT_TRUE(shape.Qry_Style().Qry_Fill()->Qry_GradientCentrePoint(shape, centre));
  ASSERT_TRUE(shape.Exec_BeginHandleDrag(centre, m_context));
  ASSERT_EQ(shape.Qry_Style().Qry_DragTracker()->Qry_DragKind(), kCfWrap::kGradientCentreDrag);

  // The rectangle reaches from y = 70 to y = 130, so y = 200 is outside. Such a step is ignored,
  // not clamped to the edge, and the drag goes on.
  DragTo(shape, SPoint(100, 200));
  SPoint after;
  ASSERT_TRUE(shape.Qry_Style().Qry_Fill()->Qry_GradientCentrePoint(shape, after));
  EXPECT_EQ(after, centre) << "outside the rectangle";
  DragTo(shape, SPoint(60, 110));
  ASSERT_TRUE(shape.Qry_Style().Qry_Fill()->Qry_GradientCentrePoint(shape, after));
  // One unit of slack covers rounding between the stored centre and whole world units.
  EXPECT_NEAR(after.x, 60, 1);
  EXPECT_NEAR(after.y, 110, 1);
}

TEST_F(kCfWrapHandlesTest, AFigureHandleDragMovesTheFigureAndEndsInOneCommandAndTheRefitHook)
{
  auto owned = std::make_unique<RefitRecordingRect>(SPoint(100, 100), 200, 60, 0.0);
  // Taken before ownership moves into the shape. It stays valid because the drag changes the
  // figure in place; replacing the figure would leave this reference dangling.
  RefitRecordingRect& figure = *owned;
  kCfWrap shape(std::move(owned));
  shape.Qry_Style().SetProfile(0);
  PathLayer layer;
  m_machine.layer = &layer;
  // The grip of the top right corner, four pixels out from it.
  ASSERT_TRUE(shape.Exec_BeginHandleDrag(SPoint(204, 134), m_context));
  // Kept for the comparison after Exec_EndDrag, when the drag is over.
  const int kind = shape.Qry_Style().Qry_DragTracker()->Qry_DragKind();
  EXPECT_EQ(kind, cfRect::kCornerHandle);
  DragTo(shape, SPoint(240, 150));
  // What the rectangle's own move of that corner gives.
  cfRect expected(SPoint(100, 100), 200, 60, 0.0);
  int expectedKind = 0;
  int index = 0;
  double angle = 0.0;
  // The figure finds its handle at the corner itself, (200, 130), while the shape was pressed at
  // the grip four pixels further out. The kind, index and angle found here are what
  // Exec_MoveHandle needs.
  ASSERT_TRUE(expected.Qry_HandleAt(SPoint(200, 130), expectedKind, index, angle));
  expected.Exec_MoveHandle(SPoint(240, 150), expectedKind, index, angle);
  EXPECT_EQ(shape.Qry_Figure()->Qry_BoundingRect(), expected.Qry_BoundingRect());
  // Guards the comparison above: if neither rectangle had moved, the two would be equal as well.
  // With y up, the top of 130 is larger than the bottom of 70.
  EXPECT_NE(expected.Qry_BoundingRect(), SRect(0, 130, 200, 70));

  event_mouse up = MouseAt(SPoint(240, 150));
  EXPECT_TRUE(shape.Exec_EndDrag(up, m_machine));
  // Comparing the whole list proves that the drag gave exactly one command.
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdDrag 7103"});
  EXPECT_EQ(figure.refits, 1);
  EXPECT_EQ(figure.refitShape, &shape);
  EXPECT_EQ(figure.refitLayer, &layer);
  EXPECT_EQ(figure.refitKind, kind);
  EXPECT_FALSE(shape.Qry_IsDragging());
}

TEST_F(kCfWrapHandlesTest, SymmetricDragMovesTheMirrorVertexOfAPolygon)
{
  SPointArray points;
  for (const SPoint& p : {SPoint(0, 0), SPoint(100, 200), SPoint(200, 0)})
    points.Add(p);
  // Both runs make the same drag, so the flag is the one difference between them.
  for (bool symmetric : {false, true}) {
    SCOPED_TRACE(symmetric);
    kCfWrap shape(std::make_unique<cfPolyg>(points));
    shape.SetFlag(1, ShapeFlag::kSymmetricDrag, symmetric);
    ASSERT_TRUE(shape.Exec_BeginHandleDrag(SPoint(200, 0), m_context));
    DragTo(shape, SPoint(220, -20));
    const auto* polygon = dynamic_cast<const cfPolyg*>(shape.Qry_Figure());
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->Qry_IsVertex(SPoint(220, -20)));
    // The triangle is symmetric about x = 100, so (200, 0) pairs with (0, 0). A move by (20, -20)
    // is mirrored as (-20, -20), which takes the partner to (-20, -20).
    EXPECT_EQ(polygon->Qry_IsVertex(SPoint(-20, -20)), symmetric);
    EXPECT_EQ(polygon->Qry_IsVertex(SPoint(0, 0)), !symmetric);
  }
}

TEST_F(kCfWrapHandlesTest, ControlHomeAndEndStepTheGradientAngleAsOneUndoableChange)
{
  // The provider is global; the value returned is the previous one, which the fixture's destructor
  // puts back.
  m_oldKeys = SetKeyStateProvider([] { return KeyState{.ctrl = true}; });
  kCfWrap shape(SPoint(100, 100), 200, 60);
  GiveShadedGradient(shape, 2);
  const double before = shape.Qry_Style().Qry_FillAngle();
  // 0x24 is the virtual key code of Home and 0x23, further down, that of End.
  event_keyboard home(event_keyboard::kKeyDown, 0x24, 1, &m_context);
  shape.Ntfy_event(home, m_machine);
  EXPECT_GT(shape.Qry_Style().Qry_FillAngle(), before);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 7102"});
  kCfWrap restored;
  // The command's snapshot holds the state from before the key, so loading it into an empty shape
  // must bring back the old angle. This is what makes the step undoable.
  LoadObjectFromGlobalMem(restored, m_machine.commands[0].snapshot);
  EXPECT_DOUBLE_EQ(restored.Qry_Style().Qry_FillAngle(), before);

  event_keyboard end(event_keyboard::kKeyDown, 0x23, 1, &m_context);
  shape.Ntfy_event(end, m_machine);
  EXPECT_DOUBLE_EQ(shape.Qry_Style().Qry_FillAngle(), before);
  // The second key adds a command of its own and is not merged with the first.
  EXPECT_EQ(m_machine.commands.size(), 2u);
}

TEST_F(kCfWrapHandlesTest, FillAngleKeysNeedAGradientAndControl)
{
  kCfWrap solid(SPoint(100, 100), 200, 60);
  solid.Qry_Style().SetFill(kRed, 1, 0);
  kCfWrap shaded(SPoint(100, 100), 200, 60);
  GiveShadedGradient(shaded, 2);
  event_keyboard home(event_keyboard::kKeyDown, 0x24, 1, &m_context);
  // The order matters: the shaded shape gets its key before the provider below reports control as
  // pressed, and the solid one after it. Each shape so lacks just one of the two conditions.
  shaded.Ntfy_event(home, m_machine);
  m_oldKeys = SetKeyStateProvider([] { return KeyState{.ctrl = true}; });
  solid.Ntfy_event(home, m_machine);
  // Looks for the title of the angle command instead of an empty list, because other commands
  // would not contradict the rule.
  for (const CmdRequest& command : m_machine.commands)
    EXPECT_NE(command.title, 7102u);
  EXPECT_DOUBLE_EQ(shaded.Qry_Style().Qry_FillAngle(), 0.0);
}
}  // namespace kcfwrap_handles_test

namespace kcfwrap_handles_test {
// Streets that run down to the right at 45 degrees wherever they are asked.
class DiagonalStreetsTest : public kCfWrapHandlesTest {
protected:
  DiagonalStreetsTest()
  {
    // The callback captures this, so it must be taken out before the fixture goes. It writes the
    // direction for whatever object it is asked about, but answers true for streetLayer alone.
    m_oldDirections = SetStreetDirections({[this](CObject* object, const SPoint&, double& direction) {
      direction = std::numbers::pi / 4.0;
      return object == &streetLayer;
    }});
  }
  // Runs before streetLayer and the other members are destroyed, so the callback can't be called
  // on a dead fixture.
  ~DiagonalStreetsTest() override { SetStreetDirections(m_oldDirections); }

  // Drags the crosswalk's axis end from (0, 200) to the point over the object.
  SPoint DragAxisEnd(const SPoint& to, kShape* over)
  {
    kCfWrap shape(std::make_unique<cfCrossWalk>(olLn(SPoint(0, 0), SPoint(0, 200)), 60));
    int kind = 0;
    int index = 0;
    double angle = 0.0;
    // An EXPECT, because the ASSERT macros return without a value and can't be used in a function
    // that returns a point.
    EXPECT_TRUE(shape.Qry_Figure()->Qry_HandleAt(SPoint(0, 200), kind, index, angle));
    // Builds the tracker directly instead of pressing a grip, so the index and the value that
    // belong to the handle have to be set by hand before the move.
    ksDragTracker* tracker = shape.Qry_Style().Exec_BeginDragTracker(shape, shape.Qry_Bounds(), kind, SPoint(0, 200));
    tracker->SetHandleIndex(index);
    tracker->SetValue(angle);
    event_mouse move = MouseAt(to);
    shape.Exec_DragMove(move, over);
    return dynamic_cast<const cfCrossWalk*>(shape.Qry_Figure())->Qry_Axis().Qry_End();
  }

  FakeBoxShape streetLayer;
  StreetDirections m_oldDirections;
};

TEST_F(DiagonalStreetsTest, ACrosswalkEndOverAStreetLayerSnapsAlongTheStreetsTurnedAxes)
{
  // The axis starts at (0, 0) and the street runs along (1, 1). Projecting (100, 102) on that line
  // gives (100 + 102) / 2 = 101 for both coordinates.
  EXPECT_EQ(DragAxisEnd(SPoint(100, 102), &streetLayer), SPoint(101, 101));
  FakeBoxShape other;
  EXPECT_EQ(DragAxisEnd(SPoint(100, 102), &other), SPoint(100, 102)) << "not a street layer";
}
}  // namespace kcfwrap_handles_test
