#pragma once
// The spell-checking edit control: a one-line or multi-line edit that every text entry of the editor
// uses (the form entry edits, the text dialogs, the in-place text entry). Until the spell checker
// arrives it is a plain edit that keeps the checker's switches and answers for no marked word, so
// that its users call the operations they will keep; the checker fills them in here.

#include "afx/WinRecords.h"

#include <string>
#include <vector>
#include <wx/textctrl.h>

class wxKeyEvent;

class CSpellEditCtrl : public wxTextCtrl {
  wxDECLARE_DYNAMIC_CLASS(CSpellEditCtrl);

public:
  // Not yet created (the layout's handler or Create makes the window).
  CSpellEditCtrl() = default;
  CSpellEditCtrl(const CSpellEditCtrl&) = delete;
  CSpellEditCtrl& operator=(const CSpellEditCtrl&) = delete;

  using wxTextCtrl::Create;
  // Creates the window with a sunken edge and an empty text over the rectangle (parent client
  // coordinates); `style` takes wx text-control styles.
  virtual bool Create(long style, const RECT& rect, wxWindow* parent, int id);

  // Checking on or off; on at creation.
  virtual void EnableSpellCheck(bool enable) { m_spellCheck = enable; }
  bool IsSpellCheckEnabled() const { return m_spellCheck; }
  // While suspended, requests to mark the misspelt words again do nothing.
  virtual void SuspendMarks() { m_marksSuspended = true; }
  virtual void ResumeMarks() { m_marksSuspended = false; }
  bool AreMarksSuspended() const { return m_marksSuspended; }
  // Whether the spell check dialog is open over this control: a focus leaving for it is no end of
  // the entry.
  virtual bool IsInSpellDialog() const { return m_inSpellDialog; }
  virtual void SetInSpellDialog(bool open) { m_inSpellDialog = open; }

  // The n-th suggestion for the word under the last right click, from 1; empty when there are
  // fewer.
  virtual std::string GetSuggestion(int n) const;
  virtual void ClearSuggestions() { m_suggestions.clear(); }
  // Drops every mark of a misspelt word.
  virtual void ClearErrorTags() {}
  virtual void SelectAllText() { SelectAll(); }
  // The selection's start and end differ.
  virtual bool HasSelection() const;
  // The control's own keys before the window handles them; true when it took the key. Derived
  // edits end their own key handling here.
  virtual bool PreTranslateMessage(wxKeyEvent& event);

private:
  bool m_spellCheck = true;
  bool m_marksSuspended = false;
  bool m_inSpellDialog = false;
  std::vector<std::string> m_suggestions;
};
