#include "shapes-symbols/lists/CustomListsStartup.h"

#include "core/seams/casebook/CasebookParts.h"
#include "shapes-symbols/lists/kCustomListColl.h"

void InstallCustomLists()
{
  CasebookPartServices parts = g_casebookParts.Get();
  parts.newCustomLists = [] { return std::make_shared<kCustomListColl>(); };
  g_casebookParts.Set(std::move(parts));
}
