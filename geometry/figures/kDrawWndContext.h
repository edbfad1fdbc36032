#pragma once
// The drawing window as the figures see it while the user works in it: its drawing context, mouse
// capture for a creation in progress, and the hit tolerance. The drawing window implements it.

class FigureDrawContext;

class kDrawWndContext {
public:
  virtual ~kDrawWndContext() = default;

  virtual FigureDrawContext& Qry_DC() = 0;
  // Routes every mouse event to the window until ReleaseMouse, also when the mouse leaves it.
  virtual void CaptureMouse() = 0;
  virtual void ReleaseMouse() = 0;

  // Three device pixels in logical units, four times that in touch-screen mode.
  double Qry_HitTolerance();
};
