/*
 * Copies a closed figure's size, centre and rotation into a rectangle through the figure's own
 * queries.
 */
#include "geometry/figures/closed/kRectFromFigure.h"

#include "geometry/figures/closed/closedFigure.h"
#include "geometry/kRect.h"

void SetFromFigure(kRect& rect, const closedFigure& figure)
{
  rect.SetSizeAndCentre(figure.Qry_Width(), figure.Qry_Height(), figure.Qry_Center());
  rect.SetRotation(figure.Qry_Rotation());
}
