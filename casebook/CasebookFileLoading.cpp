/*
 * Registers a loader that turns a path into a shared casebook document, so its users need only the
 * seam.
 */
#include "casebook/CasebookFileLoading.h"

#include "casebook/DocumentLoading.h"
#include "core/seams/CasebookFileLoader.h"

void InstallCasebookFileLoader()
{
  g_casebookFileLoader.Set(CasebookFileLoader{[](const std::filesystem::path& file) {
    return std::shared_ptr<ICasebookDocument>(LoadDrawingDocFromFile(file.string(), false));
  }});
}
