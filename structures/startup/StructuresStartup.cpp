#include "structures/startup/StructuresStartup.h"

#include "core/seams/model/ShapeFamilyServices.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "structures/openings/OpeningMaker.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"

void InstallStructures()
{
  InstallStructureToolMaker([]() -> std::unique_ptr<kShape> { return std::make_unique<scStructure>(); });

  ShapeFamilyServices families = g_shapeFamilies.Get();
  families.makeWall = [](const SPoint& from, const SPoint& to) -> std::unique_ptr<kShape> {
    return std::make_unique<seWall>(from, to);
  };
  families.makeStructure = [](std::vector<std::unique_ptr<kShape>> walls) -> std::unique_ptr<kShape> {
    return std::make_unique<scStructure>(std::move(walls));
  };
  g_shapeFamilies.Set(std::move(families));

  g_wallElements.Set({MakeOpening});
}
