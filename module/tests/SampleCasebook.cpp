#include "SampleCasebook.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/controls/DuzurovovTransfer.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "measure/stations/FieldMeasureInstall.h"
#include "shapes-symbols/lines/LineShapesStartup.h"
#include "shapes-symbols/lines/kLnTp.h"
#include "shapes-symbols/lists/CustomListsStartup.h"
#include "shapes-symbols/symbol/SymbolShapesStartup.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kStationLn.h"
#include "shapes/shape/ShapeFlags.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/kStrt.h"
#include "structures/startup/StructuresStartup.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallElementMaker.h"
#include "structures/walls/seWall.h"

#include <memory>

namespace sample_casebook {

constexpr WORD kPropSceneType = 82;
constexpr int kSceneTypeForm = 1;
constexpr int kSceneTypeDiagram = 3;
// Form pages: one inch of page per inch, 100 units to the inch.
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
// The scene: 1 in = 10 ft.
const kDgmScale kSceneScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, kUnitsPerFoot);
constexpr int kPavedProfile = 10;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWindshield = 0xE0C8A0;
// The paved surface as an asphalt grey rather than the paper's white.
constexpr COLORREF kAsphalt = 0xD0D0D0;
// The room's door on its south wall and window on its east wall, 3 ft and 4 ft wide.
constexpr std::int32_t kDoorWidth = 3 * kUnitsPerFoot;
constexpr std::int32_t kWindowWidth = 4 * kUnitsPerFoot;
// The station line: from 60 ft west of the crossing along the south curb, 100 ft ahead, 2 ft behind.
const SPoint kStationOrigin(-60 * kUnitsPerFoot, -18 * kUnitsPerFoot);
constexpr std::int32_t kStationAhead = 100 * kUnitsPerFoot;
constexpr std::int32_t kStationBehind = 2 * kUnitsPerFoot;

std::unique_ptr<kDrawing> Page(const std::string& name, int sceneType, const kDgmScale& scale)
{
  auto drawing = std::make_unique<kDrawing>(name, scale);
  drawing->SetPropertyInt(kPropSceneType, sceneType);
  return drawing;
}

// The two streets crossing at the origin, their intersection and curb returns computed by the layer.
void AddStreets(kLayer& layer)
{
  for (const auto& [from, to] : {std::pair{SPoint(-kStreetHalfLength, 0), SPoint(kStreetHalfLength, 0)},
                                 std::pair{SPoint(0, -kStreetHalfLength), SPoint(0, kStreetHalfLength)}})
  {
    auto street = std::make_unique<kStrt>(from, to, kSceneScale, 2, kLaneWidth, 1, kShoulderWidth);
    street->SetSurface(kStrt::kPaved, kSceneScale);
    street->Qry_Style().SetProfile(kPavedProfile);
    street->Qry_Style().SetFill(kAsphalt, 1, std::int16_t{0});
    layer.Exec_AddShape(std::move(street), false);
  }
  if (auto* streets = dynamic_cast<kStrtLayer*>(&layer))
    streets->RecalcIntersections(kSceneScale, {});
}

// The room: four walls joined at the corners, a standard door and a window made as a drop makes them.
bool AddRoom(kLayer& layer, std::string& error)
{
  const ElementDropRow* door = FindElementDrop("DOORSTDADD");
  const ElementDropRow* window = FindElementDrop("ADDWINDOW");
  const WallElementServices elements = g_wallElements.Get();
  if (!door || !window || !elements.make) {
    error = "the structures make no doors and windows";
    return false;
  }
  std::vector<std::unique_ptr<kShape>> walls;
  const std::vector<SPoint>& corners = SampleRoomCorners();
  for (std::size_t i = 0; i < corners.size(); ++i) {
    auto wall = std::make_unique<seWall>(corners[i], corners[(i + 1) % corners.size()]);
    wall->Qry_Style().SetProfile(kWallThickness);
    wall->Qry_Style().SetLineColor(kBlack, 0);
    walls.push_back(std::move(wall));
  }
  auto room = std::make_unique<scStructure>(std::move(walls));
  room->Qry_Style().SetProfile(kWallThickness);
  room->Qry_Style().SetLineColor(kBlack, 0);
  room->Exec_Recalc();
  // The walls are members 1 to 4 in corner order: the door on the first (south), the window on the
  // second (east), each halfway along.
  std::vector<kShape*> members;
  room->Qry_Members().Qry_Walls(members);
  if (members.size() != corners.size()) {
    error = "the room's walls were not joined";
    return false;
  }
  for (const auto& [row, wall, width] :
       {std::tuple{door, members[0], kDoorWidth}, std::tuple{window, members[1], kWindowWidth}})
  {
    auto* host = dynamic_cast<seWall*>(wall);
    std::unique_ptr<seWallElement> element =
        host ? elements.make(*row, static_cast<std::int32_t>(host->Qry_Id()), host->Qry_ReferenceLine(), 0.5, width)
             : nullptr;
    if (!element) {
      error = "a door or window could not be made";
      return false;
    }
    room->Qry_Members().AddTail(std::move(element));
  }
  room->Exec_Recalc();
  layer.Exec_AddShape(std::move(room), false);
  return true;
}

// A car: its body with a windshield across its front third, as one symbol.
std::unique_ptr<kShape> Car(const SampleCar& car)
{
  std::vector<std::unique_ptr<kShape>> parts;
  auto body = std::make_unique<kCfWrap>(car.body);
  body->Qry_Style().SetFill(car.colour, 1, std::int16_t{0});
  body->Qry_Style().SetLineColor(kBlack, std::int16_t{0});
  parts.push_back(std::move(body));
  // The windshield: a band across the longer side, a fifth of the body in from its front.
  const SRect& b = car.body;
  const bool alongX = b.Width() > b.Height();
  const std::int32_t depth = (alongX ? b.Width() : b.Height()) / 5;
  const SRect glass = alongX ? SRect(b.right - 2 * depth, b.top - depth / 3, b.right - depth, b.bottom + depth / 3)
                             : SRect(b.left + depth / 3, b.bottom + 2 * depth, b.right - depth / 3, b.bottom + depth);
  auto windshield = std::make_unique<kCfWrap>(glass);
  windshield->Qry_Style().SetFill(kWindshield, 1, std::int16_t{0});
  windshield->Qry_Style().SetLineColor(kBlack, std::int16_t{0});
  parts.push_back(std::move(windshield));
  return std::make_unique<kRSymb>(parts);
}

std::unique_ptr<kShape> StationLine()
{
  auto line = std::make_unique<kStationLn>(kStationOrigin, 0.0, 0.0);
  line->SetLengths(kStationAhead, kStationBehind);
  // Its baseline and points are printed and exported.
  line->SetMarkers(true);
  for (const SamplePoint& point : SampleStationPoints())
    line->Qry_StationPoints().push_back(std::make_unique<kStationPt>(
        point.stationFeet * kUnitsPerFoot, point.offsetFeet * kUnitsPerFoot, point.id, point.description));
  return line;
}

}  // namespace sample_casebook

namespace sample_casebook {
const std::vector<SampleCar>& SampleCars()
{
  // A red car heading east in the south lane short of the crossing, and a blue car heading south in
  // the west lane north of it; 15 ft long, 6 ft wide.
  static const std::vector<SampleCar> cars = {
      {SRect(-40 * kUnitsPerFoot, -4 * kUnitsPerFoot, -25 * kUnitsPerFoot, -10 * kUnitsPerFoot), 0x0000FF},
      {SRect(-10 * kUnitsPerFoot, 37 * kUnitsPerFoot, -4 * kUnitsPerFoot, 22 * kUnitsPerFoot), 0xFF0000},
  };
  return cars;
}

const std::vector<SPoint>& SampleRoomCorners()
{
  // North-east of the crossing, 30 ft by 22 ft, its walls' lines 8 ft back from the curb lines.
  static const std::vector<SPoint> corners = {
      SPoint(24 * kUnitsPerFoot, 24 * kUnitsPerFoot), SPoint(54 * kUnitsPerFoot, 24 * kUnitsPerFoot),
      SPoint(54 * kUnitsPerFoot, 46 * kUnitsPerFoot), SPoint(24 * kUnitsPerFoot, 46 * kUnitsPerFoot)};
  return corners;
}

const std::vector<SamplePoint>& SampleStationPoints()
{
  static const std::vector<SamplePoint> points = {
      {"1", "Skid mark start", 4, 11},
      {"2", "Skid mark end", 18, 11},
      {"3", "Debris", 64, 12},
  };
  return points;
}
}  // namespace sample_casebook

bool WriteSampleCasebook(const std::string& path, std::string& error)
{
  using namespace sample_casebook;
  // What the module's start-up installs of the shapes the casebook holds: custom lists, streets,
  // structures with their doors and windows, symbols, line shapes and field measurements.
  InstallCustomLists();
  InstallStreets();
  InstallStructures();
  InstallSymbolShapes();
  InstallLineShapes();
  InstallFieldMeasurement();
  CCasebookDoc document;
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  if (!workbook) {
    error = "the document's workbook is not the drawing model's";
    return false;
  }
  auto form = Page("Diagram Form", kSceneTypeForm, kInchScale);
  form->Exec_AddLayer("Form Entry");
  workbook->Exec_AppendDrawing(std::move(form));

  auto scene = Page("Scene 1", kSceneTypeDiagram, kSceneScale);
  AddStreets(*scene->Exec_AddLayer("Streets"));
  kLayer* symbols = scene->Exec_AddLayer("Symbols");
  if (!AddRoom(*symbols, error))
    return false;
  for (const SampleCar& car : SampleCars())
    symbols->Exec_AddShape(Car(car), false);
  // The tape from the red car's front to the blue car's rear.
  const SRect& red = SampleCars()[0].body;
  const SRect& blue = SampleCars()[1].body;
  auto tape = std::make_unique<kLnTp>(SPoint(red.right, (red.top + red.bottom) / 2),
                                      SPoint((blue.left + blue.right) / 2, blue.bottom), false, SPoint());
  // Printed, as its "Print" check box sets it: a tape is otherwise an editing aid only.
  tape->SetFlag(1, ShapeFlag::kSuppressPrint, false);
  symbols->Exec_AddShape(std::move(tape), false);
  scene->Exec_AddLayer("Field Measurements")->Exec_AddShape(StationLine(), false);
  workbook->Exec_AppendDrawing(std::move(scene));
  document.SetDocPropertyInt(CCasebookDoc::kPropDocType, 7);
  const kResult stored = StoreCasebookToFile(document, path, false, false);
  error = stored.m_msgText;
  return stored.m_ok;
}
