/*
 * Loads a casebook file and keeps it only if its workbook is a kWrkBk.
 */
#include "drawing/workbook/LoadedWorkbook.h"

#include "core/seams/casebook/CasebookFileLoader.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "drawing/workbook/kWrkBk.h"

LoadedWorkbook LoadWorkbookFile(const std::string& path)
{
  LoadedWorkbook loaded;
  loaded.document = LoadCasebookFile(path);
  loaded.workbook = loaded.document ? dynamic_cast<kWrkBk*>(loaded.document->GetWrkBk()) : nullptr;
  // Keeps the pair consistent: both are set or both are null.
  if (!loaded.workbook)
    loaded.document.reset();
  return loaded;
}
