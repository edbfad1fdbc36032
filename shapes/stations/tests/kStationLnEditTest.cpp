/*
 * Drives a station line the way a drawing window would: it asks for grips, drags them, sends mouse
 * and command events, and hit-tests positions. A drag begins on a grip or on the style's tracker,
 * changes the line while it moves, and for a body drag ends by handing a command to the machine.
 * The fake machine records commands, so the tests read the outcome from its list. The fixture
 * supplies a drawing context on a small bitmap, because grips and near tests depend on its mapping
 * and on marker sizes set by painting.
 */
#include "core/base/MathUtil.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/handles/CArrowHandlePoint.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/StationLineServices.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/PixelMapping.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace kstationln_edit_test {
using Handles = std::vector<std::unique_ptr<CHandlePoint>>;

// The drawing members build on each other: the device needs the bitmap, the drawing context the
// device, and the window context the drawing context. They are initialised in declaration order,
// so that order must stay.
class kStationLnEditTest : public ::testing::Test {
protected:
  // With one unit a pixel, distances in the tests can be read as pixels.
  kStationLnEditTest() { MapOneUnitAPixelYUp(m_dc); }

  event_mouse MouseAt(const SPoint& p, int kind = 0)
  {
    event_mouse event;
    event.context = &m_context;
    event.kind = kind;
    event.point = p;
    return event;
  }
  // Starts a handle drag at the grip's position.
  ksDragTracker* Grab(kStationLn& line, const SPoint& at)
  {
    // An ASSERT cannot be used in a function that returns a value, so callers check the returned
    // tracker for null. The tracker is reached through the line's style and is gone from there
    // once a drag has ended.
    EXPECT_TRUE(line.Exec_BeginHandleDrag(at, m_context));
    return line.Qry_Style().Qry_DragTracker();
  }

  TempProfile m_profile;
  CBitmap m_bitmap{64, 64, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
  kDrawWndContext m_context{nullptr, &m_dc};
  FakeCmdMachine m_machine;
};

TEST_F(kStationLnEditTest, GripsSitAtBothEndsAndOnTheLineAhead)
{
  // The ends lie at 100 + 5500 = 5600 and 100 - 500 = -400. A quarter of 5500 is 1375, which puts
  // the round grip at 5600 - 1375 = 4225.
  kStationLn line(SPoint(100, 50), 0.0, 0.0);
  Handles handles;
  line.Qry_HandlePoints(m_dc, handles);
  ASSERT_EQ(handles.size(), 3u);
  struct Expected {
    const char* name;
    SPoint position;
    int id;
    int cursor;
    int kind;
    bool arrow;
  };
  const Expected expected[] = {
      {"ahead end", SPoint(5600, 50), 1, 32515, 3, true},
      {"behind end", SPoint(-400, 50), 2, 32515, 3, true},
      {"a quarter of the length ahead back from the ahead end", SPoint(4225, 50), 0, 4476, 2, false},
  };
  for (std::size_t i = 0; i < handles.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(handles[i]->Qry_Position(), expected[i].position);
    EXPECT_EQ(handles[i]->Qry_Direction(), expected[i].id);
    EXPECT_EQ(handles[i]->Qry_Cursor(), expected[i].cursor);
    EXPECT_EQ(handles[i]->Qry_Priority(), expected[i].kind);
    const auto* arrow = dynamic_cast<const CArrowHandlePoint*>(handles[i].get());
    EXPECT_EQ(arrow != nullptr, expected[i].arrow);
    if (arrow != nullptr) {
      // Both arrows carry the same angle, although they sit at opposite ends of a line with angle
      // 0.
      EXPECT_DOUBLE_EQ(arrow->Qry_DirectionAngle(), std::numbers::pi);
    }
  }
}

TEST_F(kStationLnEditTest, DraggingAnEndSetsItsLengthAndKeepsTwentyFive)
{
  struct Case {
    const char* name;
    SPoint grip;
    SPoint to;
    std::int32_t forward;
    std::int32_t backward;
  };
  // The new length is the distance from the zero point, not the part along the line: (3000, 4000)
  // gives 5000, where a projection would give 3000. (6, -8) is only 10 away and is raised to the
  // minimum of 25. The other end keeps its length.
  const Case cases[] = {
      {"ahead end out", SPoint(5500, 0), SPoint(3000, 4000), 5000, 500},
      {"behind end in", SPoint(-500, 0), SPoint(-200, 0), 5500, 200},
      {"ahead end onto the zero point", SPoint(5500, 0), SPoint(6, -8), 25, 500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new line, since a drag leaves its length changed.
    kStationLn line;
    ksDragTracker* tracker = Grab(line, c.grip);
    ASSERT_NE(tracker, nullptr);
    line.Exec_DragTo(c.to, nullptr);
    EXPECT_EQ(line.Qry_ForwardLength(), c.forward);
    EXPECT_EQ(line.Qry_BackwardLength(), c.backward);
  }
}

TEST_F(kStationLnEditTest, TheRoundGripTurnsTheLineAboutItsZeroPoint)
{
  kStationLn line(SPoint(0, 0), 0.0, 0.0);
  // With the zero point at 0 the round grip is at 5500 - 1375 = 4125.
  ksDragTracker* tracker = Grab(line, SPoint(4125, 0));
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->Qry_DragKind(), kStationLn::kTurnDrag);
  line.Exec_DragTo(SPoint(0, 3000), nullptr);
  EXPECT_NEAR(line.Qry_Angle(), std::numbers::pi / 2, 1e-7);
  // Each step starts again from the line as grabbed.
  line.Exec_DragTo(SPoint(-3000, 0), nullptr);
  // Adding this step to the quarter turn already made would give three quarters of a turn instead
  // of a half.
  EXPECT_NEAR(line.Qry_Angle(), std::numbers::pi, 1e-7);
  EXPECT_EQ(line.Qry_Origin(), SPoint(0, 0));
}

TEST_F(kStationLnEditTest, ABodyDragEndsAsAnOffsetCommandFromTheLineAsItWas)
{
  kStationLn line(SPoint(0, 0), 0.0, 0.0);
  const SRect before = line.Qry_Bounds();
  // The tracker is started directly on the style, with the grab point (10, 0) as the base for the
  // move.
  ksDragTracker* tracker = line.Qry_Style().Exec_BeginDragTracker(line, before, kStationLn::kMoveDrag, SPoint(10, 0));
  ASSERT_NE(tracker, nullptr);
  tracker->SetCurrentPoint(SPoint(10, 0));
  line.Exec_DragTo(SPoint(110, 40), nullptr);
  // The line follows the pointer during the drag, by (110, 40) - (10, 0) = (100, 40).
  EXPECT_EQ(line.Qry_Origin(), SPoint(100, 40));
  event_mouse up = MouseAt(SPoint(110, 40));
  EXPECT_TRUE(line.Exec_EndDrag(up, m_machine));
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdOffset 5553"});
  EXPECT_EQ(m_machine.commands[0].offset, SPoint(100, 40));
  // Ending the drag puts the line back and leaves the move to the command. If the line stayed
  // where it was dragged, running the command would move it a second time.
  EXPECT_EQ(line.Qry_Origin(), SPoint(0, 0));
  EXPECT_EQ(line.Qry_Style().Qry_DragTracker(), nullptr);
}

TEST_F(kStationLnEditTest, PropertiesEditTheLineStyleAndTheMenuGoesToTheWindow)
{
  kStationLn line;
  event_cmd properties(33350, &m_context);
  line.Ntfy_event(properties, m_machine);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditStyle 5814"});
  // Command 33350 opens the style editor with this single page.
  EXPECT_EQ(m_machine.commands[0].pages, std::vector<UINT>{1021});

  event_mouse menu = MouseAt(SPoint(12, 34), event_mouse::kRightUp);
  line.Ntfy_event(menu, m_machine);
  // The menu is not a command: the line leaves its id and position with the window context.
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2553);
  EXPECT_EQ(m_context.Qry_ContextMenuPoint(), SPoint(12, 34));
  EXPECT_EQ(line.Qry_TypeNameId(), 5591u);
}

TEST_F(kStationLnEditTest, EditMeasurementsGoesToTheInstalledSheet)
{
  kStationLn line;
  event_cmd edit(33020, &m_context);
  line.Ntfy_event(edit, m_machine);
  // With no handler installed, the event passes without effect and without a command.
  EXPECT_TRUE(m_machine.commands.empty());
  int opened = 0;
  StationLineServices services;
  // Adds 1 only when the handler receives this very line. The lambda refers to locals, so it must
  // be uninstalled before they go out of scope.
  services.editMeasurements = [&](kStationLn& edited, event_cmd&, ICmdMachine&) { opened += &edited == &line; };
  const StationLineServices previous = SetStationLineServices(services);
  line.Ntfy_event(edit, m_machine);
  // The services are shared by the whole process, so the previous ones are put back for later
  // tests.
  SetStationLineServices(previous);
  EXPECT_EQ(opened, 1);
}

TEST_F(kStationLnEditTest, NearTestsReachTheBaselineTheZeroBoxOncePaintedAndThePoints)
{
  m_dc.SetDeviceSizeMode(true);
  kStationLn line(SPoint(0, 0), 0.0, 0.0);
  line.Qry_StationPoints().push_back(std::make_unique<kStationPt>(1000, 300, "", ""));
  // A tolerance of 0 still hits one unit away, because the baseline has a reach of its own.
  EXPECT_TRUE(line.Qry_IsNear(SPoint(2000, 1), 0.0));
  // The zero box and the point markers have no size until the line is painted, so these two
  // positions miss.
  EXPECT_FALSE(line.Qry_IsNear(SPoint(0, 3), 0.0));
  EXPECT_FALSE(line.Qry_IsNear(SPoint(1000, 300), 0.0));
  line.Draw(m_dc);
  const int s = line.Qry_MarkSize();
  // With a size of 1 the next position would already be within reach of the baseline and would
  // prove nothing about the box.
  ASSERT_GT(s, 1);
  EXPECT_TRUE(line.Qry_IsNear(SPoint(1, s), 0.0)) << "inside the zero box";
  EXPECT_TRUE(line.Qry_IsNear(SPoint(0, 3 * s), 0.0)) << "on the cross tick";
  EXPECT_TRUE(line.Qry_IsNear(SPoint(1000 + s, 300 - s), 0.0)) << "in the point's marker box";
  EXPECT_DOUBLE_EQ(line.Qry_Distance(SPoint(0, 3 * s)), 0.0);
  // The position is 100 from the baseline, less its reach of one unit.
  EXPECT_DOUBLE_EQ(line.Qry_Distance(SPoint(2000, 100)), 99.0);
  // Even a move by nothing resets the mark size, so the markers cannot be hit again until the next
  // painting.
  line.Exec_Offset(SPoint(0, 0));
  EXPECT_EQ(line.Qry_MarkSize(), 0);
  EXPECT_FALSE(line.Qry_IsNear(SPoint(1000, 300), 0.0));
}
}  // namespace kstationln_edit_test
