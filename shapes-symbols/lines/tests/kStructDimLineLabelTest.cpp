/*
 * Checks where a kStructDimLine puts its label: beside the middle of the line, turned with the
 * line, or moved along it to a free spot. The layout comes first and leaves a rectangle, a shift
 * from the line's middle and four corners; the searches then slide that rectangle along the line
 * and keep the shift. Exec_TestOutside has to run before a search when the label should count as
 * exterior, because the structure's name blocks exterior labels and leaves interior ones alone.
 * Text measures 10 wide per character here and 20 high per line.
 */
#include "shapes-symbols/lines/kStructDimLine.h"
#include "shapes-symbols/lines/tests/StructDimLineFixture.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace struct_dim_line_label_test {
using namespace struct_dim_line_fixtures;

using kStructDimLineLabelTest = StructDimLineFixture;

TEST_F(kStructDimLineLabelTest, TheLabelTouchesTheLineOnItsPositiveSideWidenedByFourPixels)
{
  // "AB" measures 20 x 20; widened to 24. The clearance rectangle is 4 higher, so the label's
  // centre sits half of 24 off the line, on the left of the line's direction.
  struct Case {
    const char* name;
    SPoint start;
    SPoint end;
    SPoint shift;
  };
  // Rightwards, the middle (200, 100) plus (0, 12) puts the centre at (200, 112) and the rectangle
  // at x 188 to 212, y 102 to 122. Upwards, the centre moves to (188, 100), so the right edge lies
  // on the line at x 200. Reversing a line puts its label on the other side.
  const std::vector<Case> cases = {
      {"rightwards", {100, 100}, {300, 100}, {0, 12}},
      {"leftwards", {300, 100}, {100, 100}, {0, -12}},
      {"upwards", {200, 0}, {200, 200}, {-12, 0}},
      {"downwards", {200, 200}, {200, 0}, {12, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStructDimLine line = Placed(c.start, c.end, "AB");
    EXPECT_EQ(line.Qry_LabelAngle(), 0.0);
    EXPECT_EQ(line.Qry_LabelShift(), c.shift);
    const SRect& rect = line.Qry_LabelRect();
    EXPECT_EQ(rect.Width(), 24);
    EXPECT_EQ(rect.Height(), 20);
    SPoint centre = line.Qry_MidPoint();
    centre.Offset(c.shift);
    EXPECT_EQ(rect.Qry_Center(), centre);
    // The angle is 0, so the corners are those of the upright rectangle.
    EXPECT_EQ(line.Qry_LabelCorners(), SQuad(rect));
  }
}

TEST_F(kStructDimLineLabelTest, AnEmptyTextBecomesTheFormattedLength)
{
  kStructDimLine line(SPoint(0, 0), SPoint(360, 0));
  // No text was set, so the layout itself stores the length formatted by the context's scale as
  // the label text.
  line.PlaceLabel(m_dc);
  const std::string length = m_dc.Qry_Scale().FormatLength(360);
  ASSERT_FALSE(length.empty());
  EXPECT_EQ(line.Qry_LabelText(), length);
  // Ten per character plus the widening by 4: a length of five characters gives 54.
  EXPECT_EQ(line.Qry_LabelRect().Width(), 10 * static_cast<int>(length.size()) + 4);
}

TEST_F(kStructDimLineLabelTest, TheRotatedLayoutTakesTheLinesTextPlacementAndTurnsTheCorners)
{
  kStructDimLine line(SPoint(0, 0), SPoint(300, 300));
  line.LayoutRotatedLabel(m_dc);
  EXPECT_FALSE(line.Qry_LabelText().empty()) << "the formatted length, even without a text component";
  EXPECT_TRUE(line.Qry_LabelRect().IsNull()) << "nothing is laid out without a text component";

  LOGFONT font{};
  // The rotated layout takes its rectangle from the style's text component, so one must exist
  // before the second call.
  line.Qry_Style().Exec_EnsureText(font, 1, 1);
  line.SetLabelText("custom");
  line.LayoutRotatedLabel(m_dc);
  EXPECT_EQ(line.Qry_LabelText(), "custom");
  SRect rect;
  double angle = 0.0;
  // Asking the line for its text rectangle directly gives the values that the layout must have
  // stored.
  ASSERT_TRUE(line.Qry_TextRect(m_dc, rect, angle));
  EXPECT_EQ(line.Qry_LabelRect(), rect);
  EXPECT_EQ(line.Qry_LabelAngle(), angle);
  // With an angle of 0 the corner check below would pass even if nothing were turned.
  ASSERT_NE(angle, 0.0);
  SQuad corners(rect);
  // The turn is about the rectangle's own centre, so the centre, and with it the shift, is the
  // same before and after.
  corners.Rotate(angle, rect.Qry_Center());
  EXPECT_EQ(line.Qry_LabelCorners(), corners);
  SPoint shift = rect.Qry_Center();
  shift.Offset(-line.Qry_MidPoint().x, -line.Qry_MidPoint().y);
  EXPECT_EQ(line.Qry_LabelShift(), shift);
}

TEST_F(kStructDimLineLabelTest, TheOutsideTestLooksForAWallFreeSide)
{
  // The probe runs square to the line from its middle (50, 0), 100 long: up to (50, 100), then down.
  const olLn above(SPoint(0, 50), SPoint(100, 50));
  const olLn below(SPoint(0, -50), SPoint(100, -50));
  const olLn beyond(SPoint(0, 150), SPoint(100, 150));
  struct Case {
    const char* name;
    SPoint end;
    std::vector<olLn> walls;
    bool outside;
  };
  // One free side is enough to be outside. The wall at y 150 is not reached by a probe ending at y
  // 100, so the upper side counts as free although the lower one is walled. A line without length
  // has no direction to probe square to, and the answer is false even without walls.
  const std::vector<Case> cases = {
      {"no walls", {100, 0}, {}, true},
      {"a wall on one side only", {100, 0}, {above}, true},
      {"a wall below only", {100, 0}, {below}, true},
      {"walls on both sides", {100, 0}, {above, below}, false},
      {"a wall beyond the probe's reach", {100, 0}, {beyond, below}, true},
      {"the midpoint is the end", {0, 0}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStructDimLine line(SPoint(0, 0), c.end);
    line.Exec_TestOutside(c.walls, 50.0);
    EXPECT_EQ(line.Qry_Outside(), c.outside);
  }
}

// The line (0, 0)-(1000, 0) labelled "ABCDEFGHIJ" (104 x 20, 12 above the line): the candidates
// are centred at x 500, 700 and 300, spanning y 2 to 22.
class FreeSpotTest : public StructDimLineFixture {
protected:
  kStructDimLine Line() { return Placed(SPoint(0, 0), SPoint(1000, 0), "ABCDEFGHIJ"); }
  // Another line crossing the label's diagonals at 500.
  kStructDimLine Crossing(const std::string& key) { return KeyedLine(SPoint(500, -10), SPoint(500, 40), key); }
  // The text "X" gives the line a label of its own, 14 x 20, so it can stand in the way with its
  // label as well as with its segment.
  kStructDimLine KeyedLine(const SPoint& start, const SPoint& end, const std::string& key)
  {
    kStructDimLine line = Placed(start, end, "X");
    line.SetKey(key);
    return line;
  }
  // The candidates differ in x alone, so this value tells which one was taken.
  static int CentreX(const kStructDimLine& line) { return line.Qry_LabelRect().Qry_Center().x; }
};

// The candidates are tried in the order 500, 700, 300. A blocked middle therefore shows as 700,
// and when none is free the search returns false and leaves the label at the last one tried, 300.
TEST_F(FreeSpotTest, TheFirstFreeOfTheMiddleSeventyAndThirtyPercentWins)
{
  struct Case {
    const char* name;
    bool ownUnique;
    bool otherUnique;
    // An empty key means that no other line takes part in the case.
    std::string otherKey;
    StructDimLineObstacles obstacles;
    bool outside;
    bool found;
    int centreX;
  };
  StructDimLineObstacles wall;
  wall.walls = {olLn(SPoint(500, -10), SPoint(500, 40))};
  StructDimLineObstacles wallEnd;
  // The middle rectangle spans x 448 to 552. Between x 470 and 475 its diagonals run near y 6 to 7
  // and y 17 to 18, so this segment at y 14 to 15 cuts neither and blocks by lying inside.
  wallEnd.walls = {olLn(SPoint(470, 14), SPoint(475, 15))};
  StructDimLineObstacles farWall;
  // The wall starts at y 30, 8 above the label's upper edge at 22.
  farWall.walls = {olLn(SPoint(500, 30), SPoint(500, 90))};
  StructDimLineObstacles door;
  door.doors = {olLn(SPoint(480, 30), SPoint(520, -10))};
  StructDimLineObstacles handle;
  handle.handle = SPoint(500, 12);
  StructDimLineObstacles name;
  name.hasName = true;
  // The anchor lies 88 above the centre of the middle candidate. For an exterior label that is too
  // near, while the candidate 200 further along is accepted.
  name.nameAnchor = SPoint(500, 100);
  name.nameWidth = 200;
  StructDimLineObstacles everywhere;
  // This wall runs at y 12 through the centres of the three candidates.
  everywhere.walls = {olLn(SPoint(0, 12), SPoint(1000, 12))};
  const StructDimLineObstacles none;
  const std::vector<Case> cases = {
      {"nothing in the way", false, false, "", none, false, true, 500},
      {"another line cuts the diagonals", false, false, "other", none, false, true, 700},
      {"another line with the same key", false, false, "same", none, false, true, 500},
      {"a unique line ignores a shared one", true, false, "other", none, false, true, 500},
      {"a unique line gives way to a unique one", true, true, "other", none, false, true, 700},
      {"a wall cuts a diagonal", false, false, "", wall, false, true, 700},
      {"a wall ends inside", false, false, "", wallEnd, false, true, 700},
      {"a wall off the label", false, false, "", farWall, false, true, 500},
      {"a hinged door cuts a diagonal", false, false, "", door, false, true, 700},
      {"the handle inside", false, false, "", handle, false, true, 700},
      {"an exterior label near the name", false, false, "", name, true, true, 700},
      {"an interior label ignores the name", false, false, "", name, false, true, 500},
      {"all three blocked", false, false, "", everywhere, false, false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStructDimLine line = Line();
    line.SetKey("same");
    line.SetFlag(1, IStructDimLine::kUniqueFlag, c.ownUnique);
    // Without walls the probe finds a free side, which makes the label exterior.
    if (c.outside)
      line.Exec_TestOutside({}, 10.0);
    // The list holds the searching line too, as the case with nothing in the way shows: a line
    // does not block itself.
    std::vector<IStructDimLine*> lines{&line};
    // The list keeps plain pointers, so the other line is built as a local that outlives the
    // search, even in cases that leave it out.
    kStructDimLine other = Crossing(c.otherKey.empty() ? "same" : c.otherKey);
    other.SetFlag(1, IStructDimLine::kUniqueFlag, c.otherUnique);
    if (!c.otherKey.empty())
      lines.push_back(&other);
    EXPECT_EQ(line.FindFreeLabelSpot(lines, c.obstacles), c.found);
    EXPECT_EQ(CentreX(line), c.centreX);
    EXPECT_EQ(line.Qry_LabelRect().Qry_Center().y, 12) << "the shift stays";
  }
}

TEST_F(FreeSpotTest, AnEmptyTextIsFreeAtOnceAndAnOverlappingLabelBlocks)
{
  kStructDimLine empty(SPoint(0, 0), SPoint(1000, 0));
  StructDimLineObstacles everywhere;
  everywhere.walls = {olLn(SPoint(0, 12), SPoint(1000, 12))};
  // The wall would block the three candidates, so true here means that the empty text ended the
  // search before the obstacles were looked at.
  EXPECT_TRUE(empty.FindFreeLabelSpot({}, everywhere));
  EXPECT_TRUE(empty.Qry_LabelRect().IsNull());

  // A short parallel line whose own label lies over the middle candidate, its segment clear.
  kStructDimLine line = Line();
  // Its label spans x 493 to 507 and y 2 to 22, inside the middle candidate, while its segment at
  // y 0 passes below. The overlap of the labels is what blocks. The next candidate starts at x 648
  // and is clear.
  kStructDimLine other = KeyedLine(SPoint(480, 0), SPoint(520, 0), "other");
  ASSERT_TRUE(other.Qry_LabelRect().Overlaps(line.Qry_LabelRect()));
  EXPECT_TRUE(line.FindFreeLabelSpot({&line, &other}, {}));
  EXPECT_EQ(CentreX(line), 700);
}

TEST_F(FreeSpotTest, TheRotatedSearchUsesProperEdgeCrossings)
{
  StructDimLineObstacles everywhere;
  everywhere.walls = {olLn(SPoint(0, 12), SPoint(1000, 12))};
  StructDimLineObstacles wall;
  wall.walls = {olLn(SPoint(500, -10), SPoint(500, 40))};
  StructDimLineObstacles name;
  name.hasName = true;
  // The name spans x 400 to 600 and y 10 to 30. Its lower edge at y 10 cuts the label's sides at x
  // 448 and 552. The candidate at 700 starts at x 648, beyond the name.
  name.nameQuad = SQuad(SRect(400, 30, 600, 10));
  struct Case {
    const char* name;
    StructDimLineObstacles obstacles;
    bool outside;
    bool found;
    int centreX;
  };
  const std::vector<Case> cases = {
      {"nothing in the way", {}, false, true, 500},
      {"a wall cuts an edge", wall, false, true, 700},
      {"an exterior label's edges cut the name's", name, true, true, 700},
      {"an interior label ignores the name", name, false, true, 500},
      {"all three blocked", everywhere, false, false, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kStructDimLine line = Line();
    if (c.outside)
      line.Exec_TestOutside({}, 10.0);
    EXPECT_EQ(line.FindFreeRotatedLabelSpot({&line}, c.obstacles), c.found);
    EXPECT_EQ(CentreX(line), c.centreX);
    // The corners have to move with the rectangle. At angle 0 the two describe the same box.
    EXPECT_EQ(line.Qry_LabelCorners(), SQuad(line.Qry_LabelRect()));
  }

  // A label of two lines (104 x 40, y 2 to 42) holding another line and its label (y 12 to 32)
  // wholly inside, no edges crossing, is not blocked; a segment crossing an edge blocks.
  kStructDimLine tall = Placed(SPoint(0, 0), SPoint(1000, 0), "ABCDEFGHIJ\nABCDEFGHIJ");
  // Two text lines are 40 high, 44 with the clearance, so the centre lies 22 above the line and y
  // runs from 2 to 42.
  ASSERT_EQ(tall.Qry_LabelRect(), SRect(448, 42, 552, 2));
  kStructDimLine inside = KeyedLine(SPoint(480, 10), SPoint(520, 10), "other");
  ASSERT_EQ(inside.Qry_LabelRect(), SRect(493, 32, 507, 12));
  EXPECT_TRUE(tall.FindFreeRotatedLabelSpot({&tall, &inside}, {}));
  EXPECT_EQ(CentreX(tall), 500);
  // The same pair of lines gets a different answer from the two searches, so they cannot stand in
  // for one another.
  EXPECT_TRUE(tall.FindFreeLabelSpot({&tall, &inside}, {}));
  EXPECT_EQ(CentreX(tall), 700) << "the unrotated search counts any overlap";
  kStructDimLine line = Line();
  kStructDimLine crossing = Crossing("other");
  // The segment at x 500 runs from y -10 to 40 and so cuts the lower edge at y 2 and the upper one
  // at 22.
  EXPECT_TRUE(line.FindFreeRotatedLabelSpot({&line, &crossing}, {}));
  EXPECT_EQ(CentreX(line), 700);
}
}  // namespace struct_dim_line_label_test
