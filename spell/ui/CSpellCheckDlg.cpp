/*
 * Runs the modal spelling window as a thin shell around SpellCheckDlgModel. DoModal builds the
 * controls and lets the model look for the first unknown word; from then on a bound event goes
 * through Handle, which passes the list's selection to the model, calls one model handler and has
 * ShowState copy the outcome back into the controls. The run ends once the model holds a result,
 * which ShowState or DoModal turns into the return value.
 */
#include "spell/ui/CSpellCheckDlg.h"

#include "afx/MessageBox.h"
#include "core/app/CAppCommon.h"
#include "spell/CSpellMgr.h"
#include "spell/WordTokeniser.h"
#include "spell/ui/SpellEditCheckTarget.h"
#include "spell/ui/SpellSentenceField.h"
#include "wx/WxResources.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>

CSpellCheckDlg::CSpellCheckDlg(CSpellMgr* manager) : m_manager(manager) {}

CSpellCheckDlg::~CSpellCheckDlg()
{
  // Closing empties the session's lists before the controls the model works on go.
  m_model.reset();
}

bool CSpellCheckDlg::Create()
{
  if (!LoadDialog(*this, nullptr, kTemplate))
    return false;
  m_edSentence = dynamic_cast<wxTextCtrl*>(FindWindow(kSentenceBox));
  m_lbSuggestions = dynamic_cast<wxListBox*>(FindWindow(kSuggestionList));
  if (m_edSentence == nullptr || m_lbSuggestions == nullptr)
    return false;
  // ShowState uses what FindWindow returns for these buttons unchecked, so a layout lacking one of
  // them is refused here.
  for (const int id : {kSkipButton, kIgnoreAllButton, kAddButton, kChangeButton, kChangeAllButton, kAutoReplaceButton,
                       kOptionsButton, kUndoButton, kCancelButton})
    if (dynamic_cast<wxButton*>(FindWindow(id)) == nullptr)
      return false;
  m_target = std::make_unique<SpellEditCheckTarget>(*m_pTarget);
  m_sentence = std::make_unique<SpellSentenceField>(*m_edSentence);
  m_model = std::make_unique<SpellCheckDlgModel>(m_manager, *m_target, *m_sentence);
  // Handle dereferences m_model, so events are bound only once it exists.
  BindEvents();
  return true;
}

void CSpellCheckDlg::BindEvents()
{
  const auto bindButton = [this](int id, void (SpellCheckDlgModel::*handler)()) {
    Bind(
        wxEVT_BUTTON, [this, handler](wxCommandEvent&) { Handle(handler); }, id);
  };
  bindButton(kSkipButton, &SpellCheckDlgModel::OnSkip);
  bindButton(kIgnoreAllButton, &SpellCheckDlgModel::OnIgnoreAll);
  bindButton(kAddButton, &SpellCheckDlgModel::OnAdd);
  bindButton(kChangeButton, &SpellCheckDlgModel::OnChange);
  bindButton(kChangeAllButton, &SpellCheckDlgModel::OnChangeAll);
  bindButton(kAutoReplaceButton, &SpellCheckDlgModel::OnAutoReplace);
  bindButton(kOptionsButton, &SpellCheckDlgModel::OnOptions);
  bindButton(kUndoButton, &SpellCheckDlgModel::OnUndo);
  bindButton(kCancelButton, &SpellCheckDlgModel::OnCancel);
  Bind(
      wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { Handle(&SpellCheckDlgModel::OnChange); }, kSuggestionList);
  Bind(
      wxEVT_TEXT, [this](wxCommandEvent&) { Handle(&SpellCheckDlgModel::OnSentenceChanged); }, kSentenceBox);
  // The window manager's close box closes as Cancel does; Escape presses Cancel.
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Handle(&SpellCheckDlgModel::OnCancel); });
  SetEscapeId(kCancelButton);
}

void CSpellCheckDlg::Handle(void (SpellCheckDlgModel::*handler)())
{
  // The list's selection is the user's, so the model learns it before every decision.
  m_model->SelectSuggestion(m_lbSuggestions->GetSelection());
  (m_model.get()->*handler)();
  ShowState();
}

void CSpellCheckDlg::ShowState()
{
  // The model raises its count with each fill. Refilling only when the count differs keeps the
  // user's selection and scroll position through events that bring no new suggestions, such as
  // typing in the sentence box.
  if (m_nSuggestionsShown != m_model->GetSuggestionsFilled()) {
    m_nSuggestionsShown = m_model->GetSuggestionsFilled();
    wxArrayString entries;
    for (const CString& suggestion : m_model->GetSuggestions())
      entries.Add(wxString::FromUTF8(suggestion));
    m_lbSuggestions->Set(entries);
    if (m_model->GetSelectedSuggestion() >= 0)
      m_lbSuggestions->SetSelection(m_model->GetSelectedSuggestion());
  }
  // Change is left out: after an edit of the sentence the model disables the other actions, and
  // Change is then what rechecks the edited text and enables them again.
  for (const int id : {kSkipButton, kIgnoreAllButton, kAddButton, kChangeAllButton, kAutoReplaceButton})
    FindWindow(id)->Enable(m_model->AreActionsEnabled());
  FindWindow(kUndoButton)->Enable(m_model->IsUndoEnabled());
  if (m_model->IsCancelClose())
    FindWindow(kCancelButton)->SetLabel(wxString::FromUTF8(LoadSpellText(SpellCheckDlgModel::kStrClose)));
  // DoModal also calls this before ShowModal, when there is no modal loop to end; it then reads
  // the result itself.
  if (const std::optional<int> result = m_model->GetResult(); result && IsModal())
    EndModal(*result == IDOK ? wxID_OK : wxID_CANCEL);
}

int CSpellCheckDlg::DoModal()
{
  // The target is tested first because Create dereferences it.
  if (m_pTarget == nullptr || !Create())
    return -1;
  m_model->OnInitDialog();
  ShowState();
  // Nothing to check: the run ends before the user sees the window.
  if (const std::optional<int> result = m_model->GetResult())
    return *result;
  return ShowModal() == wxID_OK ? IDOK : IDCANCEL;
}

int RunSpellCheckDlg(CSpellEditCtrl& target)
{
  CAppCommon* app = GetAppCommon();
  // Without a manager the model takes every word as known, so the run reports completion and
  // returns IDOK.
  CSpellCheckDlg dialog(app != nullptr ? dynamic_cast<CSpellMgr*>(app->GetSpellMgr()) : nullptr);
  dialog.SetTarget(&target);
  return dialog.DoModal();
}
