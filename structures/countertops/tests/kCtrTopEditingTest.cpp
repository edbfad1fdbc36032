// The countertop's grips, what dragging them and the whole shape does, and the recorded steps.
#include "core/base/MathUtil.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/countertops/kCtrTop.h"
#include "structures/tests/EditingFixtures.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <sstream>

namespace countertop_editing_test {
using namespace structure_fixtures;

// One section 1200 long, 250 deep, along +x from the origin.
std::unique_ptr<kCtrTop> StraightTop()
{
  auto top = std::make_unique<kCtrTop>(SPoint(0, 0));
  top->AddSection(1200.0, 250.0, 0.0);
  top->Exec_Rebuild();
  return top;
}

// An L: 1000 along +x, then 800 up, both 200 deep.
std::unique_ptr<kCtrTop> LTop()
{
  auto top = std::make_unique<kCtrTop>(SPoint(0, 0));
  top->AddSection(1000.0, 200.0, 0.0);
  top->AddSection(800.0, 200.0, kPi / 2.0);
  top->Exec_Rebuild();
  return top;
}

// A U: 1000 along +x, 800 up, 1000 back along -x, all 200 deep.
std::unique_ptr<kCtrTop> UTop()
{
  auto top = LTop();
  // The third section starts where the second ends, at (1000, 800), and runs back to (0, 800), so
  // the middle section has a neighbour at both ends.
  top->AddSection(1000.0, 200.0, kPi);
  top->Exec_Rebuild();
  return top;
}

// The texts the countertop's measurements are made of, as the English library has them.
class CountertopTexts : public FakeStringTable {
public:
  CountertopTexts()
  {
    Set(5693, " x ");
    Set(5699, "Rotation: ");
    Set(5720, "left");
    Set(5721, "right");
    Set(5722, "°");
    Set(7270, "Angle between counter segments: ");
    Set(7271, "Section length: ");
    Set(7272, "Section width: ");
  }
};

// A plain copy of one handle, with its priority stored as `kind`. The upper half of `code` tells
// the grip: 1 start, 2 end, 3 section turn, 8 depth on edge A, 9 depth on edge B. The lower half
// is the section index, so 0x30001 turns section 1. Code 0 is the turn grip of the whole shape.
struct Grip {
  std::uint32_t code;
  SPoint position;
  int cursor;
  int kind;
};

// Sets up a drawing around the dragged countertop, whose path is {1, 2}: a plain shape at {1, 7},
// a selected one at {1, 8} and another countertop at {1, 9}. Whole-shape drags must tell these
// three apart when they record steps for followers.
class CtrTopEditing : public ::testing::Test {
protected:
  CtrTopEditing()
  {
    m_drawing.shapesByPath[{1, 7}] = &m_follower;
    m_drawing.shapesByPath[{1, 8}] = &m_selectedFollower;
    m_drawing.shapesByPath[{1, 9}] = &m_otherTop;
    m_drawing.selectedPaths.insert({1, 8});
    m_machine.drawing = &m_drawing;
    m_machine.path = {1, 2};
  }

  std::vector<Grip> Grips(kCtrTop& top)
  {
    // The handles die with this vector on return, so their values are copied out and no pointer to
    // them leaves the method.
    std::vector<std::unique_ptr<CHandlePoint>> handles;
    top.Qry_HandlePoints(m_window.dc, handles);
    std::vector<Grip> grips;
    for (const auto& handle : handles)
      grips.push_back({static_cast<std::uint32_t>(handle->Qry_Direction()), handle->Qry_Position(),
                       handle->Qry_Cursor(), handle->Qry_Priority()});
    return grips;
  }
  SPoint GripAt(kCtrTop& top, std::uint32_t code)
  {
    for (const Grip& grip : Grips(top))
      if (grip.code == code)
        return grip.position;
    // ADD_FAILURE marks the test failed but does not stop it, so the caller goes on with a default
    // point.
    ADD_FAILURE() << "no grip " << std::hex << code;
    return SPoint();
  }
  // Takes the grip at `from`, drags it to `to` and lets go.
  void DragGrip(kCtrTop& top, const SPoint& from, const SPoint& to, unsigned keys = 0)
  {
    // The handles are built first because Exec_BeginHandleDrag finds its grip by position among
    // them; after a drag has changed the shape they have to be built anew.
    top.Exec_BuildHandles(m_window.dc);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(top.Exec_BeginHandleDrag(from, m_window.context));
    event_mouse move = m_window.Event(event_mouse::kMove, to, keys);
    top.Exec_DragMove(move, nullptr);
    // The release uses the point held by the move event, not `to` itself.
    event_mouse up = m_window.Event(event_mouse::kLeftUp, move.point);
    EXPECT_TRUE(top.Exec_EndDrag(up, m_machine));
    // The tracker lives in the style only while a drag is running, so letting go must clear it.
    EXPECT_EQ(top.Qry_Style().Qry_DragTracker(), nullptr);
  }

  EditingWindow m_window;
  FakeEditingDrawing m_drawing;
  kShape m_follower;
  kShape m_selectedFollower;
  kCtrTop m_otherTop;
  FakeCmdMachine m_machine;
  CountertopTexts m_texts;
};

TEST_F(CtrTopEditing, OneSectionHasEndDepthAndTurnGripsButNoSectionTurn)
{
  auto top = StraightTop();
  const std::vector<Grip> grips = Grips(*top);
  // This must be an ASSERT: the loop below indexes `expected` by the number of grips, and a fifth
  // would read past its end.
  ASSERT_EQ(grips.size(), 4u);
  struct Expected {
    std::uint32_t code;
    SPoint position;
    int cursor;
    int kind;
  };
  // The depth grip: both edges' middles are as near the centre, so it goes on edge B. The turn grip
  // stands 15 pixels (of one unit) behind the start.
  const Expected expected[] = {{0x10000, {0, 0}, 32515, 3},
                               {0x20000, {1200, 0}, 32515, 3},
                               {0x90000, {600, -125}, 32515, 3},
                               {0, {-15, 0}, 4476, 3}};
  for (std::size_t i = 0; i < grips.size(); ++i) {
    EXPECT_EQ(grips[i].code, expected[i].code) << i;
    EXPECT_EQ(grips[i].position, expected[i].position) << i;
    EXPECT_EQ(grips[i].cursor, expected[i].cursor) << i;
    EXPECT_EQ(grips[i].kind, expected[i].kind) << i;
  }
  SPoint position;
  SPoint centre;
  ASSERT_TRUE(top->Qry_RotateGrip(1.0, position, centre));
  // The shape turns about the middle of its bounds, here x from 0 to 1200 and y from -125 to 125,
  // not about its start point.
  EXPECT_EQ(centre, SPoint(600, 0));
}

TEST_F(CtrTopEditing, EndSectionsOfAnLHaveTurnGripsAndInnerDepthGrips)
{
  auto top = LTop();
  std::vector<std::uint32_t> codes;
  for (const Grip& grip : Grips(*top))
    codes.push_back(grip.code);
  // Per section: start, end, turn, depth (on edge A, the inside, nearer the centre); then the turn.
  EXPECT_EQ(codes,
            (std::vector<std::uint32_t>{0x10000, 0x20000, 0x30000, 0x80000, 0x10001, 0x20001, 0x30001, 0x80001, 0}));
  // The end of section 0 stops half the next depth short; the start of section 1 likewise.
  EXPECT_EQ(GripAt(*top, 0x20000), SPoint(900, 0));
  // The centre line of section 1 starts at the joint (1000, 0); half of section 0's depth of 200
  // moves the grip up by 100.
  EXPECT_EQ(GripAt(*top, 0x10001), SPoint(1000, 100));
  // Turn grips a quarter into the first and three quarters into the last centre line.
  EXPECT_EQ(GripAt(*top, 0x30000), SPoint(250, 0));
  // Three quarters of 800 is 600 above the joint. The grip sits toward the free end, away from the
  // joint the section turns about.
  EXPECT_EQ(GripAt(*top, 0x30001), SPoint(1000, 600));
  // The whole-shape turn grip: beyond the longest section's far side, above the bounds' centre.
  SPoint position;
  SPoint centre;
  ASSERT_TRUE(top->Qry_RotateGrip(1.0, position, centre));
  EXPECT_EQ(position.x, centre.x);
  // The far side of section 0 is edge B at y = -100, and the grip stands another 15 beyond it.
  EXPECT_EQ(position.y, -115);
}

TEST_F(CtrTopEditing, SectionGripDragsKeepTheirLimits)
{
  struct Case {
    const char* name;
    std::unique_ptr<kCtrTop> (*make)();
    std::uint32_t code;
    SPoint to;
    unsigned keys;
    std::size_t section;
    double length;  // -1: not checked
    double angle;   // -1: not checked
  };
  // A stretched end takes the full distance from the start, sqrt(1500² + 40²) = 1500.533, not just
  // its x part. Turns are measured at the joint (1000, 0): (1600, 600) gives 45 degrees. (-1000,
  // 176) would leave about 5 degrees between the sections, so the old angle stays. With Control,
  // (1515, 614) is about 50 degrees and goes to 45. The first section points from the drag point
  // to its end, 707 across and 707 up.
  const Case cases[] = {
      {"end grip stretched", StraightTop, 0x20000, {1500, 40}, 0, 0, 1500.533, -1},
      {"end grip toward the start stops at 25", StraightTop, 0x20000, {10, 0}, 0, 0, 25.0, -1},
      {"end grip past the start stops at 25", StraightTop, 0x20000, {-600, 0}, 0, 0, 25.0, -1},
      {"start grip past the end stops at 25", StraightTop, 0x10000, {1500, 0}, 0, 0, 25.0, -1},
      {"last section turned to 45 degrees", LTop, 0x30001, {1600, 600}, 0, 1, -1, kPi / 4.0},
      {"last section folded below 30 degrees stays", LTop, 0x30001, {-1000, 176}, 0, 1, -1, kPi / 2.0},
      {"last section snaps to 15-degree steps", LTop, 0x30001, {1515, 614}, event_mouse::kControl, 1, -1, kPi / 4.0},
      {"first section turned about its end", LTop, 0x30000, {293, -707}, 0, 0, -1, kPi / 4.0},
  };
  for (const Case& c : cases) {
    auto top = c.make();
    DragGrip(*top, GripAt(*top, c.code), c.to, c.keys);
    const kCtrSeg& section = *top->Qry_Sections()[c.section];
    if (c.length >= 0) {
      EXPECT_NEAR(section.Qry_Length(), c.length, 0.01) << c.name;
    }
    if (c.angle >= 0) {
      // The tolerance of 0.005 radians, about 0.3 degrees, absorbs drag points given in whole
      // units.
      EXPECT_NEAR(section.Qry_Angle(), c.angle, 0.005) << c.name;
    }
    // Each drag records exactly one step, even the refused fold that leaves the angle as it was.
    EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdDrag 7103"}) << c.name;
    // The machine is shared by all cases, so its list is emptied to let the next one count from
    // zero.
    m_machine.commands.clear();
  }
}

TEST_F(CtrTopEditing, AStartGripLeavesTheSectionEndInPlace)
{
  auto top = LTop();
  const SPoint end = top->Qry_CentreLines()[1].Qry_End();
  // The grip stands 100 above the joint, so dragging it to y = 500 puts the joint at y = 400. With
  // the end fixed at y = 800, a length of 400 remains.
  DragGrip(*top, GripAt(*top, 0x10001), SPoint(1000, 500));
  EXPECT_EQ(top->Qry_CentreLines()[1].Qry_End(), end);
  EXPECT_NEAR(top->Qry_Sections()[1]->Qry_Length(), 400.0, 0.01);
  EXPECT_EQ(top->Qry_CentreLines()[0].Qry_End(), SPoint(1000, 400)) << "the chain before it moved along";

  // Turning the first section keeps its end where it was.
  const SPoint joint = top->Qry_CentreLines()[0].Qry_End();
  // The point lies 500 left of the joint and 500 below it, which turns the section to 45 degrees.
  // The joint is read again because the first drag moved it.
  DragGrip(*top, GripAt(*top, 0x30000), SPoint(joint.x - 500, joint.y - 500));
  EXPECT_EQ(top->Qry_CentreLines()[0].Qry_End(), joint);
}

TEST_F(CtrTopEditing, TheMiddleDepthGripKeepsTheOppositeEdgeInPlace)
{
  auto top = UTop();
  // A copy, because the drag recalculates the edges it is compared with.
  const std::vector<olLn> outer = top->Qry_EdgeB();
  // The middle section's grip is on the inside (edge A), measuring from the outside (edge B, x = 1100).
  DragGrip(*top, GripAt(*top, 0x80001), SPoint(850, 400));
  // Edge B stays at x = 1100 and the grip ends at x = 850, so the depth is 250. The depth spreads
  // evenly about the centre line, so that line has to shift for edge B to stay.
  EXPECT_DOUBLE_EQ(top->Qry_Sections()[1]->Qry_Depth(), 250.0);
  ASSERT_EQ(top->Qry_EdgeB().size(), outer.size());
  for (std::size_t i = 0; i < outer.size(); ++i) {
    EXPECT_EQ(top->Qry_EdgeB()[i].Qry_Start(), outer[i].Qry_Start()) << i;
    EXPECT_EQ(top->Qry_EdgeB()[i].Qry_End(), outer[i].Qry_End()) << i;
  }
  // The first section's grip keeps its own opposite edge too, by moving the start point.
  auto l = LTop();
  const std::vector<olLn> lOuter = l->Qry_EdgeB();
  // Edge B is at y = -100, so a grip at y = 200 makes the section 300 deep. Its centre line moves
  // up to y = 50 to hold that edge.
  DragGrip(*l, GripAt(*l, 0x80000), SPoint(500, 200));
  EXPECT_DOUBLE_EQ(l->Qry_Sections()[0]->Qry_Depth(), 300.0);
  EXPECT_EQ(l->Qry_EdgeB()[0].Qry_Start(), lOuter[0].Qry_Start());
  EXPECT_EQ(l->Qry_EdgeB()[1].Qry_End(), lOuter[1].Qry_End());
  // A depth never goes below 25.
  DragGrip(*l, GripAt(*l, 0x80000), SPoint(500, -95));
  // The grip at y = -95 is only 5 from edge B, and the limit raises that to 25.
  EXPECT_DOUBLE_EQ(l->Qry_Sections()[0]->Qry_Depth(), 25.0);
}

TEST_F(CtrTopEditing, AWholeMoveIsOneOffsetSharedByUnselectedFollowersButNotCountertops)
{
  auto top = LTop();
  const SPoint start = top->Qry_Start();
  event_mouse down = m_window.Event(event_mouse::kMove, SPoint(500, 0));
  ASSERT_NE(top->Exec_BeginDrag(down), nullptr);
  event_mouse move = m_window.Event(event_mouse::kMove, SPoint(600, 50));
  top->Exec_DragMove(move, nullptr);
  EXPECT_EQ(top->Qry_Start(), SPoint(100, 50)) << "the drag shows the move";
  event_mouse up = m_window.Event(event_mouse::kLeftUp, move.point);
  EXPECT_TRUE(top->Exec_EndDrag(up, m_machine));
  // The follower's step comes before the countertop's own. The selected shape at {1, 8} and the
  // countertop at {1, 9} get none.
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdOffset 5553", "kCmdOffset 5553"}));
  EXPECT_EQ(m_machine.commands[0].path, (Ids{1, 7})) << "only the follower that is not selected";
  EXPECT_EQ(m_machine.commands[1].path, (Ids{1, 2}));
  for (const CmdRequest& command : m_machine.commands)
    EXPECT_EQ(command.offset, SPoint(100, 50));
  // Exec_EndDrag puts the start back, since the recorded offset is applied by the command; keeping
  // the dragged position as well would move the shape twice.
  EXPECT_EQ(top->Qry_Start(), start) << "the command makes the move";
}

TEST_F(CtrTopEditing, ADraggedOutCopyMovesAloneAndLosesItsMark)
{
  auto top = LTop();
  // Bit 0x2 marks a copy dragged out of its original. It is the only difference from the whole
  // move above, and it leaves the follower without a step.
  top->SetEditState(top->Qry_EditState() | 0x2);
  event_mouse down = m_window.Event(event_mouse::kMove, SPoint(500, 0));
  ASSERT_NE(top->Exec_BeginDrag(down), nullptr);
  event_mouse move = m_window.Event(event_mouse::kMove, SPoint(600, 50));
  top->Exec_DragMove(move, nullptr);
  event_mouse up = m_window.Event(event_mouse::kLeftUp, move.point);
  EXPECT_TRUE(top->Exec_EndDrag(up, m_machine));
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdOffset 5553"});
  // The mark is cleared on release, so it applies to a single drag.
  EXPECT_EQ(top->Qry_StateFlag(0x2), 0u);
}

TEST_F(CtrTopEditing, TheTurnGripTurnsTheWholeShapeAndReadsTheTurn)
{
  auto top = StraightTop();
  top->Exec_BuildHandles(m_window.dc);
  // The grip is taken where it stands for one straight section, 15 units behind the start.
  ASSERT_TRUE(top->Exec_BeginHandleDrag(SPoint(-15, 0), m_window.context));
  // From the left of the centre (600, 0) to below it: a quarter turn counter-clockwise.
  event_mouse move = m_window.Event(event_mouse::kMove, SPoint(600, -615));
  top->Exec_DragMove(move, nullptr);
  EXPECT_NEAR(top->Qry_Sections()[0]->Qry_Angle(), kPi / 2.0, 1e-9) << "the drag shows the turn";
  std::ostringstream text;
  const kDgmScale scale;
  top->Exec_WriteMeasurements(text, scale);
  // The line's thickness is added to both measurements. After the quarter turn the bounds are 250
  // wide and 1200 high, so the depth is read first.
  const double line = top->Qry_Style().Qry_LineProfile();
  EXPECT_EQ(text.str(),
            scale.FormatLength(250.0 + line) + " x " + scale.FormatLength(1200.0 + line) + ", Rotation: 90° right");
  event_mouse up = m_window.Event(event_mouse::kLeftUp, move.point);
  EXPECT_TRUE(top->Exec_EndDrag(up, m_machine));
  // As with a move, the unselected follower is turned along with the countertop, one step each.
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdRotate 7102", "kCmdRotate 7102"}));
  for (const CmdRequest& command : m_machine.commands) {
    EXPECT_NEAR(command.angle, kPi / 2.0, 1e-9);
    // Both steps carry the countertop's own centre, so the follower goes round it and keeps its
    // place relative to the shape.
    EXPECT_EQ(command.centre, SPoint(600, 0));
  }
  EXPECT_DOUBLE_EQ(top->Qry_Sections()[0]->Qry_Angle(), 0.0) << "the command makes the turn";
}

TEST_F(CtrTopEditing, GripDragsReadWhatTheyChange)
{
  struct Case {
    const char* name;
    std::uint32_t code;
    SPoint to;
    std::string text;
  };
  const kDgmScale scale;
  const double line = LTop()->Qry_Style().Qry_LineProfile();
  // With its end at y = 500 the centre line is 500 long, yet the text says 600: it includes the
  // 100 that half the neighbour's depth adds at the joint, as edge B runs from y = -100. The turn
  // grip sets the section at 45 degrees to the first, and the text gives the angle enclosed
  // between them, 180 - 45 = 135.
  const Case cases[] = {
      {"end grip", 0x20001, {1000, 500}, "Section length: " + scale.FormatLength(600.0 + line)},
      {"depth grip", 0x80001, {850, 400}, "Section width: " + scale.FormatLength(250.0 + line)},
      {"turn grip", 0x30001, {1600, 600}, "Angle between counter segments: 135°"},
  };
  for (const Case& c : cases) {
    auto top = LTop();
    top->Exec_BuildHandles(m_window.dc);
    ASSERT_TRUE(top->Exec_BeginHandleDrag(GripAt(*top, c.code), m_window.context)) << c.name;
    event_mouse move = m_window.Event(event_mouse::kMove, c.to);
    top->Exec_DragMove(move, nullptr);
    std::ostringstream text;
    // The text is read while the drag is still open; no release follows, so no step is recorded in
    // this test.
    top->Exec_WriteMeasurements(text, scale);
    EXPECT_EQ(text.str(), c.text) << c.name;
  }
}

TEST_F(CtrTopEditing, ContextMenuAndPropertySheet)
{
  auto top = LTop();
  event_mouse right = m_window.Event(event_mouse::kRightUp, SPoint(500, 0));
  top->Ntfy_event(right, m_machine);
  // The right button's release only leaves the menu's id in the window context; it records no
  // step, which is why the property command below finds the list empty.
  EXPECT_EQ(m_window.context.Qry_ContextMenu(), 2520);
  EXPECT_EQ(top->Qry_ContextMenuId(), 2520u);
  EXPECT_EQ(top->Qry_PropertyDialogId(), 1163u);
  event_cmd properties(33350, nullptr);
  top->Ntfy_event(properties, m_machine);
  // The property command arrives as a recorded style edit carrying its dialog pages, so the
  // sheet's change is a step like the drags.
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditStyle 5821"});
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1020, 1021}));
}
}  // namespace countertop_editing_test
