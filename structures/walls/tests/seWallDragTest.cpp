/*
 * Runs wall drags and the line width attribute on real structures and checks the resulting
 * coordinates. A drag case builds a structure, begins the structure's tracker and then the wall's,
 * sends move events and reads the wall's centre line, which is in the structure's local frame. The
 * walls are held by reference across moves that reload the structure from its snapshot, so the
 * cases rely on the load refilling the same wall objects. The last case drives Ntfy_event instead,
 * with a fake machine whose id path leads to the wall.
 */
#include "core/base/MathUtil.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/PointMath.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/tests/StructureDrawing.h"
#include "structures/tests/StructureFixtures.h"
#include "structures/walls/seWall.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace sewalldrag_test {
using namespace structure_fixtures;
// 1200 logical units a foot, 100 an inch.
const kDgmScale kFeetScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200);

// The structure's drag as its editing starts it (a snapshot of the structure), then the wall's of
// that kind at the point.
void BeginDrag(scStructure& structure, seWall& wall, std::int32_t kind, const SPoint& at)
{
  // Exec_DragMove reloads this tracker's snapshot before it moves anything. Without it a second
  // move would start from the wall as the first one left it.
  structure.Qry_Style().Exec_BeginDragTracker(structure, structure.Qry_Bounds(), 0, at);
  ksDragTracker* tracker = wall.Qry_Style().Exec_BeginDragTracker(wall, wall.Qry_Bounds(), kind, at);
  tracker->SetCurrentPoint(at);
}

void MoveTo(scStructure& structure, seWall& wall, const SPoint& point, unsigned keys = 0)
{
  // The event carries no drawing context, so these moves exercise the geometry and not the
  // dimension lines or the track band.
  event_mouse move(nullptr, event_mouse::kMove, event_mouse::kLeftButton | keys, point, point);
  wall.Exec_DragMove(move, &structure);
}

// A structure of two walls: a vertical one at x 0 and a horizontal one along y 0 to its right.
std::unique_ptr<scStructure> Corner()
{
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(MakeWall(SPoint(0, 0), SPoint(0, 1000)));
  walls.push_back(MakeWall(SPoint(0, 0), SPoint(1000, 0)));
  return std::make_unique<scStructure>(std::move(walls));
}

TEST(seWallDragTest, AVerticalWallDraggedSidewaysMovesOnlySidewaysUnlessAltIsHeld)
{
  struct Case {
    const char* name;
    unsigned keys;
    SPoint start;
  };
  // The last move lies (300, 200) from the grab at (0, 500). The plain drag keeps only the 300
  // across the wall, Alt keeps both parts.
  const Case cases[] = {{"plain", 0, SPoint(300, 0)}, {"with Alt", event_mouse::kAlt, SPoint(300, 200)}};
  for (const Case& c : cases) {
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(MakeWall(SPoint(0, 0), SPoint(0, 1000)));
    scStructure structure(std::move(shapes));
    seWall& wall = *WallsOf(structure)[0];
    BeginDrag(structure, wall, seWall::kDragWhole, SPoint(0, 500));
    MoveTo(structure, wall, SPoint(150, 600), c.keys);
    // Each move starts again from the snapshot, so the last one counts.
    MoveTo(structure, wall, SPoint(300, 700), c.keys);
    EXPECT_EQ(wall.Qry_CentreLine().Qry_Start(), c.start) << c.name;
    // The structure is not turned, so once recalculated the reference line in the world has the
    // same start as the local centre line.
    EXPECT_EQ(wall.Qry_ReferenceLine().Qry_Start(), c.start) << c.name << ": recalculated";
  }
}

TEST(seWallDragTest, AnEndDraggedWithControlTurnsTheWallToAMultipleOf15Degrees)
{
  // 0.4 radians is about 22.9 degrees, no multiple of 15, so the second pass tells the two frames
  // apart. Snapping in the world would take 62.9 degrees to 60, which is 37.1 in the structure's
  // frame and fails the check.
  for (const double angle : {0.0, 0.4}) {
    std::vector<std::unique_ptr<kShape>> shapes;
    shapes.push_back(MakeWall(SPoint(0, 0), SPoint(1000, 0)));
    scStructure structure(std::move(shapes));
    if (angle != 0.0)
      structure.Exec_RotateAround(angle, SPoint(0, 0));
    seWall& wall = *WallsOf(structure)[0];
    // Drag points are world points, so the grip is taken from the reference line and not from the
    // local centre line.
    const SPoint end = wall.Qry_RefEnd();
    BeginDrag(structure, wall, seWall::kDragEndGrip, end);
    // 40 degrees from the structure's own direction, in the world.
    SPoint point(wall.Qry_RefStart().x + 800, wall.Qry_RefStart().y);
    point.RotateAbout(angle + 40.0 * std::numbers::pi / 180.0, wall.Qry_RefStart());
    MoveTo(structure, wall, point, event_mouse::kControl);
    const olLn& line = wall.Qry_CentreLine();
    const double degrees = RadToDeg(
        std::atan2(line.Qry_End().y - line.Qry_Start().y, static_cast<double>(line.Qry_End().x - line.Qry_Start().x)));
    // 40 degrees is 5 from 45 and 10 from 30, so it snaps to 45. The tolerance leaves room for
    // ends held in whole units: one unit across a wall of about 800 turns it by some 0.07 degrees.
    EXPECT_NEAR(degrees, 45.0, 0.2) << "in the structure's frame, angle " << angle;
  }
}

TEST(seWallDragTest, AnEndDraggedWithoutControlSnapsToTheFixedEndsAxis)
{
  std::unique_ptr<scStructure> corner = Corner();
  seWall& wall = *WallsOf(*corner)[1];
  BeginDrag(*corner, wall, seWall::kDragEndGrip, SPoint(1000, 0));
  // The fixed end is at (0, 0), so its horizontal axis is y 0. The 2 units off it are dropped
  // while the length follows the pointer to 1400.
  MoveTo(*corner, wall, SPoint(1400, 2));
  EXPECT_EQ(wall.Qry_CentreLine().Qry_End(), SPoint(1400, 0));
}

TEST(seWallDragTest, ASlantedWallLandingOnAnotherWallEndsOnItsCentreLine)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(MakeWall(SPoint(0, 0), SPoint(0, 1000)));
  shapes.push_back(MakeWall(SPoint(200, 100), SPoint(600, 500)));
  scStructure structure(std::move(shapes));
  seWall& slanted = *WallsOf(structure)[1];
  BeginDrag(structure, slanted, seWall::kDragWhole, SPoint(400, 300));
  // The start lands 6 units right of the vertical wall's centre, within its thickness of 20.
  MoveTo(structure, slanted, SPoint(206, 300));
  EXPECT_EQ(slanted.Qry_CentreLine().Qry_Start(), SPoint(0, 100));
  // The offset of (-194, 0) alone would put the end at (406, 500). It takes the same further 6
  // units as the start, so the wall keeps its length and slope.
  EXPECT_EQ(slanted.Qry_CentreLine().Qry_End(), SPoint(400, 500));
}

TEST(seWallDragTest, AnEndLandingOnAnotherWallEndsOnItsCentreLine)
{
  std::unique_ptr<scStructure> corner = Corner();
  seWall& wall = *WallsOf(*corner)[1];
  BeginDrag(*corner, wall, seWall::kDragStartGrip, SPoint(0, 0));
  // The point lies 7 units from the vertical wall's centre line and within its stretch from 0 to
  // 1000, so only x is corrected and y stays 400.
  MoveTo(*corner, wall, SPoint(7, 400));
  EXPECT_EQ(wall.Qry_CentreLine().Qry_Start(), SPoint(0, 400));
}

TEST(seWallDragTest, WithoutAStructureOrATrackerNothingMoves)
{
  std::unique_ptr<scStructure> corner = Corner();
  seWall& wall = *WallsOf(*corner)[0];
  // No tracker has been begun, so Exec_DragMove returns before it loads a snapshot or moves the
  // wall.
  MoveTo(*corner, wall, SPoint(500, 500));
  EXPECT_EQ(wall.Qry_CentreLine().Qry_Start(), SPoint(0, 0));
  wall.Qry_Style().Exec_BeginDragTracker(wall, wall.Qry_Bounds(), seWall::kDragWhole, SPoint(0, 0));
  event_mouse move(nullptr, event_mouse::kMove, event_mouse::kLeftButton, SPoint(500, 0), SPoint(500, 0));
  // Now the wall has its tracker but the shape passed is null, which stops the move at the other
  // half of the same check.
  wall.Exec_DragMove(move, nullptr);
  EXPECT_EQ(wall.Qry_CentreLine().Qry_Start(), SPoint(0, 0));
}

TEST(seWallDragTest, LineWidthIsIgnoredWhileTheStructureIsDraggedAndElseRestylesTheStructure)
{
  for (const bool dragging : {true, false}) {
    // Walls that set no thickness of their own take the structure's.
    std::vector<std::unique_ptr<kShape>> walls;
    // Built directly and not with MakeWall, so that the raw profile stays 0 and the thickness
    // comes from the structure.
    walls.push_back(std::make_unique<seWall>(SPoint(0, 0), SPoint(0, 1000)));
    walls.push_back(std::make_unique<seWall>(SPoint(0, 0), SPoint(1000, 0)));
    auto corner = std::make_unique<scStructure>(std::move(walls));
    corner->SetId(7);
    corner->Qry_Style().SetProfile(30);
    seWall& wall = *WallsOf(*corner)[0];
    // The structure's tracker is the one Ntfy_event asks about; the wall itself has none in either
    // pass.
    if (dragging)
      corner->Qry_Style().Exec_BeginDragTracker(*corner, corner->Qry_Bounds(), 0, SPoint(0, 0));
    StructureDrawing drawing(*corner);
    FakeCmdMachine machine;
    machine.drawing = &drawing;
    // The path runs from the structure to the wall. ParentOnPath drops the last id and looks up 7
    // in the drawing, so the structure must carry that id.
    machine.path = {7, wall.Qry_Id()};
    CBitmap bitmap{20, 20, 32};
    CDC device = CDC::ForBitmap(bitmap, 96);
    SDC dc(&device, kFeetScale, false);
    kDrawWndContext context(nullptr, &dc);
    // At this scale the limits are 100 units (one inch) and 12000 (ten feet), so 500 passes
    // through unchanged.
    event_shapeAttrib event(&context, "LINEWIDTH", "", "", "", 500, 0, 0);
    wall.Ntfy_event(event, machine);
    const seWall& other = *WallsOf(*corner)[1];
    if (dragging) {
      // Ntfy_event returns before Exec_AttribEvent, so neither the style nor the command list is
      // touched.
      EXPECT_EQ(wall.Qry_Style().Qry_RawProfile(), 0) << "ignored";
      EXPECT_TRUE(machine.commands.empty());
    } else {
      EXPECT_EQ(machine.commands.size(), 1U);
      EXPECT_EQ(wall.Qry_Thickness(), 500) << "its own";
      // Restyling the structure passes on its 30, not the 500 just set: the wall with its own
      // profile keeps it, and the one without takes the structure's.
      EXPECT_EQ(other.Qry_Thickness(), 30) << "the structure hands its own profile on";
    }
  }
}
}  // namespace sewalldrag_test
