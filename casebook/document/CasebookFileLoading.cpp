/*
 * Registers callbacks through which lower layers reach this module's loaders and the current
 * zeruriz cache without depending on the document class; loading happens only when a callback is
 * called.
 */
#include "casebook/document/CasebookFileLoading.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/storage/DocumentLoading.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/casebook/CasebookFileLoader.h"

void InstallCasebookFileLoader()
{
  InstallCasebookFileLoaderService(CasebookFileLoader{[](const std::filesystem::path& file) {
    return std::shared_ptr<ICasebookDocument>(LoadDrawingDocFromFile(file.string(), false));
  }});
}

void InstallZerurizFileLoader(kGlobals& globals)
{
  globals.SetZerurizFileLoader([](const std::string& path, int flags) {
    // The error text ends here, because the callback's result has room for the document only.
    std::string error;
    return std::shared_ptr<ICasebookDocument>(LoadZerurizFromFile(path, error, static_cast<unsigned>(flags)));
  });
}

void InstallZerurizList()
{
  SetZerurizListSource([]() -> ZerurizCache* {
    // Looked up on every call, so a later change of the current globals is followed.
    kGlobals* globals = GetCurrentGlobals();
    return globals ? &globals->GetZerurizCache() : nullptr;
  });
}
