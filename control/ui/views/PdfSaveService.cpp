/*
 * Keeps the installed PDF saver in one shared slot, apart from the code that writes PDFs.
 */
#include "control/ui/views/PdfSaveService.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<PdfSaver> gPdfSaver;
}  // namespace

PdfSaver InstallPdfSaver(PdfSaver saver)
{
  return gPdfSaver.Exchange(std::move(saver));
}

PdfSaver GetPdfSaver()
{
  return gPdfSaver.Get();
}
