/*
 * Loads the point dialog from its resource and ties its two edit fields to the coordinates.
 */
#include "geometry/ui/kEditPointDlg.h"

#include "wx/IntegerValidator.h"
#include "wx/WxResources.h"

#include <utility>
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
    // Also catches a control of another type, since the cast then gives null.
    if (field == nullptr)
      return false;
    // wxWidgets keeps its own clone, so a temporary validator will do.
    field->SetValidator(IntegerValidator(value));
  }
  return true;
}
