/*
 * Reads a symbol's document and takes its parts out of it in a chain: GetSymbolDocument loads it,
 * DetachSymbolWorkbook takes the workbook, and GetSymbolDrawing goes on to take the first drawing.
 * Ownership moves along with each step, and the containers left behind are destroyed. A failed
 * step gives a null pointer that the next step accepts, so a missing document is logged once,
 * where the workbook is wanted.
 */
#include "symbols/documents/SymbolDocuments.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/base/Log.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "storage/Storage.h"
#include "symbols/files/CSymbolConfig.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/manager/CSymbolMgr.h"
#include "symbols/records/CSymbolInfo.h"

namespace {

constexpr char kSymbolDocumentsLogSource[] = "DiagramUtil";
// The tests compare these three texts letter for letter, so a changed spelling here has to be
// changed there too.
constexpr char kNoDocument[] = "Error - Unble to obtain symbol workbook from symbol document";
constexpr char kNoWorkbook[] = "Error - Unble to detach symbol workbook from symbol document";
constexpr char kNoDrawing[] = "Error - Unble to detach symbol drawing from symbol workbook";

// The symbol's document from its canonical file; null when it cannot be made or does not load.
std::unique_ptr<CCasebookDoc> LoadCanonicalSymbolDocument(const std::string& path, std::string& error)
{
  // Holds the new object until its type is known; if the cast fails, it is deleted on return.
  std::unique_ptr<CObject> created(RUNTIME_CLASS(CCasebookDoc)->CreateObject());
  auto* document = dynamic_cast<CCasebookDoc*>(created.get());
  if (document == nullptr) {
    error = "Error: CCasebookDoc::CreateObject failed";
    return nullptr;
  }
  // The same object passes to the typed pointer; without the release both pointers would delete
  // it.
  created.release();
  std::unique_ptr<CCasebookDoc> owned(document);
  // A document whose file did not load is no symbol drawing: the caller would picture or drag an
  // empty or half-read one.
  if (!owned->LoadFromPath(path, error))
    return nullptr;
  return owned;
}

// The document's workbook taken from it; null, logged, without a document or a workbook.
std::unique_ptr<kWrkBk> DetachSymbolWorkbook(const std::shared_ptr<CCasebookDoc>& document)
{
  if (!document) {
    QLOG_SRC(kLogError, kSymbolDocumentsLogSource) << kNoDocument;
    return nullptr;
  }
  std::unique_ptr<CObject> object = document->DetachWorkbook();
  // The cast of a null object is null as well, so a missing workbook and an object of another type
  // end in the same branch.
  auto* workbook = dynamic_cast<kWrkBk*>(object.get());
  if (workbook == nullptr) {
    QLOG_SRC(kLogError, kSymbolDocumentsLogSource) << kNoWorkbook;
    return nullptr;
  }
  object.release();
  return std::unique_ptr<kWrkBk>(workbook);
}

}  // namespace

namespace DiagramUtil {

std::shared_ptr<CCasebookDoc> GetSymbolDocument(const CSymbolMgr& symbols, const CSymbolInfo& info, std::string& path,
                                                std::string& error, storage::Storage* dataFile)
{
  const std::shared_ptr<CSymbolConfig> config = symbols.GetContext()->GetConfig();
  std::unique_ptr<CCasebookDoc> document;
  if (config->GetDictReadsComposite()) {
    // A storage handed over is read as it is and stays the caller's; path is left untouched then.
    if (dataFile != nullptr) {
      document = LoadDocFromStorage(dataFile, info.GetSymbolName(), error);
    } else {
      path = symbols.GetContext()->GetSymbolDataFilePath();
      if (const std::unique_ptr<storage::Storage> file = OpenCompoundFile(path, error))
        document = LoadDocFromStorage(file.get(), info.GetSymbolName(), error);
    }
  }
  // Runs only when the composite read gave nothing, and then replaces path. With this option off,
  // the path and error text of the first attempt remain for the caller.
  if (!document && config->GetDictReadsCanonical()) {
    path = symbols.GetCanonicalSymbolFilePath(info);
    document = LoadCanonicalSymbolDocument(path, error);
  }
  return document;
}

std::shared_ptr<kWrkBk> GetSymbolWorkbook(const CSymbolMgr& symbols, const CSymbolInfo& info, std::string& error,
                                          storage::Storage* dataFile)
{
  std::string path;
  // The document is a temporary that dies at the end of this statement, so the workbook has to be
  // detached, not just pointed to.
  return DetachSymbolWorkbook(GetSymbolDocument(symbols, info, path, error, dataFile));
}

std::shared_ptr<kDrawing> GetSymbolDrawing(const CSymbolMgr& symbols, const CSymbolInfo& info, std::string& error)
{
  std::string path;
  // The workbook belongs to this call and is destroyed on return, so the drawing must be removed
  // from it first.
  const std::unique_ptr<kWrkBk> workbook = DetachSymbolWorkbook(GetSymbolDocument(symbols, info, path, error, nullptr));
  if (!workbook)
    return nullptr;
  std::unique_ptr<IDrawing> removed = workbook->Exec_RemoveDrawingAt(0);
  auto* drawing = dynamic_cast<kDrawing*>(removed.get());
  if (drawing == nullptr) {
    QLOG_SRC(kLogError, kSymbolDocumentsLogSource) << kNoDrawing;
    return nullptr;
  }
  // Gives up the interface pointer's ownership before the shared pointer takes the same drawing.
  removed.release();
  return std::shared_ptr<kDrawing>(drawing);
}

}  // namespace DiagramUtil
