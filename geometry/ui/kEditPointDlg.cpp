#include "geometry/ui/kEditPointDlg.h"

#include "geometry/PointEditor.h"
#include "wx/IntegerValidator.h"
#include "wx/WxResources.h"
#include "wx/WxRuntime.h"

#include <wx/textctrl.h>

namespace {
constexpr std::uint32_t kPointDialog = 1141;
constexpr int kEditX = 4857;
constexpr int kEditY = 4858;
}  // namespace

bool kEditPointDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kPointDialog))
    return false;
  for (const auto& [id, value] : {std::pair{kEditX, &x}, std::pair{kEditY, &y}}) {
    auto* field = dynamic_cast<wxTextCtrl*>(FindWindow(id));
    if (field == nullptr)
      return false;
    field->SetValidator(IntegerValidator(value));
  }
  return true;
}

bool EditPointInDialog(std::int32_t& x, std::int32_t& y)
{
  if (!EnsureWxRuntime())
    return false;
  kEditPointDlg dialog;
  if (!dialog.Create(nullptr))
    return false;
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
