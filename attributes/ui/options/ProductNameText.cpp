/*
 * Fills the product name into a control's label, doing nothing when the page lacks the control or
 * a sheet.
 */
#include "attributes/ui/options/ProductNameText.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/COptionPage.h"

#include <string>
#include <wx/window.h>

void ReplaceProductName(COptionPage& page, UINT control)
{
  wxWindow* window = page.FindControl(control);
  const CKVProperty* sheet = page.GetOptionsSheet();
  if (window == nullptr || sheet == nullptr)
    return;
  const OptionsEnvironment& environment = sheet->Environment();
  std::string label = window->GetLabel().utf8_string();
  // With the name "Abc", "Start %1%" becomes "Start Abc"; without a name callback the three
  // characters are just removed.
  if (const std::size_t at = label.find("%1%"); at != std::string::npos)
    label.replace(at, 3, environment.productShortName ? environment.productShortName() : std::string());
  window->SetLabel(wxString::FromUTF8(label));
}
