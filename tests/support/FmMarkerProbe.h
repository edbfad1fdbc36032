#pragma once
// A field-measurement marker painted as the measurement shapes paint theirs, and the height it takes
// on a picture: the size a marker shows on a page, a print or a screen.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/stations/FmMarker.h"

#include <functional>

// A plus of the 4-point marker size at `at` in a one-pixel pen of the colour: its upright runs
// across the whole marker box.
inline void PaintFmMarkerProbe(SDC& dc, const SPoint& at, COLORREF colour)
{
  dc.SelectPen(colour, 1, true, false);
  PaintFmMarker(dc, at, FmMarkSize(dc, 4), kFmMarkPlus, 0);
}

// The device rows from the first to the last that hold the colour, on a picture of that size read
// through `pixel`; 0 when none does.
inline int RowsSpannedBy(COLORREF colour, int width, int height, const std::function<COLORREF(int, int)>& pixel)
{
  int first = -1;
  int last = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (pixel(x, y) == colour) {
        if (first < 0)
          first = y;
        last = y;
        break;
      }
  return first < 0 ? 0 : last - first + 1;
}

// The rows a 4-point marker spans at that many pixels per inch: twice its half of 4/72 inch.
inline double FourPointMarkerRows(int pixelsPerInch)
{
  return 2.0 * 4.0 * pixelsPerInch / 72.0;
}
