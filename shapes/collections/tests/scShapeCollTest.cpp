/*
 * Builds small wall layouts in an scShapeColl out of fake line members and fake elements, runs one
 * operation and compares exact coordinates, flag bits and property texts. The join tests place
 * walls, call Exec_RejoinAll with an angle and read back what it left on the walls and elements.
 * The drag tests put a wall at its new place first and then hand Exec_JoinWalls the line it had
 * before, so the old line decides which walls follow. The archive tests compare stored bytes and
 * then load them into the collection they came from.
 */
#include "shapes/collections/scShapeColl.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "core/base/MathUtil.h"
#include "shapes/tests/JoinFakes.h"

#include <gtest/gtest.h>

namespace sc_shape_coll_test {
constexpr int kWall = scShapeColl::kFlagSet;

// The default width of 10 underlies the numbers below: a half width of 5 and a corner reach of 10.
FakeLineMember& AddWall(scShapeColl& coll, const SPoint& start, const SPoint& end, int width = 10)
{
  return AddLine(coll, start, end, width, kWall);
}

// The wall's join bits of set 11.
DWORD Bits(const kShape& wall)
{
  // The mask leaves out other bits of the set, so a test can compare the result with 0 or with one
  // join constant.
  return wall.Qry_Flag(kWall, scShapeColl::kStartJoined | scShapeColl::kEndJoined);
}

// The wall's four extension properties, number and text.
std::map<WORD, std::string> Extensions(const kShape& wall)
{
  std::map<WORD, std::string> texts;
  // Number 36 is not among the four. Properties without text stay out of the map, so an empty map
  // means that no extension is set.
  for (WORD number : {34, 35, 37, 38})
    if (!wall.Qry_Property(number).empty())
      texts[number] = wall.Qry_Property(number);
  return texts;
}

TEST(scShapeCollJoin, CornersJoinEndsWithinTheLargerWidth)
{
  // Both walls are 10 wide, so the starts may lie up to about 10 apart in a straight line. Offsets
  // of 7 and 7 give a distance of 9.90 and join; 8 and 7 give 10.63 and do not.
  struct Case {
    const char* name;
    SPoint otherStart;
    DWORD bits;
  };
  const Case cases[] = {
      {"7 apart in x and in y", {-7, -7}, scShapeColl::kStartJoined},
      {"8 and 7 apart", {-8, -7}, 0},
  };
  for (const Case& c : cases) {
    scShapeColl coll;
    FakeLineMember& a = AddWall(coll, {0, 0}, {100, 0});
    // The second wall runs straight down from its start, so only the two starts come near each
    // other.
    FakeLineMember& b = AddWall(coll, c.otherStart, {c.otherStart.x, c.otherStart.y - 100});
    coll.Exec_RejoinAll(0.0);
    EXPECT_EQ(Bits(a), c.bits) << c.name;
    EXPECT_EQ(Bits(b), c.bits) << c.name;
  }
}

TEST(scShapeCollJoin, TheWorkedCornerExtendsBothOuterFaces)
{
  scShapeColl coll;
  FakeLineMember& a = AddWall(coll, {0, 0}, {100, 0});
  FakeLineMember& b = AddWall(coll, {0, 0}, {0, 100});
  coll.Exec_RejoinAll(0.0);
  // The outer faces lie 5 outside the centre lines, at y = -5 and x = -5, and meet at (-5, -5).
  // Each must therefore run 5 past the shared start. They lie on opposite sides of their walls'
  // directions, hence property 35 on one wall and 34 on the other.
  EXPECT_EQ(Extensions(a), (std::map<WORD, std::string>{{35, "5.000"}})) << "ExtStartO";
  EXPECT_EQ(Extensions(b), (std::map<WORD, std::string>{{34, "5.000"}})) << "ExtStartN";
  EXPECT_EQ(Bits(a), scShapeColl::kStartJoined);
  EXPECT_EQ(Bits(b), scShapeColl::kStartJoined);

  // The rejoin has to start from cleared values: lengths added to those of the first run would
  // give 10.000 here.
  coll.Exec_RejoinAll(0.0);
  EXPECT_EQ(Extensions(a), (std::map<WORD, std::string>{{35, "5.000"}})) << "a second rejoin gives the same";
  EXPECT_EQ(Bits(b), scShapeColl::kStartJoined);
}

TEST(scShapeCollJoin, CornersWithoutAMitre)
{
  struct Case {
    const char* name;
    std::vector<std::pair<SPoint, SPoint>> walls;
    std::vector<DWORD> bits;
  };
  // Joined bits and extensions are separate results: these ends are marked as joined, yet no face
  // is lengthened, either because three walls share the point or because the two run on in one
  // line. Bit value 1 stands for a joined start and 2 for a joined end.
  const Case cases[] = {
      {"three starts meet", {{{0, 0}, {100, 0}}, {{0, 0}, {0, 100}}, {{0, 0}, {-100, -100}}}, {1, 1, 1}},
      {"collinear end to start", {{{0, 0}, {100, 0}}, {{100, 0}, {200, 0}}}, {2, 1}},
  };
  for (const Case& c : cases) {
    scShapeColl coll;
    std::vector<FakeLineMember*> walls;
    for (const auto& [start, end] : c.walls)
      walls.push_back(&AddWall(coll, start, end));
    coll.Exec_RejoinAll(0.0);
    for (std::size_t i = 0; i < walls.size(); ++i) {
      EXPECT_EQ(Bits(*walls[i]), c.bits[i]) << c.name << ", wall " << i;
      EXPECT_TRUE(Extensions(*walls[i]).empty()) << c.name << ", wall " << i;
    }
  }
}

TEST(scShapeCollJoin, AnEndOnAnotherWallIsJoinedStrictlyInsideItsHalfWidth)
{
  struct Case {
    const char* name;
    int gap;
    DWORD bits;
  };
  // Half the host's width is 5, so a start 3 from its centre line joins, while one at exactly 5
  // does not.
  const Case cases[] = {{"3 from the middle", 3, scShapeColl::kStartJoined}, {"exactly half the width", 5, 0}};
  for (const Case& c : cases) {
    scShapeColl coll;
    FakeLineMember& host = AddWall(coll, {0, 0}, {100, 0});
    FakeLineMember& wall = AddWall(coll, {50, c.gap}, {50, 100});
    coll.Exec_RejoinAll(0.0);
    EXPECT_EQ(Bits(wall), c.bits) << c.name;
    // The join is one-sided: the host's own ends are 50 away from the contact, so it gets no bit.
    EXPECT_EQ(Bits(host), 0u) << c.name;
    EXPECT_TRUE(Extensions(wall).empty()) << c.name;
  }
}

TEST(scShapeCollJoin, TheRejoinResetsWhatItSetsAndFollowsTheAngle)
{
  scShapeColl coll;
  FakeLineMember& wall = AddWall(coll, {0, 0}, {100, 0});
  // Leftovers of an earlier join are planted on a wall that touches nothing, so the rejoin must
  // clear the bit and the text and rebuild the reference line from the centre line.
  wall.SetFlag(kWall, scShapeColl::kEndJoined, true);
  wall.SetProperty(37, "9.000");
  wall.SetReferenceLine(olLn(SPoint(1, 1), SPoint(2, 2)));
  coll.Exec_RejoinAll(0.0);
  EXPECT_EQ(Bits(wall), 0u);
  EXPECT_TRUE(Extensions(wall).empty());
  EXPECT_EQ(wall.Qry_ReferenceLine().Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(wall.Qry_ReferenceLine().Qry_End(), SPoint(100, 0));
  EXPECT_EQ(coll.Qry_UnrotatedPoint(SPoint(17, -4), 0.0), SPoint(17, -4));

  // A quarter turn about the walls' centre (50, 0), and back.
  coll.Exec_RejoinAll(kPi / 2);
  // Relative to (50, 0) the start is (-50, 0), which a quarter turn takes to (0, -50), hence (50,
  // -50). The second rejoin turns the unchanged centre line, not the earlier reference line, so
  // turns do not add up.
  EXPECT_EQ(wall.Qry_ReferenceLine().Qry_Start(), SPoint(50, -50));
  EXPECT_EQ(wall.Qry_ReferenceLine().Qry_End(), SPoint(50, 50));
  EXPECT_EQ(wall.Qry_CentreLine().Qry_End(), SPoint(100, 0)) << "centre lines stay";
  EXPECT_EQ(coll.Qry_UnrotatedPoint(SPoint(50, 50), kPi / 2), SPoint(100, 0));
}

TEST(scShapeCollJoin, ElementsFollowTheirWall)
{
  scShapeColl coll;
  FakeLineMember& wall = AddWall(coll, {0, 0}, {100, 0});
  wall.Qry_Style().SetLineColor(RGB(0, 0, 255), 0);
  FakeLineMember& other = AddWall(coll, {0, 200}, {100, 300});
  FakeElement& door = AddElement(coll, wall.Qry_Id(), 0.5);
  // No wall here has identifier 99, so the element must come through the rejoin with its line
  // untouched.
  FakeElement& stray = AddElement(coll, 99, 0.5);
  coll.Exec_RejoinAll(0.0);
  EXPECT_EQ(door.line.Qry_End(), SPoint(100, 0));
  EXPECT_EQ(door.colour, RGB(0, 0, 255));
  // The two walls together span x from 0 to 100 and y from 0 to 300, so the centre depends on both
  // walls and not on the host alone.
  EXPECT_EQ(door.structureCentre, SPoint(50, 150)) << "the centre of the walls' bounds";
  EXPECT_EQ(stray.line.Qry_End(), SPoint(0, 0)) << "no wall has its host identifier";

  std::vector<kShape*> shapes;
  coll.Qry_ElementsOfWall(wall.Qry_Id(), shapes);
  EXPECT_EQ(shapes, (std::vector<kShape*>{&door}));
  shapes.clear();
  coll.Qry_Walls(shapes);
  EXPECT_EQ(shapes, (std::vector<kShape*>{&wall, &other}));
  EXPECT_EQ(coll.Qry_WallBounds(), SRect(0, 300, 100, 0));
}

TEST(scShapeCollDrag, WallsWithinTenDegreesOfParallelStay)
{
  struct Case {
    const char* name;
    SPoint end;  // from (50, -20), on the dragged wall's old place
    bool moved;
  };
  // From (50, -20) the first end is 98 across and 17 down, about 9.8 degrees; the second is 19
  // down, about 11.0 degrees. The third wall runs almost exactly opposite to the dragged one and
  // still moves, so the limit covers only walls of nearly the same direction.
  const Case cases[] = {
      {"10 degrees", {148, -37}, false},
      {"11 degrees", {148, -39}, true},
      {"179 degrees", {-50, -22}, true},
  };
  for (const Case& c : cases) {
    scShapeColl coll;
    FakeLineMember& dragged = AddWall(coll, {0, 0}, {100, 0});
    FakeLineMember& wall = AddWall(coll, {50, -20}, c.end);
    // The dragged wall already lies at y = 0; the line passed is its old place at y = -20, where
    // the other wall's start touches it.
    coll.Exec_JoinWalls(dragged, olLn(SPoint(0, -20), SPoint(100, -20)));
    EXPECT_EQ(wall.Qry_CentreLine().Qry_Start() != SPoint(50, -20), c.moved) << c.name;
    EXPECT_EQ(wall.Qry_CentreLine().Qry_End(), c.end) << c.name << ": one end moves";
    if (c.moved) {
      EXPECT_EQ(wall.Qry_ReferenceLine().Qry_Start(), wall.Qry_CentreLine().Qry_Start()) << c.name;
    }
  }
}

TEST(scShapeCollDrag, ElementsKeepTheirDistanceFromTheEndThatStays)
{
  struct Case {
    const char* name;
    SPoint start;
    SPoint end;
    int draggedX;
    int beforeX;
    double position;
  };
  // The window sits 50 from either end of a wall of 100, which grows to 200. With the start fixed
  // it stays 50 from the start, 50 / 200 = 0.25; with the end fixed it stays 50 from the end, 150
  // / 200 = 0.75.
  const Case cases[] = {
      {"the end moved", {0, 0}, {100, 0}, 200, 100, 0.25},
      {"the start moved", {100, 0}, {200, 0}, 0, 100, 0.75},
  };
  for (const Case& c : cases) {
    scShapeColl coll;
    FakeLineMember& dragged = AddWall(coll, {c.draggedX, -50}, {c.draggedX, 50});
    FakeLineMember& wall = AddWall(coll, c.start, c.end);
    FakeElement& window = AddElement(coll, wall.Qry_Id(), 0.5);
    coll.Exec_JoinWalls(dragged, olLn(SPoint(c.beforeX, -50), SPoint(c.beforeX, 50)));
    EXPECT_DOUBLE_EQ(window.Qry_Position(), c.position) << c.name;
    EXPECT_DOUBLE_EQ(SPoint::Distance(wall.Qry_CentreLine().Qry_Start(), wall.Qry_CentreLine().Qry_End()), 200.0)
        << c.name;
    EXPECT_EQ(window.line.Qry_Start(), wall.Qry_CentreLine().Qry_Start()) << c.name;
  }
}

TEST(scShapeCollDrag, AHorizontalWallKeepsItsHeight)
{
  scShapeColl coll;
  // The dragged wall slants, so its crossing with y = 0 has to be worked out: it was at x = 100
  // before the drag and is at x = 110 now. The wall's start must land there without leaving y = 0.
  FakeLineMember& dragged = AddWall(coll, {100, -50}, {120, 50});
  FakeLineMember& wall = AddWall(coll, {100, 0}, {300, 0});
  coll.Exec_JoinWalls(dragged, olLn(SPoint(90, -50), SPoint(110, 50)));
  EXPECT_EQ(wall.Qry_CentreLine().Qry_Start(), SPoint(110, 0));
  EXPECT_EQ(wall.Qry_CentreLine().Qry_End(), SPoint(300, 0));
}

TEST(scShapeColl, StyleGoesToEachWallThenToItsElements)
{
  scShapeColl coll;
  FakeLineMember& wall = AddWall(coll, {0, 0}, {100, 0}, 0);
  wall.Qry_Style().SetProfile(12);
  FakeElement& door = AddElement(coll, wall.Qry_Id(), 0.5);
  kStyle style;
  style.SetProfile(30);
  // The profile 30 passed in must not reach the door directly: the wall is handled first and keeps
  // 12, and the door then copies the wall.
  coll.Exec_SetStyleAll(style);
  EXPECT_EQ(wall.Qry_Style().Qry_RawProfile(), 12) << "the wall keeps its own profile";
  EXPECT_EQ(door.Qry_Style().Qry_RawProfile(), 12) << "the element takes the wall's resulting style";
}

TEST(scShapeCollArchive, OneMoreLeadingByteThanTheManager)
{
  scShapeColl coll;
  AddWall(coll, {0, 0}, {10, 0});
  kShapeManager manager;
  manager.AddTail(std::make_unique<FakeLineMember>(SPoint(0, 0), SPoint(10, 0), 10, kWall));
  const Bytes stored = Store([&](CArchive& ar) { coll.Serialize(ar); });
  EXPECT_EQ(stored, Concat({{0x01}, Store([&](CArchive& ar) { manager.Serialize(ar); })}));

  coll.Exec_SelectById(1);
  // Loading into the filled collection replaces its content: one wall remains, not two, and the
  // selection made just before is gone.
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { coll.Serialize(ar); }), 0u);
  EXPECT_EQ(coll.Qry_Count(), 1u);
  EXPECT_FALSE(coll.Qry_IsSelected(1));
}

TEST(scShapeCollArchive, TheMemberSnapshotGoesBackIntoTheSameMembers)
{
  scShapeColl coll;
  FakeLineMember& first = AddWall(coll, {0, 0}, {10, 0});
  FakeLineMember& second = AddWall(coll, {5, 5}, {6, 6});
  const Bytes snapshot = Store([&](CArchive& ar) { coll.SerializeMemberContents(ar); });
  EXPECT_EQ(Bytes(snapshot.begin(), snapshot.begin() + 4), (Bytes{0x02, 0x00, 0x00, 0x00}));
  // A 4-byte count, low byte first, is followed by 16 bytes for each of the two members, 36 in
  // all.
  EXPECT_EQ(snapshot.size(), 4u + 2 * 16u);

  first.SetCentreLine(olLn(SPoint(7, 7), SPoint(8, 8)));
  second.SetCentreLine(olLn(SPoint(9, 9), SPoint(1, 1)));
  // The count is not read back: any value restores the members in list order.
  Bytes altered = snapshot;
  altered[0] = 0x09;
  EXPECT_EQ(Load(altered, [&](CArchive& ar) { coll.SerializeMemberContents(ar); }), 0u);
  EXPECT_EQ(first.Qry_CentreLine().Qry_End(), SPoint(10, 0));
  EXPECT_EQ(second.Qry_CentreLine().Qry_Start(), SPoint(5, 5));
}
}  // namespace sc_shape_coll_test
