/*
 * Holds the installed engine maker in a slot and builds print-to-scale engines through it, so
 * callers depend on the interface alone.
 */
#include "drawing/output/PrintToScaleServices.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<PrintToScaleServices> gPrintToScaleServices;
}  // namespace

PrintToScaleServices SetPrintToScaleServices(PrintToScaleServices services)
{
  return gPrintToScaleServices.Exchange(std::move(services));
}

PrintToScaleServices GetPrintToScaleServices()
{
  return gPrintToScaleServices.Get();
}

std::unique_ptr<IPrintToScaleEngine> MakePrintToScaleEngine(kDrawing& drawing, const std::string& jobName,
                                                            const std::string& left, const std::string& top,
                                                            const std::string& right, const std::string& bottom,
                                                            WORD flags)
{
  // The maker is tested and called on one local copy. The caller owns the engine returned, but the
  // drawing must outlive it, as the engine does not own it.
  const PrintToScaleServices services = gPrintToScaleServices.Get();
  return services.makeEngine ? services.makeEngine(drawing, jobName, left, top, right, bottom, flags) : nullptr;
}
