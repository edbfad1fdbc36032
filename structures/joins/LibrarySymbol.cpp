/*
 * Turns a symbol library key into a shape: the key leads to a document, its workbook's first
 * drawing is set to the wanted scale, and that drawing makes the symbol. A step that yields
 * nothing ends in null.
 */
#include "structures/joins/LibrarySymbol.h"

#include "core/app/CAppCommon.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/kDgmScale.h"

std::unique_ptr<kShape> LibrarySymbol(const std::string& key, const kDgmScale& scale)
{
  const CAppCommon* app = GetAppCommon();
  const ISymbolMgr* symbols = app != nullptr ? app->GetSymbolMgr() : nullptr;
  std::string name;
  std::shared_ptr<ICasebookDocument> document;
  std::string error;
  // Evaluated left to right, so the manager is tested before use. The name and error text are
  // dropped; callers see only null.
  if (symbols == nullptr || !symbols->Qry_SymbolName(key, name) || !symbols->Qry_SymbolDocument(key, document, error) ||
      !document)
    return nullptr;
  // The symbol's drawing: the first of its workbook.
  auto* workbook = dynamic_cast<kWrkBk*>(document->GetWrkBk());
  kDrawing* drawing = workbook != nullptr ? workbook->Qry_DrawingAt(0) : nullptr;
  if (drawing == nullptr)
    return nullptr;
  // This changes the document's own drawing, not a copy.
  drawing->Exec_SetScale(scale);
  return drawing->Exec_MakeSymbol(scale);
}
