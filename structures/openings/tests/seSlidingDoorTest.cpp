/*
 * Checks the sliding door, whose two panels lie on opposite faces of the wall and open one at a
 * time, with the opening in percent held in the two angles. Which face a panel takes depends on a
 * wall direction that painting caches, so the placement test paints before it reads the panel
 * lines. The remaining tests drive the angles by events and grip drags, then read the bounds, the
 * description and the shifted panel.
 */
#include "structures/openings/seSlidingDoor.h"

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/tests/EditingFixtures.h"
#include "tests/support/FakeStringTable.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace seslidingdoor_test {
using namespace structure_fixtures;

// A door 400 wide and 127 thick in the middle of a wall 1000 long from the origin in the direction.
seSlidingDoor Sliding(double degrees)
{
  // The far end is rounded to whole units, so 30 degrees gives (866, 500) and the wall's real
  // angle is only close to the one asked for.
  const double radians = degrees * std::numbers::pi / 180.0;
  const olLn wall(SPoint(0, 0),
                  SPoint(std::lround(1000.0 * std::cos(radians)), std::lround(1000.0 * std::sin(radians))));
  seSlidingDoor door(7, wall, 0.5, 400.0, 127);
  door.Qry_Style().SetProfile(kThickness);
  return door;
}

// Draws for the side effect on the door; no pixel is read, so a small bitmap will do.
void Paint(seDoor& door)
{
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc(&device, kDgmScale(), false);
  MapOneUnitAPixelYUp(dc);
  door.Draw(dc);
}

TEST(seSlidingDoorTest, OncePaintedThePanelsLieOnOppositeFacesByTheWallsDirection)
{
  // h = 63: panel 1 moves by the offset, panel 2 by its negative.
  struct Case {
    const char* name;
    double degrees;
    SPoint face;
  };
  // The offset is not turned smoothly with the wall. Near an axis it is the full 63 in one
  // coordinate, and in between it is 31 in both, so 355 degrees gives the same offset as 0.
  const Case cases[] = {
      {"running in +x", 0.0, SPoint(0, 63)},       {"at 30 degrees", 30.0, SPoint(-31, 31)},
      {"running upwards", 90.0, SPoint(-63, 0)},   {"at 120 degrees", 120.0, SPoint(-31, -31)},
      {"running in -x", 180.0, SPoint(0, -63)},    {"at 225 degrees", 225.0, SPoint(31, -31)},
      {"running downwards", 270.0, SPoint(63, 0)}, {"at 300 degrees", 300.0, SPoint(31, 31)},
      {"at 330 degrees", 330.0, SPoint(31, 31)},   {"at 355 degrees", 355.0, SPoint(0, 63)},
  };
  for (const Case& c : cases) {
    seSlidingDoor door = Sliding(c.degrees);
    olLn axis = door.Qry_Opening();
    // The panels stop 31 short of each end of the opening, so the axis is shortened the same way
    // before comparing: 300 becomes 331.
    axis.Extend(-31.0);
    Paint(door);
    const olLn first = door.Qry_PanelLine(1);
    const olLn second = door.Qry_PanelLine(2);
    EXPECT_TRUE(Near(first.Qry_Start(), SPoint(axis.Qry_Start().x + c.face.x, axis.Qry_Start().y + c.face.y)))
        << c.name;
    EXPECT_TRUE(Near(second.Qry_End(), SPoint(axis.Qry_End().x - c.face.x, axis.Qry_End().y - c.face.y))) << c.name;
    EXPECT_TRUE(Near(first.Qry_End(), SPoint(axis.Qry_MidPoint().x + c.face.x, axis.Qry_MidPoint().y + c.face.y)))
        << c.name << ": the first half";
  }
  // Before the first paint the cache says 0 degrees.
  const seSlidingDoor upright = Sliding(90.0);
  // The opening starts at y = 300 and the panel at 331. The offset for 0 degrees, (0, 63), is
  // still in use and moves it along the wall to 394, not sideways.
  EXPECT_EQ(upright.Qry_PanelLine(1).Qry_Start(), SPoint(0, 394));
}

TEST(seSlidingDoorTest, StyleNextOpensPanelOneThenPanelTwoInTens)
{
  FakeCmdMachine machine;
  machine.path = {7};
  event_shapeAttrib next(nullptr, "STYLENEXT", "", "", "", 0, 0, 0);
  seSlidingDoor door = Sliding(0.0);
  std::vector<std::pair<std::int32_t, std::int32_t>> seen;
  for (int press = 0; press < 21; ++press) {
    door.Ntfy_event(next, machine);
    seen.emplace_back(door.Qry_Angle1(), door.Qry_Angle2());
  }
  EXPECT_EQ(seen[0], std::make_pair(10, 0));
  EXPECT_EQ(seen[9], std::make_pair(100, 0));
  // There is no closed state between the panels: the press that closes panel 1 also opens panel 2
  // by 10. Closed comes only after panel 2 has reached -100.
  EXPECT_EQ(seen[10], std::make_pair(0, -10)) << "the eleventh press";
  EXPECT_EQ(seen[19], std::make_pair(0, -100));
  EXPECT_EQ(seen[20], std::make_pair(0, 0)) << "21 presses return to closed";
  EXPECT_EQ(machine.commands.size(), 21U);
  seSlidingDoor odd = Sliding(0.0);
  // An opening of 35 lies off the steps of ten, and the next press closes the door rather than
  // rounding it.
  odd.SetSwing(seDoor::kSliding, 35, 0);
  odd.Ntfy_event(next, machine);
  EXPECT_EQ(std::make_pair(odd.Qry_Angle1(), odd.Qry_Angle2()), std::make_pair(0, 0));
}

TEST(seSlidingDoorTest, APanelGripDragSetsTheOpeningInPercentWithoutSnapping)
{
  struct Case {
    const char* name;
    int grip;
    SPoint to;
    std::int32_t angle1;
    std::int32_t angle2;
  };
  // The door 64 wide and 8 thick: panel 1 from (470, 4) to (500, 4), panel 2 from (500, -4) to
  // (530, -4).
  const Case cases[] = {
      {"panel 1, 10 from its start", 1, SPoint(480, 9), 33, 0},
      {"panel 2, 10 from its end", 2, SPoint(520, -6), 0, -33},
      {"panel 1 to its middle", 1, SPoint(485, 4), 50, 0},
      {"panel 1 beyond its end", 1, SPoint(520, 4), 0, 0},
  };
  for (const Case& c : cases) {
    seSlidingDoor door(7, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.5, 64.0, 8);
    EditingWindow window;
    // The grips are the outer ends: panel 1's start and panel 2's end.
    const SPoint grip = c.grip == 1 ? SPoint(470, 4) : SPoint(530, -4);
    ASSERT_TRUE(door.Exec_BeginHandleDrag(grip, window.context)) << c.name;
    EXPECT_EQ(door.Qry_ActivePart(), c.grip) << c.name;
    door.Exec_DragTo(c.to, nullptr);
    // Each panel is 30 long, so 10 is 33.3 percent and becomes 33, and 15 is exactly 50. A pointer
    // at 520 lies 50 from the start, past the panel's end, and gives 0.
    EXPECT_EQ(door.Qry_Angle1(), c.angle1) << c.name;
    EXPECT_EQ(door.Qry_Angle2(), c.angle2) << c.name;
  }
}

TEST(seSlidingDoorTest, BoundsCoverTheOpeningAndTheDescriptionThePercentage)
{
  seSlidingDoor door = Sliding(0.0);
  door.SetSwing(seDoor::kSliding, 100, 0);
  // Even fully open, the panel adds nothing to the bounds beyond the opening's own rectangle.
  EXPECT_EQ(door.Qry_Bounds(), door.Qry_OpeningRect().Qry_BoundingRect());
  FakeStringTable strings;
  strings.Set(5465, "Open: %1°");
  door.SetSwing(seDoor::kSliding, 40, 0);
  EXPECT_EQ(door.Qry_Description(0, 0), "Open: 40°");
  door.SetActivePart(2);
  // Part 2 has an angle of 0, so the text is empty although panel 1 is still 40 percent open.
  EXPECT_EQ(door.Qry_Description(0, 0), "");
  // The open panel slides towards the line's end by its share of the width.
  cfRect panel;
  ASSERT_TRUE(door.Qry_PanelRect(panel, 1));
  // Closed, panel 1 runs from 331 to 500, with its centre at 415.5 and a length of 169. Forty
  // percent of that is about 67.
  EXPECT_NEAR(panel.Qry_Center().x, 415.5 + 67, 1);
}
}  // namespace seslidingdoor_test
