#include "browser/svg/SvgLibraryExport.h"

#include "afx/CFile.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/files/FileUtil.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "imaging/CISImageEx.h"
#include "markup/XmlCursor.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/stations/kStationLn.h"
#include "storage/ElementStat.h"
#include "storage/Storage.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The enumeration of a symbol file is cut off after this many elements.
constexpr std::size_t kMaxSymbolElements = 4999;
// The image type of a PNG with an 8-bit palette or grey levels.
constexpr int kPngPaletteType = 4;

// `folder`/`name` + `extension` when the name is a plain file name that stays inside the folder;
// empty otherwise. Stream names come from the symbol file, so they are cleaned before use.
std::string OutputPath(const std::string& folder, std::string name, const std::string& extension)
{
  if (!FileUtil::MakeValidFileName(name) || name == "." || name == "..")
    return {};
  fs::path base = fs::path(folder).lexically_normal();
  if (!base.has_filename())
    base = base.parent_path();
  const fs::path path = (base / (name + extension)).lexically_normal();
  if (path.parent_path() != base)
    return {};
  return path.string();
}

// Renders the drawing once as PNG and forgets the picture: painting lays out the shapes' texts, which
// the text elements write.
void LayOutTexts(kDrawing& drawing)
{
  std::string picture;
  std::string error;
  drawing.Exec_ExportImageToLetterText(picture, "png", 8, 100, "", 17500, 17500, 0, error);
}

void WriteDrawingSvg(kDrawing& drawing, const std::string& path)
{
  LayOutTexts(drawing);
  XmlCursor svg;
  drawing.SvgWrite(&drawing, svg, true);
  svg.Save(path);
}

// The icon bitmap of the drawing as "<name>.png" in the folder, through a passing "<name>.bmp".
void WriteThumbnail(const kDrawing& drawing, const std::string& folder, const std::string& name)
{
  const std::string bitmapPath = OutputPath(folder, name, ".bmp");
  if (bitmapPath.empty())
    return;
  {
    CFile bitmap;
    if (!bitmap.Open(bitmapPath, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive))
      return;
    drawing.Exec_CopyIcon(bitmap);
  }
  CISImageEx image;
  if (image.LoadFile(bitmapPath) == 0)
    image.SaveFile(OutputPath(folder, name, ".png"), kPngPaletteType);
  FileUtil::Remove(bitmapPath, true);
}

// The symbol drawing alone on a "Symbol" layer, as the symbol library shows it.
void IsolateSymbol(kDrawing& drawing, std::unique_ptr<kShape> symbol)
{
  drawing.Exec_RemoveAllLayers();
  drawing.Exec_AddLayer("Symbol");
  kShape* found = nullptr;
  auto* layer = drawing.Qry_Layers().LookupByName("Symbol", found) ? dynamic_cast<kLayer*>(found) : nullptr;
  if (layer == nullptr)
    return;
  kShape* shape = symbol.get();
  layer->Exec_AddShape(std::move(symbol), false);
  shape->SetFlag(1, ShapeFlag::kSuppressPrint, false);
}

void ExportSymbol(storage::Storage& archive, const std::string& name, const std::string& thumbnailFolder,
                  const std::string& svgFolder)
{
  const std::string svgPath = OutputPath(svgFolder, name, ".svg");
  if (svgPath.empty())
    return;
  std::string error;
  const std::unique_ptr<CCasebookDoc> document = LoadDocFromStream(&archive, name, error);
  if (!document)
    return;
  auto* workbook = dynamic_cast<kWrkBk*>(document->GetWorkbookObject());
  kDrawing* drawing = workbook && workbook->Qry_DrawingCount() > 0 ? workbook->Qry_DrawingAt(0) : nullptr;
  std::unique_ptr<kShape> symbol = drawing ? drawing->Exec_MakeSymbol(drawing->Qry_Scale()) : nullptr;
  // A station line is no symbol the editor can show.
  if (dynamic_cast<const kStationLn*>(symbol.get()) != nullptr)
    symbol.reset();
  if (drawing != nullptr)
    WriteThumbnail(*drawing, thumbnailFolder, name);
  if (!symbol) {
    std::error_code ignored;
    fs::copy_file(fs::path(svgFolder) / "_placeholder.svg", svgPath, fs::copy_options::skip_existing, ignored);
    return;
  }
  IsolateSymbol(*drawing, std::move(symbol));
  WriteDrawingSvg(*drawing, svgPath);
}

std::string Lowered(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

void ExportSymbolLibrarySvg(const std::string& archivePath, const std::string& thumbnailFolder,
                            const std::string& svgFolder)
{
  std::string error;
  const std::unique_ptr<storage::Storage> archive = OpenCompoundFile(archivePath, error);
  if (!archive)
    return;
  std::vector<storage::ElementStat> elements;
  if (!storage::Succeeded(archive->Enumerate(elements)))
    return;
  if (elements.size() > kMaxSymbolElements)
    elements.resize(kMaxSymbolElements);
  for (const storage::ElementStat& element : elements)
    if (!element.name.empty())
      ExportSymbol(*archive, element.name, thumbnailFolder, svgFolder);
}

void ExportTemplateFolderSvg(const std::string& sourceFolder, const std::string& svgFolder)
{
  const kGlobals* globals = GetCurrentGlobals();
  const std::string kinds =
      Lowered((globals ? globals->GetTemplateExt() + globals->GetCasebookExt() : std::string()) + ".");
  std::error_code failed;
  std::vector<fs::path> files;
  for (fs::directory_iterator entry(sourceFolder, failed), end; !failed && entry != end; entry.increment(failed))
    if (kinds.find(Lowered(entry->path().extension().string()) + ".") != std::string::npos)
      files.push_back(entry->path());
  // The folder's own order is no order at all here, so the files go by name.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string svgPath = OutputPath(svgFolder, file.stem().string(), ".svg");
    std::string error;
    const std::unique_ptr<CCasebookDoc> document = CCasebookDoc::CreateFromPath(file.string(), error);
    if (svgPath.empty() || !document)
      continue;
    auto* workbook = dynamic_cast<kWrkBk*>(document->GetWrkBk());
    if (workbook != nullptr && workbook->Qry_DrawingCount() > 0)
      WriteDrawingSvg(*workbook->Qry_DrawingAt(0), svgPath);
  }
}
