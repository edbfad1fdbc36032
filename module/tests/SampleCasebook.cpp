#include "SampleCasebook.h"

#include "SampleSymbols.h"
#include "SampleTemplates.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/controls/DuzurovovTransfer.h"
#include "core/display/kOffscreen.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizProperties.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/drawings/DrawingSymbolsStartup.h"
#include "drawing/drawings/kDep.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "forms/items/fiText.h"
#include "forms/pictures/fiDrView.h"
#include "forms/pictures/fiEvidLink.h"
#include "forms/rows/fiFormRow.h"
#include "forms/startup/FormServices.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBrush.h"
#include "gdi/objects/CPen.h"
#include "geometry/figures/closed/cfRect.h"
#include "images/startup/ImageWrapper.h"
#include "images/startup/ImagesStartup.h"
#include "imaging/MagickSetup.h"
#include "measure/stations/FieldMeasureInstall.h"
#include "profile/ProfileFile.h"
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

#include <array>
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
// The form page: a letter sheet 11 inches high.
constexpr double kFormPageHeight = 11.0;
// The form's lines of items: the first's top, their height and the step between them, in inches.
constexpr double kSelectorTop = 10.5;
constexpr double kFirstFormLine = 10.1;
constexpr double kFormLineHeight = 0.3;
constexpr double kFormLineSpacing = 0.4;
// The rows' edges in inches: the template selectors' row from above their line to the case's row, which
// ends at the scene's row; that one ends above the evidence's row, which holds the photograph from the
// left margin to the middle and the narrative from there to the right margin, both under their captions
// down to the bottom margin. A print page keeps as much below the form as above it, so nothing lies
// nearer the bottom edge than the selectors' row does to the top edge.
constexpr double kSelectorRowTop = 10.6;
constexpr double kCaseRowTop = 10.2;
constexpr double kRowTop = 8.7;
constexpr double kRowBottom = 3.1;
constexpr double kEvidenceRowBottom = 0.45;
constexpr double kEvidenceCaptionTop = 2.95;
constexpr double kEvidenceBottom = 0.5;
constexpr double kPhotoLeft = 0.5;
constexpr double kPhotoRight = 4.1;
constexpr double kNarrativeLeft = 4.4;
constexpr double kNarrativeRight = 8.0;
// The kind of briefing item the presentation and the report show as a form item.
constexpr int kBriefingFormItem = 5;
// The form's texts, captions and items alike: 10 points, left-aligned, vertically centred in their
// boxes or, for a text of several lines, from their tops; without a background of their own, which
// would cover an item's frame, and 0.03 in from its edges.
constexpr LONG kFormFontHeight = -200;
constexpr BYTE kAlignLeft = 0;
constexpr BYTE kAlignTop = 0;
constexpr BYTE kAlignMiddle = 1;
constexpr COLORREF kNoBackground = 0xFFFFFFFF;
constexpr std::int16_t kFormTextMargin = 3;
constexpr COLORREF kWhite = 0xFFFFFF;
// The diagram form's rows from the top, each with its name, which names its items, and its key: the
// template selectors, the case's items, the scene's repeating row and the evidence. They tile the page
// from the top of the selectors to the bottom of the evidence, as output pages carry only what belongs
// to a row and stack the rows one under the other; each row's items follow it on the form, as laying
// out the rows places a new row instance's items by the keys.
constexpr const char* kSelectorRow = "Templates";
constexpr const char* kSelectorRowKey = "0";
constexpr const char* kCaseRow = "Case";
constexpr const char* kCaseRowKey = "1";
constexpr const char* kSceneRow = "Diagram";
constexpr const char* kSceneRowKey = "2";
constexpr const char* kEvidenceRow = "Evidence";
constexpr const char* kEvidenceRowKey = "3";
// The zeruriz the casebook is an instance of: its diagram form, the master of the casebook's, and the
// empty diagram that the template row's viewport shows, which each added row copies. Its workbook's
// first drawing names it a zeruriz.
constexpr const char* kDiagramForm = "Diagram Form";
constexpr const char* kTemplateDiagram = "Diagram";
constexpr const char* kZerurizMasterDrawing = "Zeruriz Master";
// The layers of a scene.
constexpr const char* kStreetsLayer = "Streets";
constexpr const char* kSymbolsLayer = "Symbols";
constexpr const char* kMeasurementsLayer = "Field Measurements";
// Form pages: one inch of page per inch, 100 units to the inch.
const kDgmScale kInchScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);
// The scene: 1 in = 10 ft.
const kDgmScale kSceneScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, kUnitsPerFoot);
constexpr int kPavedProfile = 10;
constexpr COLORREF kBlack = 0x000000;
// The paved surface as an asphalt grey rather than the paper's white.
constexpr COLORREF kAsphalt = 0xD0D0D0;
// The photograph's sky, road and car.
constexpr COLORREF kPhotoSky = 0xE0B070;
constexpr COLORREF kPhotoRoad = 0x505050;
constexpr COLORREF kPhotoCar = 0x0000C0;
// The room's door on its south wall and window on its east wall, 3 ft and 4 ft wide.
constexpr std::int32_t kDoorWidth = 3 * kUnitsPerFoot;
constexpr std::int32_t kWindowWidth = 4 * kUnitsPerFoot;
// The station line: from 60 ft west of the crossing along the south curb, 100 ft ahead, 2 ft behind.
const SPoint kStationOrigin(-60 * kUnitsPerFoot, -18 * kUnitsPerFoot);
constexpr std::int32_t kStationAhead = 100 * kUnitsPerFoot;
constexpr std::int32_t kStationBehind = 2 * kUnitsPerFoot;

// A rectangle of the form page, in inches from the page's left and bottom edges. A form page has its
// top-left corner at the world origin and lies below it, as printing and PDF output lay a page on the
// sheet: the page's height comes off every height above its bottom edge.
cfRect PageRect(double left, double top, double right, double bottom)
{
  const auto x = [](double inches) { return static_cast<std::int32_t>(std::lround(inches * 100)); };
  const auto y = [](double inches) { return static_cast<std::int32_t>(std::lround((inches - kFormPageHeight) * 100)); };
  return cfRect(SRect(x(left), y(top), x(right), y(bottom)));
}

// A line of the form's items, in inches: the caption from `left` to `split`, the item from there to
// `right`, one line high below `top`.
struct FormLine {
  double left;
  double split;
  double right;
  double top;
};
// Gives the caption or item the form's text with a font of its own. Without one it would take the
// page's, whose height is a scene's default, 18 inches on a form drawn one inch to the inch.
ksText* SetFormText(kShape& shape, BYTE vertAlign)
{
  LOGFONT font;
  InitDefaultLogFont(font);
  font.lfHeight = kFormFontHeight;
  return shape.Qry_Style().SetTextStyle(font, kAlignLeft, vertAlign, viColor(kBlack), viColor(kNoBackground),
                                        kFormTextMargin);
}

// A caption of the row with the key on the form's lines over the rectangle.
void AddCaption(kLayer& lines, const char* caption, const cfRect& rect, const char* rowKey)
{
  auto label = std::make_unique<kCfTxt>(rect);
  SetFormText(*label, kAlignMiddle)->SetText(caption);
  label->SetProperty(formItem::kPropRowKey, rowKey);
  lines.Exec_AddShape(std::move(label), false);
}

// A text item of the row with the key over the rectangle, one line high.
std::unique_ptr<fiText> TextItem(const cfRect& rect, const char* name, const char* rowKey)
{
  auto item = std::make_unique<fiText>(rect, name);
  SetFormText(*item, kAlignMiddle);
  item->SetProperty(formItem::kPropRowKey, rowKey);
  return item;
}

// A text item of the row with the key, its caption put on the form's lines to its left.
std::unique_ptr<fiText> CaptionedItem(kLayer& lines, const char* caption, const char* name, const FormLine& at,
                                      const char* rowKey)
{
  AddCaption(lines, caption, PageRect(at.left, at.top, at.split, at.top - kFormLineHeight), rowKey);
  return TextItem(PageRect(at.split, at.top, at.right, at.top - kFormLineHeight), name, rowKey);
}

// A row of the form across the page's margins from `top` down to `bottom`.
void AddRow(kLayer& entry, const char* name, const char* key, int type, double top, double bottom)
{
  auto row = std::make_unique<fiFormRow>(PageRect(0.25, top, 8.25, bottom));
  row->SetProperty(formItem::kPropName, name);
  row->SetProperty(formItem::kPropRowKey, key);
  row->SetPropertyInt(formItem::kPropRowType, type);
  if (type == fiFormRow::kRepeatingRow) {
    row->SetPropertyInt(formItem::kPropRowIndex, 0);
    row->SetPropertyInt(formItem::kPropRowCount, 1);
  }
  entry.Exec_AddShape(std::move(row), false);
}

// What the diagram form holds beyond its items: the skid marks' stations and the scene's title and
// description. The zeruriz's form holds none of them.
struct FormEntries {
  std::string skidStart;
  std::string skidEnd;
  std::string title;
  std::string description;
  // The GUID of the photograph the evidence item shows, and the narrative's sentences.
  std::string photoGuid;
  std::string narrative;
};

// Below the scene's row, in a row of their own: the evidence item showing the photograph on the left
// and the narrative on the right, each under its caption. The evidence item takes drops and double clicks in form
// entry, as an image viewport a user places does.
void AddEvidenceItems(kLayer& lines, kLayer& entry, const FormEntries& entries)
{
  AddRow(entry, kEvidenceRow, kEvidenceRowKey, fiFormRow::kPlainRow, kRowBottom, kEvidenceRowBottom);
  for (const auto& [caption, left, right] :
       {std::tuple{"Photograph", kPhotoLeft, kPhotoRight}, std::tuple{"Narrative", kNarrativeLeft, kNarrativeRight}})
    AddCaption(lines, caption, PageRect(left, kEvidenceCaptionTop, right, kEvidenceCaptionTop - kFormLineHeight),
               kEvidenceRowKey);
  const double top = kEvidenceCaptionTop - kFormLineHeight - 0.05;
  auto photo = std::make_unique<fiEvidLink>(PageRect(kPhotoLeft, top, kPhotoRight, kEvidenceBottom), kPhotoItem);
  photo->SetProperty(formItem::kPropLinkEvidGuid, entries.photoGuid);
  photo->SetProperty(formItem::kPropRowKey, kEvidenceRowKey);
  entry.Exec_AddShape(std::move(photo), false);
  auto narrative =
      std::make_unique<fiText>(PageRect(kNarrativeLeft, top, kNarrativeRight, kEvidenceBottom), kNarrativeItem);
  SetFormText(*narrative, kAlignTop);
  narrative->SetProperty(formItem::kPropRowKey, kEvidenceRowKey);
  narrative->SetFlag(formItem::kFlagSet, formItem::kTextMultiline, true);
  narrative->Exec_SetTextValue(entries.narrative);
  entry.Exec_AddShape(std::move(narrative), false);
}

// In a row of their own along the top margin: the templates the presentation and the report are made
// from, as the generators find them by the items' names; the items after them on the form fill those
// templates.
void AddTemplateSelectors(kLayer& lines, kLayer& entry)
{
  AddRow(entry, kSelectorRow, kSelectorRowKey, fiFormRow::kPlainRow, kSelectorRowTop, kCaseRowTop);
  double left = kPhotoLeft;
  for (const auto& [caption, name, file] : {std::tuple{"Slides", kSlideSelectorItem, kSlideTemplateFile},
                                            std::tuple{"Report", kDocSelectorItem, kReportTemplateFile}})
  {
    std::unique_ptr<fiText> item =
        CaptionedItem(lines, caption, name, {left, left + 0.8, left + 2.8, kSelectorTop}, kSelectorRowKey);
    item->Exec_SetTextValue(file);
    entry.Exec_AddShape(std::move(item), false);
    left = kNarrativeLeft;
  }
}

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
    std::unique_ptr<fiText> item = CaptionedItem(lines, caption, name, {5.1, 6.6, 8.0, top}, kCaseRowKey);
    item->Exec_SetTextValue(value);
    item->SetProperty(formItem::kPropFormula, formula);
    entry.Exec_AddShape(std::move(item), false);
    top -= kFormLineSpacing;
  }
}

// The diagram form: in the case's row, the case's number, location and date bound to the case data the
// host passes in and the skid items beside them, each with its caption; the repeating row of the scene
// with its viewport, title and description, named under the row, as the control's scene operations
// find them; the evidence's row; and, above them all, the row of the template selectors. Every item
// is shown in the presentation and the report. The scene depends on its viewport and takes the title
// and description.
void FillDiagramForm(kDrawing& form, kDrawing& scene, const FormEntries& entries)
{
  kLayer& lines = *form.Qry_Layer(kFormLines);
  kLayer& entry = *form.Qry_Layer(kFormEntry);
  // The selectors first: the items after them fill their templates.
  AddTemplateSelectors(lines, entry);
  AddRow(entry, kCaseRow, kCaseRowKey, fiFormRow::kPlainRow, kCaseRowTop, kRowTop);
  double top = kFirstFormLine;
  for (const auto& [caption, name, path] :
       {std::tuple{"Case number", "CaseNumber", "/DOCPROP/CASE_NUMBER"},
        std::tuple{"Location", "Location", "/DOCPROP/LOCATION"}, std::tuple{"Date", "Date", "/DOCPROP/DATE_FULL"}})
  {
    std::unique_ptr<fiText> item = CaptionedItem(lines, caption, name, {0.5, 1.7, 4.9, top}, kCaseRowKey);
    item->Exec_SetTextValue("");
    item->SetProperty(formItem::kPropXmlPath, path);
    entry.Exec_AddShape(std::move(item), false);
    top -= kFormLineSpacing;
  }
  AddSkidItems(lines, entry, entries);
  AddRow(entry, kSceneRow, kSceneRowKey, fiFormRow::kRepeatingRow, kRowTop, kRowBottom);
  auto view = std::make_unique<fiDrView>(PageRect(0.5, kRowTop - 1.1, 8.0, kRowBottom + 0.2), "View");
  view->SetProperty(formItem::kPropRowKey, kSceneRowKey);
  view->SetProperty(formItem::kPropLinkScene, scene.GetName());
  const DWORD viewId = entry.Exec_AddShape(std::move(view), false);
  scene.Exec_AddDependency(kDep{form.Qry_Id(), viewId});
  double line = kRowTop - 0.1;
  for (const auto& [name, text, property, briefingName] :
       {std::tuple{"Title:DiagramTitle", entries.title, kPropTitle, kTitleBriefingName},
        std::tuple{"Thumbnail:DiagramDescription", entries.description, kPropDescription, kDescriptionBriefingName}})
  {
    std::unique_ptr<fiText> item = TextItem(PageRect(0.5, line, 8.0, line - 0.3), name, kSceneRowKey);
    item->SetProperty(formItem::kPropLegacyName, briefingName);
    item->Exec_SetTextValue(text);
    entry.Exec_AddShape(std::move(item), false);
    scene.SetProperty(property, text);
    line -= 0.4;
  }
  AddEvidenceItems(lines, entry, entries);
  // Every item but the row goes into the presentation and the report, each under its name.
  for (const auto& member : entry.Qry_Shapes().Qry_Members())
    if (auto* item = dynamic_cast<formItem*>(member.get()); item && !dynamic_cast<fiFormRow*>(item))
      item->SetProperty(formItem::kPropBriefingOutput, std::to_string(kBriefingFormItem));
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
  // The layers of the sample's scene, empty: a scene added to the casebook has them to draw on, and a
  // plan imported into it goes onto its streets layer.
  for (const char* layer : {kStreetsLayer, kSymbolsLayer, kMeasurementsLayer})
    diagram.Exec_AddLayer(layer);
  FillDiagramForm(form, diagram, {});
  zeruriz.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeZeruriz);
  zeruriz.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kSampleZerurizFile);
  // The folder of the presentation's slide templates, beside the zeruriz in the program's forms folder.
  zeruriz.SetDocProperty(kDocPropFsCustSettings, kTemplateFolderSetting);
  std::filesystem::create_directories(folder / "forms");
  if (!WriteSampleTemplates(folder / "forms" / kTemplateFolder, error))
    return false;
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

// The photograph: a red sedan on a street under a blue sky, drawn on an off-screen surface and
// saved as a JPEG through the image wrapper.
bool WritePhoto(const std::filesystem::path& path, std::string& error)
{
  kOffscreen surface;
  if (!surface.Create(kPhotoWidth, kPhotoHeight)) {
    error = "no surface to draw the photograph on";
    return false;
  }
  CDC& dc = *surface.Qry_DC();
  // Sky over the upper half, asphalt under it, a white lane line across the road.
  dc.FillSolidRect(0, 0, kPhotoWidth, 120, kPhotoSky);
  dc.FillSolidRect(0, 120, kPhotoWidth, 120, kPhotoRoad);
  dc.FillSolidRect(0, 210, kPhotoWidth, 6, kWhite);
  const CPen outline(PS_SOLID, 2, kBlack);
  const CPen oldPen = dc.SelectObject(outline);
  // The sedan's body and cabin in red with its windows, then two black wheels.
  const CBrush body(kPhotoCar);
  CBrush oldBrush = dc.SelectObject(body);
  dc.Rectangle(60, 130, 260, 180);
  const std::array<POINT, 4> cabin = {POINT{100, 130}, POINT{125, 95}, POINT{205, 95}, POINT{230, 130}};
  dc.Polygon(cabin);
  const CBrush glass(kPhotoSky);
  dc.SelectObject(glass);
  const std::array<POINT, 4> window = {POINT{112, 127}, POINT{131, 101}, POINT{199, 101}, POINT{218, 127}};
  dc.Polygon(window);
  const CBrush tyre(kBlack);
  dc.SelectObject(tyre);
  dc.Ellipse(80, 160, 120, 200);
  dc.Ellipse(200, 160, 240, 200);
  dc.SelectObject(oldBrush);
  dc.SelectObject(oldPen);
  ImageWrapper photo;
  if (!surface.CopyToImage(photo) || photo.Image().SaveFile(path.string(), ImageType::kJpeg) != 0) {
    error = "the photograph could not be saved as " + path.string();
    return false;
  }
  return true;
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
  // Of the forms: their formulas. Of the images: the image wrapper and shape the photograph is drawn,
  // saved and attached with, and the attachment's image page.
  InstallFormServices();
  ModuleHooks hooks;
  InstallImages(hooks);
  InitializeImaging();
  InstallAttachmentDrawings();
  // The symbols' icons are rendered through, and the working file that holds the attachment's bytes
  // until the casebook is stored lives in, a work folder of the program's own, with the profile
  // naming it; both go once the casebook is written.
  const std::filesystem::path work = std::filesystem::path(folder) / "work";
  std::filesystem::create_directories(work);
  profile::SetApplicationProfile(work / "app.ini");
  IniWriteString("Folders", "AppData", work.string());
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
  document.SetDocPropertyInt(CCasebookDoc::kPropDocType, CCasebookDoc::kDocTypeCasebook);
  // The photograph attached as a user attaches a picture: its bytes go into the working file.
  const std::filesystem::path photo = std::filesystem::path(folder) / kPhotoFile;
  std::string photoGuid;
  if (!WritePhoto(photo, error))
    return false;
  if (!document.CreateTempStorage() || document.Attachments_AddImage(photo.string(), photoGuid, -1) != 1) {
    error = "the photograph could not be attached";
    return false;
  }
  kDrawing& diagramForm = *workbook->Exec_AppendDrawing(DiagramFormPage());
  diagramForm.SetProperty(WorkbookProp::kZerurizName, kDiagramForm);

  auto scene = Page("Scene 1", kSceneTypeDiagram, kSceneScale);
  AddStreets(*scene->Exec_AddLayer(kStreetsLayer));
  kLayer* symbols = scene->Exec_AddLayer(kSymbolsLayer);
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
  scene->Exec_AddLayer(kMeasurementsLayer)->Exec_AddShape(StationLine(), false);
  const std::vector<SamplePoint>& points = SampleStationPoints();
  FillDiagramForm(diagramForm, *scene,
                  {std::to_string(points[0].stationFeet), std::to_string(points[1].stationFeet), kSceneTitle,
                   kSceneDescription, photoGuid, kNarrative});
  workbook->Exec_AppendDrawing(std::move(scene));
  // The form's rows laid out and its formulas built, then its items computed, as when a casebook is
  // made from its data.
  workbook->Exec_RecalcFormPages(&document);
  kBroadcastResources recalc;
  recalc.document = &document;
  workbook->Ntfy_broadcast("RECALC", {}, recalc);
  const kResult stored =
      StoreCasebookToFile(document, (std::filesystem::path(folder) / "Sample.zqt").string(), false, false);
  error = stored.m_msgText;
  std::error_code ignored;
  std::filesystem::remove_all(work, ignored);
  return stored.m_ok;
}
