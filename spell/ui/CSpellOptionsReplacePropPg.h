#pragma once
// The Replacement dictionary page of the spelling options (layout 7337): the stored pairs of a
// misspelling and its correction as rows of the list 7365 (report view, no header, one row
// selectable), the fields 7363 and 7364 for a new pair's two words and "Add Words" (7367), which adds
// the pair when the dictionaries do not know its misspelling yet. Delete removes the selected row.
// When the sheet closes, the rows become the pairs the sheet hands to the replacement dictionary.

#include "afx/CString.h"
#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertyPage.h"

class CSpellMgr;
class CSpellWordPair;
class SpellReplacePageModel;
class wxCommandEvent;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

class CSpellOptionsReplacePropPg : public CMFCPropertyPage {
public:
  static constexpr UINT kTemplate = 7337;
  static constexpr int kIncorrectField = 7363;
  static constexpr int kCorrectField = 7364;
  static constexpr int kPairList = 7365;
  static constexpr int kAddWordsButton = 7367;

  CSpellOptionsReplacePropPg(CSpellMgr& manager, SpellReplacePageModel& model);

  // The first time the page is shown, laid out in the sheet, each column takes half the list's width
  // less a margin.
  bool OnSetActive() override;
  // The sheet's run ends: the rows become the page's lines. A page never opened keeps its lines.
  void OnOK() override;
  void OnCancel() override;

  wxListCtrl* GetPairList() const;

protected:
  // The layout with the two columns, the rows of the stored pairs and the handlers.
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  void AppendRow(const CSpellWordPair& pair);
  void ShowWords();
  void OnAddWords(wxCommandEvent& event);
  void OnListKeyDown(wxListEvent& event);
  // The page's window, or the one being made.
  wxWindow* Panel() const;
  wxTextCtrl* Field(int control) const;

  CSpellMgr& m_manager;
  SpellReplacePageModel& m_model;
  wxWindow* m_creating = nullptr;
  bool m_columnsSized = false;
};
