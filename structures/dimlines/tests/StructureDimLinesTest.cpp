#include "structures/dimlines/StructureDimLines.h"

#include "geometry/PointMath.h"
#include "geometry/kDgmScale.h"
#include "structures/dimlines/ClearanceDimLines.h"
#include "structures/dimlines/DimLineInputs.h"
#include "structures/dimlines/FaceDimLines.h"
#include "structures/tests/StructureFixtures.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numbers>

namespace structure_dim_lines_test {
using namespace structure_fixtures;

constexpr double kOffset = 12.0;

// A pocket door whose pocket lies on side 1: its opening is the half before its centre.
class PocketDoorOnSide1 : public seWallElement {
public:
  using seWallElement::seWallElement;
  int Qry_PocketSide() const override { return 1; }
};

// The structure with the walls' thickness as its own.
std::unique_ptr<scStructure> Structure(std::vector<std::unique_ptr<kShape>> shapes)
{
  auto structure = std::make_unique<scStructure>(std::move(shapes));
  structure->Qry_Style().SetProfile(kThickness);
  structure->Qry_Style().SetLineColor(0x000000, 0);
  return structure;
}

std::unique_ptr<scStructure> ThickRoom()
{
  std::unique_ptr<scStructure> room = Room();
  room->Qry_Style().SetProfile(kThickness);
  room->Qry_Style().SetLineColor(0x000000, 0);
  return room;
}

std::vector<double> Lengths(const std::vector<DimLineDraft>& lines)
{
  std::vector<double> lengths;
  for (const DimLineDraft& line : lines)
    lengths.push_back(std::round(line.Qry_Length()));
  return lengths;
}

// Whether the line's left side faces away from the segment a-b.
bool LeftFacesAway(const DimLineDraft& line, const SPoint& a, const SPoint& b)
{
  const olLn wall(a, b);
  const olLn measured(line.start, line.end);
  const SPoint middle = measured.Qry_MidPoint();
  return wall.Qry_Distance(measured.Qry_PerpendicularPoint(middle, kOffset)) > wall.Qry_Distance(middle);
}

TEST(StructureDimLinesTest, ARoomMeasuresEachWallOutsideAndInsideAndSkipsTheCorners)
{
  const std::unique_ptr<scStructure> room = ThickRoom();
  const kDgmScale scale;
  const std::vector<DimLineDraft> lines = BuildStructureDimLines(*room, kOffset, scale);
  ASSERT_EQ(lines.size(), 8U) << "one line per face per wall, no clearance at joined ends";
  const std::vector<seWall*> walls = WallsOf(*room);
  for (const seWall* wall : walls) {
    const std::vector<DimLineDraft> own = LinesOfWall(lines, *wall, false, true);
    ASSERT_EQ(own.size(), 2U);
    const bool horizontal = wall->Qry_CentreLine().Qry_Start().y == wall->Qry_CentreLine().Qry_End().y;
    // The outside length reaches the outer corners, the inside one stops at the inner faces.
    std::vector<double> expected = horizontal ? std::vector<double>{980, 1020} : std::vector<double>{580, 620};
    std::vector<double> got = Lengths(own);
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << wall->Qry_IdText();
    for (const DimLineDraft& line : own) {
      EXPECT_EQ(line.wallId, wall->Qry_IdText());
      EXPECT_LE(line.tag1, line.tag2);
      EXPECT_TRUE(LeftFacesAway(line, wall->Qry_RefStart(), wall->Qry_RefEnd())) << line.key;
    }
  }
  // The outer face of the bottom wall: both ends are the wall itself.
  const std::string bottom = walls[0]->Qry_IdText();
  const std::vector<DimLineDraft> own = LinesOfWall(lines, *walls[0], false, true);
  const auto outer = std::find_if(own.begin(), own.end(), [](const DimLineDraft& l) { return l.Qry_Length() > 1000; });
  ASSERT_NE(outer, own.end());
  EXPECT_EQ(outer->key, bottom + " " + bottom + " " + scale.FormatLength(1020));
}

TEST(StructureDimLinesTest, ATJunctionCutsTheThroughWallsFaceAtTheCrossingWall)
{
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(MakeWall(SPoint(0, 0), SPoint(1000, 0)));
  walls.push_back(MakeWall(SPoint(500, 400), SPoint(500, 0)));
  const std::unique_ptr<scStructure> t = Structure(std::move(walls));
  const kDgmScale scale;
  const DimLineInputs inputs = MakeDimLineInputs(*t, kOffset, scale);
  const seWall& through = *WallsOf(*t)[0];
  std::vector<DimLineDraft> left;
  AddFaceDimLines(through, inputs, WallSide::kLeft, false, left);
  // The junction side is cut at x = 490 and x = 510; the piece inside the crossing wall is gone.
  EXPECT_EQ(Lengths(left), (std::vector<double>{490, 490}));
  const std::string crossing = WallsOf(*t)[1]->Qry_IdText();
  for (const DimLineDraft& line : left)
    EXPECT_TRUE(line.tag1 == crossing || line.tag2 == crossing);
  std::vector<DimLineDraft> right;
  AddFaceDimLines(through, inputs, WallSide::kRight, false, right);
  EXPECT_EQ(Lengths(right), (std::vector<double>{1000}));
}

TEST(StructureDimLinesTest, APocketDoorCutsTheFaceOnlyOnItsPocketSide)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(MakeWall(SPoint(0, 0), SPoint(1000, 0)));
  const std::unique_ptr<scStructure> s = Structure(std::move(shapes));
  seWall& wall = *WallsOf(*s)[0];
  auto door =
      std::make_unique<PocketDoorOnSide1>(static_cast<std::int32_t>(wall.Qry_Id()), wall.Qry_RefLine(), 0.5, 200.0);
  s->Qry_Members().AddTail(std::move(door));
  s->Exec_Recalc();
  const kDgmScale scale;
  const DimLineInputs inputs = MakeDimLineInputs(*s, kOffset, scale);
  std::vector<DimLineDraft> plain;
  AddFaceDimLines(wall, inputs, WallSide::kLeft, false, plain);
  EXPECT_EQ(Lengths(plain), (std::vector<double>{1000}));
  std::vector<DimLineDraft> cut;
  AddFaceDimLines(wall, inputs, WallSide::kLeft, true, cut);
  // Cuts at L/2 - w/2 = 400 and L/2 = 500 only.
  EXPECT_EQ(Lengths(cut), (std::vector<double>{400, 100, 500}));
}

// A wall from (300, 500) to (800, 500) whose ends are free, with other walls around it.
struct ClearanceCase {
  const char* name;
  std::vector<std::pair<SPoint, SPoint>> others;
  SPoint freeStart;
  // Lengths of the clearance lines of the wall's start, nearest wall first.
  std::vector<double> startLengths;
};

class ClearanceTest : public ::testing::TestWithParam<ClearanceCase> {};

TEST_P(ClearanceTest, FreeEndsMeasureTheirDistanceSquareToTheNearestWalls)
{
  const ClearanceCase& c = GetParam();
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(MakeWall(c.freeStart, SPoint(800, 500)));
  for (const auto& [a, b] : c.others)
    shapes.push_back(MakeWall(a, b));
  const std::unique_ptr<scStructure> s = Structure(std::move(shapes));
  const kDgmScale scale;
  const DimLineInputs inputs = MakeDimLineInputs(*s, kOffset, scale);
  // The structure may re-order its walls: the measured one ends at (800, 500).
  const std::vector<seWall*> walls = WallsOf(*s);
  const seWall& wall = **std::find_if(
      walls.begin(), walls.end(), [](const seWall* w) { return w->Qry_CentreLine().Qry_End() == SPoint(800, 500); });
  std::vector<DimLineDraft> lines;
  AddClearanceDimLines(wall, inputs, true, lines);
  EXPECT_EQ(Lengths(lines), c.startLengths);

  EXPECT_LE(lines.size(), 3U);
  for (const DimLineDraft& line : lines) {
    EXPECT_TRUE(line.wallId.empty());
    EXPECT_TRUE(line.tag1 == wall.Qry_IdText() || line.tag2 == wall.Qry_IdText());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClearanceTest,
    ::testing::Values(
        // Pointing straight at a wall: from the left face's corner to the wall's face.
        ClearanceCase{"straightAhead", {{SPoint(0, 0), SPoint(0, 1000)}}, SPoint(300, 500), {290}},
        // Walls above and below are met square from the nearer corner.
        ClearanceCase{
            "aboveAndBelow",
            {{SPoint(0, 0), SPoint(0, 1000)}, {SPoint(0, 800), SPoint(1000, 800)}, {SPoint(1000, 200), SPoint(0, 200)}},
            SPoint(300, 500),
            {290, 280, 280}},
        // A third wall in the way keeps the line to the farther wall away.
        ClearanceCase{"thirdWallInTheWay",
                      {{SPoint(0, 0), SPoint(0, 1000)}, {SPoint(150, 400), SPoint(150, 700)}},
                      SPoint(300, 500),
                      {140}},
        // Closer than the wall thickness: no line.
        ClearanceCase{"tooClose", {{SPoint(0, 0), SPoint(0, 1000)}}, SPoint(25, 500), {}},
        // A wall behind the end lies along the wall's own direction: below 15 degrees, no line.
        ClearanceCase{"behindTheEnd", {{SPoint(1000, 0), SPoint(1000, 1000)}}, SPoint(300, 500), {}},
        // The nearest point of a wall off to the side is its end, no foot of a perpendicular.
        ClearanceCase{"pastTheWallsEnd", {{SPoint(0, 800), SPoint(200, 800)}}, SPoint(300, 500), {}},
        // A slanted wall met square between its ends.
        ClearanceCase{"slantedWall", {{SPoint(0, 600), SPoint(200, 900)}}, SPoint(300, 500), {290}}),
    [](const ::testing::TestParamInfo<ClearanceCase>& info) { return std::string(info.param.name); });

TEST(StructureDimLinesTest, LinesWithEqualKeysLoseTheUniqueFlagAndFollowTheUniqueOnes)
{
  const std::unique_ptr<scStructure> room = ThickRoom();
  const kDgmScale scale;
  const std::vector<DimLineDraft> lines = BuildStructureDimLines(*room, kOffset, scale);
  std::map<std::string, int> counts;
  for (const DimLineDraft& line : lines)
    ++counts[line.key];
  bool seenRepeated = false;
  for (const DimLineDraft& line : lines) {
    EXPECT_EQ(line.unique, counts[line.key] == 1) << line.key;
    if (!line.unique)
      seenRepeated = true;
    EXPECT_FALSE(line.unique && seenRepeated) << "unique lines come first";
  }

  // Two free walls side by side have fewer than three lines each ... a single wall has two.
  std::vector<std::unique_ptr<kShape>> one;
  one.push_back(MakeWall(SPoint(0, 0), SPoint(1000, 0)));
  const std::unique_ptr<scStructure> single = Structure(std::move(one));
  const std::vector<DimLineDraft> two = BuildStructureDimLines(*single, kOffset, scale);
  ASSERT_EQ(two.size(), 2U);
  EXPECT_EQ(two[0].key, two[1].key) << "both faces measure the same ends and length";
  for (const DimLineDraft& line : two)
    EXPECT_FALSE(line.unique) << "fewer than three lines: no unique flag";
}

TEST(StructureDimLinesTest, ATurnedRoomTurnsItsLinesAboutTheWallsCentre)
{
  const std::unique_ptr<scStructure> room = ThickRoom();
  const kDgmScale scale;
  const std::vector<DimLineDraft> flat = BuildStructureDimLines(*room, kOffset, scale);
  const SPoint centre = room->Qry_Members().Qry_WallBounds().Qry_Center();
  const double angle = std::numbers::pi / 6.0;
  room->Exec_RotateAround(angle, centre);
  ASSERT_NEAR(room->Qry_Angle(), angle, 1e-9);
  const std::vector<DimLineDraft> turned = BuildStructureDimLines(*room, kOffset, scale);
  ASSERT_EQ(turned.size(), flat.size());
  for (std::size_t i = 0; i < flat.size(); ++i) {
    SPoint start = flat[i].start;
    SPoint end = flat[i].end;
    start.RotateAbout(angle, centre);
    end.RotateAbout(angle, centre);
    EXPECT_TRUE(Near(turned[i].start, start, 2)) << i;
    EXPECT_TRUE(Near(turned[i].end, end, 2)) << i;
    EXPECT_EQ(turned[i].key, flat[i].key);
  }
}

TEST(StructureDimLinesTest, TheLengthShownForAWallIsItsFirstLineWhenTheSecondLiesOnItsRight)
{
  const std::unique_ptr<scStructure> room = ThickRoom();
  const kDgmScale scale;
  const std::vector<DimLineDraft> lines = BuildStructureDimLines(*room, kOffset, scale);
  // The room runs counter-clockwise: the first own line (the left face) lies inside and the second
  // on the wall's right, so start, second line and end turn left and the first, inside length shows.
  EXPECT_EQ(WallLengthText(lines, *WallsOf(*room)[0], scale), scale.FormatLength(980));
  EXPECT_EQ(WallLengthText({}, *WallsOf(*room)[0], scale), "");
}
}  // namespace structure_dim_lines_test
