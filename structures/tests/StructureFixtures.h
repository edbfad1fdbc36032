#pragma once
// Structures the rooms' tests build: walls of a thickness and doors on them, taken into a structure.

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"
#include "structures/walls/seWallElement.h"

#include <memory>
#include <vector>

namespace structure_fixtures {
constexpr WORD kThickness = 20;

inline std::unique_ptr<seWall> MakeWall(const SPoint& start, const SPoint& end, WORD thickness = kThickness)
{
  auto wall = std::make_unique<seWall>(start, end);
  wall->Qry_Style().SetProfile(thickness);
  wall->Qry_Style().SetLineColor(0x000000, 0);
  return wall;
}

// A room of four walls joined at its corners, 1000 wide and 600 high, from (0, 0).
inline std::unique_ptr<scStructure> Room()
{
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(MakeWall(SPoint(0, 0), SPoint(1000, 0)));
  walls.push_back(MakeWall(SPoint(1000, 0), SPoint(1000, 600)));
  walls.push_back(MakeWall(SPoint(1000, 600), SPoint(0, 600)));
  walls.push_back(MakeWall(SPoint(0, 600), SPoint(0, 0)));
  return std::make_unique<scStructure>(std::move(walls));
}

inline std::vector<seWall*> WallsOf(const scStructure& structure)
{
  std::vector<kShape*> shapes;
  structure.Qry_Members().Qry_Walls(shapes);
  std::vector<seWall*> walls;
  for (kShape* shape : shapes)
    walls.push_back(dynamic_cast<seWall*>(shape));
  return walls;
}

inline std::vector<BYTE> Stored(kShape& shape)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  shape.Serialize(ar);
  ar.Close();
  return BlockBytes(file.Detach());
}

inline void Load(kShape& shape, const std::vector<BYTE>& bytes)
{
  CMemFile file(bytes.data(), bytes.size());
  CArchive ar(&file, CArchive::load);
  shape.Serialize(ar);
}

// Both points within a unit of each other on both axes (turns round to whole units).
inline bool Near(const SPoint& a, const SPoint& b, int units = 1)
{
  return std::abs(a.x - b.x) <= units && std::abs(a.y - b.y) <= units;
}
}  // namespace structure_fixtures
