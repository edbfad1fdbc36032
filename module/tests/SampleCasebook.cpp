#include "SampleCasebook.h"

#include "SampleSymbols.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/controls/DuzurovovTransfer.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/drawings/DrawingSymbolsStartup.h"
#include "drawing/drawings/kDep.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiText.h"
#include "forms/pictures/fiDrView.h"
#include "forms/rows/fiFormRow.h"
#include "forms/startup/FormServices.h"
#include "geometry/figures/closed/cfRect.h"
#include "measure/stations/FieldMeasureInstall.h"
#include "shapes-symbols/lines/LineShapesStartup.h"
#include "shapes-symbols/lines/kLnTp.h"
#include "shapes-symbols/lists/CustomListsStartup.h"
#include "shapes-symbols/symbol/SymbolShapesStartup.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/kStrt.h"
#include "structures/startup/StructuresStartup.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallElementMaker.h"
#include "structures/walls/seWall.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <tuple>

namespace sample_casebook {

constexpr WORD kPropSceneType = 82;
constexpr int kSceneTypeForm = 1;
constexpr int kSceneTypeDiagram = 3;
constexpr WORD kPropDescription = 19;
constexpr WORD kPropTitle = 115;
constexpr const char* kFormEntry = "Form Entry";
// The form's drawn lines and captions.
constexpr const char* kFormLines = "Form Lines";
// The form's lines of items: the first's top, their height and the step between them, in inches.
constexpr double kFirstFormLine = 10.5;
constexpr double kFormLineHeight = 0.3;
constexpr double kFormLineSpacing = 0.4;
// Captions: 10 points, left-aligned and vertically centred in their boxes.
constexpr LONG kCaptionFontHeight = -200;
constexpr BYTE kAlignLeft = 0;
constexpr BYTE kAlignMiddle = 1;
constexpr COLORREF kWhite = 0xFFFFFF;
// The diagram form's row of the scene: its name, which names its items, and its key.
constexpr const char* kSceneRow = "Diagram";
constexpr const char* kSceneRowKey = "1";
// The zeruriz the casebook is an instance of: its diagram form, the master of the casebook's, and the
// empty diagram that the template row's viewport shows, which each added row copies. Its workbook's
// first drawing names it a zeruriz.
constexpr const char* kDiagramForm = "Diagram Form";
constexpr const char* kTemplateDiagram = "Diagram";
constexpr const char* kZerurizMasterDrawing = "Zeruriz Master";
// Form pages: one inch of page per inch, 100 units to the inch.
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
// The scene: 1 in = 10 ft.
const kDgmScale kSceneScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, kUnitsPerFoot);
constexpr int kPavedProfile = 10;
constexpr COLORREF kBlack = 0x000000;
// The paved surface as an asphalt grey rather than the paper's white.
constexpr COLORREF kAsphalt = 0xD0D0D0;
// The room's door on its south wall and window on its east wall, 3 ft and 4 ft wide.
constexpr std::int32_t kDoorWidth = 3 * kUnitsPerFoot;
constexpr std::int32_t kWindowWidth = 4 * kUnitsPerFoot;
// The station line: from 60 ft west of the crossing along the south curb, 100 ft ahead, 2 ft behind.
const SPoint kStationOrigin(-60 * kUnitsPerFoot, -18 * kUnitsPerFoot);
constexpr std::int32_t kStationAhead = 100 * kUnitsPerFoot;
constexpr std::int32_t kStationBehind = 2 * kUnitsPerFoot;

// A rectangle of the form page in inches, y upwards.
cfRect PageRect(double left, double top, double right, double bottom)
{
  const auto at = [](double inches) { return static_cast<std::int32_t>(std::lround(inches * 100)); };
  return cfRect(SRect(at(left), at(top), at(right), at(bottom)));
}

// A line of the form's items, in inches: the caption from `left` to `split`, the item from there to
// `right`, one line high below `top`.
struct FormLine {
  double left;
  double split;
  double right;
  double top;
};
// A text item of the form, its caption put on the form's lines to its left.
std::unique_ptr<fiText> CaptionedItem(kLayer& lines, const char* caption, const char* name, const FormLine& at)
{
  auto label = std::make_unique<kCfTxt>(PageRect(at.left, at.top, at.split, at.top - kFormLineHeight));
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = kCaptionFontHeight;
  label->Qry_Style()
      .SetTextStyle(font, kAlignLeft, kAlignMiddle, viColor(kBlack), viColor(kWhite), 0)
      ->SetText(caption);
  lines.Exec_AddShape(std::move(label), false);
  return std::make_unique<fiText>(PageRect(at.split, at.top, at.right, at.top - kFormLineHeight), name);
}

// What the diagram form holds beyond its items: the skid marks' stations and the scene's title and
// description. The zeruriz's form holds none of them.
struct FormEntries {
  std::string skidStart;
  std::string skidEnd;
  std::string title;
  std::string description;
};

// Beside the case items: the stations of the skid marks' start and end as measured, and their length,
// which the form computes from the two.
void AddSkidItems(kLayer& lines, kLayer& entry, const FormEntries& entries)
{
  double top = kFirstFormLine;
  for (const auto& [caption, name, value, formula] :
       {std::tuple{"Skid start (ft)", kSkidStartItem, entries.skidStart, ""},
        std::tuple{"Skid end (ft)", kSkidEndItem, entries.skidEnd, ""},
        std::tuple{"Skid length (ft)", kSkidLengthItem, std::string(), kSkidLengthFormula}})
  {
    std::unique_ptr<fiText> item = CaptionedItem(lines, caption, name, {5.1, 6.6, 8.0, top});
    item->Exec_SetTextValue(value);
    item->SetProperty(formItem::kPropFormula, formula);
    entry.Exec_AddShape(std::move(item), false);
    top -= kFormLineSpacing;
  }
}

// The diagram form: the case's number, location and date bound to the case data the host passes in,
// the skid items beside them, each with its caption, and the repeating row of the scene with its
// viewport, title and description, named under the row, as the control's scene operations find them.
// The scene depends on its viewport and takes the title and description.
void FillDiagramForm(kDrawing& form, kDrawing& scene, const FormEntries& entries)
{
  kLayer& lines = *form.Qry_Layer(kFormLines);
  kLayer& entry = *form.Qry_Layer(kFormEntry);
  double top = kFirstFormLine;
  for (const auto& [caption, name, path] :
       {std::tuple{"Case number", "CaseNumber", "/DOCPROP/CASE_NUMBER"},
        std::tuple{"Location", "Location", "/DOCPROP/LOCATION"}, std::tuple{"Date", "Date", "/DOCPROP/DATE_FULL"}})
  {
    std::unique_ptr<fiText> item = CaptionedItem(lines, caption, name, {0.5, 1.7, 4.9, top});
    item->Exec_SetTextValue("");
    item->SetProperty(formItem::kPropXmlPath, path);
    entry.Exec_AddShape(std::move(item), false);
    top -= kFormLineSpacing;
  }
  AddSkidItems(lines, entry, entries);
  auto row = std::make_unique<fiFormRow>(PageRect(0.25, 9.1, 8.25, 0.5));
  row->SetProperty(formItem::kPropName, kSceneRow);
  row->SetProperty(formItem::kPropRowKey, kSceneRowKey);
  row->SetPropertyInt(formItem::kPropRowType, fiFormRow::kRepeatingRow);
  row->SetPropertyInt(formItem::kPropRowIndex, 0);
  row->SetPropertyInt(formItem::kPropRowCount, 1);
  entry.Exec_AddShape(std::move(row), false);
  auto view = std::make_unique<fiDrView>(PageRect(0.5, 8.0, 8.0, 0.7), "View");
  view->SetProperty(formItem::kPropRowKey, kSceneRowKey);
  view->SetProperty(formItem::kPropLinkScene, scene.GetName());
  const DWORD viewId = entry.Exec_AddShape(std::move(view), false);
  scene.Exec_AddDependency(kDep{form.Qry_Id(), viewId});
  double line = 9.0;
  for (const auto& [name, text, property] :
       {std::tuple{"Title:DiagramTitle", entries.title, kPropTitle},
        std::tuple{"Thumbnail:DiagramDescription", entries.description, kPropDescription}})
  {
    auto item = std::make_unique<fiText>(PageRect(0.5, line, 8.0, line - 0.3), name);
    item->SetProperty(formItem::kPropRowKey, kSceneRowKey);
    item->Exec_SetTextValue(text);
    entry.Exec_AddShape(std::move(item), false);
    scene.SetProperty(property, text);
    line -= 0.4;
  }
  // The master copies of the items' names, row keys and paths, as a form saved with its zeruriz
  // carries them: laying out the form's rows names each row instance and its items from them
  // ("Diagram[0]", "Diagram[0]:Title:DiagramTitle").
  for (const auto& member : entry.Qry_Shapes().Qry_Members())
    member->Exec_SnapshotProperty();
}

std::unique_ptr<kDrawing> Page(const std::string& name, int sceneType, const kDgmScale& scale)
{
  auto drawing = std::make_unique<kDrawing>(name, scale);
  drawing->SetPropertyInt(kPropSceneType, sceneType);
  return drawing;
}

// The diagram form's page with its two layers, not filled yet.
std::unique_ptr<kDrawing> DiagramFormPage()
{
  auto form = Page(kDiagramForm, kSceneTypeForm, kInchScale);
  form->Exec_AddLayer(kFormLines);
  form->Exec_AddLayer(kFormEntry);
  return form;
}

// The zeruriz file of the folder, forms/Sample.brfs: the diagram form with its items empty and
// its row's viewport on the empty template diagram.
bool WriteZeruriz(const std::filesystem::path& folder, std::string& error)
{
  CCasebookDoc zeruriz;
  auto* workbook = dynamic_cast<kWrkBk*>(zeruriz.GetWrkBk());
  if (!workbook) {
    error = "the zeruriz's workbook is not the drawing model's";
    return false;
  }
  workbook->Exec_AppendDrawing(std::make_unique<kDrawing>(kZerurizMasterDrawing, kInchScale));
  kDrawing& form = *workbook->Exec_AppendDrawing(DiagramFormPage());
  kDrawing& diagram = *workbook->Exec_AppendDrawing(Page(kTemplateDiagram, kSceneTypeDiagram, kSceneScale));
  FillDiagramForm(form, diagram, {});
  zeruriz.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeZeruriz);
  zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kSampleZerurizFile);
  std::filesystem::create_directories(folder / "forms");
  return zeruriz.SaveFlatToPath((folder / "forms" / kSampleZerurizFile).string(), error);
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
  const WallElementServices elements = GetWallElementServices();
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
  // A red sedan heading east in the south lane short of the crossing, and a blue pickup heading south
  // in the west lane north of it.
  static const std::vector<SampleCar> cars = {
      {kSedanPath, SPoint(-32 * kUnitsPerFoot, -7 * kUnitsPerFoot), 0.0, 0x0000FF},
      {kPickupPath, SPoint(-7 * kUnitsPerFoot, 32 * kUnitsPerFoot), -std::numbers::pi / 2, 0xFF0000},
  };
  return cars;
}

SPoint SampleCarFront(const SampleCar& car)
{
  // Half the vehicle's length ahead of its middle along its heading.
  const double half = SampleVehicleSize(car.symbolPath).length / 2.0;
  return SPoint(car.centre.x + static_cast<std::int32_t>(std::lround(half * std::cos(car.heading))),
                car.centre.y + static_cast<std::int32_t>(std::lround(half * std::sin(car.heading))));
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

bool WriteSampleFiles(const std::string& folder, std::string& error)
{
  using namespace sample_casebook;
  // What the module's start-up installs of the shapes the casebook holds: custom lists, streets,
  // structures with their doors and windows, symbols, line shapes and field measurements; and of the
  // documents: their attachments, and symbols made from drawings.
  InstallCustomLists();
  InstallStreets();
  InstallStructures();
  InstallSymbolShapes();
  InstallLineShapes();
  InstallFieldMeasurement();
  InstallAttachColl();
  InstallDrawingSymbols();
  // Of the forms: their formulas.
  InstallFormServices();
  SampleSymbolSet set((std::filesystem::path(folder) / "Symbols").string());
  if (!set.Write(error))
    return false;
  if (!WriteZeruriz(folder, error))
    return false;
  CCasebookDoc document;
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  if (!workbook) {
    error = "the document's workbook is not the drawing model's";
    return false;
  }
  // An instance of the zeruriz's diagram form: rows added to it are copies of that form's template row.
  document.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kSampleZerurizFile);
  kDrawing& diagramForm = *workbook->Exec_AppendDrawing(DiagramFormPage());
  diagramForm.SetProperty(WorkbookProp::kZerurizName, kDiagramForm);

  auto scene = Page("Scene 1", kSceneTypeDiagram, kSceneScale);
  AddStreets(*scene->Exec_AddLayer("Streets"));
  kLayer* symbols = scene->Exec_AddLayer("Symbols");
  if (!AddRoom(*symbols, error))
    return false;
  for (const SampleCar& car : SampleCars()) {
    std::unique_ptr<kShape> vehicle =
        set.Place(car.symbolPath, kSceneScale, car.centre, car.heading, car.colour, error);
    if (!vehicle)
      return false;
    symbols->Exec_AddShape(std::move(vehicle), false);
  }
  // The tape from the sedan's front to the pickup's.
  auto tape =
      std::make_unique<kLnTp>(SampleCarFront(SampleCars()[0]), SampleCarFront(SampleCars()[1]), false, SPoint());
  // Printed, as its "Print" check box sets it: a tape is otherwise an editing aid only.
  tape->SetFlag(1, ShapeFlag::kSuppressPrint, false);
  symbols->Exec_AddShape(std::move(tape), false);
  scene->Exec_AddLayer("Field Measurements")->Exec_AddShape(StationLine(), false);
  const std::vector<SamplePoint>& points = SampleStationPoints();
  FillDiagramForm(
      diagramForm, *scene,
      {std::to_string(points[0].stationFeet), std::to_string(points[1].stationFeet), kSceneTitle, kSceneDescription});
  workbook->Exec_AppendDrawing(std::move(scene));
  document.SetDocPropertyInt(CCasebookDoc::kPropDocType, 7);
  // The form's rows laid out and its formulas built, then its items computed, as when a casebook is
  // made from its data.
  workbook->Exec_RecalcFormPages(&document);
  kBroadcastResources recalc;
  recalc.document = &document;
  workbook->Ntfy_broadcast("RECALC", {}, recalc);
  const kResult stored =
      StoreCasebookToFile(document, (std::filesystem::path(folder) / "Sample.zqt").string(), false, false);
  error = stored.m_msgText;
  return stored.m_ok;
}
