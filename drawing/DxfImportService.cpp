/*
 * Keeps one process-wide DXF importer and forwards imports to it; the error text is cleared first,
 * so without an importer no old message remains.
 */
#include "drawing/DxfImportService.h"

#include "core/seams/ServiceSlot.h"
#include "shapes/kShape.h"

#include <utility>

namespace {
ServiceSlot<DxfImporter> gDxfImporter;
}  // namespace

DxfImporter SetDxfImporter(DxfImporter importer)
{
  return gDxfImporter.Exchange(std::move(importer));
}

std::unique_ptr<kShape> ImportDxf(const std::string& path, const kDgmScale& scale, std::string& error)
{
  const DxfImporter importer = gDxfImporter.Get();
  error.clear();
  return importer ? importer(path, scale, error) : nullptr;
}
