// How the linear symbol paints and answers for its place: the band, the members and the text (the
// centre line and its terminators are not painted), the drawing bounds and the hit test.
#include "geometry/figures/cfPolyg.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>

void kLnSymb::Draw(SDC& dc)
{
  kStyle& style = Qry_Style();
  // 1. The band, filled with the style's fill and without an outline.
  if (m_band && style.Qry_Fill() != nullptr) {
    kStyle bandStyle(style);
    bandStyle.SetLineColor(viColor::kTransparent, 0);
    kDCStateGuard guard(dc, bandStyle);
    m_band->Draw(dc);
    guard.Restore();
  }
  // 2. The members.
  m_members.Exec_DrawAll(dc);
  // 3. The drawing bounds of this paint.
  m_drawBounds = Qry_InvalidBounds(dc, 1);
  // 4. The text along the line.
  if (ksText* text = style.Qry_Text()) {
    kDCStateGuard guard(dc, style);
    if (Qry_DimensionFlag() == 1)
      text->SetText(dc.Qry_Scale().FormatLength(std::round(Qry_Length())));
    SRect rect;
    double angle = 0.0;
    if (Qry_TextRect(dc, rect, angle))
      text->Exec_Draw(dc, angle, rect);
    guard.Restore();
  }
}

SRect kLnSymb::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (flag == 0 && !m_drawBounds.IsNull())
    return m_drawBounds;
  SRect bounds = kLnWrap::Qry_InvalidBounds(dc, flag);
  if (m_members.Qry_Count() != 0)
    bounds.Union(m_members.Qry_DeviceBounds(dc, flag));
  return bounds;
}

bool kLnSymb::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // Points outside the cached bounds grown by the tolerance are rejected before any member is asked.
  SRect reach = m_drawBounds.IsNull() ? m_bounds : m_drawBounds;
  const auto grow = static_cast<std::int32_t>(std::min(std::ceil(std::max(tolerance, 0.0)), 1.0e9));
  reach.Inflate(grow, grow);
  if (!reach.Contains(point))
    return false;
  // The line, then the band, then the members.
  if (kLnWrap::Qry_IsNear(point, tolerance))
    return true;
  if (m_band && m_band->Qry_Contains(point))
    return true;
  return m_members.Qry_AnyHit(point, tolerance);
}

double kLnSymb::Qry_Distance(const SPoint& point) const
{
  return m_members.Qry_NearestDistance(point);
}
