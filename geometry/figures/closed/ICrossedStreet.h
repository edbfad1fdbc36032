#pragma once
// What a crosswalk needs of the street it is fitted across: beside the edge stripes, the street's
// axis figure, its total width, its identifier and its proximity test. The street subsystem's
// street shape implements it.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"
#include "geometry/figures/figure/IStreetEdgeStripes.h"

#include <cstdint>

class ICrossedStreet : public IStreetEdgeStripes {
public:
  // The figure the street runs along; null when it has none.
  virtual const outlineFigure* Qry_AxisFigure() const = 0;
  // The width of all the street's components together, in logical units.
  virtual std::int32_t Qry_TotalWidth() const = 0;
  virtual DWORD Qry_Id() const = 0;
  // Whether the point lies on the street within the tolerance.
  virtual bool Qry_IsNear(const SPoint& point, double tolerance) const = 0;
};
