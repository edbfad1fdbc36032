#pragma once
// Exclusive-or feedback for a window: the full drawing is painted once into a back buffer; rubber
// bands, trackers and previews are drawn on the front picture (a copy of the buffer) and "erased" by
// copying the buffer back over whatever they touched. Drawing a figure twice in R2_XORPEN or
// R2_NOT mode also gives the original picture back, because the front is a bitmap and those modes
// work on its pixels.

#include "afx/WinRecords.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/CairoFwd.h"
#include "gdi/objects/CBitmap.h"

class FeedbackOverlay {
public:
  FeedbackOverlay(int width, int height, int dpi = 96);

  // Drawing context on the back buffer for the full paint; call CommitScene when done.
  CDC& Scene() { return scene_; }
  // Shows the back buffer on the front and forgets all feedback.
  void CommitScene();
  // Drawing context on the front picture for feedback; it keeps its state between calls.
  CDC& Feedback() { return feedback_; }
  // Restores the front from the back buffer wherever feedback was drawn since the last erase.
  void Erase();
  // Restores a device rectangle of the front from the back buffer.
  void Erase(const RECT& deviceRect);
  // Paints the front picture (the given device area, or all) onto a window's Cairo context.
  void Present(cairo_t* window, const RECT* deviceArea = nullptr) const;
  // New buffers of another size; the scene must be painted again.
  void Resize(int width, int height);

  const CBitmap& Back() const { return back_; }
  const CBitmap& Front() const { return front_; }
  int Width() const { return back_.Width(); }
  int Height() const { return back_.Height(); }

private:
  int dpi_;
  CBitmap back_;
  CBitmap front_;
  CDC scene_;
  CDC feedback_;
};
