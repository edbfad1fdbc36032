#include "measure/ui/printing/PrintToScaleDialog.h"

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
