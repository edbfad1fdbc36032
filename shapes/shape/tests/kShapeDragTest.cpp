/*
 * Checks how a shape is moved, flipped, dragged, snapped, created and repainted through the base
 * class methods. RecordingBox stands in for a concrete shape and notes the displacements and
 * matrices those methods hand to it, so the tests see the arithmetic and not just the final place.
 * A drag runs in a fixed order: a tracker is put into the style, mouse points are fed in, and
 * ending the drag removes the tracker and issues one command. Snapping works by changing the mouse
 * event itself before the step is computed from it.
 */
#include "geometry/SMatrix.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IEditingDrawing.h"
#include "shapes/shape/kShape.h"
#include "shapes/shape/kShapePath.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/ShapeFakes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace {
// A box that records each displacement and matrix it is given and each feedback drawing.
class RecordingBox : public FakeBoxShape {
public:
  using FakeBoxShape::FakeBoxShape;

  // Records first and then really moves, since later steps are worked out from the current bounds.
  void Exec_Offset(const SPoint& delta) override
  {
    offsets.push_back(delta);
    FakeBoxShape::Exec_Offset(delta);
  }
  // Records without passing the matrix on, so the bounds stay put and a second flip is still taken
  // about the original centre.
  void Exec_Transform(const SMatrix& matrix) override { matrices.push_back(matrix); }
  void Draw_Tracking(SDC&) override { ++trackingDrawn; }

  std::vector<SPoint> offsets;
  std::vector<SMatrix> matrices;
  int trackingDrawn = 0;
};

SPoint Mapped(const SMatrix& matrix, const SPoint& p)
{
  // Transform changes the point it is called on, so a copy is mapped.
  SPoint q = p;
  q.Transform(matrix);
  return q;
}

TEST(kShapePlacement, MovesGoThroughOffsetByTheBounds)
{
  struct Case {
    const char* name;
    void (*move)(kShape&);
    std::vector<SPoint> offsets;
  };
  // With bounds from x 10 to 20 and y 10 to 30, aligning the top to 100 gives 100 - 30 = 70 and
  // the right to 0 gives -20. Moving toward a point uses a length, not a fraction: 4 of the 10
  // units toward (0, 10) is (0, 4). When both points coincide there is no direction, and the
  // result must be a zero offset rather than a division by zero.
  const Case cases[] = {
      {"move the centre to the origin", [](kShape& s) { s.Exec_MoveTo(SPoint(0, 0)); }, {SPoint(-15, -20)}},
      {"align the top", [](kShape& s) { s.Exec_AlignTop(100); }, {SPoint(0, 70)}},
      {"align the bottom", [](kShape& s) { s.Exec_AlignBottom(0); }, {SPoint(0, -10)}},
      {"align the left", [](kShape& s) { s.Exec_AlignLeft(0); }, {SPoint(-10, 0)}},
      {"align the right", [](kShape& s) { s.Exec_AlignRight(0); }, {SPoint(-20, 0)}},
      {"toward itself", [](kShape& s) { s.Exec_MoveToward(SPoint(4, 4), SPoint(4, 4), 10.0); }, {SPoint(0, 0)}},
      {"toward a point", [](kShape& s) { s.Exec_MoveToward(SPoint(0, 0), SPoint(0, 10), 4.0); }, {SPoint(0, 4)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingBox shape(SRect(10, 30, 20, 10));
    c.move(shape);
    EXPECT_EQ(shape.offsets, c.offsets);
  }
}

TEST(kShapePlacement, FlipsMirrorAboutTheLineThroughTheBoundsCentre)
{
  RecordingBox shape(SRect(10, 30, 20, 10));
  shape.Exec_FlipHorz();
  shape.Exec_FlipVert();
  RecordingBox flat(SRect(10, 5, 20, 5));
  flat.Exec_FlipHorz();
  ASSERT_EQ(shape.matrices.size(), 2u);
  ASSERT_EQ(flat.matrices.size(), 1u);
  // About x = 15 and y = 20; a shape of no height still flips side to side.
  EXPECT_EQ(Mapped(shape.matrices[0], SPoint(18, 7)), SPoint(12, 7));
  // A mirror about a line at c maps v to 2c - v: x becomes 30 - 18 = 12 in the first flip, and y
  // becomes 40 - 7 = 33 in the second.
  EXPECT_EQ(Mapped(shape.matrices[1], SPoint(18, 7)), SPoint(18, 33));
  EXPECT_EQ(Mapped(flat.matrices[0], SPoint(18, 7)), SPoint(12, 7));
}

class kShapeDragTest : public ::testing::Test {
protected:
  kShapeDragTest()
  {
    // One unit per pixel, so limits stated in pixels can be read directly as coordinates in the
    // tests that keep this scale.
    m_window.dc.unitsPerPixel = 1.0;
    m_event.context = &m_window;
  }

  event_mouse MouseAt(const SPoint& p)
  {
    event_mouse event;
    event.context = &m_window;
    event.point = p;
    return event;
  }

  FakeWindow m_window;
  event_mouse m_event;
  FakeCmdMachine m_machine;
};

TEST_F(kShapeDragTest, MoveDragOffsetsStepByStepAndEndsInOneDragCommand)
{
  RecordingBox shape(SRect(10, 30, 20, 10));
  // The anchor is where the drag starts, and the first step is measured from it.
  m_event.anchor = SPoint(0, 0);
  ksDragTracker* tracker = shape.Exec_BeginDrag(m_event);
  ASSERT_NE(tracker, nullptr);
  // Beginning again while a drag is running returns the tracker already there, so its starting
  // point is not lost.
  EXPECT_EQ(shape.Exec_BeginDrag(m_event), tracker);
  for (const SPoint& p : {SPoint(5, 5), SPoint(12, 3)}) {
    event_mouse move = MouseAt(p);
    shape.Exec_DragMove(move, &shape);
  }
  // Steps are relative to the preceding mouse point: (12, 3) - (5, 5) = (7, -2). Together they
  // give (12, 3), the full way from the anchor.
  EXPECT_EQ(shape.offsets, (std::vector<SPoint>{SPoint(5, 5), SPoint(7, -2)}));
  m_machine.path = {3, 8};
  event_mouse up = MouseAt(SPoint(12, 3));
  EXPECT_TRUE(shape.Exec_EndDrag(up, m_machine));
  EXPECT_FALSE(shape.Qry_IsDragging());
  ASSERT_EQ(m_machine.commands.size(), 1u);
  const CmdRequest& command = m_machine.commands[0];
  EXPECT_EQ(command.kind, "kCmdDrag");
  EXPECT_EQ(command.title, 7103u);
  EXPECT_EQ(command.path, (std::vector<DWORD>{3, 8}));
  // The snapshot holds the shape as it was before the first step, although the command is issued
  // at the end. Loading it into another box gives back the starting bounds.
  FakeBoxShape restored;
  restored.LoadFromGlobalMem(command.snapshot);
  EXPECT_EQ(restored.Qry_Bounds(), SRect(10, 30, 20, 10));
  // With the tracker gone a second end is refused, and no further command is added.
  EXPECT_FALSE(shape.Exec_EndDrag(up, m_machine));
  EXPECT_EQ(m_machine.commands.size(), 1u);
}

TEST_F(kShapeDragTest, ControlRotationHandleDragSnapsToFifteenDegrees)
{
  struct Case {
    double degrees;
    double snapped;
  };
  // The step is 15 degrees and the turning point lies at 52.5: 52 / 15 is about 3.47 and rounds to
  // 3, giving 45, while 53 / 15 is about 3.53 and rounds to 4, giving 60.
  for (const Case c : {Case{52, 45}, Case{53, 60}}) {
    SCOPED_TRACE(c.degrees);
    RecordingBox shape(SRect(-100, 100, 100, -100));
    shape.Qry_Style().Exec_BeginDragTracker(shape, shape.Qry_Bounds(), 14, SPoint(0, 0));
    const double radians = c.degrees * std::numbers::pi / 180.0;
    event_mouse move = MouseAt(SPoint(static_cast<std::int32_t>(std::lround(1000 * std::cos(radians))),
                                      static_cast<std::int32_t>(std::lround(1000 * std::sin(radians)))));
    move.keyFlags = event_mouse::kControl;
    shape.Exec_DragMove(move, &shape);
    EXPECT_TRUE(move.xSnapped && move.ySnapped);
    // The snapped position is written back into the event. Whole-number coordinates at a radius of
    // 1000 shift the angle by a few hundredths of a degree, hence the 0.1.
    EXPECT_NEAR(std::atan2(move.point.y, move.point.x) * 180.0 / std::numbers::pi, c.snapped, 0.1);
    // Turning must not move the shape, so no displacement may be passed on.
    EXPECT_TRUE(shape.offsets.empty());
  }
}

TEST_F(kShapeDragTest, RotationHandleDragWithoutControlKeepsThePoint)
{
  RecordingBox shape(SRect(-100, 100, 100, -100));
  shape.Qry_Style().Exec_BeginDragTracker(shape, shape.Qry_Bounds(), 14, SPoint(0, 0));
  // About the same position as 52 degrees at radius 1000, which Control would have pulled to 45.
  event_mouse move = MouseAt(SPoint(616, 788));
  shape.Exec_DragMove(move, &shape);
  EXPECT_EQ(move.point, SPoint(616, 788));
  EXPECT_FALSE(move.xSnapped);
}

class AlignLineSnapTest : public kShapeDragTest {
protected:
  AlignLineSnapTest()
  {
    m_drawing.SetFlag(2, IEditingDrawing::kShowAlignLines, true);
    m_window.SetDocument(nullptr, nullptr, &m_drawing);
    // Mode 1 from (0, 0); the mouse is at (7, 0), so the left edge is at 107 and the right at 147.
    m_tracker = m_shape.Qry_Style().Exec_BeginDragTracker(m_shape, m_shape.Qry_Bounds(), 1, SPoint(0, 0));
  }

  // Returns the event because snapping reports through it: the corrected point and one flag for
  // either axis.
  event_mouse Snapped(const std::vector<std::int32_t>& xs, const std::vector<std::int32_t>& ys)
  {
    m_drawing.xs = xs;
    m_drawing.ys = ys;
    event_mouse event = MouseAt(SPoint(7, 0));
    m_shape.Exec_SnapToAlignLines(event, *m_tracker);
    return event;
  }

  FakeEditingDrawing m_drawing;
  RecordingBox m_shape{SRect(100, 50, 140, 10)};
  ksDragTracker* m_tracker = nullptr;
};

TEST_F(AlignLineSnapTest, MovedEdgesSnapUnderFourPixels)
{
  struct Case {
    const char* name;
    std::vector<std::int32_t> xs;
    std::vector<std::int32_t> ys;
    SPoint point;
    bool xSnapped;
    bool ySnapped;
  };
  // An edge snaps when a line is less than 4 pixels away, and the mouse point is shifted by the
  // same gap: the left edge at 107 and a line at 110 move x from 7 to 10. In the case with both
  // edges, 149 comes first in the list and lies closer to the right edge at 147, yet the left edge
  // decides and x is 10, not 9. The axes are handled separately.
  const Case cases[] = {
      {"left edge 3 pixels off", {110}, {}, SPoint(10, 0), true, false},
      {"left edge 4 pixels off", {111}, {}, SPoint(7, 0), false, false},
      {"right edge", {150}, {}, SPoint(10, 0), true, false},
      {"left wins over right", {149, 110}, {}, SPoint(10, 0), true, false},
      {"top edge", {}, {52}, SPoint(7, 2), false, true},
      {"bottom edge", {}, {8}, SPoint(7, -2), false, true},
      {"first qualifying line", {109, 110}, {}, SPoint(9, 0), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const event_mouse event = Snapped(c.xs, c.ys);
    EXPECT_EQ(event.point, c.point);
    EXPECT_EQ(event.xSnapped, c.xSnapped);
    EXPECT_EQ(event.ySnapped, c.ySnapped);
  }
}

TEST_F(AlignLineSnapTest, NothingSnapsWithAlignLinesHidden)
{
  m_drawing.SetFlag(2, IEditingDrawing::kShowAlignLines, false);
  // Both lines are near enough to snap if shown, so the hidden flag alone keeps the point.
  const event_mouse event = Snapped({110}, {52});
  EXPECT_EQ(event.point, SPoint(7, 0));
  EXPECT_FALSE(event.xSnapped || event.ySnapped);
}

TEST_F(AlignLineSnapTest, HandleModesSnapThePointItself)
{
  struct Case {
    std::int32_t mode;
    SPoint point;
  };
  for (const Case c : {Case{2, SPoint(9, -3)}, Case{6, SPoint(9, -3)}, Case{4, SPoint(7, 0)}, Case{14, SPoint(7, 0)}}) {
    SCOPED_TRACE(c.mode);
    // The tracker has an empty rectangle, since these modes compare the mouse point and not the
    // edges of a moved box. From (7, 0), the lines at 9 and -3 are 2 and 3 pixels off, so modes 2
    // and 6 take both, while modes 4 and 14 leave the point alone.
    ksDragTracker tracker(c.mode, SRect(), SPoint(0, 0));
    m_drawing.xs = {9};
    m_drawing.ys = {-3};
    event_mouse event = MouseAt(SPoint(7, 0));
    m_shape.Exec_SnapToAlignLines(event, tracker);
    EXPECT_EQ(event.point, c.point);
  }
}

TEST_F(kShapeDragTest, FinishCreateKeepsAnObjectOfTenPixelsInEitherDirection)
{
  m_window.dc.unitsPerPixel = 2.0;
  struct Case {
    SRect bounds;
    bool kept;
  };
  // 15 x 2 device pixels is kept; 9 x 9 is discarded.
  for (const Case c : {Case{SRect(0, 4, 30, 0), true}, Case{SRect(0, 18, 18, 0), false}}) {
    FakeCmdMachine machine;
    machine.path = {5};
    FakeBoxShape shape(c.bounds);
    // The result tells whether the object was kept. A discarded one leaves no command behind, so
    // there is nothing to undo.
    EXPECT_EQ(shape.Exec_FinishCreate(m_event, machine, 1), c.kept);
    EXPECT_EQ(machine.path, (std::vector<DWORD>{5}));
    ASSERT_EQ(machine.commands.size(), c.kept ? 1u : 0u);
    if (c.kept) {
      EXPECT_EQ(machine.commands[0].kind, "kCmdAddShape");
      EXPECT_EQ(machine.commands[0].title, 5559u);
      // The command's path is one step longer than the machine's, which is back at {5} when the
      // call returns.
      EXPECT_EQ(machine.commands[0].path, (std::vector<DWORD>{5, 0}));
      EXPECT_EQ(machine.commands[0].shape, &shape);
      EXPECT_EQ(machine.commands[0].inserted, 1);
      EXPECT_EQ(machine.commands[0].select, 1);
    }
  }
}

TEST(kShapeWindowState, RepaintRedrawsTheFeedbackOfADraggedObjectForKinds1And2)
{
  SDC sdc;
  kDrawWndContext context(nullptr, &sdc);
  RecordingBox shape(SRect(0, 10, 10, 0));
  for (int kind : {0, 1, 2, 3}) {
    event_drawWndState event(kind, &context);
    shape.Ntfy_event(event);
  }
  // Without a drag tracker no kind of window event draws feedback.
  EXPECT_EQ(shape.trackingDrawn, 0);
  shape.Qry_Style().Exec_BeginDragTracker(shape, shape.Qry_Bounds(), 1, SPoint(0, 0));
  for (int kind : {0, 1, 2, 3}) {
    event_drawWndState event(kind, &context);
    shape.Ntfy_event(event);
  }
  EXPECT_EQ(shape.trackingDrawn, 2);
}
TEST(kShapeWindowState, InsertionAndRemovalInvalidateTheObjectInTheWindow)
{
  FakeFigureContext dc;
  dc.origin = POINT{100, 100};
  RecordingDrawingWindow window;
  kDrawWndContext context(&window, &dc);
  FakeBoxShape shape(SRect(0, 10, 10, 0));
  // Inserting and removing invalidate the same area, and both ask for erasing.
  shape.Ntfy_inserted(kShapePath(), context);
  shape.Ntfy_removed(context);
  // Device (100, 90, 110, 100) grown by 28 pixels.
  EXPECT_EQ(window.calls, (std::vector<std::string>{"Refresh 72,62,138,128 erase", "Refresh 72,62,138,128 erase"}));
}
}  // namespace
