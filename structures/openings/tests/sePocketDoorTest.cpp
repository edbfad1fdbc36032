/*
 * Checks the pocket door, whose active part names the half that slides and whose two angles hold
 * the opening in percent, positive for side 1 and negative for side 2. Events, flips and grip
 * drags change that state, and the tests read it back after each step. The archive test cuts
 * stored bytes down to the shape of older schemas and loads them again. The last test covers the
 * panels' bounds and the description text.
 */
#include "structures/openings/sePocketDoor.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "structures/tests/EditingFixtures.h"
#include "tests/support/FakeStringTable.h"

#include <array>
#include <gtest/gtest.h>

namespace sepocketdoor_test {
using namespace structure_fixtures;

const olLn kWall(SPoint(0, 0), SPoint(1000, 0));

sePocketDoor Pocket(std::int32_t side, std::int32_t angle1 = 0, std::int32_t angle2 = 0)
{
  // The door spans x = 300 to x = 700, so its halves meet at x = 500. SetSwing follows the
  // constructor because the constructor takes the side but no angles.
  sePocketDoor door(7, kWall, 0.5, 400.0, 127, side);
  door.SetSwing(seDoor::kPocket, angle1, angle2);
  door.Qry_Style().SetProfile(kThickness);
  return door;
}

TEST(sePocketDoorTest, StyleNextOpensOneSideThenMovesThePocket)
{
  FakeCmdMachine machine;
  machine.path = {7};
  event_shapeAttrib next(nullptr, "STYLENEXT", "", "", "", 0, 0, 0);
  sePocketDoor door = Pocket(1);
  std::vector<std::array<std::int32_t, 3>> seen;
  // A full cycle is 22 presses: for each side one closed state and ten steps of 10 percent. Press
  // n is stored at index n - 1.
  for (int press = 0; press < 22; ++press) {
    door.Ntfy_event(next, machine);
    seen.push_back({door.Qry_ActivePart(), door.Qry_Angle1(), door.Qry_Angle2()});
  }
  using State = std::array<std::int32_t, 3>;
  EXPECT_EQ(seen[0], (State{1, 10, 0}));
  EXPECT_EQ(seen[9], (State{1, 100, 0})) << "ten presses";
  EXPECT_EQ(seen[10], (State{2, 0, 0})) << "the eleventh";
  EXPECT_EQ(seen[20], (State{2, 0, -100}));
  EXPECT_EQ(seen[21], (State{1, 0, 0})) << "the twenty-second";
  EXPECT_EQ(machine.commands.size(), 22U);
  EXPECT_EQ(door.Qry_DoorStyle(), seDoor::kPocket);

  // Side 0 means no side has been chosen; the opening of 30 must survive the event.
  sePocketDoor sideless = Pocket(0, 30);
  sideless.Ntfy_event(next, machine);
  EXPECT_EQ(sideless.Qry_Angle1(), 30) << "no side, no step";
}

TEST(sePocketDoorTest, FlipDoorMovesThePocketKeepingTheOpening)
{
  FakeCmdMachine machine;
  machine.path = {7};
  event_shapeAttrib flip(nullptr, "FLIPDOOR", "", "", "", 0, 0, 0);
  sePocketDoor door = Pocket(2, 0, -40);
  door.Ntfy_event(flip, machine);
  EXPECT_EQ(door.Qry_ActivePart(), 1);
  // The opening crosses over with its sign turned, from -40 on side 2 to 40 on side 1. Angle 2 is
  // left at -40, so only the active part tells which angle counts.
  EXPECT_EQ(door.Qry_Angle1(), 40);
  EXPECT_EQ(door.Qry_Angle2(), -40) << "the other angle keeps its value";
  EXPECT_EQ(door.Qry_PocketSide(), 1);
  door.Ntfy_event(flip, machine);
  EXPECT_EQ(door.Qry_ActivePart(), 2);
  EXPECT_EQ(door.Qry_Angle2(), -40);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 40743", "kCmdMorphShape 40743"}));
}

TEST(sePocketDoorTest, TheArchiveHoldsTheFlagsStyleAndSideAtEverySchema)
{
  sePocketDoor door = Pocket(2, 0, -40);
  const std::vector<BYTE> bytes = Stored(door);
  // The tail: flags, style, side, angle1, angle2, thickness, overhead depth, overhead shown.
  ASSERT_GT(bytes.size(), 28U);
  // The tail is 26 bytes: 4 for the flags, 1 each for style and side, and 4 for each of the
  // remaining five values. That puts the style at offset 4 and the side at offset 5.
  const std::size_t tail = bytes.size() - 26;
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[tail + 4], 6);
  EXPECT_EQ(bytes[tail + 5], 2);
  sePocketDoor loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Qry_ActivePart(), 2);
  EXPECT_EQ(loaded.Qry_Angle2(), -40);
  EXPECT_EQ(loaded.Qry_DoorStyle(), 6);

  // Schema 2 has no overhead fields; schema 1 stops after the flags and the style.
  std::vector<BYTE> two(bytes.begin(), bytes.end() - 8);
  // The 8 bytes cut off are the overhead depth and the overhead switch. The first byte must name
  // schema 2, or loading would look for them.
  two[0] = 2;
  sePocketDoor second;
  Load(second, two);
  EXPECT_EQ(second.Qry_ActivePart(), 2);
  EXPECT_EQ(second.Qry_Angle2(), -40);
  // The switch was not in the bytes, so the constructed door's value of 1 remains.
  EXPECT_EQ(second.Qry_ShowOverhead(), 1);
  std::vector<BYTE> one(bytes.begin(), bytes.end() - 21);
  // Cutting 21 of the 26 bytes leaves only flags and style, so the side and both angles stay at 0
  // after loading.
  one[0] = 1;
  sePocketDoor first;
  Load(first, one);
  EXPECT_EQ(first.Qry_DoorStyle(), 6);
  EXPECT_EQ(first.Qry_ActivePart(), 0);
  EXPECT_EQ(first.Qry_Angle2(), 0);
  // Painted, it takes side 1.
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc(&device, kDgmScale(), false);
  first.Draw(dc);
  EXPECT_EQ(first.Qry_ActivePart(), 1);
}

TEST(sePocketDoorTest, AGripDragRoundsUp)
{
  // The door 60 wide and 8 thick: its halves run from (470, 0) to (500, 0) and on to (530, 0).
  struct Case {
    const char* name;
    std::int32_t side;
    SPoint grip;
    SPoint to;
    std::int32_t angle1;
    std::int32_t angle2;
  };
  // Each half is 30 long, so a travel of 10 is 33.3 percent and rounds up to 34. Dragging from 470
  // to 510 covers 40, more than the half, and gives 0 instead of stopping at 100.
  const Case cases[] = {
      {"side 1, 10 from the start", 1, SPoint(470, 0), SPoint(480, 3), 34, 0},
      {"side 2, 10 from the end", 2, SPoint(530, 0), SPoint(520, -3), 0, -34},
      {"side 1 past the half", 1, SPoint(470, 0), SPoint(510, 0), 0, 0},
  };
  for (const Case& c : cases) {
    sePocketDoor door(7, kWall, 0.5, 60.0, 8, c.side);
    EditingWindow window;
    ASSERT_TRUE(door.Exec_BeginHandleDrag(c.grip, window.context)) << c.name;
    EXPECT_EQ(door.Qry_ActivePart(), c.side) << c.name;
    door.Exec_DragTo(c.to, nullptr);
    EXPECT_EQ(door.Qry_Angle1(), c.angle1) << c.name;
    EXPECT_EQ(door.Qry_Angle2(), c.angle2) << c.name;
  }
}

TEST(sePocketDoorTest, BoundsCoverBothPanelsAndTheDescriptionTheSidesOpening)
{
  sePocketDoor door = Pocket(1, 100, 0);
  const SRect bounds = door.Qry_Bounds();
  EXPECT_GE(bounds.top, 63) << "the panels are thicker than the wall";
  EXPECT_LE(bounds.left, 300);
  EXPECT_GE(bounds.right, 700);
  cfRect open;
  ASSERT_TRUE(door.Qry_PanelRect(open, 1));
  // Closed, panel 1 would be centred at 400; fully open it has moved by its 200 length to 600.
  EXPECT_NEAR(open.Qry_Center().x, 600, 1) << "fully open, over the pocket half";
  FakeStringTable strings;
  strings.Set(5465, "Open: %1°");
  EXPECT_EQ(Pocket(2, 0, -40).Qry_Description(0, 0), "Open: 40°");
  // The active side is closed, so the other angle's -40 must not show up in the text.
  EXPECT_EQ(Pocket(1, 0, -40).Qry_Description(0, 0), "");
}
}  // namespace sepocketdoor_test
