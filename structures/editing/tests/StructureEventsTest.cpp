/*
 * Sends attribute, command and key events to a structure through Ntfy_event and checks two things
 * each time: the new state and the commands the fake machine logged. An accepted change records
 * one command, while a change without effect or a refused one records none. Where a snapshot
 * matters, it is loaded into an empty scStructure, which must then hold the state from before the
 * change.
 */
#include "geometry/figures/input/InputEvents.h"
#include "shapes/events/event_shapeAttrib.h"
#include "structures/structure/scStructure.h"
#include "structures/tests/EditingFixtures.h"
#include "structures/tests/FakeOpenings.h"

#include <gtest/gtest.h>

namespace structure_events_test {
using namespace structure_fixtures;
using Kind = seWallElement::OpeningKind;

// The value is the first of the three integers and the texts stay empty, since these keywords are
// driven by a number alone.
event_shapeAttrib Attribute(const std::string& keyword, int value, kDrawWndContext* context)
{
  return event_shapeAttrib(context, keyword, "", "", "", value, 0, 0);
}

struct WidthCase {
  const char* name;
  double feet;  // the value asked for, in feet
  // The thickness left after the limits are applied: 0 feet becomes 1/12 and 20 feet becomes 10.
  double expectedFeet;
  bool recorded;
};

class LineWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(LineWidthTest, TheWallThicknessStaysBetweenAnInchAndTenFeet)
{
  const WidthCase& c = GetParam();
  EditingWindow window;
  const kDgmScale& scale = window.dc.Qry_Scale();
  std::unique_ptr<scStructure> room = ThickRoom();
  FakeCmdMachine machine;
  event_shapeAttrib event = Attribute("linewidth", scale.UnitsToLogical(c.feet, 2), &window.context);
  room->Ntfy_event(event, machine);
  // Both sides use the same feet conversion, so rounding to logical units cannot make them differ.
  EXPECT_EQ(room->Qry_Thickness(), scale.UnitsToLogical(c.expectedFeet, 2));
  EXPECT_EQ(machine.Qry_KindsAndTitles(),
            c.recorded ? std::vector<std::string>{"kCmdMorphShape 5533"} : std::vector<std::string>{});
}

// The case names become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Values, LineWidthTest,
                         ::testing::Values(WidthCase{"zeroGivesAnInch", 0.0, 1.0 / 12.0, true},
                                           WidthCase{"twentyFeetGiveTen", 20.0, 10.0, true},
                                           WidthCase{"twoFeet", 2.0, 2.0, true}),
                         [](const ::testing::TestParamInfo<WidthCase>& info) { return std::string(info.param.name); });

TEST(StructureEventsTest, TheCurrentThicknessRecordsNothing)
{
  std::unique_ptr<scStructure> room = ThickRoom();
  FakeCmdMachine machine;
  event_shapeAttrib event = Attribute("LINEWIDTH", kThickness, nullptr);
  const kDgmScale scale;
  // The style is set to one foot and the event then asks for one foot. That lies within the inch
  // and ten-foot limits, so the value is not altered before it is compared with the current one.
  room->Qry_Style().SetProfile(static_cast<WORD>(scale.UnitsToLogical(1.0, 2)));
  event.integer1 = scale.UnitsToLogical(1.0, 2);
  room->Ntfy_event(event, machine);
  EXPECT_TRUE(machine.commands.empty());
}

TEST(StructureEventsTest, PrintKeywordsSetAndClearTheirBits)
{
  std::unique_ptr<scStructure> room = ThickRoom();
  FakeCmdMachine machine;
  // The steps build on each other: DLPRTINT is bit 2 and DLPRTEXT bit 1, so the flags run 0, 2, 3,
  // 1, 0. Each step must leave the other bit alone.
  const std::vector<std::pair<std::pair<const char*, int>, BYTE>> steps = {
      {{"DLPRTINT", 1}, 2}, {{"DLPRTEXT", 1}, 3}, {{"DLPRTINT", 0}, 1}, {{"dlprtext", 0}, 0}};
  for (const auto& [step, flags] : steps) {
    event_shapeAttrib event = Attribute(step.first, step.second, nullptr);
    room->Ntfy_event(event, machine);
    EXPECT_EQ(room->Qry_PrintFlags(), flags) << step.first << " " << step.second;
  }
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>(4, "kCmdMorphShape 5530"));
  // Undo brings the flags back: the first snapshot holds none.
  scStructure restored;
  // Command 1 belongs to the second step, so its snapshot holds the flags as the first step left
  // them, 2.
  LoadObjectFromGlobalMem(restored, machine.commands[1].snapshot);
  EXPECT_EQ(restored.Qry_PrintFlags(), 2);
}

TEST(StructureEventsTest, PropertiesEditTheStructuresStylePages)
{
  std::unique_ptr<scStructure> room = ThickRoom();
  FakeCmdMachine machine;
  event_cmd event(33350, nullptr);
  room->Ntfy_event(event, machine);
  ASSERT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditStyle 5822"});
  EXPECT_EQ(machine.commands[0].pages, (std::vector<UINT>{1021, 1022}));
}

// A room whose bottom wall carries a door and a window, added in that order, which the undo title
// test relies on.
class DeleteTest : public ::testing::Test {
protected:
  DeleteTest()
  {
    seWall& bottom = *WallsOf(*m_room)[0];
    m_room->Qry_Members().AddTail(OpeningIn(bottom, bottom.Qry_RefLine(), Kind::kDoor));
    m_room->Qry_Members().AddTail(OpeningIn(bottom, bottom.Qry_RefLine(), Kind::kWindow));
    // Settles the members first, so that the bytes a test stores beforehand can be compared with a
    // snapshot.
    m_room->Exec_Recalc();
  }
  void PressDelete(const kShape& member)
  {
    // Delete acts on the selection, so the member is selected first. It is read only here, because
    // the key event may destroy it. 46 is the Windows virtual-key code of Delete.
    m_room->Qry_Members().Exec_SelectById(member.Qry_Id());
    event_keyboard key(event_keyboard::kKeyDown, 46, 1, nullptr);
    m_room->Ntfy_event(key, m_machine);
  }
  // Whatever is not a wall counts as an element, which holds because the room contains nothing
  // else.
  std::size_t Elements() const { return m_room->Qry_Members().Qry_Count() - WallsOf(*m_room).size(); }

  std::unique_ptr<scStructure> m_room = ThickRoom();
  FakeCmdMachine m_machine;
};

TEST_F(DeleteTest, AWallGoesWithItsDoorsAndWindowsInOneStep)
{
  const std::vector<BYTE> before = Stored(*m_room);
  PressDelete(*WallsOf(*m_room)[0]);
  EXPECT_EQ(WallsOf(*m_room).size(), 3U);
  EXPECT_EQ(Elements(), 0U);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5044"});
  // The snapshot restores the wall and its elements.
  scStructure restored;
  LoadObjectFromGlobalMem(restored, m_machine.commands[0].snapshot);
  EXPECT_EQ(Stored(restored), before);
}

TEST_F(DeleteTest, ElementsNameTheirKindInTheUndoTitle)
{
  std::vector<kShape*> elements;
  m_room->Qry_Members().Qry_ElementsOfWall(WallsOf(*m_room)[0]->Qry_Id(), elements);
  ASSERT_EQ(elements.size(), 2U);
  // Taken before the first deletion, which destroys the door but leaves the window in place. The
  // door gives title 5041 and the window 5045.
  const kShape* window = elements[1];
  PressDelete(*elements[0]);
  PressDelete(*window);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5041", "kCmdMorphShape 5045"}));
  EXPECT_EQ(Elements(), 0U);
}

// Four walls shrink to three and then two; the third press removes nothing and records nothing, so
// two commands remain. The first wall is looked up anew each time because the previous one is
// gone.
TEST_F(DeleteTest, TheLastTwoWallsStay)
{
  PressDelete(*WallsOf(*m_room)[0]);
  PressDelete(*WallsOf(*m_room)[0]);
  EXPECT_EQ(WallsOf(*m_room).size(), 2U);
  PressDelete(*WallsOf(*m_room)[0]);
  EXPECT_EQ(WallsOf(*m_room).size(), 2U);
  EXPECT_EQ(m_machine.commands.size(), 2U);
}
}  // namespace structure_events_test
