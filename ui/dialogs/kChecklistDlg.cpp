/*
 * Shows texts with tick boxes and hands back the ticked ones through the vector the dialog was
 * given. Create appends the texts in vector order, and OnOk relies on row i still standing for
 * item i when it picks the originals.
 */
#include "ui/dialogs/kChecklistDlg.h"

#include "wx/WxResources.h"

#include <utility>
#include <wx/checklst.h>
#include <wx/textctrl.h>

bool kChecklistDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  m_list = dynamic_cast<wxCheckListBox*>(FindWindow(kList));
  auto* promptLine = dynamic_cast<wxTextCtrl*>(FindWindow(kPromptEdit));
  // Checked before the handlers are bound, since TickAll and OnOk use these pointers without a
  // test.
  if (m_list == nullptr || promptLine == nullptr || m_items == nullptr)
    return false;
  promptLine->ChangeValue(wxString::FromUTF8(prompt));
  for (const std::string& text : *m_items)
    m_list->Append(wxString::FromUTF8(text));
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { TickAll(true); }, kSelectAll);
  Bind(
      wxEVT_BUTTON, [this](wxCommandEvent&) { TickAll(false); }, kSelectNone);
  Bind(wxEVT_BUTTON, &kChecklistDlg::OnOk, this, wxID_OK);
  return true;
}

void kChecklistDlg::TickAll(bool ticked)
{
  for (unsigned int i = 0; i < m_list->GetCount(); ++i)
    m_list->Check(i, ticked);
}

void kChecklistDlg::OnOk(wxCommandEvent&)
{
  // The caller's own texts go back, not the list's copies, which the toolkit may have converted.
  const std::vector<std::string> offered = std::move(*m_items);
  // A moved-from vector has no guaranteed content, so it is emptied before the ticked texts go in.
  m_items->clear();
  // With A, B, C offered and rows 0 and 2 ticked, the result is A, C.
  for (unsigned int i = 0; i < m_list->GetCount() && i < offered.size(); ++i)
    if (m_list->IsChecked(i))
      m_items->push_back(offered[i]);
  EndModal(wxID_OK);
}

bool RunChecklistDialog(wxWindow* parent, const std::string& prompt, const std::vector<std::string>& texts,
                        std::vector<std::string>& ticked)
{
  // The dialog rewrites this copy, so Cancel or a failed Create leaves `ticked` untouched.
  std::vector<std::string> items = texts;
  kChecklistDlg dialog(&items);
  dialog.prompt = prompt;
  if (!dialog.Create(parent) || dialog.ShowModal() != wxID_OK)
    return false;
  ticked = std::move(items);
  return true;
}
