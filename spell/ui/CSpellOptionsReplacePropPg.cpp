#include "spell/ui/CSpellOptionsReplacePropPg.h"

#include "spell/CSpellMgr.h"
#include "spell/WordTokeniser.h"
#include "spell/ui/SpellPageLayout.h"
#include "spell/ui/SpellReplacePageModel.h"

#include <algorithm>
#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

namespace {

// "Incorrect" and "Correct", the two columns' titles.
constexpr UINT kStrIncorrectColumn = 7320;
constexpr UINT kStrCorrectColumn = 7321;

void ClearPairSelection(wxListCtrl& list)
{
  for (long row = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = list.GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    list.SetItemState(row, 0, wxLIST_STATE_SELECTED);
}

}  // namespace

CSpellOptionsReplacePropPg::CSpellOptionsReplacePropPg(CSpellMgr& manager, SpellReplacePageModel& model)
    : CMFCPropertyPage(SpellPageCaption(kTemplate)), m_manager(manager), m_model(model)
{}

wxWindow* CSpellOptionsReplacePropPg::CreatePageWindow(wxWindow* parent)
{
  wxPanel* panel = MakeSpellPageWindow(parent, kTemplate);
  // The controls are found through the window being made until the sheet takes it.
  m_creating = panel;
  // The rows are what the page hands back when the sheet closes, with a list to show them or not.
  m_model.FillList(m_manager);
  wxListCtrl* list = GetPairList();
  if (list != nullptr) {
    // The widths follow the list's width once the page is laid out (OnSetActive).
    list->InsertColumn(0, wxString::FromUTF8(LoadSpellText(kStrIncorrectColumn)), wxLIST_FORMAT_LEFT);
    list->InsertColumn(1, wxString::FromUTF8(LoadSpellText(kStrCorrectColumn)), wxLIST_FORMAT_LEFT);
    m_columnsSized = false;
    for (const CSpellWordPair& pair : m_model.GetRows())
      AppendRow(pair);
    list->Bind(wxEVT_LIST_KEY_DOWN, &CSpellOptionsReplacePropPg::OnListKeyDown, this);
    list->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& event) { m_model.Select(event.GetIndex()); });
    list->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { m_model.Select(SpellReplacePageModel::kNoRow); });
  }
  ShowWords();
  // The two words follow their fields as the user types.
  if (wxTextCtrl* field = Field(kIncorrectField))
    field->Bind(wxEVT_TEXT,
                [this, field](wxCommandEvent&) { m_model.m_strIncorrect = field->GetValue().utf8_string(); });
  if (wxTextCtrl* field = Field(kCorrectField))
    field->Bind(wxEVT_TEXT, [this, field](wxCommandEvent&) { m_model.m_strCorrect = field->GetValue().utf8_string(); });
  panel->Bind(wxEVT_BUTTON, &CSpellOptionsReplacePropPg::OnAddWords, this, kAddWordsButton);
  m_creating = nullptr;
  return panel;
}

wxWindow* CSpellOptionsReplacePropPg::Panel() const
{
  return m_creating != nullptr ? m_creating : GetWindow();
}

wxListCtrl* CSpellOptionsReplacePropPg::GetPairList() const
{
  const wxWindow* panel = Panel();
  return panel != nullptr ? dynamic_cast<wxListCtrl*>(panel->FindWindow(kPairList)) : nullptr;
}

wxTextCtrl* CSpellOptionsReplacePropPg::Field(int control) const
{
  const wxWindow* panel = Panel();
  return panel != nullptr ? dynamic_cast<wxTextCtrl*>(panel->FindWindow(control)) : nullptr;
}

void CSpellOptionsReplacePropPg::AppendRow(const CSpellWordPair& pair)
{
  wxListCtrl* list = GetPairList();
  if (list == nullptr)
    return;
  const long row = list->InsertItem(list->GetItemCount(), wxString::FromUTF8(pair.GetIncorrect()));
  list->SetItem(row, 1, wxString::FromUTF8(pair.GetCorrect()));
}

void CSpellOptionsReplacePropPg::ShowWords()
{
  // ChangeValue sends no text event: the words are already what the fields show.
  if (wxTextCtrl* field = Field(kIncorrectField))
    field->ChangeValue(wxString::FromUTF8(m_model.m_strIncorrect));
  if (wxTextCtrl* field = Field(kCorrectField))
    field->ChangeValue(wxString::FromUTF8(m_model.m_strCorrect));
}

void CSpellOptionsReplacePropPg::OnAddWords(wxCommandEvent&)
{
  if (!m_model.AddWords(m_manager))
    return;
  AppendRow(m_model.GetRows().back());
  ShowWords();
  // No row stays selected.
  if (wxListCtrl* list = GetPairList())
    ClearPairSelection(*list);
}

void CSpellOptionsReplacePropPg::OnListKeyDown(wxListEvent& event)
{
  // Other keys keep the list's own handling.
  event.Skip();
  if (event.GetKeyCode() != WXK_DELETE)
    return;
  wxListCtrl* list = GetPairList();
  const long selected = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
  m_model.Select(static_cast<int>(selected));
  const int row = m_model.DeleteSelected();
  if (row == SpellReplacePageModel::kNoRow)
    return;
  list->DeleteItem(row);
  // The place of the deleted row stays in view; no row is selected afterwards.
  if (list->GetItemCount() > 0)
    list->EnsureVisible(std::min<long>(row, list->GetItemCount() - 1));
  ClearPairSelection(*list);
  m_model.Select(SpellReplacePageModel::kNoRow);
}

bool CSpellOptionsReplacePropPg::OnSetActive()
{
  wxListCtrl* list = GetPairList();
  if (list != nullptr && !m_columnsSized) {
    const int width = ReplacePairColumnWidth(list->GetClientSize().GetWidth());
    list->SetColumnWidth(0, width);
    list->SetColumnWidth(1, width);
    m_columnsSized = true;
  }
  return true;
}

void CSpellOptionsReplacePropPg::OnOK()
{
  m_model.TakeRowsAsLines();
}

void CSpellOptionsReplacePropPg::OnCancel()
{
  m_model.TakeRowsAsLines();
}
