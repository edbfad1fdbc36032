#pragma once
// The pen, fill and mode settings that a figure asks the drawing context to use for a while.

#include "afx/WinTypes.h"

#include <cstdint>

struct DrawStyle {
  COLORREF lineColour = 0;
  int lineWidth = 0;              // logical units; 0 is the thinnest line the device draws
  std::uint16_t linePattern = 0;  // 0 solid, 1 to 4 the standard dashes
  int profile = 0;
  bool noFill = false;
  // A solid fill of the colour, taken after noFill has cleared any other.
  bool solidFill = false;
  COLORREF fillColour = 0;
  int rasterOperation = 13;  // 13 copies the pen; 7 is exclusive or
  bool transparentBackground = false;

  friend bool operator==(const DrawStyle&, const DrawStyle&) = default;
};

// The rubber-band style of figures being dragged out: a white, solid, thinnest line without fill,
// drawn by exclusive or over a transparent background, so that drawing it twice erases it.
constexpr DrawStyle FeedbackStyle()
{
  DrawStyle style;
  style.lineColour = 0xFFFFFF;
  style.lineWidth = 0;
  style.linePattern = 0;
  style.profile = 0;
  style.noFill = true;
  style.rasterOperation = 7;
  style.transparentBackground = true;
  return style;
}
