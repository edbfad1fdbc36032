#pragma once
// What a colour picker asks of the window it sits in. A parent that knows the colour its pickers
// show answers for them (the attribute panel); a parent that takes the picked colour is told at once,
// with the picker's index, when the user confirmed one.

#include "afx/WinTypes.h"

class IPickerColourSource {
public:
  virtual ~IPickerColourSource() = default;
  // The colour picker `pickerIndex` shows; white for an index the parent does not know.
  virtual COLORREF Qry_PickerColor(int pickerIndex) const = 0;
};

class IColourPickerOwner {
public:
  virtual ~IColourPickerOwner() = default;
  // The user confirmed a colour in picker `pickerIndex` (wParam), lParam 0; the picker holds it.
  virtual void Ntfy_ColourPicked(WPARAM pickerIndex, LPARAM lParam) = 0;
};
