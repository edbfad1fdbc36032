#include "shapes-symbols/symbol/SymbolGradient.h"

#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/styles/ksFill.h"

namespace {
bool IsRadial(const kShape& shape)
{
  WORD type = 0;
  return shape.Qry_Style().Qry_FillType(type) && (type == 21 || type == 22);
}
}  // namespace

SymbolGradient SymbolGradient::Capture(const kRSymb& symbol)
{
  SymbolGradient gradient;
  const ksFill* fill = symbol.Qry_Style().Qry_Fill();
  if (fill != nullptr && IsRadial(symbol))
    gradient.m_radial = fill->Qry_GradientCentrePoint(symbol, gradient.m_centre);
  else
    gradient.m_hasRect = symbol.Qry_FillRect(gradient.m_rect);
  return gradient;
}

void SymbolGradient::Follow(kRSymb& symbol, const SMatrix& matrix) const
{
  if (symbol.Qry_Style().Qry_Fill() == nullptr)
    return;
  if (m_radial) {
    if (IsRadial(symbol)) {
      SPoint centre = m_centre;
      centre.Transform(matrix);
      symbol.Exec_SetGradientCentreAt(centre);
    }
    return;
  }
  if (!m_hasRect)
    return;
  // The old fill rectangle's diagonal from corner 0, put through the matrix.
  SPoint start = m_rect.Qry_Corners()[0];
  start.Transform(matrix);
  // The angle at the middle of the new rectangle's diagonal between its start and the moved start.
  const cfRect& bounds = symbol.Qry_OrientedRect();
  const SPoint corner0 = bounds.Qry_Corner(0);
  const SPoint corner2 = bounds.Qry_Corner(2);
  const SPoint middle(SaturateCoordinate((std::int64_t{corner0.x} + corner2.x) / 2),
                      SaturateCoordinate((std::int64_t{corner0.y} + corner2.y) / 2));
  // A start that has not moved off the diagonal is no turn (the helper answers pi/2 for it).
  double e = start == corner0 ? 0.0 : AngleBetween(middle, corner0, start);
  if (e != 0.0) {
    // The sign is that of the turn that brings corner 0 nearer the moved start; a tie keeps +e.
    SPoint forward = corner0;
    forward.RotateAbout(e, middle);
    SPoint backward = corner0;
    backward.RotateAbout(-e, middle);
    if (SPoint::DistanceSquared(backward, start) < SPoint::DistanceSquared(forward, start))
      e = -e;
  }
  symbol.Qry_Style().SetFillAngle(e);
}
