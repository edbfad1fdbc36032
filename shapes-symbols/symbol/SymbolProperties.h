#pragma once
// The shape property numbers the symbol shape reads and writes.

#include "afx/WinTypes.h"

namespace symbol_props {
// A member's reference line width in metres ("%.6f").
inline constexpr WORD kLineWidth = 5;
// The symbol's line-width memory: reference area, reference width, current width ("%.6f" each).
inline constexpr WORD kLineWidthMemory = 6;
// 5 marks a member as the centre text box.
inline constexpr WORD kTextPosition = 12;
// How the label is spread over the members: "LR", "4", "TextList" or nothing.
inline constexpr WORD kTextMultiple = 14;
// A member's share of a spread label, 1 to 4.
inline constexpr WORD kTextBox = 16;
// "Unit" (a vehicle), "ERS", "milu" …, compared without case.
inline constexpr WORD kClass = 21;
}  // namespace symbol_props
