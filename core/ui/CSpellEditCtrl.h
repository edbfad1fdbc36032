#pragma once
// The spell-checking edit control: a one-line or multi-line edit that every text entry of the editor
// uses (the form entry edits, the text dialogs, the in-place text entry). It marks the misspelt words
// of its visible lines with the toolkit's red error underline as the user types, replaces a commonly
// misspelled word when it is completed, offers suggestions on a right click over a marked word and
// opens the spell check dialog on F7. Every decision about a word comes from the spell manager.

#include "afx/MessageTarget.h"
#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "core/ui/SpellEditMarker.h"
#include "wx/WindowMessageTarget.h"

#include <string>
#include <vector>
#include <wx/string.h>
#include <wx/textctrl.h>

class ISpellMgr;
class MessageEvent;
class wxCommandEvent;
class wxContextMenuEvent;
class wxKeyEvent;
class wxMouseEvent;
class wxSizeEvent;

// The key that opens the spell check dialog: each modifier 1 when it must be down, 0 when it must be
// up, and the toolkit's key code.
struct SpellHotKey {
  int bShift = 0;
  int bControl = 0;
  int bAlt = 0;
  int nVirtKey = 0;
};

class CSpellEditCtrl : public wxTextCtrl {
  wxDECLARE_DYNAMIC_CLASS(CSpellEditCtrl);

public:
  // Not yet created (the layout's handler or Create makes the window).
  CSpellEditCtrl();
  ~CSpellEditCtrl() override;
  CSpellEditCtrl(const CSpellEditCtrl&) = delete;
  CSpellEditCtrl& operator=(const CSpellEditCtrl&) = delete;

  using wxTextCtrl::Create;
  // Creates the window with a sunken edge and an empty text over the rectangle (parent client
  // coordinates); `style` takes wx text-control styles.
  virtual bool Create(long style, const RECT& rect, wxWindow* parent, int id);

  // Checking on or off; on at creation.
  virtual void EnableSpellCheck(bool enable) { m_spellCheck = enable; }
  bool IsSpellCheckEnabled() const { return m_spellCheck; }
  // While suspended, requests to mark the misspelt words again are dropped.
  virtual void SuspendMarks() { m_marksSuspended = true; }
  virtual void ResumeMarks() { m_marksSuspended = false; }
  bool AreMarksSuspended() const { return m_marksSuspended; }
  // Whether the spell check dialog is open over this control: a focus leaving for it is no end of
  // the entry.
  virtual bool IsInSpellDialog() const { return m_inSpellDialog; }
  virtual void SetInSpellDialog(bool open) { m_inSpellDialog = open; }

  // The key event is the key down of the hot key, its modifiers exactly as the key asks.
  virtual bool IsHotKey(const wxKeyEvent& event, const SpellHotKey& key) const;
  // After a separator was typed: replaces the word before it by its automatic replacement.
  virtual void AutoReplaceLastWord();
  // Runs the spell check dialog over this control; the focus comes back here afterwards.
  virtual void ShowSpellDialog();
  // The n-th suggestion for the word under the last right click, from 1; empty when there are
  // fewer.
  virtual std::string GetSuggestion(int n) const;
  // Selects the whole text and asks for the marks again.
  virtual void SelectAllText();
  // The suggestion of that menu command takes the place of the word under the last right click.
  virtual void ReplaceWithSuggestion(UINT commandId);
  // The selection's start and end differ.
  virtual bool HasSelection() const;
  // The first marked word whose rectangle holds the client point; null when none.
  virtual const SpellErrorTag* FindErrorTagAt(int x, int y) const;
  // Forgets the suggestions and the word under the last right click.
  virtual void ClearSuggestions();
  // Drops every mark of a misspelt word.
  virtual void ClearErrorTags();
  // The control's own keys before the window handles them; true when it took the key. Derived
  // edits end their own key handling here.
  virtual bool PreTranslateMessage(wxKeyEvent& event);

  // The words marked by the last recheck.
  const std::vector<SpellErrorTag>& GetErrorTags() const { return m_errorTags; }
  // Where the recheck requests of this control are posted.
  TargetId GetMessageTarget() const { return m_target.Id(); }
  // Asks for the marks again once the events waiting now are handled.
  void PostRecheck();

  // The one level of undo the edit keeps: the text and selection before the last replacement or run
  // of typing.
  bool CanUndoEdit() const { return m_undo.valid; }
  void UndoEdit();
  // Replaces the characters [from, to) so that UndoEdit restores them.
  void ReplaceWithUndo(long from, long to, const wxString& text);

  // The right-click menu over a client point: sets the word under it as the current one, fetches its
  // suggestions and gives the menu's rows; false, with nothing changed, when no marked word is there or
  // the spell manager is not ready.
  bool PrepareSpellMenu(const wxPoint& point, std::vector<SpellMenuRow>& rows);

private:
  // The spell manager of the module; null while none exists.
  static ISpellMgr* SpellMgr();

  void OnMessage(MessageEvent& event);
  // Re-reads the visible lines and marks their misspelt words anew.
  void OnRecheck();
  void OnTextChanged(wxCommandEvent& event);
  void OnKeyDown(wxKeyEvent& event);
  void OnChar(wxKeyEvent& event);
  // The work of a typed character once the toolkit has put it in the text.
  void AfterChar(wxChar typed);
  void OnMouseChange(wxMouseEvent& event);
  void OnSize(wxSizeEvent& event);
  void OnContextMenu(wxContextMenuEvent& event);
  bool ShowSpellMenu(const wxPoint& point);
  void OnSuggestion(wxCommandEvent& event);
  void OnAddWord(wxCommandEvent& event);
  void OnIgnoreWord(wxCommandEvent& event);
  void OnEditCommand(wxCommandEvent& event);
  void RedrawNow();
  void ScrollCaretIntoView();
  void RememberForUndo();
  std::u32string Text32() const;

  struct UndoState {
    bool valid = false;
    wxString text;
    long from = 0;
    long to = 0;
  };

  static SpellHotKey m_hotKey;

  WindowMessageTarget m_target;
  std::vector<SpellErrorTag> m_errorTags;
  bool m_marksSuspended = false;
  bool m_spellCheck = true;
  bool m_inSpellDialog = false;
  const SpellErrorTag* m_pCurrentTag = nullptr;
  std::vector<std::string> m_suggestions;
  UndoState m_undo;
  // A run of typed characters is one step of undo.
  bool m_typing = false;
  bool m_scrollWatched = false;
};
