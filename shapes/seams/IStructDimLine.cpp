/*
 * Keeps the installed dimension line maker in one file-wide slot and forwards requests to it, so
 * callers need only the interface.
 */
#include "shapes/seams/IStructDimLine.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<StructDimLineServices> gStructDimLines;
}  // namespace

StructDimLineServices SetStructDimLineServices(StructDimLineServices services)
{
  return gStructDimLines.Exchange(std::move(services));
}

StructDimLineServices GetStructDimLineServices()
{
  return gStructDimLines.Get();
}

bool CanMakeStructDimLines()
{
  return static_cast<bool>(gStructDimLines.Get().make);
}

std::unique_ptr<IStructDimLine> MakeStructDimLine(const SPoint& start, const SPoint& end)
{
  const StructDimLineServices services = gStructDimLines.Get();
  // Null can also be the maker's own answer, so a true CanMakeStructDimLines does not replace
  // checking this result.
  return services.make ? services.make(start, end) : nullptr;
}
