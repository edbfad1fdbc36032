/*
 * Checks the wall element alone, with no structure around it: the limits on its position and
 * width, its opening, transformation, archive form, copy and slide. Most cases place a door on a
 * horizontal wall from the origin, so a fraction of the wall's length reads directly as an x
 * coordinate. The slide cases must begin through Exec_BeginDrag, which stores the grab offset that
 * each later Exec_DragTo adds to the pointer's place along the wall.
 */
#include "structures/walls/seWallElement.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/ShapeFakes.h"

#include <cmath>
#include <gtest/gtest.h>

namespace sewallelement_test {
// 1200 logical units a foot.
constexpr double kFoot = 1200.0;

seWallElement Door(double wallFeet, double position, double widthFeet)
{
  return seWallElement(1, olLn(SPoint(0, 0), SPoint(static_cast<std::int32_t>(wallFeet * kFoot), 0)), position,
                       widthFeet * kFoot);
}

TEST(seWallElementTest, ThePositionKeepsTheOpeningInsideTheWall)
{
  struct Case {
    const char* name;
    double wallFeet;
    double widthFeet;
    double asked;
    double position;
  };
  // Half of 3 ft is 1.5 ft, or 0.15 of a 10 ft wall, which leaves 0.15 to 0.85 for the centre. On
  // 2 ft no place fits and the middle is taken. Without length there is no such fraction, and the
  // position is only held between 0 and 1.
  const Case cases[] = {
      {"3 ft door near the start of 10 ft", 10, 3, 0.0, 0.15},
      {"3 ft door near the end of 10 ft", 10, 3, 0.99, 0.85},
      {"inside", 10, 3, 0.4, 0.4},
      {"3 ft door on 2 ft", 2, 3, 0.1, 0.5},
      {"no length clamps to the wall", 0, 3, 1.7, 1.0},
      {"no length below", 0, 3, -0.2, 0.0},
  };
  for (const Case& c : cases) {
    seWallElement door = Door(c.wallFeet, 0.5, c.widthFeet);
    door.SetPosition(c.asked);
    EXPECT_NEAR(door.Qry_Position(), c.position, 1e-9) << c.name;
  }
}

TEST(seWallElementTest, TheWidthKeepsTheOpeningInsideTheWallAboutItsCentre)
{
  struct Case {
    const char* name;
    double wallFeet;
    double position;
    double askedFeet;
    double widthFeet;
  };
  // The room is twice the distance to the nearer end: at 0.1 of 10 ft that is 2 ft, so 5 is cut to
  // 2. In the middle it is 10 ft and 4 fits. A wall without length leaves no room at all.
  const Case cases[] = {
      {"widened at 0.1 of 10 ft", 10, 0.1, 5, 2},
      {"room enough", 10, 0.5, 4, 4},
      {"no length", 0, 0.5, 3, 0},
  };
  for (const Case& c : cases) {
    seWallElement door = Door(c.wallFeet, c.position, 1);
    door.SetWidth(c.askedFeet * kFoot);
    EXPECT_NEAR(door.Qry_Width(), c.widthFeet * kFoot, 1e-6) << c.name;
  }
}

TEST(seWallElementTest, TheOpeningIsTheElementsStretchOfTheWallLine)
{
  seWallElement door = Door(10, 0.5, 3);
  // The profile supplies the rectangle's height, the width along the wall its other side.
  door.Qry_Style().SetProfile(60);
  const olLn opening = door.Qry_Opening();
  // The centre is at 6000 and half of 3 ft is 1800 units, hence 4200 and 7800.
  EXPECT_EQ(opening.Qry_Start(), SPoint(4200, 0));
  EXPECT_EQ(opening.Qry_End(), SPoint(7800, 0));
  const cfRect rect = door.Qry_OpeningRect();
  EXPECT_EQ(rect.Qry_FigureCenter(), SPoint(6000, 0));
  EXPECT_EQ(rect.Qry_Width(), 3600);
  EXPECT_EQ(rect.Qry_Height(), 60);
}

TEST(seWallElementTest, ATransformMakesTheWidthTheTransformedLengthOfTheRoundedWidth)
{
  seWallElement door(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 0.5, 100.4);
  SMatrix scale(3, 3);
  scale.SetScaling(2.0, 3.0, SPoint(0, 0));
  door.Exec_Transform(scale);
  // 100.4 is rounded to 100 before the transform, so the result is 200 and not 200.8. The
  // measuring segment lies along x, so the factor 3 in y has no effect.
  EXPECT_DOUBLE_EQ(door.Qry_Width(), 200.0) << "(0,0)-(100,0) scaled";
  EXPECT_EQ(door.Qry_WallLine().Qry_End(), SPoint(2000, 0));
}

TEST(seWallElementTest, TheStoredFormRoundTripsAndACopyKeepsItsWall)
{
  seWallElement door = Door(10, 0.25, 3);
  door.SetColor(viColor(0x123456));
  CMemFile file;
  CArchive out(&file, CArchive::store);
  door.Serialize(out);
  // Closing flushes what the archive still buffers, so it has to come before the file's memory is
  // detached.
  out.Close();
  const std::vector<BYTE> bytes = BlockBytes(file.Detach());
  ASSERT_FALSE(bytes.empty());
  // The schema byte is written ahead of the kShape part.
  EXPECT_EQ(bytes[0], 1);

  // A default element has wall id 0 and zero position, width and line, so the values checked below
  // can only come from the archive.
  seWallElement loaded;
  CMemFile in(bytes.data(), bytes.size());
  CArchive ar(&in, CArchive::load);
  loaded.Serialize(ar);
  EXPECT_EQ(loaded.Qry_HostId(), 1);
  EXPECT_DOUBLE_EQ(loaded.Qry_Position(), 0.25);
  EXPECT_DOUBLE_EQ(loaded.Qry_Width(), 3600.0);
  EXPECT_EQ(loaded.Qry_WallLine().Qry_End(), SPoint(12000, 0));

  const std::unique_ptr<kShape> copy = door.Clone();
  const auto& clone = dynamic_cast<const seWallElement&>(*copy);
  EXPECT_EQ(clone.Qry_HostId(), 1);
  // The colour is checked on the clone only: the copy constructor carries it, while the element's
  // own Serialize steps do not write it.
  EXPECT_EQ(clone.Qry_Colour().Qry_RGB(), 0x123456U);
}

// A slide started at the point, as the structure's editing starts it.
void BeginSlide(seWallElement& door, const SPoint& point)
{
  event_mouse down(nullptr, event_mouse::kLeftDown, event_mouse::kLeftButton, point, point);
  // Exec_DragTo acts only on a tracker of kind kSlide, so the slide depends on this call creating
  // one.
  door.Exec_BeginDrag(down);
}

TEST(seWallElementTest, DraggingKeepsTheGrabbedPointsPlaceInTheOpening)
{
  seWallElement door = Door(10, 0.5, 2);
  // Grabbed 600 units right of the opening's centre (6000).
  BeginSlide(door, SPoint(6600, 30));
  // The opening starts at 4800, so the grab is 1800 into it and the offset is 1200 - 1800 = -600.
  // Projected on the wall the point is at 3600, which puts the centre at 3000. The y values drop
  // out, and the null structure is not used.
  door.Exec_DragTo(SPoint(3600, -20), nullptr);
  EXPECT_NEAR(door.Qry_Position(), 3000.0 / 12000.0, 1e-9) << "the centre stays 600 left of the point";
  // Far before the start the sum falls below the lower limit of half the width, 1200 of 12000, so
  // the position stops at 0.1.
  door.Exec_DragTo(SPoint(-5000, 0), nullptr);
  EXPECT_NEAR(door.Qry_Position(), 1200.0 / 12000.0, 1e-9) << "held at the wall's start";

  FakeCmdMachine machine;
  event_mouse up(nullptr, event_mouse::kLeftUp, 0, SPoint(0, 0), SPoint(0, 0));
  // Ending the slide removes the tracker and reports success without issuing a command of the
  // element's own.
  EXPECT_TRUE(door.Exec_EndDrag(up, machine));
  EXPECT_TRUE(machine.commands.empty()) << "the structure records the edit";
  EXPECT_EQ(door.Qry_Style().Qry_DragTracker(), nullptr);
}

TEST(seWallElementTest, DraggingOnAWallWithoutLengthLeavesThePositionAsItWas)
{
  seWallElement door(1, olLn(SPoint(50, 50), SPoint(50, 50)), 0.5, 0.0);
  BeginSlide(door, SPoint(50, 50));
  // Exec_DragTo returns before it divides by the wall's length, which is 0 here.
  door.Exec_DragTo(SPoint(80, 50), nullptr);
  EXPECT_FALSE(std::isnan(door.Qry_Position()));
  EXPECT_DOUBLE_EQ(door.Qry_Position(), 0.5);
}
}  // namespace sewallelement_test
