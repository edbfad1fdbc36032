#include "SampleSymbols.h"

#include "SampleCasebook.h"
#include "afx/GlobalBlock.h"
#include "casebook/storage/FlatCasebookBlock.h"
#include "core/display/viColor.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/SMatrix.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "markup/XmlCursor.h"
#include "shapes/kinds/kCfWrap.h"
#include "storage/Storage.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/library/CSymbolDictionary.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbol.h"

#include <cmath>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace sample_casebook {

const char* const kSedanPath = "ZQT\\Sample\\Incident\\Symbols\\Vehicles\\Sedan";
const char* const kPickupPath = "ZQT\\Sample\\Incident\\Symbols\\Vehicles\\Pickup";

namespace {

constexpr char kLanguage[] = "en";
// The drawing property naming the symbol's file, set before the symbol is made as the paint command
// sets it.
constexpr WORD kPropFile = 8;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGlass = 0xE0C8A0;
constexpr COLORREF kHeadlight = 0x00FFFF;
constexpr COLORREF kCargoBed = 0x505050;
// The body's own colour until a placed symbol's fill colour takes its place.
constexpr COLORREF kBodyGrey = 0xC0C0C0;
// Vehicles are drawn at the scene's 1 in = 10 ft: a placed symbol needs no rescaling.
const kDgmScale kVehicleScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, kUnitsPerFoot);

// A vehicle in feet, in its own frame: x ahead from its middle, y to its left. Front and rear of each
// window, roof and cargo bed are along x.
struct Span {
  double rear;
  double front;
};
struct Vehicle {
  const char* path;
  const char* file;
  const char* description;
  std::vector<const char*> keywords;
  double length;
  double width;
  double cornerRadius;
  // The front and rear axles.
  Span axles;
  Span windshield;
  Span roof;
  Span rearWindow;
  // None when both ends are 0.
  Span cargoBed;
};

const std::vector<Vehicle>& Vehicles()
{
  static const std::vector<Vehicle> vehicles = {
      {kSedanPath,
       "Sedan.zqt",
       "Sedan",
       {"car", "sedan", "vehicle"},
       15.0,
       6.0,
       1.6,
       {-4.6, 4.6},
       {1.4, 3.4},
       {-3.4, 1.4},
       {-4.9, -3.4},
       {0.0, 0.0}},
      {kPickupPath,
       "Pickup.zqt",
       "Pickup truck",
       {"pickup", "truck", "vehicle"},
       18.0,
       6.5,
       0.9,
       {-5.4, 5.8},
       {3.4, 5.0},
       {0.4, 3.4},
       {0.0, 0.4},
       {-8.6, -0.6}},
  };
  return vehicles;
}

const Vehicle* FindVehicle(const std::string& path)
{
  for (const Vehicle& vehicle : Vehicles())
    if (path == vehicle.path)
      return &vehicle;
  return nullptr;
}

std::int32_t Feet(double feet)
{
  return static_cast<std::int32_t>(std::lround(feet * kUnitsPerFoot));
}

SPoint At(double x, double y)
{
  return SPoint(Feet(x), Feet(y));
}

std::unique_ptr<kShape> Outlined(std::unique_ptr<closedFigure> figure, const viColor& fill)
{
  auto shape = std::make_unique<kCfWrap>(std::move(figure));
  shape->Qry_Style().SetFill(fill, 1);
  shape->Qry_Style().SetLineColor(kBlack, std::int16_t{0});
  return shape;
}

// A box of the length along x and the width along y about its centre.
std::unique_ptr<kShape> Box(double x, double y, double length, double width, COLORREF fill)
{
  auto box = std::make_unique<kCfWrap>(At(x, y), Feet(length), Feet(width));
  box->Qry_Style().SetFill(fill, 1, std::int16_t{0});
  box->Qry_Style().SetLineColor(kBlack, std::int16_t{0});
  return box;
}

// A window across the body: a trapezoid from `rearHalf` either side at its rear to `frontHalf` at
// its front.
std::unique_ptr<kShape> Window(const Span& span, double rearHalf, double frontHalf)
{
  const SPointArray corners{At(span.rear, -rearHalf), At(span.front, -frontHalf), At(span.front, frontHalf),
                            At(span.rear, rearHalf)};
  return Outlined(std::make_unique<cfPolyg>(corners), viColor(kGlass));
}

// The vehicle's shapes, back to front: tyres, the body (its fill colour inherited from the placed
// symbol), roof, windows, cargo bed and headlights.
std::vector<std::unique_ptr<kShape>> VehicleShapes(const Vehicle& vehicle)
{
  const double half = vehicle.width / 2;
  viColor body(kBodyGrey);
  body.SetInheritedRGB(kBodyGrey);
  std::vector<std::unique_ptr<kShape>> shapes;
  // The tyres stand half out of the body's sides.
  for (const double axle : {vehicle.axles.rear, vehicle.axles.front})
    for (const double side : {-half, half})
      shapes.push_back(Box(axle, side, 2.6, 1.0, kBlack));
  shapes.push_back(Outlined(std::make_unique<cfRndRect>(SPoint(0, 0), Feet(vehicle.length), Feet(vehicle.width),
                                                        Feet(vehicle.cornerRadius), 0.0),
                            body));
  const Span& roof = vehicle.roof;
  shapes.push_back(Outlined(std::make_unique<cfRect>(At((roof.rear + roof.front) / 2, 0), Feet(roof.front - roof.rear),
                                                     Feet(vehicle.width - 1.8), 0.0),
                            body));
  // The windshield widens towards the hood, the rear window towards the trunk.
  shapes.push_back(Window(vehicle.windshield, half - 0.9, half - 0.6));
  shapes.push_back(Window(vehicle.rearWindow, half - 0.8, half - 0.9));
  if (const Span& bed = vehicle.cargoBed; bed.front != bed.rear)
    shapes.push_back(Box((bed.rear + bed.front) / 2, 0, bed.front - bed.rear, vehicle.width - 0.8, kCargoBed));
  // The headlights inside the front's rounded corners.
  for (const double side : {-1.0, 1.0})
    shapes.push_back(Box(vehicle.length / 2 - 0.7, side * (half - 1.4), 0.5, 1.0, kHeadlight));
  return shapes;
}

// The symbol's casebook document as the data file's stream holds it: a workbook whose first drawing,
// named after the symbol, holds the vehicle on its layer "Symbol" and the vehicle's picture as its
// icon, which the symbol browser shows; null when the icon cannot be made.
GlobalBlock SymbolDocument(const Vehicle& vehicle)
{
  auto drawing = std::make_unique<kDrawing>(vehicle.description, kVehicleScale);
  kLayer* layer = drawing->Exec_AddLayer("Symbol");
  for (std::unique_ptr<kShape>& shape : VehicleShapes(vehicle))
    layer->Exec_AddShape(std::move(shape), false);
  // As a symbol's author makes it: the symbol alone rendered small.
  if (!drawing->Exec_MakeIcon())
    return GlobalBlock();
  auto workbook = std::make_unique<kWrkBk>();
  workbook->Exec_AppendDrawing(std::move(drawing));
  return WriteFlatCasebookBlock(std::move(workbook));
}

// The group levels of the vehicles' symbol paths, outermost first: the set's one chain of groups.
constexpr const char* kGroupLevels[] = {"ZQT", "Sample", "Incident", "Symbols", "Vehicles"};
// The weight of every level: each is the only group at its level.
constexpr int kGroupWeight = 1;

// The domain path of the vehicles' group, as the sort file names it.
std::string VehiclesDomainPath()
{
  std::string path;
  for (const char* level : kGroupLevels)
    path += (path.empty() ? "" : "\\") + std::string(level);
  return path;
}

// The sort file the library reads beside its configuration, "Config/<language>/SymbolSort_<language>.xml"
// of the set's folder: each group level a "Domain" inside the one above, with its weight.
bool WriteSortFile(const std::filesystem::path& folder, std::string& error)
{
  const std::filesystem::path file = folder / "Config" / kLanguage / ("SymbolSort_" + std::string(kLanguage) + ".xml");
  std::error_code failed;
  std::filesystem::create_directories(file.parent_path(), failed);
  XmlCursor xml;
  xml.AddElement("SymbolSort");
  for (const char* level : kGroupLevels) {
    xml.AddChild("Domain");
    xml.Enter();
    xml.SetAttribute("Name", level);
    xml.SetAttribute("Weight", std::to_string(kGroupWeight));
  }
  if (failed || !xml.Save(file)) {
    error = "cannot write " + file.string();
    return false;
  }
  return true;
}

bool WriteDataFile(const std::string& path, std::string& error)
{
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::unique_ptr<storage::Storage> root;
  if (!storage::Succeeded(
          storage::Storage::Create(path, storage::CreateDisposition::Replace, {storage::Access::ReadWrite}, root)))
  {
    error = "the symbol data file " + path + " could not be made";
    return false;
  }
  for (const Vehicle& vehicle : Vehicles()) {
    const GlobalBlock document = SymbolDocument(vehicle);
    // The stream is named after the symbol's file without its extension.
    const std::string stream = std::filesystem::path(vehicle.file).stem().string();
    std::unique_ptr<storage::Stream> out;
    if (document.IsNull() ||
        !storage::Succeeded(root->CreateStream(stream, storage::CreateDisposition::Replace, out)) ||
        !storage::Succeeded(out->Write(document.Data(), document.Size())))
    {
      error = "the symbol " + stream + " could not be written";
      return false;
    }
  }
  if (!storage::Succeeded(root->Commit())) {
    error = "the symbol data file " + path + " could not be stored";
    return false;
  }
  return true;
}

}  // namespace

VehicleSize SampleVehicleSize(const std::string& symbolPath)
{
  const Vehicle* vehicle = FindVehicle(symbolPath);
  return vehicle ? VehicleSize{Feet(vehicle->length), Feet(vehicle->width)} : VehicleSize{0, 0};
}

SampleSymbolSet::SampleSymbolSet(const std::string& folder)
    : m_folder(folder),
      m_userFolder(
          (std::filesystem::temp_directory_path() / ("quenda-sample-symbols-" + std::to_string(getpid()))).string()),
      m_symbols(std::make_unique<CSymbolMgr>())
{
  m_symbols->GetContext()->SetSymbolFolderIn(m_folder);
  m_symbols->GetContext()->SetSymbolFolderOut(m_folder);
}

SampleSymbolSet::~SampleSymbolSet()
{
  m_symbols.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_userFolder, ignored);
}

bool SampleSymbolSet::Write(std::string& error)
{
  // The library reads the sort file as it starts, so it is there first.
  if (!WriteSortFile(m_folder, error))
    return false;
  m_symbols->Initialize(kLanguage, m_folder, m_userFolder, m_userFolder);
  if (m_symbols->GetContext()->GetSortWeight(VehiclesDomainPath()) != kGroupWeight) {
    error = "the symbol library reads no weight for " + VehiclesDomainPath();
    return false;
  }
  if (!WriteDataFile(m_symbols->GetContext()->GetSymbolDataFilePath(), error))
    return false;
  CSymbolDictionary& dictionary = m_symbols->GetDictionary();
  for (const Vehicle& vehicle : Vehicles()) {
    auto symbol = std::make_shared<CSymbol>();
    symbol->SetFilename(vehicle.file);
    symbol->SetMetadata("SymbolMetadata_" + std::string(kLanguage) + ".xml");
    symbol->SetDescription(vehicle.description);
    for (const char* keyword : vehicle.keywords)
      symbol->AddKeyword(keyword);
    dictionary.AddSymbols(symbol, {vehicle.path});
  }
  dictionary.SaveComposite();
  // Read back, as the library loads a catalogue: the scene takes its vehicles from what was written.
  dictionary.Reload();
  for (const Vehicle& vehicle : Vehicles())
    if (!dictionary.GetSymbolInfo(vehicle.path)) {
      error = std::string("the symbol catalogue lacks ") + vehicle.path;
      return false;
    }
  return true;
}

std::unique_ptr<kShape> SampleSymbolSet::Place(const std::string& symbolPath, const kDgmScale& scale,
                                               const SPoint& centre, double heading, COLORREF colour,
                                               std::string& error) const
{
  std::string name;
  std::shared_ptr<ICasebookDocument> document;
  if (!m_symbols->Qry_SymbolName(symbolPath, name) || !m_symbols->Qry_SymbolDocument(symbolPath, document, error))
    return nullptr;
  auto* workbook = document ? dynamic_cast<kWrkBk*>(document->GetWrkBk()) : nullptr;
  kDrawing* drawing = workbook ? workbook->Qry_DrawingAt(0) : nullptr;
  if (!drawing) {
    error = "the symbol " + symbolPath + " has no drawing";
    return nullptr;
  }
  drawing->SetProperty(kPropFile, name);
  drawing->Exec_SetScale(scale);
  std::unique_ptr<kShape> symbol = drawing->Exec_MakeSymbol(scale);
  if (!symbol) {
    error = "the symbol " + symbolPath + " makes no shape";
    return nullptr;
  }
  // Turned about its middle, then moved there; the fill colour goes to the parts that inherit it.
  SMatrix turn;
  turn.SetRotation(heading, SPoint(0, 0));
  SMatrix move;
  move.SetTranslation(centre.x, centre.y);
  turn.Concat(move);
  symbol->Qry_Style().SetFill(colour, 1, std::int16_t{0});
  symbol->Exec_Transform(turn);
  return symbol;
}

}  // namespace sample_casebook
