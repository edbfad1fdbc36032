/*
 * Keeps the installed casebook file loader in one file-local slot and loads documents through it.
 */
#include "core/seams/casebook/CasebookFileLoader.h"

#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<CasebookFileLoader> gCasebookFileLoader;
}  // namespace

CasebookFileLoader InstallCasebookFileLoaderService(CasebookFileLoader loader)
{
  return gCasebookFileLoader.Exchange(std::move(loader));
}

CasebookFileLoader GetCasebookFileLoader()
{
  return gCasebookFileLoader.Get();
}

std::shared_ptr<ICasebookDocument> LoadCasebookFile(const std::filesystem::path& file)
{
  // Works on its own copy, so the check and the call use the same loader even if another is
  // installed in between.
  const CasebookFileLoader loader = gCasebookFileLoader.Get();
  return loader.load ? loader.load(file) : nullptr;
}
