// The member list's join pass over real walls and elements: the corner mitre reaches the walls'
// footprints, T-junctions and the elements follow their walls.
#include "shapes/collections/scShapeColl.h"
#include "structures/tests/StructureFixtures.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace wall_join_test {
using namespace structure_fixtures;

seWall& AddWall(scShapeColl& coll, const SPoint& start, const SPoint& end, WORD width = 10)
{
  std::unique_ptr<seWall> wall = MakeWall(start, end, width);
  // The reference is taken before the move, which empties the pointer. From then on the collection
  // owns the wall, so the result holds only while the collection lives.
  seWall& added = *wall;
  coll.AddTail(std::move(wall));
  return added;
}

DWORD Bits(const kShape& wall)
{
  // The mask drops all other flags, so 0 means that neither end is joined.
  return wall.Qry_Flag(seWall::kFlagSet, seWall::kStartJoined | seWall::kEndJoined);
}

TEST(WallJoin, CornersJoinEndsWithinTheLargerWidth)
{
  struct Case {
    const char* name;
    SPoint otherStart;
    DWORD bits;
  };
  // The limit is the width, 10. Offsets of 7 and 7 are the root of 98 apart, about 9.9, and join;
  // 8 and 7 are about 10.6 apart and do not.
  const Case cases[] = {
      {"7 apart in x and in y", {-7, -7}, seWall::kStartJoined},
      {"8 and 7 apart", {-8, -7}, 0},
  };
  for (const Case& c : cases) {
    scShapeColl coll;
    seWall& a = AddWall(coll, {0, 0}, {100, 0});
    seWall& b = AddWall(coll, c.otherStart, {c.otherStart.x, c.otherStart.y - 100});
    coll.Exec_RejoinAll(0.0);
    EXPECT_EQ(Bits(a), c.bits) << c.name;
    EXPECT_EQ(Bits(b), c.bits) << c.name;
  }
}

TEST(WallJoin, TheWorkedCornerClosesBothFootprints)
{
  scShapeColl coll;
  seWall& a = AddWall(coll, {0, 0}, {100, 0});
  seWall& b = AddWall(coll, {0, 0}, {0, 100});
  coll.Exec_RejoinAll(0.0);
  EXPECT_EQ(a.Qry_Property(35), "5.000") << "ExtStartO";
  EXPECT_EQ(b.Qry_Property(34), "5.000") << "ExtStartN";
  // Both outer faces reach the corner (-5, -5) of the joint.
  EXPECT_EQ(a.Qry_Footprint()[3], SPoint(-5, -5));
  // One wall runs right and the other up, so the shared point lies on opposite sides of their
  // directions: corner 3 of one, corner 0 of the other.
  EXPECT_EQ(b.Qry_Footprint()[0], SPoint(-5, -5));
}

TEST(WallJoin, AnEndOnAnotherWallIsJoinedStrictlyInsideItsHalfWidth)
{
  struct Case {
    const char* name;
    std::int32_t y;
    DWORD bits;
  };
  // Half the width is 5, so 4 is inside and 5 is already out. The long wall's ends are 100 away,
  // too far for a corner to join instead.
  const Case cases[] = {
      {"on the centre line", 0, seWall::kStartJoined}, {"4 off", 4, seWall::kStartJoined}, {"5 off", 5, 0}};
  for (const Case& c : cases) {
    scShapeColl coll;
    AddWall(coll, {0, 0}, {200, 0});
    seWall& t = AddWall(coll, {100, c.y}, {100, 100});
    coll.Exec_RejoinAll(0.0);
    EXPECT_EQ(Bits(t), c.bits) << c.name;
  }
}

TEST(WallJoin, ElementsFollowTheirWallsReferenceLineAndColour)
{
  scShapeColl coll;
  seWall& wall = AddWall(coll, {0, 0}, {1000, 0});
  wall.Qry_Style().SetLineColor(0x00AA00, 0);
  auto door = std::make_unique<seWallElement>(1, olLn(), 0.5, 100.0);
  seWallElement& placed = *door;
  coll.AddTail(std::move(door));
  // A turn other than 0 parts the reference line from the centre line, so a door given the centre
  // line would fail here.
  coll.Exec_RejoinAll(0.5);
  EXPECT_EQ(placed.Qry_WallLine().Qry_Start(), wall.Qry_ReferenceLine().Qry_Start());
  EXPECT_EQ(placed.Qry_WallLine().Qry_End(), wall.Qry_ReferenceLine().Qry_End());
  EXPECT_EQ(placed.Qry_Colour().Qry_RGB(), 0x00AA00U);
  EXPECT_EQ(placed.Qry_RotationCentre(), coll.Qry_WallBounds().Qry_Center());
}
}  // namespace wall_join_test
