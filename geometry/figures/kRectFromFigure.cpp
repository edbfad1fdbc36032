/*
 * Gives a rectangle the size, centre and rotation of a closed figure, which stays unchanged.
 */
#include "geometry/figures/kRectFromFigure.h"

#include "geometry/figures/closedFigure.h"
#include "geometry/kRect.h"

void SetFromFigure(kRect& rect, const closedFigure& figure)
{
  rect.SetSizeAndCentre(figure.Qry_Width(), figure.Qry_Height(), figure.Qry_Center());
  rect.SetRotation(figure.Qry_Rotation());
}
