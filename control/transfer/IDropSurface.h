#pragma once
// Where a drop target shows its preview and the drawing's feedback shape: the window's picture. The
// preview is combined with what lies under it by a bitwise exclusive-or, and erasing it gives the
// drawing's pixels back exactly.

#include "afx/WinRecords.h"

class CBitmap;
class kShape;

class IDropSurface {
public:
  virtual ~IDropSurface() = default;

  // Combines the picture under the device rectangle with the preview by exclusive-or; the preview
  // covers the rectangle from its top left corner.
  virtual void XorPreview(const CBitmap& preview, const RECT& device) = 0;
  // Gives the device rectangle the drawing's pixels back.
  virtual void ErasePreview(const RECT& device) = 0;
  // Draws the shape highlighted, and takes it away again (erasing may take the preview with it).
  virtual void DrawFeedback(kShape& shape) = 0;
  virtual void EraseFeedback(kShape& shape) = 0;
};
