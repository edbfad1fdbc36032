/*
 * Runs the print step held in one shared slot, or wxWidgets' own print dialog when the slot holds
 * an empty function.
 */
#include "ui/printing/SystemPrintStep.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>
#include <wx/printdlg.h>

namespace {
ServiceSlot<SystemPrintStep> gSystemPrintStep;
}  // namespace

SystemPrintStep InstallSystemPrintStep(SystemPrintStep step)
{
  return gSystemPrintStep.Exchange(std::move(step));
}

SystemPrintStep GetSystemPrintStep()
{
  return gSystemPrintStep.Get();
}

bool RunSystemPrintStep(wxWindow* parent, wxPrintDialogData& data)
{
  if (const SystemPrintStep step = gSystemPrintStep.Get())
    return step(parent, data);
  wxPrintDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK)
    return false;
  // The dialog edits its own copy, so accepted choices are copied back here.
  data = dialog.GetPrintDialogData();
  return true;
}
