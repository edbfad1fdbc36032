/*
 * Shows three template folders and an update check box from the sheet, keeps a tip with the full
 * text on each folder field, and writes the values back. The field and button arrays run in
 * parallel, and their index is also the index into the sheet's folders. Browse stores the controls
 * around its dialog, while CheckControls only tests the folders.
 */
#include "attributes/ui/optionpages/CTemplatesPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/language/LoadResString.h"

#include <array>
#include <wx/event.h>

namespace templates_page {

// Entry i here, entry i of kBrowseButtons and folders[i] belong together, so the two arrays must
// keep the same order and length.
constexpr std::array<UINT, 3> kFolderFields = {4657, 4659, 4661};
constexpr std::array<UINT, 3> kBrowseButtons = {4008, 4009, 4010};
constexpr UINT kAutoUpdateBox = 40820;
constexpr UINT kBrowseTitle = 5025;

}  // namespace templates_page

using namespace templates_page;

CTemplatesPage::CTemplatesPage() : COptionPage(kTemplatesPageId) {}

void CTemplatesPage::OnInitDialog()
{
  if (CKVProperty* sheet = GetOptionsSheet()) {
    const TemplatesFields& templates = sheet->Fields().templates;
    for (std::size_t folder = 0; folder < kFolderFields.size(); ++folder)
      SetControlText(*this, kFolderFields[folder], templates.folders[folder]);
    SetControlChecked(*this, kAutoUpdateBox, templates.autoUpdate);
  }
  const std::string title = LoadResString(kBrowseTitle);
  for (std::size_t folder = 0; folder < kFolderFields.size(); ++folder) {
    const UINT field = kFolderFields[folder];
    ThemeBrowseButton(*this, kBrowseButtons[folder], title);
    // Browse counts from 1, the arrays from 0: the second button, 4009, has index 1 and calls
    // Browse(2), which turns back to index 1 and field 4659.
    BindClick(*this, kBrowseButtons[folder], [this, folder] { Browse(static_cast<int>(folder) + 1); });
    if (wxWindow* edit = FindControl(field))
      edit->Bind(wxEVT_TEXT, [this, field](wxCommandEvent& event) {
        // Skipping the event lets the control's other text handlers still see it.
        event.Skip();
        ShowTextAsTip(*this, field);
      });
    ShowTextAsTip(*this, field);
  }
}

void CTemplatesPage::Browse(int folder)
{
  if (folder < 1 || folder > static_cast<int>(kFolderFields.size()) || GetWindow() == nullptr)
    return;
  const UINT field = kFolderFields[static_cast<std::size_t>(folder - 1)];
  // Stored before the dialog opens, so the sheet has the typed values even if the dialog is left
  // without a choice and the method returns early.
  StoreControls();
  const std::string chosen = BrowseOptionFolder(*this, LoadResString(kBrowseTitle), GetControlText(*this, field));
  if (chosen.empty())
    return;
  SetControlText(*this, field, chosen);
  ShowTextAsTip(*this, field);
  StoreControls();
}

// Stops at the first folder that fails and puts the focus on its field; the folders after it are
// not looked at until the next attempt.
bool CTemplatesPage::CheckControls()
{
  for (const UINT field : kFolderFields)
    if (!CheckFolder(*this, GetControlText(*this, field), true)) {
      FocusControlLater(field);
      return false;
    }
  return true;
}

void CTemplatesPage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  TemplatesFields& templates = sheet->Fields().templates;
  for (std::size_t folder = 0; folder < kFolderFields.size(); ++folder)
    templates.folders[folder] = GetControlText(*this, kFolderFields[folder]);
  templates.autoUpdate = IsControlChecked(*this, kAutoUpdateBox);
}
