#include "spell/ui/SpellCheckDlgModel.h"

#include "afx/MessageBox.h"
#include "core/ui/SpellEditMarker.h"
#include "spell/CSpellMgr.h"
#include "spell/CSpellWordPair.h"
#include "spell/WordTokeniser.h"
#include "spell/ui/SpellCheckTarget.h"
#include "spell/ui/SpellPageMessage.h"
#include "spell/ui/SpellSentenceBox.h"

#include <algorithm>
#include <list>
#include <string_view>
#include <utility>

namespace spell_check_dlg {
namespace {

bool IsEndMark(char32_t c)
{
  return c == U'!' || c == U'.' || c == U'?';
}

// Blanks and line breaks before a sentence are not part of it; a tab is.
bool IsSkippedBeforeSentence(char32_t c)
{
  return c == U' ' || c == U'\r' || c == U'\n';
}

int Length(const std::u32string& text)
{
  return static_cast<int>(text.size());
}

int CountEndMarks(std::u32string_view text)
{
  int marks = 0;
  for (const char32_t c : text)
    marks += IsEndMark(c) ? 1 : 0;
  return marks;
}

// The dialog's own change of the sentence box: in the changing state until it ends, then back in the
// state it found.
class ChangingScope {
public:
  explicit ChangingScope(SpellCheckDlgModel::State& state)
      : m_state(state), m_previous(std::exchange(state, SpellCheckDlgModel::State::kChanging))
  {}
  ~ChangingScope() { m_state = m_previous; }
  ChangingScope(const ChangingScope&) = delete;
  ChangingScope& operator=(const ChangingScope&) = delete;

private:
  SpellCheckDlgModel::State& m_state;
  SpellCheckDlgModel::State m_previous;
};

}  // namespace
}  // namespace spell_check_dlg

using namespace spell_check_dlg;

SpellCheckDlgModel::SpellCheckDlgModel(CSpellMgr* manager, ISpellCheckTarget& target, ISpellSentenceBox& box)
    : m_manager(manager), m_target(target), m_box(box)
{}

SpellCheckDlgModel::~SpellCheckDlgModel()
{
  m_changeAll.Clear();
  if (m_manager != nullptr && !m_manager->IsIgnoredWordsPersist())
    m_manager->ClearIgnoreList();
}

void SpellCheckDlgModel::OnInitDialog()
{
  m_bUndoEnabled = false;
  Reset();
  if (!FindNextError())
    Complete();
}

void SpellCheckDlgModel::Reset()
{
  m_nSentenceStart = 0;
  m_nNextSentence = 0;
}

void SpellCheckDlgModel::Complete()
{
  ShowSpellPageMessage(kStrCheckComplete);
  m_result = IDOK;
}

void SpellCheckDlgModel::CancelToClose()
{
  m_bCancelClose = true;
}

void SpellCheckDlgModel::DisableActions()
{
  m_bActionsEnabled = false;
}

void SpellCheckDlgModel::EnableActions()
{
  m_bActionsEnabled = true;
}

bool SpellCheckDlgModel::GetSentence(int index, int& start, std::u32string& sentence) const
{
  sentence.clear();
  const std::u32string text = m_target.GetText();
  // The end marks met so far.
  int marks = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char32_t c = text[at];
    if (!sentence.empty()) {
      sentence += c;
    } else if (!IsSkippedBeforeSentence(c)) {
      start = static_cast<int>(at);
      sentence += c;
    }
    if (!IsEndMark(c))
      continue;
    ++marks;
    if (marks == index + 1)
      break;
    sentence.clear();
  }
  return marks == index + 1 || (marks == index && !text.empty());
}

bool SpellCheckDlgModel::IsKnown(const std::u32string& word)
{
  const CString stripped = StripToWord(SpellTextToUtf8(word));
  if (stripped.empty() || m_manager == nullptr)
    return true;
  std::list<CString> suggestions;
  bool replaced = false;
  return m_manager->CheckWord(stripped, suggestions, false, replaced);
}

bool SpellCheckDlgModel::CheckSentence(const std::u32string& sentence, int from)
{
  m_nWordPos = -1;
  std::u32string word;
  const int length = Length(sentence);
  if (from < 0)
    from = 0;
  // One position past the end closes the last word.
  for (int at = from; at <= length; ++at) {
    if (at < length && !IsWordSeparator(sentence[static_cast<std::size_t>(at)])) {
      if (m_nWordPos == -1)
        m_nWordPos = at;
      word += sentence[static_cast<std::size_t>(at)];
      continue;
    }
    if (!IsKnown(word)) {
      m_strWord = word;
      return false;
    }
    word.clear();
    m_nWordPos = -1;
  }
  return true;
}

int SpellCheckDlgModel::PositionAfter(const std::u32string& word) const
{
  return m_nWordPos + Length(word) + 1;
}

bool SpellCheckDlgModel::ShowWord(std::u32string sentence)
{
  for (;;) {
    m_nSentenceLength = Length(sentence);
    // Putting a whole sentence into the box is no edit of the user's.
    m_box.SetText(sentence);
    m_box.SetSelection(m_nWordPos, m_nWordPos + Length(m_strWord));
    const std::u32string replacement = SpellTextFromUtf8(m_changeAll.Lookup(SpellTextToUtf8(m_strWord)));
    if (replacement.empty()) {
      FillSuggestions();
      return true;
    }
    const int next = PositionAfter(replacement);
    ReplaceWordInBox(replacement);
    sentence = m_box.GetText();
    WriteSentenceToTarget();
    if (CheckSentence(sentence, next))
      return false;
  }
}

void SpellCheckDlgModel::ReplaceWordInBox(const std::u32string& replacement)
{
  const ChangingScope changing(m_nState);
  m_box.SetSelection(m_nWordPos, m_nWordPos + Length(m_strWord));
  m_box.ReplaceSelection(replacement);
  OnSentenceChanged();
}

void SpellCheckDlgModel::FillSuggestions()
{
  std::list<CString> found;
  bool replaced = false;
  const CString stripped = StripToWord(SpellTextToUtf8(m_strWord));
  if (m_manager != nullptr && !stripped.empty())
    m_manager->CheckWord(stripped, found, true, replaced);
  m_suggestions.assign(found.begin(), found.end());
  m_bNoSuggestions = m_suggestions.empty();
  if (m_bNoSuggestions)
    m_suggestions.push_back(LoadSpellText(kStrNoSuggestions));
  m_nSelected = 0;
  ++m_nSuggestionsFilled;
}

bool SpellCheckDlgModel::FindNextError()
{
  for (;;) {
    std::u32string sentence;
    if (!GetSentence(m_nNextSentence, m_nSentenceStart, sentence))
      return false;
    bool waiting = false;
    if (!CheckSentence(sentence, 0))
      waiting = ShowWord(sentence);
    ++m_nNextSentence;
    if (waiting)
      return true;
  }
}

void SpellCheckDlgModel::ContinueFrom(int pos)
{
  const std::u32string sentence = m_box.GetText();
  if (!CheckSentence(sentence, pos) && ShowWord(sentence))
    return;
  if (!FindNextError())
    Complete();
}

void SpellCheckDlgModel::WriteSentenceToTarget()
{
  const std::u32string text = m_box.GetText();
  const std::u32string whole = m_target.GetText();
  const std::u32string_view replaced = std::u32string_view(whole).substr(
      std::min(static_cast<std::size_t>(m_nSentenceStart), whole.size()), static_cast<std::size_t>(m_nSentenceLength));
  // Writing the same text again would only cost the target its one step of undo.
  if (replaced != text) {
    // Sentences are counted by end marks: an end mark the new text adds or takes away shifts the
    // number of every later sentence. Unshifted, the walk would take a piece of this sentence as the
    // next one (and check a replacement that holds an end mark again and again), or pass over the
    // sentence that a removed end mark joined to this one.
    m_nNextSentence += CountEndMarks(text) - CountEndMarks(replaced);
    m_target.SetSelection(m_nSentenceStart, m_nSentenceStart + m_nSentenceLength);
    m_target.ReplaceSelection(text);
  }
  m_nSentenceLength = Length(text);
}

void SpellCheckDlgModel::SaveUndo(int kind)
{
  m_undo.nKind = kind;
  m_box.GetSelection(m_undo.nSentenceSelStart, m_undo.nSentenceSelEnd);
  m_undo.nNextSentence = m_nNextSentence;
  m_undo.nSentenceStart = m_nSentenceStart;
  m_undo.nSentenceLength = m_nSentenceLength;
  m_undo.nWordPos = m_nWordPos;
  m_undo.strWord = m_strWord;
  m_undo.strSentenceText = m_box.GetText();
  m_target.GetSelection(m_undo.nTargetSelStart, m_undo.nTargetSelEnd);
  m_undo.strTargetText = m_target.GetText();
  m_bUndoEnabled = true;
}

void SpellCheckDlgModel::AddChangeAll(const CString& word, const CString& replacement)
{
  const CSpellWordPair pair(word, replacement);
  // A pair that normalises to nothing would pair the empty word.
  if (!pair.IsEmpty())
    m_changeAll.Add(pair);
}

void SpellCheckDlgModel::SelectSuggestion(int index)
{
  m_nSelected = index >= 0 && index < static_cast<int>(m_suggestions.size()) ? index : -1;
}

std::optional<CString> SpellCheckDlgModel::ChosenSuggestion() const
{
  if (m_nSelected < 0) {
    ShowSpellPageMessage(kStrSelectSuggestion);
    return std::nullopt;
  }
  if (m_bNoSuggestions) {
    ShowSpellPageMessage(kStrNoSuggestions);
    return std::nullopt;
  }
  return m_suggestions[static_cast<std::size_t>(m_nSelected)];
}

void SpellCheckDlgModel::OnSkip()
{
  // A disabled button does nothing.
  if (!m_bActionsEnabled)
    return;
  SaveUndo(kUndoSkip);
  CancelToClose();
  ContinueFrom(PositionAfter(m_strWord));
}

void SpellCheckDlgModel::OnIgnoreAll()
{
  // A disabled button does nothing.
  if (!m_bActionsEnabled)
    return;
  SaveUndo(kUndoIgnoreAll);
  if (m_manager != nullptr)
    m_manager->IgnoreAll(SpellTextToUtf8(m_strWord));
  CancelToClose();
  // The target's marks follow at once.
  m_target.PostRecheck();
  ContinueFrom(PositionAfter(m_strWord));
}

void SpellCheckDlgModel::OnAdd()
{
  // A disabled button does nothing.
  if (!m_bActionsEnabled)
    return;
  SaveUndo(kUndoAdd);
  if (m_manager != nullptr)
    m_manager->AddUserWord(SpellTextToUtf8(m_strWord));
  ContinueFrom(PositionAfter(m_strWord));
}

void SpellCheckDlgModel::OnChange()
{
  if (m_nState != State::kEdited) {
    ChangeWord(false);
    return;
  }
  // The user's version of the sentence is checked from its start.
  m_nState = State::kIdle;
  EnableActions();
  m_nWordPos = 0;
  ContinueFrom(0);
}

void SpellCheckDlgModel::OnChangeAll()
{
  // A disabled button does nothing.
  if (!m_bActionsEnabled)
    return;
  ChangeWord(true);
}

void SpellCheckDlgModel::ChangeWord(bool everywhere)
{
  m_nState = State::kChanging;
  if (const std::optional<CString> chosen = ChosenSuggestion()) {
    if (everywhere) {
      AddChangeAll(SpellTextToUtf8(m_strWord), *chosen);
      SaveUndo(kUndoChangeAll);
    } else {
      SaveUndo(kUndoChange);
    }
    const std::u32string replacement = SpellTextFromUtf8(*chosen);
    const int next = PositionAfter(replacement);
    ReplaceWordInBox(replacement);
    WriteSentenceToTarget();
    CancelToClose();
    ContinueFrom(next);
  }
  m_nState = State::kIdle;
}

void SpellCheckDlgModel::OnAutoReplace()
{
  if (!m_bActionsEnabled)
    return;
  const std::optional<CString> chosen = ChosenSuggestion();
  if (!chosen)
    return;
  SaveUndo(kUndoAutoReplace);
  const std::u32string replacement = SpellTextFromUtf8(*chosen);
  const int next = PositionAfter(replacement);
  ReplaceWordInBox(replacement);
  const CSpellWordPair pair(SpellTextToUtf8(m_strWord), *chosen);
  if (m_manager != nullptr && !pair.IsEmpty())
    m_manager->AddReplacement(pair);
  AddChangeAll(SpellTextToUtf8(m_strWord), *chosen);
  WriteSentenceToTarget();
  CancelToClose();
  ContinueFrom(next);
  m_nState = State::kIdle;
}

void SpellCheckDlgModel::OnOptions()
{
  if (m_manager == nullptr)
    return;
  m_manager->ShowOptions();
  m_manager->ClearKnownWords();
}

void SpellCheckDlgModel::OnUndo()
{
  // Nothing was saved since the last undo.
  if (!m_bUndoEnabled)
    return;
  m_nState = State::kChanging;
  // The box and the target take their old texts back without the change handling.
  m_box.SetText(m_undo.strSentenceText);
  m_box.SetSelection(m_undo.nSentenceSelStart, m_undo.nSentenceSelEnd);
  m_nNextSentence = m_undo.nNextSentence;
  m_nSentenceStart = m_undo.nSentenceStart;
  m_nSentenceLength = m_undo.nSentenceLength;
  m_nWordPos = m_undo.nWordPos;
  m_strWord = m_undo.strWord;
  m_target.SetText(m_undo.strTargetText);
  m_target.SetSelection(m_undo.nTargetSelStart, m_undo.nTargetSelEnd);
  const CString word = SpellTextToUtf8(m_strWord);
  switch (m_undo.nKind) {
  case kUndoChangeAll:
    m_changeAll.Remove(word);
    break;
  case kUndoIgnoreAll:
    if (m_manager != nullptr)
      m_manager->UnignoreWord(word);
    break;
  case kUndoSkip:
    // A skip put nothing on a list: a word the ignore list held already stays on it.
    break;
  case kUndoAdd:
    if (m_manager != nullptr)
      m_manager->RemoveUserWord(word);
    break;
  case kUndoAutoReplace:
    if (m_manager != nullptr)
      m_manager->RemoveReplacement(word);
    m_changeAll.Remove(word);
    break;
  case kUndoChange:
  case kUndoNothing:
  default:
    break;
  }
  m_bUndoEnabled = false;
  // Every action Undo takes back was taken with the actions enabled.
  EnableActions();
  ContinueFrom(m_nWordPos);
  m_nState = State::kIdle;
}

void SpellCheckDlgModel::OnCancel()
{
  m_result = IDCANCEL;
}

void SpellCheckDlgModel::OnSentenceChanged()
{
  if (m_nState == State::kIdle) {
    m_nState = State::kEdited;
    DisableActions();
  }
  WriteSentenceToTarget();
  CancelToClose();
}
