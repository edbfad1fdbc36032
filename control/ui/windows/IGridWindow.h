#pragma once
// The grid window of the editor as the drawing windows use it: the bitmap it keeps to erase their
// background with, and whether it shows. The grid control implements it; the drawing windows find it
// by its control id among their parent's descendants and send it message 1725 with their codes.

class CBitmap;

class IGridWindow {
public:
  static constexpr int kControlId = 4157;

  virtual ~IGridWindow() = default;

  // Null when it holds none.
  virtual const CBitmap* Qry_BackgroundBitmap() const = 0;
  virtual bool IsGridShown() const = 0;
};
