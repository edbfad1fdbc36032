#pragma once
// The two model steps of a casebook print job that the job reaches through services: building the
// print workbook from the source workbook, and rendering one page. Without installed ones, the
// workbook's output assembly (kWrkBk::Exec_BuildOutputWorkbook) builds and the drawing's output pass
// (kDrawing::Exec_RenderToDC) renders; tests install recording ones.

#include "core/base/kResult.h"

#include <functional>

class IPrintContext;
class SDC;
class kDrawing;
class kWrkBk;

struct PrintPipelineServices {
  // Builds the job's print workbook into the context (IPrintContext::SetOutputWorkbook).
  std::function<kResult(kWrkBk& source, IPrintContext& context)> buildWorkbook;
  // Renders the page onto the drawing context in the colour mode.
  std::function<void(kDrawing& page, SDC& dc, int colourMode)> renderPage;
};

// Installs the services and returns the ones they replace.
PrintPipelineServices SetPrintPipelineServices(PrintPipelineServices services);
PrintPipelineServices GetPrintPipelineServices();

// The installed builder, else the workbook's output assembly.
kResult BuildPrintWorkbook(kWrkBk& source, IPrintContext& context);
// The installed renderer, else the drawing's output pass.
void RenderPrintPage(kDrawing& page, SDC& dc, int colourMode);
