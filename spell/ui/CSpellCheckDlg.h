#pragma once
// The "Spelling" dialog: the spell check of an edit control's text, sentence by sentence, with the
// sentence box, the suggestion list and the buttons of layout 7333. Its decisions are the model's;
// this window hands the model its events and shows what the model holds after each.

#include "afx/WinTypes.h"
#include "spell/ui/SpellCheckDlgModel.h"

#include <cstdint>
#include <memory>
#include <wx/dialog.h>

class CSpellEditCtrl;
class CSpellMgr;
class SpellEditCheckTarget;
class SpellSentenceField;
class wxListBox;
class wxTextCtrl;

class CSpellCheckDlg : public wxDialog {
public:
  static constexpr std::uint32_t kTemplate = 7333;
  static constexpr int kSentenceBox = 7339;
  static constexpr int kSkipButton = 7340;
  static constexpr int kIgnoreAllButton = 7341;
  static constexpr int kAddButton = 7342;
  static constexpr int kChangeButton = 7343;
  static constexpr int kChangeAllButton = 7344;
  static constexpr int kAutoReplaceButton = 7345;
  static constexpr int kOptionsButton = 7346;
  static constexpr int kUndoButton = 7347;
  static constexpr int kCancelButton = 7348;
  static constexpr int kSuggestionList = 7349;

  // Over the manager (null: every word is known); the window is made by DoModal.
  explicit CSpellCheckDlg(CSpellMgr* manager);
  ~CSpellCheckDlg() override;

  // The edit control to check; the opener sets it before the run.
  void SetTarget(CSpellEditCtrl* target) { m_pTarget = target; }
  // Builds the window without a parent and shows the first unknown word; when there is none, ends at
  // once without showing the window. IDOK when the check ran to its end, IDCANCEL when the user
  // closed it, -1 without a target or when the layout cannot be built.
  int DoModal();

  // Null until DoModal has built the window.
  SpellCheckDlgModel* GetModel() { return m_model.get(); }

private:
  bool Create();
  void BindEvents();
  // Runs one of the model's handlers, then shows the model's state.
  void Handle(void (SpellCheckDlgModel::*handler)());
  // The model's state in the controls; ends the modal run once the model has a result.
  void ShowState();

  CSpellMgr* m_manager;
  wxListBox* m_lbSuggestions = nullptr;
  wxTextCtrl* m_edSentence = nullptr;
  CSpellEditCtrl* m_pTarget = nullptr;
  std::unique_ptr<SpellEditCheckTarget> m_target;
  std::unique_ptr<SpellSentenceField> m_sentence;
  std::unique_ptr<SpellCheckDlgModel> m_model;
  int m_nSuggestionsShown = 0;
};

// The installed spell check dialog: runs it modally over the edit control with the module's spell
// manager and returns its result.
int RunSpellCheckDlg(CSpellEditCtrl& target);
