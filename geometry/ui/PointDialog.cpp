/*
 * Runs the point dialog modally and copies its values back on OK; the install function registers
 * this as the point editor.
 */
#include "geometry/ui/PointDialog.h"

#include "geometry/PointEditor.h"
#include "geometry/ui/kEditPointDlg.h"
#include "wx/WxRuntime.h"

bool EditPointInDialog(std::int32_t& x, std::int32_t& y)
{
  if (!EnsureWxRuntime())
    return false;
  kEditPointDlg dialog;
  if (!dialog.Create(nullptr))
    return false;
  // Set before ShowModal, because the fields are filled when the dialog opens.
  dialog.x = x;
  dialog.y = y;
  if (dialog.ShowModal() != wxID_OK)
    return false;
  x = dialog.x;
  y = dialog.y;
  return true;
}

void InstallPointDialog()
{
  SetPointEditor(EditPointInDialog);
}
