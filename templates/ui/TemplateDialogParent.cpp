#include "templates/ui/TemplateDialogParent.h"

#include <wx/app.h>
#include <wx/window.h>

wxWindow* TemplateDialogParent()
{
  if (wxWindow* active = wxGetActiveWindow())
    return active;
  return wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
}
