/*
 * Builds the icon drawings that stand for template folders and symbol workbooks, and renders
 * single template icons as text. For a folder, GetIconDrawingForFolder loads the cache document or
 * makes an empty one, hands the sorted template paths to its icon drawing, saves the document when
 * needed and only then takes the drawing out for the caller. ListCachedTemplates reads the same
 * cache file without refreshing it, so it reports what the last save left there. Symbol workbooks
 * get their icon drawing in memory, with nothing written back. RenderTemplateIcon opens one
 * template by itself, apart from the cache, and GetIcon adds the logging to it.
 */
#include "casebook/templates/TemplateIcons.h"

#include "afx/CMemFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/base/GlobalUtil.h"
#include "core/base/Log.h"
#include "core/commands/WindowMessages.h"
#include "core/display/LibraryIconMetrics.h"
#include "core/files/FileHelpers.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/ActiveWindowParent.h"
#include "core/seams/libraries/TemplateIconCacheServices.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ShapeProperties.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

namespace template_icons {
namespace {
namespace fs = std::filesystem;

constexpr char kIconDrawingName[] = "IconDrawing";
constexpr char kIconLayerName[] = "IconsLayer1";
constexpr char kSymbolIconDrawingName[] = "*Icons*";
// A point is 20 twips, so the default name height of 7 points comes to 140 twips.
constexpr int kTwipsPerPoint = 20;
constexpr int kDefaultNamePoints = 7;

using Clock = std::chrono::system_clock;

std::string Elapsed(Clock::time_point start)
{
  return boost::algorithm::trim_right_copy(GlobalUtil::FormatDuration(GlobalUtil::ElapsedSince(start)));
}

// The label style of a template cell: [Fonts] SymbolNameTypeFace (else the interface type face) at
// [Fonts] BaseDrawingNameHeight points as a character height, centred on top, black on nothing.
void TemplateLabelStyle(ksText& style)
{
  const kGlobals* globals = GetCurrentGlobals();
  LOGFONT font{};
  InitDefaultLogFont(font);
  SetLogFontFace(font, IniReadString("Fonts", "SymbolNameTypeFace",
                                     globals ? globals->GetGdiObjects().typeFaceUI : std::string("Arial")));
  // The sign is forced negative whatever the setting holds, because a negative lfHeight asks for a
  // character height and a positive one for a cell height: settings of 7 and -7 both give -140.
  font.lfHeight = -std::abs(IniReadInt("Fonts", "BaseDrawingNameHeight", kDefaultNamePoints)) * kTwipsPerPoint;
  style.SetFont(font);
  style.SetHorzAlign(1);
  style.SetVertAlign(0);
  style.SetTextColor(viColor(0));
  style.SetTextBkColor(viColor(static_cast<COLORREF>(-1)));
}

// The label style of a symbol cell: the default text font in [Fonts] SymbolNameTypeFace at [Fonts]
// SymbolNameHeight points, centred on top, black.
void SymbolLabelStyle(ksText& style)
{
  LOGFONT font{};
  InitDefaultLogFont(font);
  // The face that InitDefaultLogFont put into the font is the fallback here, not the interface
  // type face that TemplateLabelStyle falls back on.
  SetLogFontFace(font, IniReadString("Fonts", "SymbolNameTypeFace", font.lfFaceName));
  font.lfHeight = -std::abs(IniReadInt("Fonts", "SymbolNameHeight", kDefaultNamePoints)) * kTwipsPerPoint;
  style.SetFont(font);
  style.SetHorzAlign(1);
  style.SetVertAlign(0);
  style.SetTextColor(viColor(0));
}

// Whether the file's modification time is later than the other's; false when either is missing.
bool NewerThan(const std::string& file, const std::string& other)
{
  // The error_code overloads report a missing file through `error` instead of throwing. Equal
  // times count as not newer.
  std::error_code error;
  const auto fileTime = fs::last_write_time(file, error);
  if (error)
    return false;
  const auto otherTime = fs::last_write_time(other, error);
  return !error && fileTime > otherTime;
}

// A new cache document: its workbook holding the drawing "IconDrawing" at the default scale with the
// icon layer "IconsLayer1" in the drawing's style. Null when the document has no workbook.
std::unique_ptr<CCasebookDoc> NewCacheDocument()
{
  auto document = std::make_unique<CCasebookDoc>();
  document->GetWrkBk();
  auto* workbook = dynamic_cast<kWrkBk*>(document->GetWorkbookObject());
  if (!workbook)
    return nullptr;
  auto drawing = std::make_unique<kDrawing>(kIconDrawingName, kDgmScale());
  auto layer = std::make_unique<kIconLayer>(kIconLayerName);
  // The style has to be set before the layer is moved into the drawing, since `layer` is null
  // after the move; the drawing in turn is complete before it moves into the workbook.
  layer->SetStyle(drawing->Qry_Style());
  drawing->Exec_AppendLayer(std::move(layer));
  workbook->Exec_AppendDrawing(std::move(drawing));
  return document;
}

// The drawing taken out of the workbook: the caller owns it.
std::unique_ptr<kDrawing> TakeDrawingAt(kWrkBk& workbook, int index)
{
  // The workbook gives up the drawing whatever its type. Ownership passes to the result only after
  // the cast succeeds; a drawing of another type stays with `removed` and is destroyed on return,
  // so null does not mean that the workbook is unchanged.
  std::unique_ptr<IDrawing> removed = workbook.Exec_RemoveDrawingAt(index);
  auto* drawing = dynamic_cast<kDrawing*>(removed.get());
  if (!drawing)
    return nullptr;
  removed.release();
  return std::unique_ptr<kDrawing>(drawing);
}

// The full paths of the folder's template files, ordered by their lower-cased text; each keeps its
// real spelling, since a lower-cased path need not open here.
std::vector<std::string> SortedTemplatePaths(const std::string& folder, const std::vector<std::string>& names)
{
  std::vector<std::pair<std::string, std::string>> keyed;
  keyed.reserve(names.size());
  for (const std::string& name : names) {
    std::string path = (fs::path(folder) / name).string();
    // std::move only casts here: the path is moved from when the pair is constructed, after the
    // lower-cased copy has been made, so the key never sees an emptied string.
    keyed.emplace_back(GlobalUtil::ToLowerCopy(path), std::move(path));
  }
  // Where file names differ only in letter case their keys are equal, and the stable sort keeps
  // them in the order of `names`.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> paths;
  paths.reserve(keyed.size());
  for (auto& entry : keyed)
    paths.push_back(std::move(entry.second));
  return paths;
}

}  // namespace
}  // namespace template_icons

// An empty result can mean that there are no globals, that the folder cannot be opened or that it
// holds no templates; callers cannot tell these apart.
std::vector<std::string> TemplateFileNames(const std::string& folder)
{
  const kGlobals* globals = GetCurrentGlobals();
  if (!globals)
    return {};
  const std::string extensions = GlobalUtil::ToLowerCopy(globals->GetExtensionList()) + ".";
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string extension = entry.path().extension().string();
    // Skips names without an extension or with a bare dot at the end. An empty extension would
    // otherwise be searched as "." and match every time, because the list ends in a dot.
    if (extension.size() < 2)
      continue;
    // The extension carries its leading dot; the trailing one keeps ".zqt" from matching ".zqtm".
    if (extensions.find(GlobalUtil::ToLowerCopy(extension) + ".") != std::string::npos)
      names.push_back(entry.path().filename().string());
  }
  return names;
}

std::string TemplateIconCachePath(const std::string& folder)
{
  // The language code is part of the name, so a change of language uses another file: "en" gives
  // icons-en.kvi, and without globals the name is icons-.kvi.
  const kGlobals* globals = GetCurrentGlobals();
  const std::string language = globals ? globals->GetLanguageCode() : std::string();
  return (std::filesystem::path(folder) / ("icons-" + language + ".kvi")).string();
}

std::unique_ptr<kDrawing> GetIconDrawingForFolder(const std::string& folder)
{
  using namespace template_icons;
  QLOG(kLogInfo) << "Start - Folder: " << folder;
  // All the times logged below count from this one point, so each figure includes the phases
  // before it.
  const Clock::time_point start = Clock::now();
  const std::vector<std::string> names = TemplateFileNames(folder);

  const std::string cachePath = TemplateIconCachePath(folder);
  // A cache that does not load is no error: a new document with an empty icon layer takes its
  // place and is filled below.
  std::unique_ptr<CCasebookDoc> document = LoadDrawingDocFromFile(cachePath, false);
  if (!document)
    document = NewCacheDocument();
  QLOG(kLogInfo) << "Elapsed time to load template icon cache file: " << Elapsed(start);
  if (!document) {
    QLOG(kLogInfo) << "Elapsed time to process template cache file: " << Elapsed(start);
    return nullptr;
  }

  bool changed = false;
  document->GetWrkBk();
  auto* workbook = dynamic_cast<kWrkBk*>(document->GetWorkbookObject());
  // With no template names the icon layers are left alone, and the drawing comes back as the
  // document held it.
  if (workbook && !names.empty()) {
    if (kDrawing* icons = workbook->Qry_DrawingAt(0)) {
      ksText style;
      TemplateLabelStyle(style);
      changed =
          icons->Exec_UpdateIconLayers(SortedTemplatePaths(folder, names), GetBaseDrawingIconCellSize(), style) != 0;
      QLOG(kLogInfo) << "Elapsed time to check all template files for cache file update: " << Elapsed(start);
    }
  }

  const kGlobals* globals = GetCurrentGlobals();
  const std::string stringFile = globals ? globals->GetLangStringFile() : std::string();
  // Rewriting an unchanged cache after the string file got newer also renews the cache's own file
  // time, so the next call finds nothing to do. A cache file that does not exist yet makes
  // NewerThan false, so it is first written when the icon update reports a change.
  if (changed || (!stringFile.empty() && NewerThan(stringFile, cachePath))) {
    std::string error;
    if (document->SaveFlatToPath(cachePath, error))
      QLOG(kLogInfo) << "Elapsed time to write updated template cache file: " << Elapsed(start);
    else
      QLOG(kLogError) << "Unable to write the template cache file " << cachePath << ": " << error;
  }

  // The drawing may leave the workbook only after the save above, or the cache file would be
  // written without it. A failed save is just logged, and the caller still gets the drawing.
  std::unique_ptr<kDrawing> drawing = workbook ? TakeDrawingAt(*workbook, 0) : nullptr;
  document.reset();
  QLOG(kLogInfo) << "Elapsed time to process template cache file: " << Elapsed(start);
  return drawing;
}

std::unique_ptr<kWrkBk> LoadWorkbookWithIconDrawing(const std::string& path, std::string& error)
{
  using namespace template_icons;
  error.clear();
  std::unique_ptr<CCasebookDoc> document = CCasebookDoc::CreateFromPath(path, error);
  if (!document)
    return nullptr;
  // The workbook is detached first so that it outlives the document destroyed on the next line.
  std::unique_ptr<CObject> taken = document->DetachWorkbook();
  document.reset();
  auto* read = dynamic_cast<kWrkBk*>(taken.get());
  if (!read)
    return nullptr;
  // `taken` lets go only once the cast has succeeded; an object of another type has been destroyed
  // with it by the return above.
  taken.release();
  std::unique_ptr<kWrkBk> workbook(read);
  // This return comes before any property is set, so a workbook with its own icon drawing keeps
  // its file and path properties as they were read.
  if (workbook->Qry_DrawingByName(kSymbolIconDrawingName))
    return workbook;

  // The label rows: [Fonts] SymbolsNameHeight points as twips in logical units of the icon drawing's
  // pixel scale (a scale without units would make them no height at all).
  const int nameHeight =
      kDgmScale(kDgmScale::kPagePixel, kDgmScale::kPixel, 1.0, 1)
          .TwipsToLogical(IniReadInt("Fonts", "SymbolsNameHeight", kDefaultNamePoints) * kTwipsPerPoint);
  ksText style;
  SymbolLabelStyle(style);

  const std::string fileName = std::filesystem::path(path).filename().string();
  workbook->SetProperty(kPropFile, fileName);
  // The icon drawing is not in the workbook yet, so this loop does not reach it; it gets its path
  // separately below.
  for (int i = 0; i < workbook->Qry_DrawingCount(); ++i) {
    kDrawing* drawing = workbook->Qry_DrawingAt(i);
    drawing->SetProperty(kPropFile, fileName);
    drawing->SetProperty(kPropSymbSetPath, path);
  }
  // Without an icon drawing the workbook is still returned, just with nothing appended.
  std::unique_ptr<kDrawing> icons = workbook->Qry_IconDrawing(SIZE{GetSymbolIconTextWidth(), nameHeight}, style);
  if (icons) {
    icons->SetProperty(kPropSymbSetPath, path);
    icons->SetProperty(kPropCellWidth, std::to_string(GetSymbolIconCellWidth()));
    workbook->Exec_AppendDrawing(std::move(icons));
  }
  return workbook;
}

// Each step needs the one before it, and the first that fails sets `failure` and ends the call.
// The workbook and its diagram live only as long as this call; just the text leaves it.
TemplateIconRender RenderTemplateIcon(const std::string& path)
{
  using Failure = TemplateIconRender::Failure;
  TemplateIconRender render;
  if (!FileExists(path)) {
    render.failure = Failure::kMissingFile;
    return render;
  }
  const std::unique_ptr<CObject> taken = LoadWorkbookFromFile(path, render.loadError);
  auto* workbook = dynamic_cast<kWrkBk*>(taken.get());
  if (!workbook) {
    render.failure = Failure::kNoWorkbook;
    return render;
  }
  kDrawing* diagram = workbook->Qry_Diagram(0);
  if (!diagram) {
    render.failure = Failure::kNoDiagram;
    return render;
  }
  diagram->Exec_RenderIcon();
  // The copy only tells whether a picture file is there; the text is made from the icon itself.
  CMemFile copy(1024);
  if (diagram->Exec_CopyIcon(copy))
    render.base64 = diagram->Qry_IconBase64();
  // Both a failed copy and an empty text end up here, so `base64` is empty for every failure and
  // filled whenever `failure` stays kNone.
  if (render.base64.empty())
    render.failure = Failure::kNoPicture;
  return render;
}

// A template without a picture gives an empty text with no log record, unlike the other three
// failures.
std::string GetIcon(const std::string& path)
{
  using Failure = TemplateIconRender::Failure;
  TemplateIconRender render = RenderTemplateIcon(path);
  switch (render.failure) {
  case Failure::kMissingFile:
    QLOG(kLogError) << "Template file doesn't exist: " << path;
    break;
  case Failure::kNoWorkbook:
    QLOG(kLogError) << "Unable to obtain workbook from template: " << render.loadError;
    break;
  case Failure::kNoDiagram:
    QLOG(kLogError) << "Unable to obtain drawing from workbook: " << path;
    break;
  case Failure::kNone:
  case Failure::kNoPicture:
    break;
  }
  // A member of a local is not moved implicitly on return, so without std::move the whole text
  // would be copied.
  return std::move(render.base64);
}

void TemplateReloadProgress(int percent)
{
  if (percent != 100)
    return;
  PostToActiveWindowParent(Messages::kTemplateReloadDone, 0, 0);
}

// An empty list means that the layer is there but has no icons, while nullopt means that there is
// no usable cache; callers should keep the two apart.
std::optional<std::vector<std::string>> ListCachedTemplates(const std::string& folder)
{
  using namespace template_icons;
  std::string error;
  const std::unique_ptr<CCasebookDoc> document = CCasebookDoc::CreateFromPath(TemplateIconCachePath(folder), error);
  // Each lookup passes null on to the next, so a single test of `layer` covers a failure at any
  // stage. The document owns all of these objects, and the paths are collected before it is
  // destroyed.
  auto* workbook = document ? dynamic_cast<kWrkBk*>(document->GetWorkbookObject()) : nullptr;
  kDrawing* icons = workbook ? workbook->Qry_DrawingAt(0) : nullptr;
  auto* layer = icons ? dynamic_cast<kIconLayer*>(icons->Qry_Layer(kIconLayerName)) : nullptr;
  if (!layer)
    return std::nullopt;
  std::vector<std::string> paths;
  for (const auto& icon : layer->Qry_Shapes().Qry_Members())
    paths.push_back(icon->Qry_Property(kPropFile));
  return paths;
}

void InstallTemplateIconServices()
{
  TemplateIconCacheServices services;
  // The drawing is dropped at once, as the service is wanted for refreshing the cache file. True
  // says that a drawing was made, not that the file was written.
  services.buildFolderCache = [](const std::string& folder) { return GetIconDrawingForFolder(folder) != nullptr; };
  services.listCachedTemplates = ListCachedTemplates;
  InstallTemplateIconCacheServices(std::move(services));
}
