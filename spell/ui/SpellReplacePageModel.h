#pragma once
// What the Replacement dictionary page edits: its rows of pairs (a misspelling and its correction),
// the two words of a new pair as the edit fields hold them, the set of the rows' misspellings and the
// pairs as text lines, which the sheet fills before the page opens and reads after it closes. The
// page's list control shows the rows; the selection is the row the user chose there.

#include "afx/CString.h"
#include "spell/CSpellWordPair.h"
#include "spell/SpellWordSet.h"

#include <list>
#include <vector>

class CSpellMgr;

// The width of each of the list's two columns for a list `listWidth` pixels wide.
int ReplacePairColumnWidth(int listWidth);

class SpellReplacePageModel {
public:
  static constexpr int kNoRow = -1;

  void ClearLines() { m_lines.clear(); }
  // Appends the pair as a row, notes its misspelling, empties both words and leaves no row selected.
  void AddPairToList(const CSpellWordPair& pair);
  // The rows (and the lines) become the manager's stored pairs, sorted by their text lines.
  void FillList(CSpellMgr& manager);
  // Every line followed by CR LF.
  CString GetLinesText() const;

  // Adds the new pair of the two words, trimmed, unless a message refuses it: a word missing, the
  // two the same but for capitals, or a misspelling the manager already knows or replaces (asked with
  // auto-replace on, which is restored afterwards), or one a row holds. True when a row was added; a
  // refusal keeps both words.
  bool AddWords(CSpellMgr& manager);

  // The row the user selected; kNoRow for none.
  void Select(int row);
  int GetSelection() const { return m_selected; }
  // Deletes the selected row and forgets its misspelling; the row's index, or kNoRow when none was
  // selected. No row stays selected.
  int DeleteSelected();
  // The page closes: the rows, in list order, become the lines.
  void TakeRowsAsLines();

  const std::vector<CSpellWordPair>& GetRows() const { return m_rows; }
  const SpellWordSet& GetIncorrectWords() const { return m_incorrectWords; }

  CString m_strCorrect;
  CString m_strIncorrect;
  std::list<CString> m_lines;

private:
  std::vector<CSpellWordPair> m_rows;
  SpellWordSet m_incorrectWords;
  int m_selected = kNoRow;
};
