// The countertop on screen and under the pointer: painting, bounds and hit tests.
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "structures/countertops/kCtrTop.h"

#include <algorithm>

void kCtrTop::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  m_outline.Draw(dc);
  guard.Restore();
}

void kCtrTop::Draw_Handles(SDC& dc)
{
  m_outline.Draw(dc);
  for (const olLn& line : m_centreLines)
    line.Draw(dc);
}

void kCtrTop::Draw_Tracking(SDC& dc)
{
  m_outline.Draw(dc);
}

SRect kCtrTop::Qry_Bounds() const
{
  SRect bounds = m_outline.Qry_BoundingRect();
  // Half the line's width and one unit more on every side (one unit without a line).
  const std::int32_t margin = Qry_Style().Qry_LineProfile() / 2 + 1;
  bounds.Inflate(margin, margin);
  return bounds;
}

SRect kCtrTop::Qry_InvalidBounds(SDC& /*dc*/, int /*flag*/) const
{
  return Qry_Bounds();
}

bool kCtrTop::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (m_outline.Qry_Sides().empty())
    return false;
  if (m_outline.Qry_Contains(point))
    return true;
  // A thin outline is still picked within its half width and one unit.
  const double reach = std::max(tolerance, Qry_Style().Qry_LineProfile() / 2.0 + 1.0);
  return m_outline.Qry_Distance(point) <= reach;
}

double kCtrTop::Qry_Distance(const SPoint& point) const
{
  if (m_outline.Qry_Contains(point))
    return 0.0;
  return std::max(0.0, m_outline.Qry_Distance(point) - Qry_Style().Qry_LineProfile() / 2.0);
}
