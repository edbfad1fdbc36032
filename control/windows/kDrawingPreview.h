#pragma once
// The static preview of a drawing or sample shape that dialogs and property pages place on their
// layouts, without its window: what it paints and erases into a device of its client size. The
// owner sets the members directly and keeps the drawing alive; kDrawingWnd shows it.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <cstdint>

class CDC;
class IWindowDrawing;

class kDrawingPreview {
public:
  static constexpr COLORREF kWhite = 0xFFFFFF;

  // Fits the drawing into the client rectangle (or centres, or fits its width, as the members say)
  // and paints it clipped to the client; an empty drawing shows the origin at zoom 1.0. Nothing
  // without a drawing.
  void Paint(CDC& dc, const RECT& client);
  // Fills the client with the background colour when the erase flag is set.
  void EraseBackground(CDC& dc, const RECT& client);
  // Shows the drawing (not owned) with the margin, fitted or centred, fitting the width only or the
  // whole, erasing or not and asking the renderer for the area or not, on white.
  void SetDrawing(IWindowDrawing* shown, int marginPixels, bool fit, bool fitWidthOnly, bool eraseBackground,
                  bool askRenderer)
  {
    drawing = shown;
    margin = marginPixels;
    centred = !fit;
    fitWidth = fitWidthOnly;
    erase = eraseBackground;
    renderExtent = askRenderer;
    background = kWhite;
  }
  // Centred mode about the world point.
  void SetCenter(const SPoint& centre)
  {
    centred = true;
    centre_ = centre;
  }

  IWindowDrawing* drawing = nullptr;
  double zoom = 1.0;  // both text-zoom factors
  bool centred = false;
  bool erase = true;
  bool fitWidth = false;
  std::int32_t displayOption = 0;
  SPoint centre_;
  COLORREF background = kWhite;
  int margin = 10;
  bool renderExtent = true;
};
