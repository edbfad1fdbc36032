/*
 * Holds the one installed dialog function in a slot; an empty function means that there is no
 * dialog.
 */
#include "drawing/output/PrintToScaleDialogService.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<PrintToScaleDialog> gPrintToScaleDialog;
}  // namespace

PrintToScaleDialog SetPrintToScaleDialog(PrintToScaleDialog services)
{
  return gPrintToScaleDialog.Exchange(std::move(services));
}

PrintToScaleDialog GetPrintToScaleDialog()
{
  return gPrintToScaleDialog.Get();
}

bool CanShowPrintToScaleDialog()
{
  return static_cast<bool>(gPrintToScaleDialog.Get());
}

bool ShowPrintToScaleDialog(kDrawing& copy, const std::string& jobTitle, PrintToScaleDialogChoice& choice)
{
  // Testing and calling the same local copy keeps an exchange in between from leaving an empty
  // function to call.
  const PrintToScaleDialog dialog = gPrintToScaleDialog.Get();
  return dialog && dialog(copy, jobTitle, choice);
}
