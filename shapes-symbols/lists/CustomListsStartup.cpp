/*
 * Registers a maker that returns a new, empty shared collection on each call.
 */
#include "shapes-symbols/lists/CustomListsStartup.h"

#include "core/seams/casebook/CasebookParts.h"
#include "shapes-symbols/lists/kCustomListColl.h"

void InstallCustomLists()
{
  InstallCustomListsMaker([] { return std::make_shared<kCustomListColl>(); });
}
