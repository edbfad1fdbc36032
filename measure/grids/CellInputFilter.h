#pragma once
// What an edit cell of a measurement grid lets the user type, by the column's input mode.
//
// | mode | accepted                                                                  |
// |------|---------------------------------------------------------------------------|
// | 0    | every character                                                           |
// | 1    | digits, "."                                                               |
// | 2    | digits, blank, "."                                                        |
// | 3    | digits, "+", "-", "."; "-" only while the selection starts at position 0  |
// | 4    | digits, blank, "+", "-", "."; "-" only as in mode 3                        |
//
// Backspace is always accepted; a rejected character is dropped without any message.

#include "afx/WinTypes.h"

enum CellInputMode : BYTE {
  kCellAnyText = 0,
  kCellMetricDistance = 1,
  kCellFeetDistance = 2,
  kCellMetricStation = 3,
  kCellFeetStation = 4,
};

// The operator keys of the numeric keypad.
enum class KeypadKey { kAdd, kSubtract, kMultiply, kDivide };

// Whether the character goes into the cell; `selectionStart` is where the selection begins.
bool CellAcceptsChar(BYTE mode, char32_t character, long selectionStart);

// Whether the keypad key types a blank in place of its own character: in mode 2 all four, in
// mode 4 multiply and divide (plus and minus keep their meaning there).
bool KeypadTypesBlank(BYTE mode, KeypadKey key);
