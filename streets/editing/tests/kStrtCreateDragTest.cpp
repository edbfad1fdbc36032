/*
 * Drives a street's creation tracking and its drags with hand-made mouse events, then checks the
 * axis, the cursor, the lit feedback pixels and the recorded commands. Creation mostly goes
 * through Step, which carries the button state from one event to the next, so events must be fed
 * in the order a pointer would produce them. The drags follow a fixed order: begin, usually move
 * with Exec_DragTo, then Exec_EndDrag, which records into the fake machine. GoogleTest builds a
 * new fixture for each test, so window, feedback and machine start fresh, but loops inside a test
 * share them.
 */
#include "geometry/figures/outline/olOffsetArc.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/BitmapFeedback.h"
#include "streets/editing/tests/StreetEditingSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace street_create_drag_test {
using namespace street_editing_test;
using Strings = std::vector<std::string>;

// A layer of the drawing that is no street layer.
class PlainLayer : public kShape, public FakeEditingLayer {};

class StreetCreateDrag : public ::testing::Test {
protected:
  // The constructor body runs after all members are built, so feedback exists when its address is
  // handed to the window's device context. Without this surface LitPixels would have nothing to
  // count.
  StreetCreateDrag() { window.dc.SetFeedbackSurface(&feedback); }

  // Sends one event to the creation tracking and returns its answer: in these tests 0 while
  // creation goes on, 1 when it is abandoned and 2 when it is finished.
  int Step(kStrt& street, int kind, const SPoint& point, const SPoint& anchor)
  {
    // Clears what earlier steps offered, so a cursor read after the call comes from this event
    // alone.
    window.context.ResetCursor();
    // The left button is held while the pointer moves after the press.
    unsigned keys = 0;
    // Uses the button state left by the earlier events, so a move before the press carries no flag
    // and a move after it does.
    if (kind == event_mouse::kMove && m_pressed)
      keys = event_mouse::kLeftButton;
    // A press sets the state and a left release clears it; other kinds, escape and right release
    // among them, leave it as it was.
    m_pressed = (m_pressed || kind == event_mouse::kLeftDown) && kind != event_mouse::kLeftUp;
    event_mouse event(&window.context, kind, keys, point, anchor);
    return street.Exec_TrackCreate(event);
  }
  // A street as the street tool makes it: one lane 20 wide from (0, 0) to (5, 0).
  static std::unique_ptr<kStrt> ToolStreet()
  {
    return std::make_unique<kStrt>(SPoint(0, 0), SPoint(5, 0), kFeet, 1, 20, 0, 0);
  }

  TempProfile profile;
  StreetWindow window;
  BitmapFeedback feedback{200};
  FakeCmdMachine machine;

private:
  // Belongs to the fixture and not to a street, so a test that goes on to a second street must
  // start it with a press.
  bool m_pressed = false;
};

TEST_F(StreetCreateDrag, DraggingTheAxisShowsTheEdgesOnceLongerThanTenUnits)
{
  auto street = ToolStreet();
  const SPoint anchor(20, -100);
  EXPECT_EQ(Step(*street, event_mouse::kMove, anchor, anchor), 0);
  EXPECT_EQ(window.context.Qry_Cursor(), 4295) << "the move cursor before the drag";
  EXPECT_EQ(Step(*street, event_mouse::kLeftDown, anchor, anchor), 0);
  EXPECT_TRUE(street->Qry_IsCreating());
  // The axis would run from x 20 to x 27, which is 7 long and below the limit of ten.
  EXPECT_EQ(Step(*street, event_mouse::kMove, SPoint(27, -100), anchor), 0);
  EXPECT_EQ(feedback.LitPixels(), 0) << "an axis 7 long shows nothing";
  EXPECT_EQ(Step(*street, event_mouse::kMove, SPoint(150, -100), anchor), 0);
  // The count is kept for comparison with the repeated move: edges left behind or not drawn again
  // would change it.
  const int lit = feedback.LitPixels();
  EXPECT_GT(lit, 0);
  // The next step takes the edges away before it shows them again.
  EXPECT_EQ(Step(*street, event_mouse::kMove, SPoint(150, -100), anchor), 0);
  EXPECT_EQ(feedback.LitPixels(), lit);
  EXPECT_EQ(window.context.Qry_Cursor(), street->Qry_HoverCursor()) << "the hover cursor while dragging";
  // The release finishes the creation and answers 2, unlike the 0 of the steps before.
  EXPECT_EQ(Step(*street, event_mouse::kLeftUp, SPoint(150, -100), anchor), 2);
  EXPECT_FALSE(street->Qry_IsCreating());
  EXPECT_EQ(street->Qry_Axis()->Qry_Start(), anchor);
  EXPECT_EQ(street->Qry_Axis()->Qry_End(), SPoint(150, -100));
  // The street is 20 wide, so its first stripe lies 10 from the axis: -100 + 10 = -90. This shows
  // that the components followed the axis away from the place where the tool made it.
  EXPECT_EQ(MemberAt<kSCStrp>(*street, 0).Qry_Main().Qry_Start(), SPoint(20, -90));
}

TEST_F(StreetCreateDrag, EscapeOrARightReleaseAbandonsTheCreation)
{
  const SPoint anchor(20, -100);
  auto escaped = ToolStreet();
  Step(*escaped, event_mouse::kLeftDown, anchor, anchor);
  Step(*escaped, event_mouse::kMove, SPoint(90, -100), anchor);
  EXPECT_EQ(Step(*escaped, event_mouse::kEscape, SPoint(90, -100), anchor), 1);
  auto released = ToolStreet();
  Step(*released, event_mouse::kLeftDown, anchor, anchor);
  // The button state is still held from the escaped street, but the press above would have set it
  // anyway.
  Step(*released, event_mouse::kMove, SPoint(90, -100), anchor);
  EXPECT_EQ(Step(*released, event_mouse::kRightUp, SPoint(90, -100), anchor), 1);
  EXPECT_FALSE(released->Qry_IsCreating());
}

TEST_F(StreetCreateDrag, TheCursorIsOfferedBelowPriorityFiveOnly)
{
  auto street = ToolStreet();
  window.context.ResetCursor();
  window.context.OfferCursor(77, 5);
  // Built by hand instead of through Step, which would reset the cursor and lose the offer of 77
  // made above.
  event_mouse move(&window.context, event_mouse::kMove, 0, SPoint(20, -100), SPoint(20, -100));
  street->Exec_TrackCreate(move);
  EXPECT_EQ(window.context.Qry_Cursor(), 77);
}

TEST_F(StreetCreateDrag, AFinishedStreetIsAddedWhenItSpansTenPixels)
{
  PlainLayer layer;
  machine.layer = &layer;
  machine.path = {1};
  struct Case {
    const char* name;
    SPoint end;
    // Also gives the expected return value: an empty list means that Exec_FinishCreate answers
    // false.
    Strings recorded;
  };
  for (const Case& c : {Case{"too small", SPoint(4, 0), {}},
                        Case{"large enough", SPoint(400, 0), {"kCmdAddShape 5559", "kCmdRecalcStreets 0"}}})
  {
    auto street = std::make_unique<kStrt>(SPoint(0, 0), c.end, kFeet, 1, 4, 0, 0);
    // The machine outlives the rows, so commands of the previous row must go first.
    machine.commands.clear();
    event_mouse up(&window.context, event_mouse::kLeftUp, 0, c.end, SPoint(0, 0));
    EXPECT_EQ(street->Exec_FinishCreate(up, machine, 1), !c.recorded.empty()) << c.name;
    EXPECT_EQ(Recorded(machine), c.recorded) << c.name;
    // The machine lives longer than this row's street, so the shape of each recorded request is
    // emptied before the street is destroyed.
    for (CmdRequest& request : machine.commands)
      request.shape = nullptr;
    if (c.recorded.empty())
      continue;
    // Off a street layer: the stripe width and a white solid fill.
    WORD width = 0;
    ASSERT_TRUE(street->Qry_Style().Qry_Profile(width));
    // Compares with the setting as read now instead of a fixed number, so the check holds for
    // whatever unit conversion kFeet applies.
    EXPECT_EQ(width, kFeet.GetLengthSetting("StreetDefaults", "StripeWidth", "4 in", 5)) << c.name;
    viColor fill;
    ASSERT_TRUE(street->Qry_Style().Qry_FillColor(fill)) << c.name;
    EXPECT_EQ(fill.Qry_RGB(), 0xFFFFFFu) << c.name;
  }
}

TEST_F(StreetCreateDrag, ABodyDragMovesTheStreetAndRecordsTheDrag)
{
  auto street = StreetOf(1, false);
  event_mouse press(&window.context, event_mouse::kLeftDown, 0, SPoint(500, 20), SPoint(500, 20));
  // Must succeed before the calls below, which continue the drag begun here.
  ASSERT_NE(street->Exec_BeginDrag(press), nullptr);
  street->Exec_DragTo(SPoint(530, 60), nullptr);
  // The pointer went from (500, 20) to (530, 60), a shift of (30, 40), and the axis start moves by
  // the same from (0, 0).
  EXPECT_EQ(street->Qry_Axis()->Qry_Start(), SPoint(30, 40));
  event_mouse release(&window.context, event_mouse::kLeftUp, 0, SPoint(530, 60), SPoint(500, 20));
  EXPECT_TRUE(street->Exec_EndDrag(release, machine));
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdDrag 7103", "kCmdRecalcStreets 0"}));
  EXPECT_FALSE(street->Qry_IsDragging());
}

TEST_F(StreetCreateDrag, AGripDragMovesTheAxisEnd)
{
  auto street = StreetOf(1, false);
  // The point is the axis end itself, so the drag takes that grip and not the whole street.
  ASSERT_TRUE(street->Exec_BeginHandleDrag(SPoint(1000, 0), window.context));
  street->Exec_DragTo(SPoint(1000, 300), nullptr);
  EXPECT_EQ(street->Qry_Axis()->Qry_End(), SPoint(1000, 300));
  // A lane is 100 wide here, so the first stripe ended 50 above the old axis end. Another end
  // point shows that the components followed the axis.
  EXPECT_NE(MemberAt<kSCStrp>(*street, 0).Qry_Main().Qry_End(), SPoint(1000, 50)) << "laid out again";
  event_mouse release(&window.context, event_mouse::kLeftUp, 0, SPoint(1000, 300), SPoint(1000, 0));
  street->Exec_EndDrag(release, machine);
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdDrag 7103", "kCmdRecalcStreets 0"}));
}

TEST_F(StreetCreateDrag, SmallOffsetsAreStraightenedAtTheEndOfAnOffsetGripDrag)
{
  // The limit in logical units; the rows lie 10 units to either side of it.
  const int halfFoot = kFeet.UnitsToLogical(0.5, kDgmScale::kFoot);
  struct Case {
    const char* name;
    int kind;
    double offset;
    bool straightened;
  };
  for (const Case& c : {Case{"below half a foot, grip 7", 7, halfFoot - 10.0, true},
                        Case{"below half a foot, grip 8", 8, halfFoot - 10.0, true},
                        Case{"half a foot stays", 7, halfFoot + 10.0, false},
                        Case{"another grip leaves it", 2, halfFoot - 10.0, false}})
  {
    auto street = StreetOf(1, false);
    const olArc base(SPoint(0, 0), SPoint(1000, 0), std::uint8_t{0}, SPoint(0, 0));
    street->SetAxis(std::make_unique<olOffsetArc>(base, c.offset, 1.33, 0.5));
    street->Exec_Layout();
    // Read back from the laid out street, so the comparison below does not rest on the figure
    // keeping the exact value it was given.
    const double before = dynamic_cast<const olOffsetArc&>(*street->Qry_Axis()).Qry_OffsetValue();
    // With an offset of 0 from the start, the straightened rows would pass without anything having
    // happened.
    ASSERT_GT(before, 0.0) << c.name;
    // Starts the tracker directly with a grip number, because the rows differ by that number and
    // not by a point that hits the grip.
    street->Qry_Style().Exec_BeginDragTracker(*street, street->Qry_Bounds(), c.kind, SPoint(500, 0));
    // The release is at the tracker's starting point, so a changed offset comes from ending the
    // drag and not from pointer movement.
    event_mouse release(&window.context, event_mouse::kLeftUp, 0, SPoint(500, 0), SPoint(500, 0));
    machine.commands.clear();
    street->Exec_EndDrag(release, machine);
    const double after = dynamic_cast<const olOffsetArc&>(*street->Qry_Axis()).Qry_OffsetValue();
    EXPECT_EQ(after, c.straightened ? 0.0 : before) << c.name;
    EXPECT_EQ(machine.commands.back().kind, "kCmdRecalcStreets") << c.name;
  }
}

TEST_F(StreetCreateDrag, AComponentDragIsRecordedOnTheComponentsPath)
{
  auto street = StreetOf(1, false);
  // A separate machine takes the commands of the name drop, so the fixture's machine holds nothing
  // but those of the drag.
  FakeCmdMachine setup;
  event_OLEDrag drop(nullptr, event_OLEDrag::kDrop, SPoint(300, 20), nullptr, "SETTEXT", Texts("Street", "Main"));
  street->Ntfy_event(drop, setup);
  const kSCName& label = *street->Qry_Components().Qry_NameComponent();
  const SPoint centre = label.Qry_LabelBox().Qry_FigureCenter();
  event_mouse press(&window.context, event_mouse::kLeftDown, 0, centre, centre);
  ASSERT_NE(street->Exec_BeginDrag(press), nullptr);
  EXPECT_TRUE(street->Qry_IsDragging());
  const SPoint moved(centre.x + 40, centre.y);
  street->Exec_DragTo(moved, nullptr);
  EXPECT_EQ(label.Qry_LabelBox().Qry_FigureCenter(), moved);
  machine.path = {1, 7};
  event_mouse release(&window.context, event_mouse::kLeftUp, 0, moved, centre);
  street->Exec_EndDrag(release, machine);
  ASSERT_EQ(Recorded(machine), (Strings{"kCmdDrag 7103", "kCmdRecalcStreets 0"}));
  // The label's id is appended to the street's path for the drag command, so {1, 7} becomes {1, 7,
  // id}.
  EXPECT_EQ(machine.commands[0].path, (std::vector<DWORD>{1, 7, label.Qry_Id()}));
  // The longer path must not stay in the machine after the drag, or later commands would be
  // recorded under the label.
  EXPECT_EQ(machine.path, (std::vector<DWORD>{1, 7}));
  EXPECT_FALSE(street->Qry_IsDragging());
}
}  // namespace street_create_drag_test
