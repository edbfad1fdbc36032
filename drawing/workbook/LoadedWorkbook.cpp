#include "drawing/workbook/LoadedWorkbook.h"

#include "core/seams/casebook/CasebookFileLoader.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "drawing/workbook/kWrkBk.h"

LoadedWorkbook LoadWorkbookFile(const std::string& path)
{
  LoadedWorkbook loaded;
  const auto load = g_casebookFileLoader.Get().load;
  if (!load)
    return loaded;
  loaded.document = load(path);
  loaded.workbook = loaded.document ? dynamic_cast<kWrkBk*>(loaded.document->GetWrkBk()) : nullptr;
  if (!loaded.workbook)
    loaded.document.reset();
  return loaded;
}
