/*
 * Hands the layer code functions that create walls, structures and openings, so that it can make
 * them through kShape without naming their classes.
 */
#include "structures/startup/StructuresStartup.h"

#include "drawing/layerservices/ToolShapeServices.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "structures/openings/OpeningMaker.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"

void InstallStructures()
{
  // The tool starts from a structure without members, while makeStructure below takes over
  // finished walls.
  InstallStructureToolMaker([]() -> std::unique_ptr<kShape> { return std::make_unique<scStructure>(); });

  StructureMakers families;
  families.makeWall = [](const SPoint& from, const SPoint& to) -> std::unique_ptr<kShape> {
    return std::make_unique<seWall>(from, to);
  };
  families.makeStructure = [](std::vector<std::unique_ptr<kShape>> walls) -> std::unique_ptr<kShape> {
    return std::make_unique<scStructure>(std::move(walls));
  };
  InstallStructureMakers(std::move(families));

  SetWallElementServices({MakeOpening});
}
