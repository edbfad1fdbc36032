/*
 * Connects the editor's dialog slot to the two form editor dialogs. Each slot entry is a function
 * object that runs its dialog modally on the stack and answers true only for OK.
 */
#include "forms/ui/dialogs/FormEditorDialogsInstall.h"

#include "control/framecommands/FormEditorDialogs.h"
#include "forms/ui/dialogs/CFormItemPropEditorDlg.h"
#include "forms/ui/dialogs/CModalFormEditorDlg.h"

#include <wx/app.h>
#include <wx/thread.h>

namespace {

// wxWidgets windows belong to the main thread and need an application object, so both are
// required.
bool ToolkitRuns()
{
  return wxTheApp != nullptr && wxIsMainThread();
}

struct EditItemProperties {
  bool operator()(CCasebookDoc& document, kDrawing& form) const
  {
    if (!ToolkitRuns())
      return false;
    // No taller than the main window's client area.
    wxWindow* main = wxTheApp->GetTopWindow();
    CFormItemPropEditorDlg dialog(document, form);
    // A height of 0, used when there is no main window, means no limit. ShowModal runs only if
    // Create succeeded.
    return dialog.Create(main, main != nullptr ? main->GetClientSize().y : 0) && dialog.ShowModal() == wxID_OK;
  }
};

struct EditFormValues {
  bool operator()(int mode, CCasebookDoc& document, const std::string& formName, XmlCursor& xml) const
  {
    if (!ToolkitRuns())
      return false;
    CModalFormEditorDlg dialog(mode, document, formName, xml);
    return dialog.Create(wxTheApp->GetTopWindow()) && dialog.ShowModal() == wxID_OK;
  }
};

}  // namespace

void InstallFormEditorDialogs()
{
  SetFormEditorDialogs(FormEditorDialogs{EditItemProperties{}, EditFormValues{}});
}

// The target lookup matches the exact stored type, which is why the entries are named structs:
// another callable in either place gives null and the answer false.
bool IsFormEditorDialogsInstalled()
{
  const FormEditorDialogs dialogs = GetFormEditorDialogs();
  return dialogs.editItemProperties.target<EditItemProperties>() != nullptr &&
         dialogs.editFormValues.target<EditFormValues>() != nullptr;
}
