/*
 * Scales the pick distance with the zoom: 0.5 world units per pixel gives 1.5, or 6 in touch mode.
 */
#include "geometry/figures/kDrawWndContext.h"

#include "geometry/figures/FigureDrawContext.h"
#include "geometry/figures/TouchScreenMode.h"

double kDrawWndContext::Qry_HitTolerance()
{
  const double tolerance = 3.0 * Qry_DC().Qry_WorldUnitsPerPixel();
  return IsTouchScreenMode() ? 4.0 * tolerance : tolerance;
}
