/*
 * Keeps the installed DXF importer in a single slot shared by the whole program and sends import
 * calls through it. Importing works on a copy taken from the slot, never on the slot itself.
 */
#include "drawing/layerservices/DxfImportServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "shapes/shape/kShape.h"

#include <utility>

namespace {
ServiceSlot<DxfImportServices> gDxfImportServices;
}  // namespace

DxfImportServices SetDxfImportServices(DxfImportServices services)
{
  return gDxfImportServices.Exchange(std::move(services));
}

DxfImportServices GetDxfImportServices()
{
  return gDxfImportServices.Get();
}

std::unique_ptr<kShape> ImportDxfSymbol(const std::string& path, const kDgmScale& scale, int showProgress,
                                        std::string& message)
{
  const DxfImportServices services = gDxfImportServices.Get();
  // The test comes first because calling an empty std::function throws.
  return services.import ? services.import(path, scale, showProgress, message) : nullptr;
}
