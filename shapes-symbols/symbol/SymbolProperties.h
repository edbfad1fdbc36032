#pragma once
// The shape property numbers the symbol shape reads and writes.

#include "afx/WinTypes.h"

namespace symbol_props {
// A member's reference line width in metres ("%.6f").
inline constexpr WORD kLineWidth = 5;
// The symbol's line-width memory: reference area, reference width, current width ("%.6f" each).
inline constexpr WORD kLineWidthMemory = 6;
// The text that names the symbol; a label equal to it is the symbol's own, not the user's.
inline constexpr WORD kSymbolText = 10;
// 5 marks a member as the centre text box.
inline constexpr WORD kTextPosition = 12;
// How the label is spread over the members: "LR", "4", "TextList" or nothing.
inline constexpr WORD kTextMultiple = 14;
// A member's share of a spread label, 1 to 4.
inline constexpr WORD kTextBox = 16;
// The ring of views the symbol belongs to.
inline constexpr WORD kRing = 20;
// "Unit" (a vehicle), "ERS", "milu" …, compared without case.
inline constexpr WORD kClass = 21;
// A vehicle's view: "top", "over", "bottom", "side" ….
inline constexpr WORD kSubclass = 22;
// The resource name of the cursor the symbol shows while it is placed.
inline constexpr WORD kDragCursor = 25;
// Whole degrees the view's drawing is turned from the ring's common direction.
inline constexpr WORD kRotateExtra = 26;
// A vehicle's width carried to the next view ("%.4f m").
inline constexpr WORD kUnitWidth = 43;
// A vehicle's fill carried to the next view: "colour|brightness,type[,colour|brightness]".
inline constexpr WORD kUnitFill = 44;
}  // namespace symbol_props
