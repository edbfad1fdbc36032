/*
 * Runs the modal dialog on a drawing copy and offers it to the drawing layer as a plain function.
 * The installed function calls PrintToScaleInDialog and copies the results field by field into
 * that layer's own choice type; the caller's output is written only after OK.
 */
#include "measure/ui/printing/PrintToScaleDialog.h"

#include "drawing/output/PrintToScaleDialogService.h"
#include "measure/ui/printing/CDlgPrintToScale.h"
#include "wx/WxRuntime.h"

#include <wx/app.h>

bool PrintToScaleInDialog(kDrawing& copy, const std::string& jobTitle, PrintToScaleResults& results)
{
  if (!EnsureWxRuntime())
    return false;
  CDlgPrintToScale dialog(copy, jobTitle);
  wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr;
  if (!dialog.Create(main))
    return false;
  if (dialog.ShowModal() != wxID_OK)
    return false;
  results = dialog.Qry_Results();
  return true;
}

namespace {

bool ChooseInPrintToScaleDialog(kDrawing& copy, const std::string& jobTitle, PrintToScaleDialogChoice& choice)
{
  PrintToScaleResults results;
  if (!PrintToScaleInDialog(copy, jobTitle, results))
    return false;
  choice.scale = results.scale;
  choice.chosenText = results.chosenText;
  choice.border = results.border;
  choice.scaleDescription = results.scaleDescription;
  choice.printSettings = results.printSettings;
  choice.startPrintSettings = results.startPrintSettings;
  return true;
}

}  // namespace

void InstallPrintToScaleDialog()
{
  SetPrintToScaleDialog(&ChooseInPrintToScaleDialog);
}

bool IsPrintToScaleDialogInstalled()
{
  const PrintToScaleDialog dialog = GetPrintToScaleDialog();
  // target gives null unless the stored callable has exactly this pointer type, so an empty or
  // differently typed one counts as not installed.
  const auto* target = dialog.target<bool (*)(kDrawing&, const std::string&, PrintToScaleDialogChoice&)>();
  return target != nullptr && *target == &ChooseInPrintToScaleDialog;
}
