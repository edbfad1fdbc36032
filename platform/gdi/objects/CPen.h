#pragma once
// A pen: style (with end cap, join and cosmetic/geometric type bits), width in logical units, colour
// and, for user styles, the dash rhythm. A plain value; the device context keeps its own copy.

#include "afx/WinRecords.h"

#include <span>
#include <vector>

class CPen {
public:
  // An empty pen (not created); selecting it changes nothing.
  CPen() = default;
  CPen(UINT style, int width, COLORREF color) { CreatePen(style, width, color); }

  // Width 0 is always one device pixel; so is width 1 in a device context that does not scale it
  // up. Dash styles apply only to such thin pens. Fails on an unknown style.
  bool CreatePen(UINT style, int width, COLORREF color);
  bool CreatePenIndirect(const LOGPEN& logPen);
  // `style` carries the pen type (PS_COSMETIC/PS_GEOMETRIC), end cap and join. A cosmetic pen must
  // have width 1; PS_USERSTYLE needs 1 to 16 entries, not all zero (dash, gap, dash, ... in
  // device pixels for a cosmetic pen and logical units for a geometric one).
  bool CreateExtPen(UINT style, int width, COLORREF color, std::span<const DWORD> userStyle = {});

  bool IsValid() const { return valid_; }
  UINT Style() const { return style_ & 0xF; }
  UINT EndCap() const { return style_ & 0xF00; }
  UINT Join() const { return style_ & 0xF000; }
  // True for pens made with CreateExtPen(PS_GEOMETRIC ...): their caps and joins are as given.
  bool IsExtended() const { return extended_; }
  int Width() const { return width_; }
  COLORREF Color() const { return color_; }
  const std::vector<DWORD>& UserStyle() const { return userStyle_; }
  LOGPEN GetLogPen() const;

  friend bool operator==(const CPen&, const CPen&) = default;

private:
  bool valid_ = false;
  bool extended_ = false;
  UINT style_ = 0;
  int width_ = 0;
  COLORREF color_ = 0;
  std::vector<DWORD> userStyle_;
};
