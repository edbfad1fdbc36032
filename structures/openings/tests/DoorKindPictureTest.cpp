#include "structures/openings/seFrenchDoor.h"
#include "structures/openings/seGarageDoor.h"
#include "structures/openings/sePocketDoor.h"
#include "structures/openings/seSlidingDoor.h"
#include "structures/openings/tests/OpeningPicture.h"
#include "structures/tests/StructureFixtures.h"

#include <gtest/gtest.h>

namespace door_kind_picture_test {
using namespace opening_fixtures;
using namespace structure_fixtures;

// A black wall 20 thick along y = 60 from x = 10 to 190; each door 120 wide in its middle (the
// opening from x = 40 to 160), 8 thick, its leaves and panels blue.
const olLn kWall(SPoint(10, 60), SPoint(190, 60));

class DoorKindPictureTest : public OpeningPicture {
protected:
  DoorKindPictureTest() { Fill(10, 50, 180, 20, kBlack); }
  static void Dress(seDoor& door)
  {
    door.Qry_Style().SetProfile(kThickness);
    door.Qry_Style().SetLineColor(kBlue, 0);
  }
  // The black pixels above the wall's padded opening.
  int BlackAbove(int y) const
  {
    int count = 0;
    for (int row = y; row < 200; ++row)
      for (int x = 0; x < 200; ++x)
        count += Pixel(x, row) == kBlack ? 1 : 0;
    return count;
  }
};

TEST_F(DoorKindPictureTest, AFrenchDoorOpenTo45AndMinus45)
{
  seFrenchDoor closed(3, kWall, 0.5, 120.0, 8);
  Dress(closed);
  closed.Draw(m_dc);
  EXPECT_EQ(Pixel(71, 60), kBlue) << "leaf 1 closed in the wall";
  EXPECT_EQ(Pixel(129, 60), kBlue) << "leaf 2";
  EXPECT_EQ(BlackAbove(72), 0) << "no arcs while closed";

  Fill(10, 50, 180, 20, kBlack);
  seFrenchDoor open(3, kWall, 0.5, 120.0, 8);
  Dress(open);
  open.SetSwing(seDoor::kFrench, 45, -45);
  open.SetProperty(23, "ColorRed");
  open.Draw(m_dc);
  Keep("french-door.png");
  // Leaf 1 hangs at (42, 64), leaf 2 at (158, 64): their middles swung 45 degrees each way.
  EXPECT_EQ(Pixel(65, 82), kBlue) << "leaf 1";
  EXPECT_EQ(Pixel(135, 82), kBlue) << "leaf 2";
  EXPECT_EQ(Pixel(100, 60), kWhite) << "the opening between them blanked";
  EXPECT_GT(BlackAbove(72), 0) << "two black arcs";
  EXPECT_EQ(CountOf(kRed), 0) << "the arc colour property plays no part";
}

TEST_F(DoorKindPictureTest, AGarageDoorWithItsOverheadOutline)
{
  // The structure's centre lies above the wall: the outline from y = 68 to 128 with its diagonals
  // crossing at (100, 98).
  seGarageDoor door(3, kWall, 0.5, 120.0, 8, 60);
  Dress(door);
  door.SetRotationCentre(SPoint(100, 190));
  door.Draw(m_dc);
  Keep("garage-door.png");
  EXPECT_EQ(Pixel(100, 60), kBlue) << "the panel in the wall";
  EXPECT_EQ(Pixel(100, 98), kBlack) << "the diagonals' crossing";
  EXPECT_EQ(Pixel(50, 52), kWhite) << "the opening beside the panel";
  int below = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 200; ++x)
      below += Pixel(x, y) == kBlack ? 1 : 0;
  EXPECT_EQ(below, 0) << "nothing on the far side";
}

TEST_F(DoorKindPictureTest, ASlidingDoorHalfOpen)
{
  // Panel 1 on the face above the axis slides half its length towards the opening's end; panel 2
  // below it stays shut.
  seSlidingDoor door(3, kWall, 0.5, 120.0, 8);
  Dress(door);
  door.SetSwing(seDoor::kSliding, 50, 0);
  door.Draw(m_dc);
  Keep("sliding-door.png");
  EXPECT_EQ(Pixel(110, 66), kBlue) << "panel 1, slid over panel 2's half";
  EXPECT_EQ(Pixel(50, 66), kWhite) << "where panel 1 was";
  EXPECT_EQ(Pixel(140, 54), kBlue) << "panel 2 below the axis";
  EXPECT_EQ(Pixel(50, 54), kWhite) << "panel 2 keeps to its half";
}

TEST_F(DoorKindPictureTest, APocketDoorHalfOpen)
{
  // Side 1: the panel of the first half (40 to 100) slid 30 into the pocket of the second, the
  // outer pocket in the wall's colour (red here) and the inner one white.
  sePocketDoor door(3, kWall, 0.5, 120.0, 8, 1);
  Dress(door);
  door.SetColor(viColor(kRed));
  door.SetSwing(seDoor::kPocket, 50, 0);
  door.Draw(m_dc);
  Keep("pocket-door.png");
  EXPECT_EQ(Pixel(80, 60), kBlue) << "the panel";
  EXPECT_EQ(Pixel(50, 60), kWhite) << "the doorway half it left";
  EXPECT_EQ(Pixel(145, 60), kWhite) << "the inner pocket";
  EXPECT_EQ(Pixel(145, 67), kRed) << "the outer pocket";

  sePocketDoor unset(3, kWall, 0.5, 120.0, 8, 2);
  Dress(unset);
  unset.Draw(m_dc);
  EXPECT_EQ(Pixel(55, 67), kBlue) << "an element without a colour paints its pocket in the line colour";
}
}  // namespace door_kind_picture_test
