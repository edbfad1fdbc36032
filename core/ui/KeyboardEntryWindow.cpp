#include "core/ui/KeyboardEntryWindow.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/textctrl.h>

bool IsKeyboardEntryWindow(const wxWindow* window)
{
  // A choice is the drop-down list form of a combo box.
  return dynamic_cast<const wxTextCtrl*>(window) != nullptr || dynamic_cast<const wxComboBox*>(window) != nullptr ||
         dynamic_cast<const wxChoice*>(window) != nullptr ||
         dynamic_cast<const IKeyboardEntryWindow*>(window) != nullptr;
}
