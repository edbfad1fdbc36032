#pragma once
// A push button the edit window shows over a shape of its drawing: the window-free rules size, place,
// show and hide it through this; the edit window makes it as a toolkit button, tests as a fake.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"

#include <string>

class ICommandButton {
public:
  virtual ~ICommandButton() = default;

  // Gives the button the bitmap resource and sizes it to it; the bitmap's size, or 0 x 0 when the
  // resources hold no such bitmap (the button keeps its size then).
  virtual SIZE Exec_SetBitmap(UINT bitmapId) = 0;
  // The text's extent in the button's font.
  virtual SIZE Qry_TextExtent(const std::string& text) const = 0;
  virtual void SetToolTip(const std::string& tip) = 0;
  // The rectangle in the edit window's client pixels.
  virtual RECT Qry_Rect() const = 0;
  // Moves and sizes the button, repainting it.
  virtual void SetRect(const RECT& rect) = 0;
  virtual void Show(bool show) = 0;
  virtual bool IsShown() const = 0;
  // False once the toolkit has destroyed the button's window.
  virtual bool IsWindow() const = 0;
};
