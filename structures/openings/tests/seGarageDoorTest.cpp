/*
 * Checks where a garage door puts its overhead outline, which events it records, what its bounds
 * hold and what it paints. The doors are built directly on a wall line, without a structure around
 * them, so each test supplies the rotation centre that decides the outline's side. Geometry is
 * read back through rectangle queries, commands through a fake machine that keeps kinds and
 * titles, and painting through the pixels of a bitmap.
 */
#include "structures/openings/seGarageDoor.h"

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "structures/tests/EditingFixtures.h"

#include <gtest/gtest.h>

namespace segaragedoor_test {
using namespace structure_fixtures;

// A wall 1000 long along x; the door in its middle, 400 wide and 127 thick, its overhead door 400
// deep. Its closed panel runs from (331, 0) to (669, 0).
const olLn kWall(SPoint(0, 0), SPoint(1000, 0));

// The opening runs from x = 300 to x = 700, and the closed panel keeps 31 clear at each end, which
// gives 331 to 669. The centre is set after construction because the constructor takes none.
seGarageDoor Garage(const SPoint& centre, std::int32_t depth = 400)
{
  seGarageDoor door(7, kWall, 0.5, 400.0, 127, depth);
  door.SetRotationCentre(centre);
  return door;
}

// The outline's extent across the wall: its lowest and highest y.
std::pair<std::int32_t, std::int32_t> Across(const cfRect& rect)
{
  // World y grows upwards, so bottom is the lower value and the pair comes out in ascending order.
  const SRect bounds = rect.Qry_BoundingRect();
  return {bounds.bottom, bounds.top};
}

TEST(seGarageDoorTest, TheOverheadDoorLiesOnTheStructuresSideOneThicknessOffTheAxis)
{
  struct Case {
    const char* name;
    SPoint centre;
    std::int32_t depth;
    std::pair<std::int32_t, std::int32_t> across;
  };
  // The outline starts one thickness off the axis and reaches its depth further: 127 + 400 = 527,
  // or 127 + 200 = 327 at half the depth. A centre at negative y mirrors both values, and the pair
  // stays in ascending order.
  const Case cases[] = {
      {"centre on the left", SPoint(500, 300), 400, {127, 527}},
      {"centre on the right", SPoint(500, -300), 400, {-527, -127}},
      {"a tie takes the right", SPoint(500, 0), 400, {-527, -127}},
      {"half the depth", SPoint(500, 300), 200, {127, 327}},
  };
  for (const Case& c : cases) {
    const seGarageDoor door = Garage(c.centre, c.depth);
    cfRect outline;
    ASSERT_TRUE(door.Qry_OverheadRect(outline)) << c.name;
    const auto [low, high] = Across(outline);
    EXPECT_NEAR(low, c.across.first, 1) << c.name;
    EXPECT_NEAR(high, c.across.second, 1) << c.name;
    EXPECT_EQ(outline.Qry_Width(), 338) << c.name << ": as long as the closed panel";
    cfRect panel;
    ASSERT_TRUE(door.Qry_LeafRect(panel)) << c.name;
    // Half of 127 is 63.5, so the tolerance of 1 allows either rounding.
    EXPECT_NEAR(Across(panel).first, -64, 1) << c.name << ": the panel in the wall";
    EXPECT_NEAR(Across(panel).second, 64, 1) << c.name;
  }
}

TEST(seGarageDoorTest, DepthAndTheOverheadSwitchAreUndoableSteps)
{
  FakeCmdMachine machine;
  machine.path = {7};
  seGarageDoor door = Garage(SPoint(500, 300));
  event_shapeAttrib depth(nullptr, "ELEMSIZEDEPTH", "", "", "", 200, 0, 0);
  door.Ntfy_event(depth, machine);
  EXPECT_EQ(door.Qry_OverheadDepth(), 200);
  cfRect outline;
  door.Qry_OverheadRect(outline);
  // The outline again starts at 127, and the new depth of 200 ends it at 327.
  EXPECT_EQ(Across(outline).second, 327) << "half the extent";
  event_shapeAttrib negative(nullptr, "ELEMSIZEDEPTH", "", "", "", -400, 0, 0);
  door.Ntfy_event(negative, machine);
  EXPECT_EQ(door.Qry_OverheadDepth(), -400) << "any value is taken";

  event_shapeAttrib show(nullptr, "SHOWOVERHEADDOOR", "", "", "", 0, 0, 0);
  // With the thickness cleared, the next event has to fill it in as well as switch the outline
  // off.
  door.SetThickness(0);
  door.Ntfy_event(show, machine);
  EXPECT_EQ(door.Qry_ShowOverhead(), 0);
  EXPECT_GT(door.Qry_Thickness(), 0) << "an old door takes its thickness";
  door.Ntfy_event(show, machine);
  EXPECT_EQ(door.Qry_ShowOverhead(), 1);
  // Two depth changes and two switches give four commands, in the order of the events; each pair
  // shares a title.
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5526", "kCmdMorphShape 5526",
                                                                    "kCmdMorphShape 40741", "kCmdMorphShape 40741"}));

  event_shapeAttrib next(nullptr, "STYLENEXT", "", "", "", 0, 0, 0);
  door.Ntfy_event(next, machine);
  EXPECT_EQ(machine.commands.size(), 4U) << "no steps for this kind";
  EXPECT_EQ(door.Qry_DoorStyle(), seDoor::kGarage);
}

TEST(seGarageDoorTest, BoundsHoldTheHiddenOutlineAndThereAreNoGripsNorDescription)
{
  seGarageDoor door = Garage(SPoint(500, 300));
  // The outline is switched off, yet the bounds must still reach 127 + 400 = 527.
  door.SetOverhead(400, 0);
  EXPECT_GE(door.Qry_Bounds().top, 527);
  EXPECT_EQ(door.Qry_Description(0, 0), "");
  EditingWindow window;
  // Both ends of the closed panel are tried, the places where a grip would be expected.
  EXPECT_FALSE(door.Exec_BeginHandleDrag(SPoint(331, 0), window.context));
  EXPECT_FALSE(door.Exec_BeginHandleDrag(SPoint(669, 0), window.context));
  event_mouse down = window.Event(event_mouse::kMove, SPoint(500, 0));
  EXPECT_NE(door.Exec_BeginDrag(down), nullptr) << "a press drags the body";
}

TEST(seGarageDoorTest, PaintingClosesTheAnglesAndDrawsTheOutlineOnlyWhenShown)
{
  for (const int shown : {1, 0}) {
    // The door 40 wide and 8 thick in the middle of a wall 20 thick along pixel row 100 (world
    // y = -100), the structure's centre above it: the outline from pixel row 92 up to 52, the
    // panel across rows 96 to 104.
    seGarageDoor door(7, olLn(SPoint(0, 100), SPoint(200, 100)), 0.5, 40.0, 8, 40);
    // This centre and the one set after the offset differ by the same 200 the door moves: 190 -
    // 200 = -10. It therefore stays on the upper side of the wall, at pixel row 10.
    door.SetRotationCentre(SPoint(100, 190));
    door.Qry_Style().SetProfile(kThickness);
    door.Qry_Style().SetLineColor(0xFF0000, 0);
    door.SetOverhead(40, shown);
    // Both angles start away from 0, so the zeros read after Draw show that painting closed them.
    door.SetSwing(seDoor::kGarage, 30, 30);
    CBitmap bitmap{200, 200, 32};
    CDC device = CDC::ForBitmap(bitmap, 96);
    // A white ground leaves black pixels to the drawing alone.
    device.FillSolidRect(0, 0, 200, 200, 0xFFFFFF);
    SDC dc(&device, kDgmScale(), false);
    MapOneUnitAPixelYUp(dc);
    door.Exec_Offset(SPoint(0, -200));
    door.SetRotationCentre(SPoint(100, -10));
    door.Draw(dc);
    EXPECT_EQ(door.Qry_Angle1(), 0);
    EXPECT_EQ(door.Qry_Angle2(), 0);
    // World (x, y - 200) is pixel (x, 200 - y).
    int black = 0;
    // Rows 0 to 85 end above the panel and the wall, whose upper face is at row 90, but take in
    // the outline's far edge at row 52. Black found here can only come from the outline.
    for (int y = 0; y < 86; ++y)
      for (int x = 0; x < 200; ++x)
        black += bitmap.GetPixel(x, y) == 0x000000 ? 1 : 0;
    EXPECT_EQ(black > 0, shown == 1) << "the outline above the wall";
    EXPECT_EQ(bitmap.GetPixel(100, 100), 0xFF0000U) << "the panel in the line colour";
  }
}
}  // namespace segaragedoor_test
