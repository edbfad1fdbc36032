/*
 * Makes the combo's drop button as a hidden bitmap button; a missing icon leaves it blank, and
 * only a failed window creation answers false.
 */
#include "forms/ui/controls/kFormCtrlComboBtn.h"

#include "wx/WxResources.h"

#include <wx/icon.h>

bool kFormCtrlComboBtn::Create(wxWindow* parent, int id)
{
  wxBitmap icon;
  if (const wxIcon loaded = LoadIcon(kIcon); loaded.IsOk())
    icon.CopyFromIcon(loaded);
  if (!wxBitmapButton::Create(parent, id, icon, wxDefaultPosition, wxDefaultSize, wxBORDER_DEFAULT | wxCLIP_SIBLINGS))
    return false;
  Hide();
  // The click is no command for the form.
  Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
  return true;
}
