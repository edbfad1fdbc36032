#pragma once
// Gradient fills the closed-figure shape tests give their shapes.

#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"

namespace gradient_fill_setup {
constexpr COLORREF kStartRed = 0x0000FF;
constexpr COLORREF kMiddleGreen = 0x00FF00;
constexpr COLORREF kEndBlue = 0xFF0000;

// A shaded gradient from red to blue, with a green stop at the middle when `stops` is 3.
inline ksFill& GiveShadedGradient(kShape& shape, int stops)
{
  shape.Qry_Style().SetFill(kStartRed, 1, 0);
  ksFill& fill = *shape.Qry_Style().Qry_Fill();
  fill.BeginGradient(viColor(kStartRed), stops == 3 ? 7 : 5);
  if (stops == 3)
    fill.AddGradientStop(viColor(kMiddleGreen), 0.5);
  fill.AddGradientStop(viColor(kEndBlue), 1.0);
  return fill;
}

// A centre gradient from a red ring to a blue centre at the middle of the fill rectangle.
inline ksFill& GiveCentreGradient(kShape& shape)
{
  shape.Qry_Style().SetFill(kStartRed, 1, 0);
  ksFill& fill = *shape.Qry_Style().Qry_Fill();
  fill.SetCentreGradient(0.5, 0.0, 0.5, viColor(kStartRed), viColor(kEndBlue));
  return fill;
}
}  // namespace gradient_fill_setup
