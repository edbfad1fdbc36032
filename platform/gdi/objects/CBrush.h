#pragma once
// A brush: solid colour, one of the six hatches, a pattern bitmap, or hollow. A plain value; a
// pattern brush shares its bitmap. A one-bit pattern bitmap paints its black pixels in the device
// context's text colour and its white pixels in the background colour; a colour pattern paints as
// it is. A one-bit DIB pattern paints in the DIB's two colours, except on a one-bit device, where
// the text and background colours stand in for them as for a one-bit bitmap. A hatch paints its
// lines in the brush colour and, in opaque background mode, the gaps in the background colour.

#include "afx/WinRecords.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/objects/GdiRecords.h"

#include <array>
#include <optional>

class Dib;

class CBrush {
public:
  // An empty brush (not created); selecting it changes nothing.
  CBrush() = default;
  explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
  CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }

  bool CreateSolidBrush(COLORREF color);
  // Fails for a hatch outside HS_HORIZONTAL..HS_DIAGCROSS.
  bool CreateHatchBrush(int hatch, COLORREF color);
  bool CreatePatternBrush(const CBitmap& pattern);
  bool CreateDIBPatternBrush(const Dib& pattern);
  bool CreateHollowBrush();
  // Solid, hollow and hatched brushes from their record; false for the pattern styles, which need
  // their bitmap.
  bool CreateBrushIndirect(const LOGBRUSH& logBrush);

  bool IsValid() const { return valid_; }
  UINT Style() const { return style_; }
  COLORREF Color() const { return color_; }
  int Hatch() const { return hatch_; }
  const CBitmap& Pattern() const { return pattern_; }
  // The colours of a one-bit DIB pattern's black (index 0) and white (index 1) pixels; empty for
  // every other brush.
  const std::optional<std::array<COLORREF, 2>>& PatternColors() const { return patternColors_; }

  friend bool operator==(const CBrush&, const CBrush&) = default;

private:
  bool valid_ = false;
  UINT style_ = 0;
  COLORREF color_ = 0;
  int hatch_ = 0;
  CBitmap pattern_;
  std::optional<std::array<COLORREF, 2>> patternColors_;
};
