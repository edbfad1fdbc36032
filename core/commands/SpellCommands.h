#pragma once
// The commands of the spell-checking edit controls' right-click menu.

#include "afx/WinTypes.h"

namespace Commands {

inline constexpr UINT kSpellSuggestionFirst = 32838;  // the first of ten suggestions of the marked word
inline constexpr UINT kSpellSuggestionLast = 32847;
inline constexpr UINT kSpellIgnoreWord = 32858;  // "Ignore"
inline constexpr UINT kSpellAddWord = 32860;     // "Add"
inline constexpr UINT kSpellDialog = 32861;      // "Spelling..."

}  // namespace Commands
