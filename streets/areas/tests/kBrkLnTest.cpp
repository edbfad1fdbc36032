// Break lines: their position along the axis, the verdict on two crossing neighbours, the walk that
// thins a street's sorted lines out, and the areas the remaining lines bound.

#include "streets/areas/kBrkLn.h"

#include "geometry/figures/outline/olLn.h"
#include "streets/areas/AreasFromBreakLines.h"
#include "streets/areas/kSCInt.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

// Runs along x from 0, so a line's position is simply the x of its midpoint.
const olLn kAxis(SPoint(0, 0), SPoint(10000, 0));

// The second id is the first plus 100, which keeps the two ends distinguishable; the tests name a
// line by its first id.
std::unique_ptr<kBrkLn> Line(int kind, const SPoint& start, const SPoint& end, DWORD id = 1, bool closing = false)
{
  return std::make_unique<kBrkLn>(kind, kAxis, start, id, end, id + 100, closing ? 1 : 0);
}

TEST(kBrkLn, ThePositionIsTheDistanceAlongTheAxisOfTheMidpointsProjectionAndACopyKeepsEveryField)
{
  // The odd width of 101 makes the integer halving visible: 2050 is expected where exact halving
  // would give 2050.5.
  const auto line = Line(kBrkLn::kNearPair, SPoint(2000, 500), SPoint(2101, -500), 7, true);
  // The midpoint halves toward the start: (2050, 0).
  EXPECT_DOUBLE_EQ(line->Qry_Position(), 2050.0);
  const kBrkLn copy(*line);
  EXPECT_DOUBLE_EQ(copy.Qry_Position(), 2050.0);
  EXPECT_EQ(copy.Qry_Start(), SPoint(2000, 500));
  EXPECT_EQ(copy.Qry_End(), SPoint(2101, -500));
  EXPECT_EQ(copy.Qry_FirstId(), 7u);
  EXPECT_EQ(copy.Qry_SecondId(), 107u);
  EXPECT_TRUE(copy.Qry_Closing());
  EXPECT_EQ(copy.Qry_Kind(), kBrkLn::kNearPair);
}

// The table covers all nine pairings of kinds, with three lengths only for 1 against 1 and 2
// against 2, where length decides. Ties go opposite ways: equal exact pairs keep this line, equal
// near pairs keep the other.
TEST(kBrkLn, TheVerdictOnTwoCrossingLinesFollowsTheirKindsAndLengths)
{
  using V = kBrkLn::Verdict;
  enum Length { kShorter, kEqual, kLonger };
  struct Case {
    int thisKind;
    int otherKind;
    Length length;
    V verdict;
  };
  const Case cases[] = {
      {1, 1, kLonger, V::kRemoveThis},   {1, 1, kEqual, V::kRemoveOther}, {1, 1, kShorter, V::kRemoveOther},
      {1, 2, kEqual, V::kRemoveOther},   {1, 3, kEqual, V::kRemoveOther}, {2, 1, kEqual, V::kRemoveThis},
      {2, 2, kShorter, V::kRemoveOther}, {2, 2, kEqual, V::kRemoveThis},  {2, 2, kLonger, V::kRemoveThis},
      {2, 3, kEqual, V::kRemoveBoth},    {3, 1, kEqual, V::kRemoveThis},  {3, 2, kEqual, V::kRemoveBoth},
      {3, 3, kEqual, V::kRemoveBoth},
  };
  // All cross at (110, 0); the other line is 200 high.
  const auto other = [](int kind) { return Line(kind, SPoint(100, 100), SPoint(120, -100)); };
  for (const Case& c : cases) {
    // Both lines are 20 wide, so the height sets the length: a half of 90 gives about 181, 100
    // about 201 like the other line, and 200 about 400.
    const std::int32_t half = c.length == kShorter ? 90 : c.length == kEqual ? 100 : 200;
    const auto line = Line(c.thisKind, SPoint(120, half), SPoint(100, -half));
    kBrkLn::Verdict verdict = V::kNone;
    EXPECT_TRUE(line->Qry_Conflict(*other(c.otherKind), verdict));
    EXPECT_EQ(verdict, c.verdict) << c.thisKind << " against " << c.otherKind << ", length case " << c.length;
  }
  // Lines that do not cross make no conflict.
  kBrkLn::Verdict verdict = V::kRemoveBoth;
  // The verdict goes in as kRemoveBoth, so finding kNone afterwards shows that the call resets it
  // even when it returns false.
  EXPECT_FALSE(Line(3, SPoint(300, 100), SPoint(300, -100))->Qry_Conflict(*other(3), verdict));
  EXPECT_EQ(verdict, V::kNone);
}

TEST(kBrkLn, ThinningWalksFromTheEndAndStepsBackOnceMoreAfterRemovingBoth)
{
  struct Case {
    const char* name;
    std::vector<std::tuple<int, SPoint, SPoint>> lines;  // ids 1, 2, ... in this order
    std::vector<DWORD> kept;
  };
  const Case cases[] = {
      {"both of the last pair go, then the pair before is judged",
       {{1, SPoint(1000, 100), SPoint(1020, -100)},
        {1, SPoint(1020, 200), SPoint(1000, -200)},
        {3, SPoint(3000, 100), SPoint(3020, -100)},
        {3, SPoint(3020, 100), SPoint(3000, -100)}},
       {1}},
      {"a removed predecessor lets the line meet the one before it",
       {{2, SPoint(1000, 100), SPoint(1020, -100)},
        {2, SPoint(1020, 100), SPoint(1000, -100)},
        {1, SPoint(1010, 150), SPoint(1010, -150)}},
       {3}},
      {"lines apart all stay",
       {{3, SPoint(1000, 100), SPoint(1000, -100)}, {3, SPoint(2000, 100), SPoint(2000, -100)}},
       {1, 2}},
  };
  for (const Case& c : cases) {
    BreakLines lines;
    DWORD id = 1;
    for (const auto& [kind, start, end] : c.lines)
      lines.push_back(Line(kind, start, end, id++));
    // The walk compares neighbours only, so it needs sorted lines. Lines sharing a position, such
    // as the two at 1010, must keep their listed order for the expected ids to hold.
    SortBreakLines(lines);
    ResolveBreakLineConflicts(lines);
    std::vector<DWORD> kept;
    for (const auto& line : lines)
      kept.push_back(line->Qry_FirstId());
    EXPECT_EQ(kept, c.kept) << c.name;
  }
}

TEST(kBrkLn, SortingKeepsTheOrderOfEqualPositions)
{
  BreakLines lines;
  lines.push_back(Line(1, SPoint(3000, 100), SPoint(3000, -100), 1));
  lines.push_back(Line(1, SPoint(1000, 100), SPoint(1000, -100), 2));
  lines.push_back(Line(1, SPoint(3000, 200), SPoint(3000, -200), 3));
  SortBreakLines(lines);
  EXPECT_EQ(lines[0]->Qry_FirstId(), 2u);
  EXPECT_EQ(lines[1]->Qry_FirstId(), 1u);
  EXPECT_EQ(lines[2]->Qry_FirstId(), 3u);
}

TEST(AreasFromBreakLines, OpeningAndClosingLinesBoundTheAreas)
{
  struct Case {
    const char* name;
    std::string lines;               // per line: O or C (opening, closing) and its kind
    std::vector<std::string> areas;  // kind:first key of the first boundary-first key of the second
  };
  const Case cases[] = {
      {"no lines", "", {}},
      {"a closing pair first: from the start", "C1", {"1:0-1"}},
      {"a closing single first: nothing", "C3", {}},
      {"an opening near pair last: to the end", "O2", {"2:1-0"}},
      {"an opening single last: nothing", "O3", {}},
      {"an opening then a closing line", "O1C1", {"3:1-2"}},
      {"to the last of the first run of closing lines", "O1O1C1C1O2", {"3:1-4", "2:5-0"}},
      {"every kind at once", "C1O1C1C2O1C1", {"1:0-1", "3:2-4", "3:5-6"}},
  };
  const olLn start(SPoint(0, 100), SPoint(0, -100));
  const olLn end(SPoint(10000, 100), SPoint(10000, -100));
  for (const Case& c : cases) {
    BreakLines lines;
    for (std::size_t i = 0; i + 1 < c.lines.size(); i += 2) {
      // Two characters describe one line, so at i = 4 the third line gets x 3000 and id 3. Rising
      // x keeps the lines in street order without a sort.
      const auto x = static_cast<std::int32_t>(1000 * (i / 2 + 1));
      lines.push_back(Line(c.lines[i + 1] - '0', SPoint(x, 100), SPoint(x, -100), static_cast<DWORD>(i / 2 + 1),
                           c.lines[i] == 'C'));
    }
    std::vector<std::string> areas;
    for (const auto& area : AreasFromBreakLines(lines, start, end))
      areas.push_back(std::to_string(area->Qry_AreaKind()) + ":" + std::to_string(area->Qry_Keys()[0]) + "-" +
                      std::to_string(area->Qry_Keys()[2]));
    EXPECT_EQ(areas, c.areas) << c.name;
  }
}

}  // namespace
