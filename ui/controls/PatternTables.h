#pragma once
// The fill patterns and line styles the pattern lists offer, in list order: each entry's number is
// what the owner writes into the shapes' style, its string the resource text that names it in the
// current language. The names are replaced by the language's texts each time the settings are read.

#include "afx/WinTypes.h"

#include <span>
#include <string>

struct PatternTableEntry {
  UINT number;  // the fill pattern (used as an unsigned 16-bit value) or the pen style
  UINT stringId;
  std::string name;
};

// The longest names the tables keep, in characters.
inline constexpr std::size_t kFillPatternNameLength = 35;
inline constexpr std::size_t kLinePatternNameLength = 19;

// The 16 fill patterns: solid, the blends, then the densities and line patterns.
std::span<PatternTableEntry> FillPatternTable();
// The 5 pen styles, solid to dash-dot-dot.
std::span<PatternTableEntry> LinePatternTable();

// Each entry whose string loads and differs from its name takes the string, cut to the table's length;
// a string that does not load keeps the name.
void LocalizeFillPatternNames();
void LocalizeLinePatternNames();

// Whether the fill list shows the pattern: always, except the blends 5 to 7 (only when blends are
// allowed) and the focus-point blends 21 and 22 (only when that blend is allowed).
bool IsFillPatternListed(UINT number, bool blendsAllowed, bool focusPointBlendAllowed);
// Whether the pattern paints with a bitmap of its number; solid and the blends have none.
bool HasPatternBitmap(UINT number);
