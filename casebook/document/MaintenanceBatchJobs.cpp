/*
 * Supplies batch jobs that load, convert or repair symbol and template files, and registers them
 * with the core as a set of callbacks. The jobs share no state: each opens its own documents and
 * frees them before it returns. Failures to open the archive or to save a symbol go to the log,
 * while the return values tell which names were missing or whether a file was saved.
 */
#include "casebook/document/MaintenanceBatchJobs.h"

#include "afx/TextUtil.h"
#include "casebook/storage/DocumentLoading.h"
#include "casebook/templates/TemplateUpConverter.h"
#include "core/app/CAppCommon.h"
#include "core/app/CEditorInstance.h"
#include "core/base/Log.h"
#include "core/files/FileUtil.h"
#include "core/seams/casebook/MaintenanceBatches.h"
#include "core/seams/libraries/ITemplateMgr.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksFill.h"
#include "storage/Storage.h"

#include <memory>

namespace maintenance {
namespace {

constexpr WORD kPropSymbolColouring = 22;

// The "Symbol" layer of the document's first drawing; null when there is none.
kLayer* SymbolLayer(CCasebookDoc& document)
{
  // The document hands out the IWorkbook interface, but drawings by position are asked of kWrkBk.
  // The cast gives null for a null pointer or another type, and the next line tests for that.
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  kDrawing* first = workbook && workbook->Qry_DrawingCount() > 0 ? workbook->Qry_DrawingAt(0) : nullptr;
  return first ? first->Qry_Layer("Symbol") : nullptr;
}

}  // namespace

void InstallMaintenanceBatches()
{
  MaintenanceBatches batches;
  batches.updateTemplates = UpdateTemplates;
  batches.packSymbolFiles = PackFilesToCompoundFile;
  // Each file is loaded only to see it load: the workbook and the error text are dropped, and the
  // loop goes on to the next file.
  batches.loadWorkbooks = [](const std::vector<std::string>& files) {
    for (const std::string& file : files) {
      std::string error;
      LoadWorkbookFromFile(file, error);
    }
  };
  batches.loadFromSymbolArchive = LoadFromSymbolArchive;
  batches.fixSymbolColours = FixSymbolColours;
  InstallMaintenanceBatchServices(std::move(batches));
}

void UpdateTemplates(CEditorInstance* editorInstance)
{
  // Owns the fallback instance. It is declared before the converter, which is given a reference to
  // it, and so outlives it.
  std::unique_ptr<CEditorInstance> own;
  if (!editorInstance) {
    own = std::make_unique<CEditorInstance>();
    editorInstance = own.get();
  }
  const CAppCommon* app = GetAppCommon();
  ITemplateMgr* library = app ? app->GetTemplateMgr() : nullptr;
  // Without an application or a template library the converter gets a null dictionary.
  TemplateUpConverter converter(*editorInstance, library ? library->GetDictionary() : nullptr);
  // Collecting comes first, as it finds the files that the next call converts.
  converter.CollectTemplateFiles();
  converter.UpconvertTemplates();
}

std::vector<std::string> LoadFromSymbolArchive(const std::string& archivePath, const std::vector<std::string>& files)
{
  std::string error;
  const std::unique_ptr<storage::Storage> archive = OpenCompoundFile(archivePath, error);
  if (!archive)
    QLOG(kLogError) << error;
  std::vector<std::string> missing;
  for (const std::string& file : files) {
    const std::string name = FileUtil::GetFileName(file);
    // The two loaders match the two ways a symbol may be stored, as a storage of its own or as a
    // single stream; the second is tried only when the first gives nothing.
    std::unique_ptr<CCasebookDoc> document = LoadDocFromStorage(archive.get(), name, error);
    if (!document)
      document = LoadDocFromStream(archive.get(), name, error);
    if (!document)
      missing.push_back(name);
  }
  return missing;
}

bool FixSymbolColours(const std::string& path)
{
  const std::unique_ptr<CCasebookDoc> document = LoadDrawingDocFromFile(path, false);
  // The layer belongs to the document, which therefore has to stay alive until the save below.
  kLayer* layer = document ? SymbolLayer(*document) : nullptr;
  if (!layer)
    return false;
  ksFill* fill = layer->Qry_Style().Qry_Fill();
  // A style without a fill counts as unchanged, so nothing is saved for it.
  const bool changed = fill && fill->Exec_ShadeGradient();
  viColor colour;
  if (layer->Qry_Style().Qry_FillColor(colour) &&
      !TextUtil::EqualsNoCase(layer->Qry_Property(kPropSymbolColouring), "side"))
  {
    kBroadcastResources record;
    // The broadcast runs before the check for a changed gradient, so the inherited colours are in
    // the file whenever it is saved.
    layer->Ntfy_broadcast("SYMB_COLOR_INHERIT", "", record);
  }
  if (!changed)
    return false;
  std::string error;
  // Writes over the file that was loaded; a failed save is logged and reported as false, like an
  // unchanged symbol.
  if (!document->SaveFlatToPath(path, error)) {
    QLOG(kLogError) << "Unable to save the symbol " << path << ": " << error;
    return false;
  }
  return true;
}

}  // namespace maintenance
