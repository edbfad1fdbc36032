#pragma once
// The spell check dialog without its window. It walks the text of an edit control sentence by
// sentence, puts the sentence that holds the next unknown word into the sentence box with that word
// selected, and carries out the user's decisions: skip the word, ignore it everywhere, add it to the
// user dictionary, change it once or everywhere in this run, record it as an automatic replacement,
// check an edited sentence again, undo the last of these or run the options sheet. Every change of the
// sentence box is written into the edit control at once.
//
// The window shows what this holds (the suggestions, which buttons are enabled, the Cancel button's
// text, whether the run has ended) after each event it hands on. Sentences end with '!', '.' or '?';
// positions count characters.

#include "afx/CString.h"
#include "afx/WinTypes.h"
#include "spell/CSpellDictionaryReplace.h"

#include <optional>
#include <string>
#include <vector>

class CSpellMgr;
class ISpellCheckTarget;
class ISpellSentenceBox;

class SpellCheckDlgModel {
public:
  static constexpr UINT kStrCheckComplete = 7323;
  static constexpr UINT kStrSelectSuggestion = 7324;
  static constexpr UINT kStrNoSuggestions = 7326;
  static constexpr UINT kStrClose = 7327;

  // Who is changing the sentence box.
  enum class State : int {
    kIdle = 0,      // nobody: a change now is the user's edit
    kChanging = 1,  // the dialog itself
    kEdited = 2,    // the user has changed it; Change checks the edited sentence
  };

  // The last action, which Undo takes back.
  enum UndoKind : int {
    kUndoChange = 0,
    kUndoChangeAll = 1,
    kUndoIgnoreAll = 2,
    kUndoSkip = 3,
    kUndoAdd = 4,
    kUndoAutoReplace = 5,
    kUndoNothing = 6,
  };

  // The state before the last action.
  struct UndoRecord {
    int nKind = kUndoNothing;
    int nSentenceSelStart = 0;
    int nSentenceSelEnd = 0;
    int nNextSentence = 0;
    int nSentenceStart = 0;
    int nSentenceLength = 0;
    int nWordPos = -1;
    std::u32string strWord;
    std::u32string strSentenceText;
    int nTargetSelStart = 0;
    int nTargetSelEnd = 0;
    std::u32string strTargetText;
  };

  // A null manager, like one that is not ready, knows every word.
  SpellCheckDlgModel(CSpellMgr* manager, ISpellCheckTarget& target, ISpellSentenceBox& box);
  // Closing: the change-all list goes, and the manager's ignore list too unless ignored words persist
  // for the session.
  ~SpellCheckDlgModel();
  SpellCheckDlgModel(const SpellCheckDlgModel&) = delete;
  SpellCheckDlgModel& operator=(const SpellCheckDlgModel&) = delete;

  // The dialog opens: shows the first unknown word, or ends the run at once when there is none.
  void OnInitDialog();
  void OnSkip();
  void OnIgnoreAll();
  void OnAdd();
  // Also a double click in the suggestion list.
  void OnChange();
  void OnChangeAll();
  void OnAutoReplace();
  void OnOptions();
  void OnUndo();
  // Cancel, Close or the Escape key.
  void OnCancel();
  // The sentence box's text changed: the user's edit, or one of the dialog's own replacements.
  void OnSentenceChanged();
  // The suggestion the list shows selected; -1 for none.
  void SelectSuggestion(int index);

  // The text of the Cancel button becomes "Close".
  void CancelToClose();
  // Skip, Ignore All, Add, Change All and Auto Replace off; Change stays.
  void DisableActions();
  void EnableActions();
  // Puts the sentence box's text in place of the current sentence in the target.
  void WriteSentenceToTarget();
  void SaveUndo(int kind);
  // Adds the normalised pair to the change-all list.
  void AddChangeAll(const CString& word, const CString& replacement);
  // Goes on checking the sentence box's sentence from `pos`, then the sentences after it.
  void ContinueFrom(int pos);
  // The suggestions for the word on show, the first selected.
  void FillSuggestions();
  // True when no unknown word lies at or after `from`; otherwise the word and its position are kept.
  bool CheckSentence(const std::u32string& sentence, int from);
  // Sentence `index` of the target's text (from 0) and the index of its first character there; false
  // when the text has no such sentence. Blanks, CR and LF before a sentence are not part of it; the
  // text after the last end mark is one more sentence, possibly empty.
  bool GetSentence(int index, int& start, std::u32string& sentence) const;
  // Shows the next unknown word that has no pair in the change-all list; false when none is left.
  bool FindNextError();
  void Reset();

  State GetState() const { return m_nState; }
  bool IsCancelClose() const { return m_bCancelClose; }
  bool AreActionsEnabled() const { return m_bActionsEnabled; }
  bool IsUndoEnabled() const { return m_bUndoEnabled; }
  const std::vector<CString>& GetSuggestions() const { return m_suggestions; }
  int GetSelectedSuggestion() const { return m_nSelected; }
  // Grows each time the suggestions are filled anew.
  int GetSuggestionsFilled() const { return m_nSuggestionsFilled; }
  // IDOK once the check ran to its end, IDCANCEL once the user closed it; none while it runs.
  std::optional<int> GetResult() const { return m_result; }

  const std::u32string& GetWord() const { return m_strWord; }
  int GetWordPos() const { return m_nWordPos; }
  int GetSentenceStart() const { return m_nSentenceStart; }
  int GetSentenceLength() const { return m_nSentenceLength; }
  int GetNextSentence() const { return m_nNextSentence; }
  const CSpellDictionaryReplace& GetChangeAll() const { return m_changeAll; }
  const UndoRecord& GetUndo() const { return m_undo; }

private:
  // Shows the word CheckSentence has just found in the sentence, replacing it and every later one of
  // the sentence that the change-all list pairs; true when a word now waits for the user.
  bool ShowWord(std::u32string sentence);
  // Changing the word once or everywhere in this run.
  void ChangeWord(bool everywhere);
  // The selected suggestion; none, after its message, when nothing usable is selected.
  std::optional<CString> ChosenSuggestion() const;
  // In the sentence box, the word on show becomes the replacement, as a change of the dialog's own.
  void ReplaceWordInBox(const std::u32string& replacement);
  // The position just after the word on show when it reads `word`.
  int PositionAfter(const std::u32string& word) const;
  bool IsKnown(const std::u32string& word);
  void Complete();

  CSpellMgr* m_manager;
  ISpellCheckTarget& m_target;
  ISpellSentenceBox& m_box;

  int m_nNextSentence = 0;
  int m_nSentenceStart = 0;
  int m_nSentenceLength = 0;
  int m_nWordPos = -1;
  std::u32string m_strWord;
  State m_nState = State::kIdle;
  CSpellDictionaryReplace m_changeAll;
  UndoRecord m_undo;

  std::vector<CString> m_suggestions;
  // The one entry is "No suggestions", not a word.
  bool m_bNoSuggestions = false;
  int m_nSelected = -1;
  int m_nSuggestionsFilled = 0;
  bool m_bCancelClose = false;
  bool m_bActionsEnabled = true;
  bool m_bUndoEnabled = false;
  std::optional<int> m_result;
};
