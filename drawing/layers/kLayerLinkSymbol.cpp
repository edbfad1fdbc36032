// Link symbols: the pictures of evidence and file links, taken from the links library, a small
// casebook shipped in the program folder whose drawings are symbol drawings named after the link
// kinds, with variants for person and circuit diagrams.
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/workbook/LoadedWorkbook.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <filesystem>

namespace layer_link_symbol {
namespace {
// The library's file name, which its drawings carry as their file.
constexpr const char* kLibraryFileName = "links.bres";
constexpr int kDefaultSizingDivisor = 20;
constexpr BYTE kDefaultHorzAlign = 1;
constexpr BYTE kDefaultVertAlign = 1;

// The links library in the program's system folder; empty without globals.
std::string LibraryPath()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return {};
  const std::filesystem::path path = std::filesystem::path(globals->GetPgmFldr()) / "System" / kLibraryFileName;
  return FileUtil::ResolvePathIgnoringCase(path.string());
}

// The library drawing of the name, taken out of the library; null when either is missing.
std::unique_ptr<kDrawing> LibraryDrawing(const std::string& name)
{
  const std::string path = LibraryPath();
  if (path.empty())
    return nullptr;
  const LoadedWorkbook library = LoadWorkbookFile(path);
  if (!library.workbook)
    return nullptr;
  const kDrawing* drawing = library.workbook->Qry_DrawingByName(name);
  return drawing ? library.workbook->Exec_DetachDrawing(drawing->Qry_Id()) : nullptr;
}

// The union of the bounds of the first layer's members that are not link symbols, the first such
// member starting it; the drawing's own bounds when that union is empty both ways.
SRect SizingBounds(kDrawing& target)
{
  SRect bounds;
  bool started = false;
  kLayer* first = nullptr;
  if (target.Qry_FirstLayer(first) && first != nullptr)
    for (const auto& member : first->Qry_Shapes().Qry_Members()) {
      if (IsLinkSymbol(*member))
        continue;
      if (!started)
        bounds = member->Qry_Bounds();
      else
        bounds.Union(member->Qry_Bounds());
      started = true;
    }
  if (bounds.Width() <= 0 && bounds.Height() <= 0)
    bounds = target.Qry_Bounds();
  return bounds;
}

// Camera icons on circuit and vehicle diagrams: the larger side of what is drawn, divided by the
// divisor in whole numbers, becomes the library drawing's width.
void SizeToDiagram(kDrawing& library, kDrawing& target)
{
  const SRect bounds = SizingBounds(target);
  const int divisor = IniReadInt("Symbols", "CameraIconSizingDivisor", kDefaultSizingDivisor);
  const std::int32_t width = library.Qry_Bounds().Width();
  if (width <= 0 || divisor <= 0 || (bounds.Width() <= 0 && bounds.Height() <= 0))
    return;
  const std::int64_t quota = std::max<std::int64_t>(bounds.Width(), bounds.Height()) / divisor;
  library.Exec_Scale(static_cast<double>(quota) / width);
}

// A text component for a link symbol without one: the default font and centred alignments, each
// replaced by what the drawing's text style along the layer sets.
void EnsureLabelText(kShape& link, kDrawing& target, DWORD layerId)
{
  if (link.Qry_Style().Qry_Text() != nullptr)
    return;
  ksText merged;
  target.Qry_TextStyle({layerId}, merged);
  LOGFONT font;
  InitDefaultLogFont(font);
  merged.Qry_Font(font);
  BYTE horzAlign = kDefaultHorzAlign;
  merged.Qry_HorzAlign(horzAlign);
  BYTE vertAlign = kDefaultVertAlign;
  merged.Qry_VertAlign(vertAlign);
  link.Qry_Style().Exec_EnsureText(font, horzAlign, vertAlign);
}

// The library drawing's name for the symbol on a drawing of the scene type: person and vehicle
// diagrams take the "_P" variant, circuit diagrams the "_C" one.
std::string LinkSymbolVariant(const std::string& symbolName, int sceneType)
{
  switch (sceneType) {
  case kDrawing::kScenePerson:
  case kDrawing::kSceneVehicle:
    return symbolName + "_P";
  case kDrawing::kSceneCircuit:
    return symbolName + "_C";
  default:
    return symbolName;
  }
}
}  // namespace
}  // namespace layer_link_symbol

std::unique_ptr<kShape> kLayer::Exec_MakeLinkSymbol(kDrawing& target, const std::string& symbolName,
                                                    const std::string& linkText) const
{
  using namespace layer_link_symbol;
  const int sceneType = target.Qry_SceneType();
  std::unique_ptr<kDrawing> library = LibraryDrawing(LinkSymbolVariant(symbolName, sceneType));
  if (!library)
    return nullptr;
  library->SetProperty(kPropFile, kLibraryFileName);
  library->Exec_SetScale(target.Qry_Scale());
  if (sceneType == kDrawing::kSceneCircuit || sceneType == kDrawing::kSceneVehicle)
    SizeToDiagram(*library, target);
  const std::unique_ptr<kShape> symbol = library->Exec_MakeSymbol(target.Qry_Scale());
  library.reset();
  const auto makeLink = GetSymbolShapeServices().makeLinkSymbol;
  if (!symbol || !IsOfClassNamed(*symbol, "kRSymb") || !makeLink)
    return nullptr;
  std::unique_ptr<kShape> link = makeLink(*symbol, linkText);
  if (link)
    EnsureLabelText(*link, target, Qry_Id());
  return link;
}
