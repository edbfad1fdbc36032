/*
 * Lets the user type or browse for the default folders and keeps them in the sheet's fields. One
 * table ties each browse button to its field and dialog title, and both the set-up and Browse work
 * from it. Typed text reaches the sheet through CheckControls, which tests the folders and then
 * calls StoreControls, while a browsed casebook or attachment folder is also noted in the sheet at
 * once. Without a sheet the controls still work, but nothing is kept.
 */
#include "attributes/ui/optionpages/CFoldersPage.h"

#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageFields.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "core/language/LoadResString.h"

#include <wx/stattext.h>

namespace folders_page {

constexpr UINT kCasebookField = 5045;
constexpr UINT kImagesField = 5046;
constexpr UINT kPdfField = 5047;
constexpr UINT kPresentationsField = 4662;
constexpr UINT kAttachmentsField = 4663;
constexpr UINT kCasebookLabel = 4248;
constexpr UINT kAttachmentsGroup = 4249;
constexpr UINT kAttachmentsLabel = 4250;
constexpr UINT kFoldersIntro = 4251;
constexpr UINT kIntroText = 5606;
constexpr UINT kCasebookLabelText = 141;
constexpr UINT kBrowseTipText = 40856;

// A browse button, the field it fills and its dialog's title.
struct BrowseRow {
  UINT button;
  UINT field;
  UINT title;
};
// A new folder needs a row here for its button, and also its own lines in OnInitDialog,
// CheckControls and StoreControls, which name the fields one by one.
constexpr BrowseRow kBrowseRows[] = {
    {4008, kCasebookField, 5024},       {4009, kImagesField, 5023},       {4010, kPdfField, 40521},
    {4011, kPresentationsField, 40519}, {4012, kAttachmentsField, 40520},
};

}  // namespace folders_page

using namespace folders_page;

CFoldersPage::CFoldersPage() : COptionPage(kFoldersPageId) {}

void CFoldersPage::OnInitDialog()
{
  if (auto* intro = dynamic_cast<wxStaticText*>(FindControl(kFoldersIntro)))
    intro->SetLabel(wxString::FromUTF8(LoadResString(kIntroText)));
  if (auto* label = dynamic_cast<wxStaticText*>(FindControl(kCasebookLabel)))
    label->SetLabel(wxString::FromUTF8(LoadResString(kCasebookLabelText)));
  if (CKVProperty* sheet = GetOptionsSheet()) {
    const FoldersFields& folders = sheet->Fields().folders;
    SetControlText(*this, kCasebookField, folders.saveFolder);
    SetControlText(*this, kImagesField, folders.exportFolder);
    SetControlText(*this, kPdfField, folders.pdfFolder);
    SetControlText(*this, kPresentationsField, folders.powerPointFolder);
    SetControlText(*this, kAttachmentsField, folders.attachmentFolder);
  }
  for (const BrowseRow& row : kBrowseRows) {
    ThemeBrowseButton(*this, row.button, LoadResString(kBrowseTipText));
    // The handlers run long after this loop, so they capture plain copies of the ids.
    const UINT button = row.button;
    BindClick(*this, button, [this, button] { Browse(button); });
    if (wxWindow* field = FindControl(row.field)) {
      const UINT id = row.field;
      field->Bind(wxEVT_TEXT, [this, id](wxCommandEvent& event) {
        // Skip lets the event go on to other handlers after this one.
        event.Skip();
        ShowTextAsTip(*this, id);
      });
    }
    // The texts were set before the handler was bound, so the first tip has to be shown here.
    ShowTextAsTip(*this, row.field);
  }
  // The attachment controls are hidden but still exist: their text is loaded above, checked in
  // CheckControls and stored with the rest.
  ShowControls(*this, {kAttachmentsGroup, kAttachmentsLabel, kAttachmentsField, 4012}, false);
}

void CFoldersPage::Browse(UINT button)
{
  const BrowseRow* row = nullptr;
  for (const BrowseRow& candidate : kBrowseRows)
    if (candidate.button == button)
      row = &candidate;
  CKVProperty* sheet = GetOptionsSheet();
  if (row == nullptr || GetWindow() == nullptr)
    return;
  const std::string chosen = BrowseOptionFolder(*this, LoadResString(row->title), GetControlText(*this, row->field));
  // An empty result leaves the field and the sheet untouched.
  if (chosen.empty())
    return;
  SetControlText(*this, row->field, chosen);
  // Written straight away, apart from saveFolder, which follows when StoreControls runs.
  if (sheet != nullptr && row->field == kCasebookField)
    sheet->Fields().folders.rememberedFolder = chosen;
  if (sheet != nullptr && row->field == kAttachmentsField)
    sheet->Fields().folders.quickAttachmentFolder = chosen;
  ShowTextAsTip(*this, row->field);
}

bool CFoldersPage::CheckControls()
{
  // Stops at the first folder that fails, in this order, and asks for the focus on its field;
  // nothing has been stored by then.
  for (const UINT field : {kCasebookField, kImagesField, kPdfField, kPresentationsField})
    if (!CheckFolder(*this, GetControlText(*this, field), true)) {
      FocusControlLater(field);
      return false;
    }
  // An attachment folder that is gone is forgotten without a word.
  if (!CheckFolder(*this, GetControlText(*this, kAttachmentsField), false))
    SetControlText(*this, kAttachmentsField, std::string());
  // Has to come after the attachment field is emptied, or the folder that is gone would be stored
  // again.
  StoreControls();
  return true;
}

void CFoldersPage::StoreControls()
{
  CKVProperty* sheet = GetOptionsSheet();
  if (sheet == nullptr)
    return;
  FoldersFields& folders = sheet->Fields().folders;
  folders.saveFolder = GetControlText(*this, kCasebookField);
  folders.exportFolder = GetControlText(*this, kImagesField);
  folders.pdfFolder = GetControlText(*this, kPdfField);
  folders.powerPointFolder = GetControlText(*this, kPresentationsField);
  folders.attachmentFolder = GetControlText(*this, kAttachmentsField);
}
