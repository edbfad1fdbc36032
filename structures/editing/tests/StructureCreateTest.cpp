/*
 * Drives the drawing of a new structure by feeding mouse and key steps to Exec_TrackCreate and
 * checking its answer and the walls' centre lines. Every test starts from an empty structure, and
 * successive calls of Run carry on the same drawing, so the order of the steps matters. While a
 * drawing goes on, the last wall follows the cursor and is not yet fixed. The tests also check
 * that the mouse capture is released and the last wall's length is cleared when a drawing ends.
 */
#include "core/language/LoadResString.h"
#include "geometry/PointMath.h"
#include "structures/structure/scStructure.h"
#include "structures/tests/EditingFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <sstream>

namespace structure_create_test {
using namespace structure_fixtures;

constexpr WORD kLastWallLen = 42;
constexpr unsigned kCtrl = event_mouse::kControl;

// A step of a drawing: the event kind, its point and its keys.
struct Step {
  int kind;
  SPoint point;
  unsigned keys = 0;
};

class StructureCreateTest : public ::testing::Test {
protected:
  // Runs the steps and returns the answer of the last.
  int Run(const std::vector<Step>& steps)
  {
    // An empty list of steps would answer kCreateGoOn. The answers of earlier steps are
    // overwritten, so a test that cares about one ends its Run there.
    int answer = scStructure::kCreateGoOn;
    for (const Step& step : steps) {
      event_mouse event = m_window.Event(step.kind, step.point, step.keys);
      answer = m_structure->Exec_TrackCreate(event);
    }
    return answer;
  }
  std::vector<olLn> Lines() const
  {
    std::vector<olLn> lines;
    for (const seWall* wall : WallsOf(*m_structure))
      lines.push_back(wall->Qry_CentreLine());
    return lines;
  }

  EditingWindow m_window;
  std::unique_ptr<scStructure> m_structure = EmptyStructure();
};

constexpr int kDown = event_mouse::kLeftDown;
constexpr int kUp = event_mouse::kLeftUp;
constexpr int kMove = event_mouse::kMove;

TEST_F(StructureCreateTest, TwoClicksAndARightClickAbandonTheStructure)
{
  // The second click fixes one wall and starts another at the cursor. The right click drops the
  // cursor wall, and the single wall left is not enough for a structure.
  EXPECT_EQ(Run({{kDown, SPoint(0, 0)}, {kDown, SPoint(1000, 0)}}), scStructure::kCreateGoOn);
  EXPECT_EQ(m_window.context.captures, 1) << "the first click captures the mouse";
  EXPECT_EQ(Run({{event_mouse::kRightUp, SPoint(1000, 0)}}), scStructure::kCreateAbandoned);
  EXPECT_EQ(m_window.context.releases, 1);
  EXPECT_EQ(m_structure->Qry_Property(kLastWallLen), "") << "cleared at the end";
}

TEST_F(StructureCreateTest, ThreeClicksAndARightClickCompleteTwoWalls)
{
  Run({{kDown, SPoint(0, 0)}, {kDown, SPoint(1000, 0)}, {kDown, SPoint(1000, 600)}});
  EXPECT_FALSE(m_structure->Qry_Property(kLastWallLen).empty()) << "each click keeps the last wall's length";
  // The angle at the corner between the cursor wall and the wall before it.
  Run({{kMove, SPoint(0, 600)}});
  // The fixed wall runs up from (1000, 0) to (1000, 600) and the cursor wall runs left to (0,
  // 600), which makes the corner 90 degrees.
  std::ostringstream measured;
  m_structure->Exec_WriteMeasurements(measured, kDgmScale());
  EXPECT_EQ(measured.str(), LoadResString(5701) + "90" + LoadResString(5722));
  Run({{kMove, SPoint(1000, 600)}});
  EXPECT_EQ(Run({{event_mouse::kEnter, SPoint(1000, 600)}}), scStructure::kCreateComplete);
  const std::vector<olLn> lines = Lines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[1].Qry_End(), SPoint(1000, 600));
  EXPECT_EQ(m_window.context.releases, 1);
  EXPECT_EQ(m_structure->Qry_Property(kLastWallLen), "");
}

TEST_F(StructureCreateTest, EscapeTakesTheLastWallBackAndTheOneBeforeFollowsTheCursor)
{
  Run({{kDown, SPoint(0, 0)}, {kDown, SPoint(1000, 0)}, {kDown, SPoint(1000, 600)}});
  // Three clicks leave two fixed walls and a cursor wall. Escape removes the cursor wall and frees
  // the second one, whose end goes from (1000, 600) to the event's point, (1000, 300).
  EXPECT_EQ(Run({{event_mouse::kEscape, SPoint(1000, 300)}}), scStructure::kCreateGoOn);
  const std::vector<olLn> lines = Lines();
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[1].Qry_End(), SPoint(1000, 300));
}

TEST_F(StructureCreateTest, DirectionsSnapToFifteenDegreesUnlessCtrlIsHeld)
{
  // A wall drawn 1000 units long at 44 degrees.
  const double angle = 44.0 * std::numbers::pi / 180.0;
  // The point rounds to (719, 695), which lies at about 44.03 degrees, so the tolerance of 0.2
  // covers the rounding. Without Ctrl the nearest multiple of 15 is 45.
  const SPoint at44(static_cast<int>(std::lround(1000 * std::cos(angle))),
                    static_cast<int>(std::lround(1000 * std::sin(angle))));
  for (const unsigned keys : {0U, kCtrl}) {
    // A new structure for each pass, as the one before still holds an unfinished drawing.
    m_structure = EmptyStructure();
    Run({{kDown, SPoint(0, 0)}, {kMove, at44, keys}});
    const olLn line = Lines().back();
    const double degrees = ReverseLineAngle(line.Qry_Start(), line.Qry_End()) * 180.0 / std::numbers::pi;
    EXPECT_NEAR(degrees, keys == 0 ? 45.0 : 44.0, 0.2) << keys;
  }
}

TEST_F(StructureCreateTest, ClickingNearTheFirstStartClosesTheStructureSquare)
{
  Run({{kDown, SPoint(0, 0)},
       {kDown, SPoint(1000, 0)},
       {kDown, SPoint(1000, 600)},
       {kDown, SPoint(0, 600)},
       {kMove, SPoint(3, 8)}});
  EXPECT_EQ(Lines().back().Qry_End(), SPoint(0, 0)) << "x of the last wall, y of the first";
  // The press near the start only answers that drawing goes on; it is the release that completes
  // the structure. That is why the two are run apart.
  EXPECT_EQ(Run({{kDown, SPoint(3, 8)}}), scStructure::kCreateGoOn);
  EXPECT_EQ(Lines().size(), 4U) << "no new wall while closing";
  EXPECT_EQ(Run({{kUp, SPoint(3, 8)}}), scStructure::kCreateComplete);
  const std::vector<olLn> lines = Lines();
  ASSERT_EQ(lines.size(), 4U);
  EXPECT_EQ(lines[0].Qry_Start(), lines[3].Qry_End());
  EXPECT_EQ(m_window.context.releases, 1);
  // Closing joins the last wall to the first as well, so no wall is left with a free end.
  for (const seWall* wall : WallsOf(*m_structure))
    EXPECT_EQ(wall->Qry_WallFlags(), seWall::kStartJoined | seWall::kEndJoined);
}

TEST_F(StructureCreateTest, ATypedLengthSetsTheLastCompletedWallAndTheCursorWallMovesWithIt)
{
  Run({{kDown, SPoint(0, 0)}, {kDown, SPoint(1000, 0)}});
  Run({{kMove, SPoint(1000, 500)}});
  EXPECT_EQ(Lines()[0].Qry_End(), SPoint(1000, 0)) << "the shown text changes nothing";
  const kDgmScale scale;
  // Setting the property does not move the wall by itself here; the next mouse move is what the
  // test relies on to apply it.
  m_structure->SetProperty(kLastWallLen, scale.FormatLength(600));
  Run({{kMove, SPoint(1000, 500)}});
  const std::vector<olLn> lines = Lines();
  ASSERT_EQ(lines.size(), 2U);
  // The wall's shown length is the typed one; it stays horizontal and the cursor wall keeps its
  // shape at the wall's new end.
  EXPECT_EQ(m_structure->Qry_WallLengthText(*WallsOf(*m_structure)[0], scale), scale.FormatLength(600));
  // The typed 600 is the shown length, which need not equal the centre line's, so the end is only
  // checked to have come well in from 1000.
  EXPECT_LT(lines[0].Qry_End().x, 700);
  EXPECT_EQ(lines[0].Qry_End().y, 0);
  EXPECT_EQ(lines[1].Qry_Start(), lines[0].Qry_End());
  EXPECT_EQ(lines[1].Qry_End(), SPoint(lines[0].Qry_End().x, 500)) << "the cursor wall moved with the end";
}
}  // namespace structure_create_test
