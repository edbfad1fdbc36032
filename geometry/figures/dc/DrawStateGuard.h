#pragma once
// Applies a style to a drawing context for the guard's lifetime; the pens, brushes and modes in use
// before come back when the guard ends, also when the drawing in between throws.

#include "geometry/figures/dc/DrawStyle.h"

class FigureDrawContext;

class DrawStateGuard {
public:
  DrawStateGuard(FigureDrawContext& dc, const DrawStyle& style);
  ~DrawStateGuard();
  DrawStateGuard(const DrawStateGuard&) = delete;
  DrawStateGuard& operator=(const DrawStateGuard&) = delete;

private:
  FigureDrawContext& m_dc;
  int m_token;
};
