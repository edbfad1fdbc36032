// The probes of the structures: walls and structures from every seam that asks for them, the doors
// and windows of the structures' drops, circuits and form layouts.

#include "drawing/commands/kCmd.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/rows/FormRowServices.h"
#include "geometry/figures/outline/olLn.h"
#include "module/probes/ModuleProbes.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "structures/startup/CircuitsStartup.h"
#include "structures/startup/FormLayoutsStartup.h"
#include "structures/startup/StructuresStartup.h"
#include "structures/walls/WallElementMaker.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace probes {

// Walls and structures are the shapes of the structure tool, of the closed figure's conversion and
// of the console's sample, and the circuit sample has its maker.
int Structures()
{
  const StructureToolMaker makeStructure = GetStructureToolMaker();
  const StructureMakers families = GetStructureMakers();
  if (!makeStructure || !families.makeWall || !families.makeStructure || !GetCircuitMaker())
    return 0;
  const std::unique_ptr<kShape> empty = makeStructure();
  std::vector<std::unique_ptr<kShape>> walls;
  walls.push_back(families.makeWall(SPoint(0, 0), SPoint(100, 0)));
  walls.push_back(families.makeWall(SPoint(100, 0), SPoint(100, 100)));
  const std::unique_ptr<kShape> joined = families.makeStructure(std::move(walls));
  return empty && empty->Qry_IsStructure() && joined && joined->Qry_IsStructure() && !joined->Qry_Bounds().IsNull() ? 1
                                                                                                                    : 0;
}

// Each drop keyword of the structures gives an element of its class.
int Openings()
{
  const WallElementServices elements = GetWallElementServices();
  if (!elements.make)
    return 0;
  const olLn wall(SPoint(0, 0), SPoint(1000, 0));
  const std::pair<const char*, const char*> rows[] = {
      {"ADDWINDOW", "seWin"},
      {"DOORWAYADD", "seDoor"},
      {"DOORSTDADD", "seDoor"},
      {"DOORFRENCHADD", "seFrenchDoor"},
      {"DOORGARAGEADD", "seGarageDoor"},
      {"DOORSLIDINGADD", "seSlidingDoor"},
      {"DOORPOCKETLEFTADD", "sePocketDoor"},
      {"DOORPOCKETRIGHTADD", "sePocketDoor"},
  };
  for (const auto& [keyword, className] : rows) {
    const ElementDropRow* row = FindElementDrop(keyword);
    const std::unique_ptr<seWallElement> element = row != nullptr ? elements.make(*row, 1, wall, 0.5, 100.0) : nullptr;
    if (!element || std::string(element->GetRuntimeClass()->m_lpszClassName) != className)
      return 0;
  }
  return 1;
}

// The sample layout's maker, the layout's rows for the drawing's row rebuild and the layout's
// recalculation command by its kind name.
int FormLayouts()
{
  const FormLayoutMaker makeFormLayout = GetFormLayoutMaker();
  if (!makeFormLayout)
    return 0;
  const std::unique_ptr<kShape> sample = makeFormLayout({{SPoint(0, 0), SPoint(8000, 0)}}, 100);
  if (!sample || !IsOfClassNamed(*sample, "kFormLayout") || sample->Qry_Bounds().IsNull())
    return 0;
  // The drawing's row rebuild reaches the layout's rows.
  if (!GetLayoutRowBuilder())
    return 0;
  CmdRequest request;
  request.kind = "kCmdRecalcFormLayout";
  return MakeCmd(nullptr, request) != nullptr ? 1 : 0;
}

}  // namespace probes
