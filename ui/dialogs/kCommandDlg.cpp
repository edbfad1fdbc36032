/*
 * Runs a one-line entry dialog whose text travels through its public fields: they are set before
 * Create, which copies them into the controls, and the entry is read back on OK.
 */
#include "ui/dialogs/kCommandDlg.h"

#include "wx/WxResources.h"

#include <wx/textctrl.h>

namespace {
wxTextCtrl* Line(wxWindow& dialog, int id)
{
  return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(id));
}
}  // namespace

bool kCommandDlg::Create(wxWindow* parent)
{
  if (!LoadDialog(*this, parent, kLayout))
    return false;
  wxTextCtrl* promptLine = Line(*this, kPromptEdit);
  wxTextCtrl* entryLine = Line(*this, kEntryEdit);
  if (promptLine == nullptr || entryLine == nullptr)
    return false;
  // ChangeValue, unlike SetValue, sends no text event.
  promptLine->ChangeValue(wxString::FromUTF8(prompt));
  entryLine->ChangeValue(wxString::FromUTF8(entry));
  entryLine->SetFocus();
  Bind(wxEVT_BUTTON, &kCommandDlg::OnOk, this, wxID_OK);
  return true;
}

void kCommandDlg::OnOk(wxCommandEvent&)
{
  // The lookup is not tested here because Create binds this handler only after finding the
  // control.
  entry = Line(*this, kEntryEdit)->GetValue().utf8_string();
  EndModal(wxID_OK);
}

bool RunCommandDialog(wxWindow* parent, const std::string& prompt, std::string& text)
{
  kCommandDlg dialog;
  dialog.prompt = prompt;
  dialog.entry = text;
  // On either failure the caller's text stays as it was passed in.
  if (!dialog.Create(parent) || dialog.ShowModal() != wxID_OK)
    return false;
  text = dialog.entry;
  return true;
}
