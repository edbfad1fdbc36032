#pragma once
// The decisions of the spell-checking edit control, without a window: which words of the visible
// lines are marked and where, which tag a click hits, what the automatic replacement of the word just
// typed does and what the right-click menu holds. Texts are code points, so that positions count
// characters as the edit controls do. Every answer about a word comes from the spell manager.

#include "afx/CString.h"
#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

class ISpellMgr;

// One misspelt word of the visible lines: its rectangle in client coordinates (the word's box down to
// where its underline runs), the word as cut from the text and the position of its first character.
struct SpellErrorTag {
  RECT rcWord{};
  CString strWord;
  int nPos = 0;
};

// What the control shows: its text, the caret (the end of the selection), the start index and top y of
// each visual line from the first visible one, and the client height.
struct SpellEditView {
  struct Line {
    int start = 0;
    int y = 0;
  };
  std::u32string text;
  int caret = 0;
  std::vector<Line> lines;
  int clientHeight = 0;
};

// Where the control draws a character and how large a word is in its font.
struct SpellTextMeasure {
  std::function<POINT(int position)> positionToCoords;
  std::function<SIZE(const CString& word)> extent;
};

// The tags of the visible lines, in reading order. Each visual line is read from its start to the
// first line break, so a wrapped paragraph is read again from each of its visual lines.
std::vector<SpellErrorTag> MarkVisibleLines(ISpellMgr& spell, const SpellEditView& view,
                                            const SpellTextMeasure& measure);

// The first tag whose rectangle holds the point, right and bottom edges excluded; null when none.
const SpellErrorTag* FindErrorTagAt(const std::vector<SpellErrorTag>& tags, int x, int y);

// The automatic replacement of the word that ends before `end`: characters [from, to) become
// `replacement`, then the caret goes to `caret`.
struct SpellAutoReplacement {
  int from = 0;
  int to = 0;
  std::u32string replacement;
  int caret = 0;
};
std::optional<SpellAutoReplacement> FindAutoReplacement(ISpellMgr& spell, const std::u32string& text, int end);

// The rows of the right-click menu over a marked word.
struct SpellMenuRow {
  enum class Kind { kCommand, kSeparator, kSubmenu };
  Kind kind = Kind::kCommand;
  UINT textNumber = 0;  // the string of its text; 0 for a suggestion, whose text is `text`
  CString text;
  UINT id = 0;  // 0 for a row without a command
  bool enabled = true;
  std::vector<SpellMenuRow> children;
};

// The state the menu rows depend on.
struct SpellMenuState {
  bool canUndo = false;
  bool hasSelection = false;
  bool clipboardHasText = false;
};

std::vector<SpellMenuRow> BuildSpellMenu(const std::list<CString>& suggestions, const SpellMenuState& state);

// Code points to UTF-8 and back; what is not a character of the other form is left out.
CString SpellTextToUtf8(const std::u32string& text);
std::u32string SpellTextFromUtf8(const CString& text);
