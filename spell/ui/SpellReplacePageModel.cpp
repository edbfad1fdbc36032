#include "spell/ui/SpellReplacePageModel.h"

#include "afx/WinTypes.h"
#include "spell/CSpellMgr.h"
#include "spell/WordTokeniser.h"
#include "spell/ui/SpellPageMessage.h"

#include <utility>

namespace {

// "You must enter an incorrect spelling."
constexpr UINT kStrIncorrectMissing = 7302;
// "You must enter a correct spelling."
constexpr UINT kStrCorrectMissing = 7303;
// "Incorrect and correct words cannot be the same."
constexpr UINT kStrPairWordsSame = 7378;
// "The incorrect word is already in a spelling dictionary"
constexpr UINT kStrIncorrectKnown = 7379;
// "The incorrect word cannot hold \"=\": the list stores each pair as incorrect=correct."
constexpr UINT kStrIncorrectHoldsEquals = 61833;

// Switches auto-replace on for its life and then puts back the value it had, however the scope is left.
class ForcedAutoReplace {
public:
  explicit ForcedAutoReplace(CSpellOptions& options) : m_options(options), m_before(options.GetAutoReplace())
  {
    m_options.SetAutoReplace(1);
  }
  ~ForcedAutoReplace() { m_options.SetAutoReplace(m_before); }
  ForcedAutoReplace(const ForcedAutoReplace&) = delete;
  ForcedAutoReplace& operator=(const ForcedAutoReplace&) = delete;

private:
  CSpellOptions& m_options;
  int m_before;
};

// Whether the manager accepts the misspelling or already has a correction for it.
bool IsKnownToManager(CSpellMgr& manager, const CString& incorrect)
{
  const ForcedAutoReplace forced(manager.GetOptions());
  std::list<CString> suggestions;
  bool replaced = false;
  const bool correct = manager.CheckWord(StripToWord(incorrect), suggestions, false, replaced);
  return correct || replaced;
}

}  // namespace

int ReplacePairColumnWidth(int listWidth)
{
  // Half the width, the division rounding toward zero, less a margin for the grid lines.
  return listWidth / 2 - 10;
}

void SpellReplacePageModel::AddPairToList(const CSpellWordPair& pair)
{
  m_rows.push_back(pair);
  m_incorrectWords.insert(pair.GetIncorrect());
  m_strIncorrect.clear();
  m_strCorrect.clear();
  m_selected = kNoRow;
}

void SpellReplacePageModel::FillList(CSpellMgr& manager)
{
  // A new list starts empty, as the list control of a new page window does.
  m_rows.clear();
  m_incorrectWords.clear();
  m_selected = kNoRow;
  ClearLines();
  manager.GetReplacementList(m_lines);
  m_lines.sort(SpellWordOrder());
  for (const CString& line : m_lines)
    AddPairToList(CSpellWordPair(line));
}

CString SpellReplacePageModel::GetLinesText() const
{
  CString text;
  for (const CString& line : m_lines)
    text += line + "\r\n";
  return text;
}

bool SpellReplacePageModel::AddWords(CSpellMgr& manager)
{
  // The checks look at the trimmed words: the normalised pair is empty as soon as either word is
  // missing or both are the same, which would name the wrong word in the message.
  const CString incorrect = TrimSpellWord(m_strIncorrect);
  const CString correct = TrimSpellWord(m_strCorrect);
  UINT refusal = 0;
  if (incorrect.empty())
    refusal = kStrIncorrectMissing;
  else if (correct.empty())
    refusal = kStrCorrectMissing;
  else if (ToUpperWord(incorrect) == ToUpperWord(correct))
    refusal = kStrPairWordsSame;
  else if (incorrect.find('=') != CString::npos)
    refusal = kStrIncorrectHoldsEquals;
  else if (IsKnownToManager(manager, incorrect) || m_incorrectWords.contains(incorrect))
    refusal = kStrIncorrectKnown;
  if (refusal != 0) {
    ShowSpellPageMessage(refusal);
    return false;
  }
  AddPairToList(CSpellWordPair(incorrect, correct));
  return true;
}

void SpellReplacePageModel::Select(int row)
{
  m_selected = row >= 0 && row < static_cast<int>(m_rows.size()) ? row : kNoRow;
}

int SpellReplacePageModel::DeleteSelected()
{
  const int row = std::exchange(m_selected, kNoRow);
  if (row == kNoRow)
    return kNoRow;
  m_incorrectWords.erase(m_rows[static_cast<std::size_t>(row)].GetIncorrect());
  m_rows.erase(m_rows.begin() + row);
  return row;
}

void SpellReplacePageModel::TakeRowsAsLines()
{
  ClearLines();
  for (const CSpellWordPair& row : m_rows)
    m_lines.push_back(CSpellWordPair(row.GetIncorrect(), row.GetCorrect()).ToString());
}
