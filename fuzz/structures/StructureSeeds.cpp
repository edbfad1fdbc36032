// Structures of walls in a shape collection: rooms with windows and doors of every kind, and a countertop.

#include "afx/CArchive.h"
#include "fuzz/SeedFamilies.h"
#include "fuzz/SeedWriter.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/collections/kShapeColl.h"
#include "shapes/shape/kShape.h"
#include "structures/countertops/kCtrTop.h"
#include "structures/openings/seDoor.h"
#include "structures/openings/seFrenchDoor.h"
#include "structures/openings/seGarageDoor.h"
#include "structures/openings/sePocketDoor.h"
#include "structures/openings/seSlidingDoor.h"
#include "structures/openings/seWin.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace seeds {

namespace {

// A room of four walls joined at its corners, turned by 0.5 radians, with a window in its first wall
// and a wall with a dashed line and mitre extensions.
void StructureSeeds()
{
  std::vector<std::unique_ptr<kShape>> walls;
  const SPoint corners[] = {SPoint(0, 0), SPoint(3000, 0), SPoint(3000, 2000), SPoint(0, 2000)};
  for (std::size_t i = 0; i < 4; ++i) {
    auto wall = std::make_unique<seWall>(corners[i], corners[(i + 1) % 4]);
    wall->Qry_Style().SetProfile(60);
    wall->Qry_Style().SetLineColor(0x202020, 0);
    walls.push_back(std::move(wall));
  }
  walls.back()->Qry_Style().SetLinePattern(2);
  auto structure = std::make_unique<scStructure>(std::move(walls));
  structure->Qry_Members().AddTail(std::make_unique<seWallElement>(1, olLn(SPoint(0, 0), SPoint(3000, 0)), 0.5, 900.0));
  structure->Exec_RotateAround(0.5, SPoint(0, 0));
  structure->SetPrintFlags(scStructure::kPrintExterior);
  kShapeColl coll;
  coll.AddTail(std::move(structure));
  Put("shape_coll", "structure_room", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// A room of two walls with a doorway, a door hinged at its end swung -45 degrees with a red arc, and
// a window.
void StructureDoorSeeds()
{
  std::vector<std::unique_ptr<kShape>> walls;
  for (const auto& [from, to] :
       {std::pair(SPoint(0, 0), SPoint(4000, 0)), std::pair(SPoint(4000, 0), SPoint(4000, 3000))})
  {
    auto wall = std::make_unique<seWall>(from, to);
    wall->Qry_Style().SetProfile(60);
    walls.push_back(std::move(wall));
  }
  auto structure = std::make_unique<scStructure>(std::move(walls));
  const olLn first(SPoint(0, 0), SPoint(4000, 0));
  structure->Qry_Members().AddTail(std::make_unique<seDoor>(1, first, 0.2, 900.0, 0, 127, 0, 1));
  auto hinged = std::make_unique<seDoor>(1, first, 0.6, 900.0, 2, 127, 0, 1);
  hinged->SetSwing(2, 0, -45);
  hinged->SetProperty(23, "ColorRed");
  structure->Qry_Members().AddTail(std::move(hinged));
  structure->Qry_Members().AddTail(std::make_unique<seWin>(2, olLn(SPoint(4000, 0), SPoint(4000, 3000)), 0.5, 1200.0));
  kShapeColl coll;
  coll.AddTail(std::move(structure));
  Put("shape_coll", "structure_doors", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// A wall of the four further door kinds: a French door open (45, -45), a garage door with its
// overhead outline, a sliding door half open and a pocket door on its second side opened -40.
void StructureDoorKindSeeds()
{
  std::vector<std::unique_ptr<kShape>> walls;
  auto wall = std::make_unique<seWall>(SPoint(0, 0), SPoint(8000, 0));
  wall->Qry_Style().SetProfile(60);
  walls.push_back(std::move(wall));
  auto structure = std::make_unique<scStructure>(std::move(walls));
  const olLn line(SPoint(0, 0), SPoint(8000, 0));
  auto french = std::make_unique<seFrenchDoor>(1, line, 0.15, 1200.0, 127);
  french->SetSwing(seDoor::kFrench, 45, -45);
  structure->Qry_Members().AddTail(std::move(french));
  structure->Qry_Members().AddTail(std::make_unique<seGarageDoor>(1, line, 0.4, 2400.0, 127, 5320));
  auto sliding = std::make_unique<seSlidingDoor>(1, line, 0.65, 1200.0, 127);
  sliding->SetSwing(seDoor::kSliding, 50, 0);
  structure->Qry_Members().AddTail(std::move(sliding));
  auto pocket = std::make_unique<sePocketDoor>(1, line, 0.85, 1200.0, 127, 2);
  pocket->SetSwing(seDoor::kPocket, 0, -40);
  structure->Qry_Members().AddTail(std::move(pocket));
  kShapeColl coll;
  coll.AddTail(std::move(structure));
  Put("shape_coll", "structure_door_kinds", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

// An L-shaped countertop of two sections with a round outside corner and an angled end corner.
void CountertopSeeds()
{
  auto top = std::make_unique<kCtrTop>(SPoint(100, 200));
  top->AddSection(1000.0, 200.0, 0.0);
  top->AddSection(800.0, 200.0, 1.5707963267948966);
  top->SetCorner(kCtrTop::CornerKey(1, true), 96, kCtrTop::CornerKind::kRound);
  top->SetCorner(kCtrTop::CornerKey(2, false), 40, kCtrTop::CornerKind::kAngled);
  top->Exec_Rebuild();
  kShapeColl coll;
  coll.AddTail(std::move(top));
  Put("shape_coll", "countertop", Archived([&](CArchive& ar) { coll.Serialize(ar); }));
}

}  // namespace

void WriteStructureSeeds()
{
  StructureSeeds();
  StructureDoorSeeds();
  StructureDoorKindSeeds();
  CountertopSeeds();
}

}  // namespace seeds
