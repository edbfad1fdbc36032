#pragma once
// What the value kinds hand the form entry window to build their entry items from: the item's place,
// name and identifiers, and the settings the entry control follows.

#include "afx/WinTypes.h"
#include "drawing/rows/IFormEntryControl.h"
#include "geometry/SRect.h"

#include <string>

// A text box's edit control: window and edit styles as the Win32 bits name them.
struct TextEntrySpec : IFormEntryControl {
  // Child, border, vertical scroll bar, tab stop, want-return, automatic vertical scrolling,
  // multi-line; and child, border, tab stop, automatic horizontal scrolling.
  static constexpr DWORD kMultilineStyle = 0x40A11044;
  static constexpr DWORD kSingleLineStyle = 0x40810080;
  static constexpr DWORD kCentred = 0x1;
  static constexpr DWORD kRightAligned = 0x2;
  static constexpr DWORD kUpperCase = 0x8;
  static constexpr DWORD kLowerCase = 0x10;

  SRect bounds;
  std::string name;
  DWORD layerId = 0;
  DWORD style = 0;
  int maxChars = 0;
  int textCase = 0;
  int textAllowed = 0;
};

// A combo's drop-down control.
struct ComboEntrySpec : IFormEntryControl {
  SRect bounds;
  std::string name;
  DWORD layerId = 0;
  DWORD itemId = 0;
  std::string editTable;
  int editShow = 0;
  int complete = 0;
  int outVisual = 0;
  bool limitToList = false;
  int maxChars = 0;
};

// A check box's control.
struct CheckboxEntrySpec : IFormEntryControl {
  SRect bounds;
  std::string name;
  DWORD layerId = 0;
  DWORD itemId = 0;
};
