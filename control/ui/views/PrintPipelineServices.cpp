/*
 * Keeps one process-wide set of print services and sends both print steps through it. Each step is
 * chosen separately, so a set with just one function filled in leaves the other step to the
 * model's own method.
 */
#include "control/ui/views/PrintPipelineServices.h"

#include "core/seams/module/ServiceSlot.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"

#include <utility>

namespace {
ServiceSlot<PrintPipelineServices> gPrintPipelineServices;
}  // namespace

PrintPipelineServices SetPrintPipelineServices(PrintPipelineServices services)
{
  return gPrintPipelineServices.Exchange(std::move(services));
}

PrintPipelineServices GetPrintPipelineServices()
{
  return gPrintPipelineServices.Get();
}

kResult BuildPrintWorkbook(kWrkBk& source, IPrintContext& context)
{
  // A local copy, so the builder stays alive even if it installs other services while it runs.
  const PrintPipelineServices services = gPrintPipelineServices.Get();
  if (services.buildWorkbook)
    return services.buildWorkbook(source, context);
  return source.Exec_BuildOutputWorkbook(context);
}

void RenderPrintPage(kDrawing& page, SDC& dc, int colourMode)
{
  const PrintPipelineServices services = gPrintPipelineServices.Get();
  if (services.renderPage)
    services.renderPage(page, dc, colourMode);
  else
    page.Exec_RenderToDC(dc, colourMode);
}
