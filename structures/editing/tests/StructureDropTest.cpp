/*
 * Sends a structure the drag events of an OLE drag and checks the result. A drop goes through
 * Ntfy_event with a keyword and text arguments; it can add a wall, door or window, which becomes
 * the focus member, and the command machine logs what was recorded. A drag-over goes to Exec_Drop,
 * which either returns a preview shape or hands an angle back inside the event. The room's bottom
 * wall lies on y = 0, so points such as (500, 4) hit it and (500, 300) is the open middle.
 */
#include "core/base/MathUtil.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "structures/structure/scStructure.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/FakeElementMaker.h"

#include <gtest/gtest.h>
#include <numbers>

namespace structure_drop_test {
using namespace structure_fixtures;
using Kind = seWallElement::OpeningKind;

class StructureDropTest : public ::testing::Test {
protected:
  // Drops the payload on the room at the point.
  void Drop(const std::string& keyword, const std::string& arg1, const std::string& arg2, const SPoint& point)
  {
    // The payload has five argument slots, of which these tests fill at most two; the null pointer
    // means that no shape is being dragged.
    event_OLEDrag event(&m_window.context, event_OLEDrag::kDrop, point, nullptr, keyword, {arg1, arg2, "", "", ""});
    m_room->Ntfy_event(event, m_machine);
  }
  // Returns the first wall element in member order. It is the new one because the room starts with
  // walls only, and null means that the drop added none.
  const seWallElement* NewElement() const
  {
    for (const auto& member : m_room->Qry_Members().Qry_Members())
      if (const auto* element = dynamic_cast<const seWallElement*>(member.get()))
        return element;
    return nullptr;
  }
  kShape* Selected() const
  {
    kShape* focus = nullptr;
    return m_room->Qry_FocusMember(focus) ? focus : nullptr;
  }

  EditingWindow m_window;
  // Declared before m_room, so it is built earlier and destroyed later, and stays alive for the
  // whole life of the room.
  ScopedFakeElementMaker m_maker;
  std::unique_ptr<scStructure> m_room = ThickRoom();
  FakeCmdMachine m_machine;
};

// The upright line through x = 500 meets the walls at y = 0 and y = 600. The new wall ends on both
// centre lines and carries both joined flags.
TEST_F(StructureDropTest, AWallAcrossTheRoomRunsFromTheNearerCrossingBelowToTheOneAbove)
{
  Drop("ADDWALL", "90", "", SPoint(500, 300));
  const std::vector<seWall*> walls = WallsOf(*m_room);
  ASSERT_EQ(walls.size(), 5U);
  // The room's own walls start at its corners, so a start at x = 500 picks out the new one.
  const auto added = std::find_if(walls.begin(), walls.end(),
                                  [](const seWall* w) { return w->Qry_CentreLine().Qry_Start().x == 500; });
  ASSERT_NE(added, walls.end());
  EXPECT_EQ((*added)->Qry_CentreLine().Qry_Start(), SPoint(500, 0));
  EXPECT_EQ((*added)->Qry_CentreLine().Qry_End(), SPoint(500, 600));
  EXPECT_EQ((*added)->Qry_WallFlags(), seWall::kStartJoined | seWall::kEndJoined);
  EXPECT_EQ(Selected(), *added) << "the new wall is selected";
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5006"});
}

// At y = 3000 a level line passes far above the room and meets no wall, so the length comes from
// the scale's configured value. The lower-case keyword must work like the upper-case one.
TEST_F(StructureDropTest, AWallCrossingNothingIsTheConfiguredLengthAboutThePoint)
{
  Drop("addwall", "0", "", SPoint(500, 3000));
  // Halved as an integer and applied to both sides, so the drop point is exactly the middle of the
  // wall.
  const std::int32_t half = scStructure::Qry_NewWallLength(m_window.dc.Qry_Scale()) / 2;
  const olLn line = WallsOf(*m_room).back()->Qry_CentreLine();
  EXPECT_EQ(line.Qry_Start(), SPoint(500 - half, 3000));
  EXPECT_EQ(line.Qry_End(), SPoint(500 + half, 3000));
}

// The first text is too large for a 64-bit integer and the second starts with a letter. Neither
// may reject the drop: each records its own command.
TEST_F(StructureDropTest, AnAngleThatIsNoNumberIsZero)
{
  Drop("ADDWALL", "99999999999999999999", "", SPoint(500, 300));
  Drop("ADDWALL", "x90", "", SPoint(500, 200));
  for (const seWall* wall : WallsOf(*m_room))
    if (wall->Qry_CentreLine().Qry_Start().y == 200) {
      EXPECT_EQ(wall->Qry_CentreLine().Qry_End().y, 200) << "level";
    }
  EXPECT_EQ(m_machine.commands.size(), 2U);
}

// RIGHT in the keyword becomes pocket side 2, the first argument is the width and the second ends
// up in property 23.
TEST_F(StructureDropTest, APocketDoorTakesItsSideAndTheSecondArgument)
{
  Drop("DOORPOCKETRIGHTADD", "3 ft", "front door", SPoint(500, 4));
  const seWallElement* door = NewElement();
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->Qry_OpeningKind(), Kind::kPocketDoor);
  EXPECT_EQ(door->Qry_PocketSide(), 2);
  EXPECT_EQ(door->Qry_Property(23), "front door");
  EXPECT_EQ(door->Qry_HostId(), static_cast<std::int32_t>(WallsOf(*m_room)[0]->Qry_Id()));
  // The position is a fraction of the host wall's line: x = 500 on a wall about 1000 long gives
  // 0.5.
  EXPECT_NEAR(door->Qry_Position(), 0.5, 0.01);
  EXPECT_EQ(Selected(), door);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5002"});
}

TEST_F(StructureDropTest, AWidthThatDoesNotParseIsThreeFeet)
{
  Drop("ADDWINDOW", "wide", "", SPoint(500, 4));
  const seWallElement* window = NewElement();
  ASSERT_NE(window, nullptr);
  // Unit 2 is feet, so this is the three-foot fallback in the window's own scale.
  EXPECT_EQ(window->Qry_Width(), m_window.dc.Qry_Scale().UnitsToLogical(3.0, 2));
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5007"});
}

// The point is 300 units from the nearest wall line, so no wall can host the door. A command is
// recorded all the same, and its snapshot equals the state before the drop, so undoing it changes
// nothing.
TEST_F(StructureDropTest, ADropOnNoWallStillRecordsTheUnchangedStructure)
{
  const std::vector<BYTE> before = Stored(*m_room);
  Drop("DOORSTDADD", "3 ft", "", SPoint(500, 300));
  EXPECT_EQ(NewElement(), nullptr);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5002"});
  EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), before);
  EXPECT_EQ(Stored(*m_room), before);
}

TEST_F(StructureDropTest, TheElementPreviewIsAMagentaOpeningOnTheWall)
{
  event_OLEDrag event(&m_window.context, event_OLEDrag::kDragOver, SPoint(300, 4), nullptr, "ADDWINDOW",
                      {"100", "", "", "", ""});
  // The caller owns the returned preview, hence the unique_ptr.
  std::unique_ptr<kShape> preview(m_room->Exec_Drop(event));
  auto* wrap = dynamic_cast<kCfWrap*>(preview.get());
  ASSERT_NE(wrap, nullptr);
  viColor fill;
  ASSERT_TRUE(wrap->Qry_Style().Qry_FillColor(fill));
  EXPECT_EQ(fill.Qry_RGB(), 0xFF00FFU);
  const closedFigure* rect = wrap->Qry_Figure();
  ASSERT_NE(rect, nullptr);
  // The opening is as thick as the wall and sits on its centre line, y = 0, although the pointer
  // is at y = 4.
  EXPECT_EQ(rect->Qry_Height(), kThickness);
  EXPECT_EQ(rect->Qry_FigureCenter().y, 0);
  // Nothing is previewed away from the structure or for other keywords.
  event_OLEDrag far(&m_window.context, event_OLEDrag::kDragOver, SPoint(5000, 5000), nullptr, "ADDWINDOW",
                    {"100", "", "", "", ""});
  EXPECT_EQ(m_room->Exec_Drop(far), nullptr);
  event_OLEDrag other(&m_window.context, event_OLEDrag::kDragOver, SPoint(300, 4), nullptr, "ADDTREE",
                      {"100", "", "", "", ""});
  EXPECT_EQ(m_room->Exec_Drop(other), nullptr);
}

TEST_F(StructureDropTest, AfterADropTheStructureIsSelectedAloneInTheDrawing)
{
  kDrawing drawing("Plan", kDgmScale());
  kLayer* layer = drawing.Exec_AddLayer("Rooms");
  const DWORD other = layer->Exec_AddShape(Room(), true);
  // The layer takes ownership in the next statement and leaves m_room empty, so the structure is
  // reached through this pointer from here on and the fixture's Drop and Selected cannot be used.
  scStructure* room = m_room.get();
  const DWORD roomId = layer->Exec_AddShape(std::move(m_room), false);
  ASSERT_TRUE(layer->Qry_Shapes().Qry_IsSelected(other));
  FakeCmdMachine machine;
  machine.drawing = &drawing;
  // The path leads from the layer to the room by id, the way the machine finds the structure in
  // the drawing.
  machine.path = {layer->Qry_Id(), roomId};
  event_OLEDrag event(&m_window.context, event_OLEDrag::kDrop, SPoint(500, 300), nullptr, "ADDWALL",
                      {"90", "", "", "", ""});
  room->Ntfy_event(event, machine);
  std::vector<DWORD> selected;
  layer->Qry_Shapes().Qry_SelectedIds(selected);
  EXPECT_EQ(selected, std::vector<DWORD>{roomId});
  kShape* focus = nullptr;
  ASSERT_TRUE(room->Qry_FocusMember(focus));
  EXPECT_EQ(WallsOf(*room).size(), 5U);
  EXPECT_NE(dynamic_cast<seWall*>(focus), nullptr) << "the new wall is the structure's focus";
}

// A shape that keeps the turn it was given.
class TurnedShape : public kShape {
public:
  // Adds up instead of storing the last value, so repeated turns would show in the total.
  void Exec_Rotate(double radians) override { turned += radians; }
  double turned = 0.0;
};

// The same wall gives opposite angles on its two sides: 90 degrees at y = 30, left of its line,
// and 270 degrees at y = -5, right of it.
TEST_F(StructureDropTest, AShapeAlignedToTheLeftIsGivenAQuarterFromTheNearestWall)
{
  const struct {
    const char* name;
    SPoint point;
    double expected;
  } cases[] = {
      {"inside, left of the top wall's line", SPoint(500, 30), std::numbers::pi / 2.0},
      {"outside, on its right", SPoint(500, -5), 3.0 * std::numbers::pi / 2.0},
  };
  for (const auto& c : cases) {
    TurnedShape shape;
    shape.SetProperty(13, "L");
    // Dragged over the room twice: the angle is set afresh, never added up on the shape.
    for (int pass = 0; pass < 2; ++pass) {
      event_OLEDrag event(&m_window.context, event_OLEDrag::kDragOver, c.point, &shape, "ADDSHAPE", {});
      // With a shape in the drag there is no preview to return; the result is the angle stored in
      // the event.
      EXPECT_EQ(m_room->Exec_Drop(event), nullptr) << c.name;
      double angle = 0.0;
      ASSERT_TRUE(event.Qry_Angle(angle)) << c.name;
      EXPECT_NEAR(angle, c.expected, 1e-9) << c.name;
    }
    EXPECT_EQ(shape.turned, 0.0) << c.name << ": the window turns the shape once it is dropped";
  }
}

// Only the event kind differs between the two calls. While dragging, the structure is the target
// so that it can supply the angle; on the drop it answers null and the layer takes the shape.
TEST_F(StructureDropTest, ADroppedShapeIsLeftToTheLayer)
{
  TurnedShape shape;
  shape.SetProperty(13, "L");
  event_OLEDrag over(&m_window.context, event_OLEDrag::kDragOver, SPoint(500, 30), &shape, "ADDSHAPE", {});
  EXPECT_EQ(m_room->Qry_DropTarget(over), m_room.get());
  event_OLEDrag drop(&m_window.context, event_OLEDrag::kDrop, SPoint(500, 30), &shape, "ADDSHAPE", {});
  EXPECT_EQ(m_room->Qry_DropTarget(drop), nullptr);
}
}  // namespace structure_drop_test
