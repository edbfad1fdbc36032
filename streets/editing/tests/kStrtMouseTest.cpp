/*
 * Sends clicks, selection notices and presses to a street and checks which component becomes
 * selected, which context menu is offered and what starts to drag. Clicks go through Ntfy_event,
 * and the result is read from Qry_SelectedComponent or from the window context. The fixture
 * installs a key state provider that reads its own keys member, so a test holds a key down by
 * changing that member. The points rest on the two-lane layout and, for the menu, on the grips of
 * the axis.
 */
#include "core/display/KeyState.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/styles/ksDragTracker.h"
#include "streets/editing/tests/StreetEditingSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace street_mouse_test {
using namespace street_editing_test;
using Item = kDrawWndContext::MenuItem;

class StreetMouse : public ::testing::Test {
protected:
  // Installing returns the previous provider for the destructor. The lambda reads keys at each
  // call, so later changes count, but it holds the fixture's address and must be taken out before
  // the fixture ends.
  StreetMouse() : m_previousKeys(SetKeyStateProvider([this] { return keys; })) {}
  ~StreetMouse() override { SetKeyStateProvider(m_previousKeys); }

  void Click(kStrt& street, int kind, const SPoint& point)
  {
    event_mouse event(&window.context, kind, 0, point, point);
    street.Ntfy_event(event, machine);
  }
  // A street of two lanes: stripes at y 100, 0 and -100, lanes at 50 and -50.
  static std::unique_ptr<kStrt> TwoLanes() { return StreetOf(2, false); }
  // Gives the street a name by dropping one at the point. A local machine takes the commands of
  // that drop, so the fixture's machine stays empty.
  static std::unique_ptr<kStrt> Named(const SPoint& at)
  {
    auto street = TwoLanes();
    FakeCmdMachine machine;
    event_OLEDrag drop(nullptr, event_OLEDrag::kDrop, at, nullptr, "SETTEXT", Texts("Street", "Main"));
    street->Ntfy_event(drop, machine);
    return street;
  }
  // Needs a street that has a name, as the name component is used without a check.
  static SPoint LabelCentre(const kStrt& street)
  {
    return street.Qry_Components().Qry_NameComponent()->Qry_LabelBox().Qry_FigureCenter();
  }

  TempProfile profile;
  StreetWindow window;
  FakeCmdMachine machine;
  KeyState keys;

private:
  KeyStateProvider m_previousKeys;
};

TEST_F(StreetMouse, AClickOnALaneLineInsideASelectedLaneSelectsTheStripe)
{
  auto street = TwoLanes();
  // The members run from the top down: stripe 0 at y 100, lane 1, stripe 2 at y 0, lane 3.
  street->Qry_Components().Exec_Select(MemberAt(*street, 1));
  // The lane lies between the stripes at 100 and 0.
  Click(*street, event_mouse::kLeftUp, SPoint(500, 1));
  // The point at y 1 is inside the selected lane but just 1 away from the stripe at 0, and the
  // stripe wins.
  EXPECT_EQ(street->Qry_SelectedComponent(), &MemberAt(*street, 2));
  // A click elsewhere empties the selection.
  Click(*street, event_mouse::kLeftUp, SPoint(500, -400));
  EXPECT_EQ(street->Qry_SelectedComponent(), nullptr);
  // Selecting is no change to the drawing, so no command is recorded.
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(StreetMouse, AClickSelectsTheFirstComponentHitInOrder)
{
  struct Case {
    const char* name;
    SPoint point;
    std::size_t index;
  };
  // The second stripe lies at y 0, the first lane between 0 and 100, the second between 0 and -100.
  for (const Case& c : {Case{"inside a lane", SPoint(500, 50), 1}, Case{"near a stripe", SPoint(500, 2), 2},
                        Case{"inside the other lane", SPoint(500, -60), 3}})
  {
    auto street = TwoLanes();
    Click(*street, event_mouse::kLeftUp, c.point);
    EXPECT_EQ(street->Qry_SelectedComponent(), &MemberAt(*street, c.index)) << c.name;
  }
  auto street = TwoLanes();
  // Added at the tail, behind the lanes, and still picked first below, so the order of picking is
  // not the order of the list.
  street->Qry_Components().AddTail(std::make_unique<FakeArea>(3, SPoint(500, -100), SPoint(500, 100)));
  Click(*street, event_mouse::kLeftUp, SPoint(501, 50));
  EXPECT_TRUE(street->Qry_SelectedComponent()->Qry_IsIntersection()) << "an area before the lane";
  // With the area selected, a click near the upper stripe, at y 100, moves the selection to that
  // stripe.
  Click(*street, event_mouse::kLeftUp, SPoint(501, 100));
  EXPECT_EQ(street->Qry_SelectedComponent(), &MemberAt(*street, 0)) << "from an area to the stripe under it";
}

TEST_F(StreetMouse, TheLabelIsPickedBeforeAnythingElse)
{
  auto street = Named(SPoint(300, 30));
  const SPoint centre = LabelCentre(*street);
  Click(*street, event_mouse::kLeftUp, centre);
  EXPECT_EQ(street->Qry_SelectedComponent(), street->Qry_Components().Qry_NameComponent());
  // With a lane selected, a click on the label moves the selection to it.
  kDrawWndContext none;
  street->Qry_Components().Exec_DeselectAll(none);
  street->Qry_Components().Exec_Select(MemberAt(*street, 1));
  // The event is a move and not a release: with a lane selected, this is enough to pass the
  // selection to the label.
  Click(*street, event_mouse::kMove, centre);
  EXPECT_EQ(street->Qry_SelectedComponent(), street->Qry_Components().Qry_NameComponent());
}

TEST_F(StreetMouse, TheSelectingClickOnTheNameSelectsTheLabel)
{
  auto street = Named(SPoint(300, 30));
  const SPoint centre = LabelCentre(*street);
  window.context.SetSelectingEvent(event_mouse::kLeftDown, centre);
  // The street reads the kind and point of the selecting event from the context, so each part sets
  // that event before the call.
  street->Ntfy_selected(window.context);
  EXPECT_EQ(street->Qry_SelectedComponent(), nullptr) << "a press is no selecting click";
  window.context.SetSelectingEvent(event_mouse::kLeftUp, SPoint(900, -90));
  street->Ntfy_selected(window.context);
  EXPECT_EQ(street->Qry_SelectedComponent(), nullptr) << "away from the label";
  window.context.SetSelectingEvent(event_mouse::kLeftUp, centre);
  street->Ntfy_selected(window.context);
  EXPECT_EQ(street->Qry_SelectedComponent(), street->Qry_Components().Qry_NameComponent());
}

TEST_F(StreetMouse, APathEndingAfterTheStreetSelectsItsComponent)
{
  auto street = TwoLanes();
  const DWORD lane = MemberAt(*street, 3).Qry_Id();
  // The street is at depth 1 of the path.
  street->Exec_SelectPath({1, 7, lane}, 1, 1, window.context);
  EXPECT_EQ(street->Qry_SelectedComponent(), nullptr) << "the path ends at the street";
  street->Exec_SelectPath({1, 7, lane, 99}, 1, 3, window.context);
  EXPECT_EQ(street->Qry_SelectedComponent(), nullptr) << "the path goes on below the component";
  // The last argument is the index where the path ends, not its length. Here it is 2, one below
  // the street's depth of 1, so the element at index 2 names the component.
  street->Exec_SelectPath({1, 7, lane}, 1, 2, window.context);
  EXPECT_EQ(street->Qry_SelectedComponent(), &MemberAt(*street, 3));
}

TEST_F(StreetMouse, TheContextMenuOffersTheSegmentItemOfTheGrip)
{
  SPointArray points;
  for (const SPoint& p : {SPoint(0, 0), SPoint(500, 0), SPoint(1000, 0)})
    points.Add(p);
  struct Case {
    const char* name;
    bool polyArc;
    SPoint click;
    std::vector<Item> items;
    // A grip with an item draws the menu to itself, so a click at (501, 1) shows it at (500, 0).
    // Without an item it appears at the click.
    SPoint shownAt;
  };
  // The poly-arc has vertices at x 0, 500 and 1000. The one at 500 is an inner vertex and gets
  // 40081, while the middle of the first segment, at 250, gets 40080 like the middle of an arc.
  for (const Case& c : {
           Case{"an arc's middle grip", false, SPoint(501, 1), {{0, 0}, {40080, 40080}}, SPoint(500, 0)},
           Case{"an arc's end", false, SPoint(1, 1), {}, SPoint(1, 1)},
           Case{"no grip", false, SPoint(300, 60), {}, SPoint(300, 60)},
           Case{"a poly-arc's inner vertex", true, SPoint(501, 1), {{0, 0}, {40081, 40081}}, SPoint(500, 0)},
           Case{"a poly-arc's segment middle", true, SPoint(251, 1), {{0, 0}, {40080, 40080}}, SPoint(250, 0)},
           Case{"a poly-arc's end vertex", true, SPoint(999, 1), {}, SPoint(999, 1)},
       })
  {
    auto street = TwoLanes();
    if (c.polyArc) {
      street->SetAxis(std::make_unique<olPolyArc>(points));
      // The components must be laid out along the new axis before the click is tested against
      // them.
      street->Exec_Layout();
    }
    // The context is shared by the rows, so items of the previous row would otherwise remain.
    window.context.ClearContextMenu();
    Click(*street, event_mouse::kRightUp, c.click);
    EXPECT_EQ(window.context.Qry_ContextMenu(), 2554) << c.name;
    EXPECT_EQ(window.context.Qry_ContextMenuItems(), c.items) << c.name;
    EXPECT_EQ(window.context.Qry_ContextMenuPoint(), c.shownAt) << c.name;
  }
}

TEST_F(StreetMouse, PressingOnTheLabelDragsItAndCtrlDragsTheStreet)
{
  auto street = Named(SPoint(300, 30));
  const SPoint centre = LabelCentre(*street);
  kSCName* label = street->Qry_Components().Qry_NameComponent();
  event_mouse press(&window.context, event_mouse::kLeftDown, 0, centre, centre);
  ASSERT_NE(street->Exec_BeginDrag(press), nullptr);
  EXPECT_EQ(street->Qry_SelectedComponent(), label);
  // The tracker sits on the style of whatever is being dragged, which tells a label drag from a
  // street drag.
  EXPECT_NE(label->Qry_Style().Qry_DragTracker(), nullptr);
  EXPECT_EQ(street->Qry_Style().Qry_DragTracker(), nullptr);
  // Ends the first drag, so the second press starts without a tracker on the label.
  label->Qry_Style().Exec_RemoveDragTracker();

  // The key flags of the press do not count; the Ctrl key held now does.
  keys.ctrl = true;
  // The same press, still with key flags of 0, now takes the whole street, because Ctrl is read
  // from the provider. The label loses its selection.
  ASSERT_NE(street->Exec_BeginDrag(press), nullptr);
  EXPECT_EQ(street->Qry_SelectedComponent(), nullptr);
  EXPECT_NE(street->Qry_Style().Qry_DragTracker(), nullptr);
}
}  // namespace street_mouse_test
