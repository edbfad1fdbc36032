// How the linear symbol paints and answers for its place: the band, the members and the text (the
// centre line and its terminators are not painted), the drawing bounds and the hit test.
#include "core/base/MathUtil.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>

namespace {
// How far to the text's side the point lies that turns the temporary copy.
constexpr double kSideReach = 1000.0;
}  // namespace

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
  // 4. The text beside the line, placed anew for this paint.
  if (ksText* text = style.Qry_Text()) {
    kDCStateGuard guard(dc, style);
    if (Qry_DimensionFlag() == 1)
      text->SetText(dc.Qry_Scale().FormatLength(std::round(Qry_Length())));
    SRect rect;
    double angle = 0.0;
    if (!text->Qry_String().empty()) {
      m_textRect.SetNull();
      if (Qry_TextRect(dc, rect, angle))
        text->Exec_Draw(dc, angle, rect);
    }
    guard.Restore();
  }
}

bool kLnSymb::Qry_TextRect(SDC& dc, SRect& rect, double& angle) const
{
  const ksText* text = Qry_Style().Qry_Text();
  if (text == nullptr || text->Qry_String().empty())
    return false;
  if (!m_textRect.IsNull()) {
    rect = m_textRect;
    angle = m_textAngle;
    return true;
  }
  // 1. The text's box and half its height.
  const SIZE box = Qry_TextBoxSize(dc, *text, text->Qry_String());
  const std::int64_t w = box.cx;
  const std::int64_t halfH = (std::int64_t{box.cy} + 1) / 2;
  // 2. The distance along the line by the text position, and the offset beside it: positions 3 to 5
  //    lie on the negative side.
  const double length = Qry_Length();
  double along = length / 2;
  const BYTE position = Qry_TextPosition();
  if (position == 0 || position == 5)
    along = static_cast<double>(w / 2);
  else if (position == 2 || position == 3)
    along = length - static_cast<double>(w / 2);
  const bool positiveSide = !(position >= 3 && position <= 5);
  const double o = static_cast<double>(halfH + Qry_HalfWidth());
  // 3. Pushed clear of the members on the text's side.
  const double offset = Qry_TextOffset(dc, along, positiveSide ? o : -o, positiveSide);
  // 4. The box at the final offset, never upside down.
  double direction = 0.0;
  const SPoint centre = Qry_Figure().Qry_PointAndAngleAtDistance(along, offset, &direction);
  m_textRect = CentredBox(centre, w, box.cy);
  m_textAngle = UprightAngle(direction);
  rect = m_textRect;
  angle = m_textAngle;
  return true;
}

double kLnSymb::Qry_TextOffset(SDC& dc, double along, double offset, bool positiveSide) const
{
  // The farthest member edge on the text's side, as a distance from the line.
  std::int32_t positive = 0;
  std::int32_t negative = 0;
  if (!Qry_SideExtents(positive, negative))
    return offset;
  const double edge = positiveSide ? static_cast<double>(positive) : -static_cast<double>(negative);
  // A temporary copy turned about the text's point so that the line runs along the x axis there:
  // the direction towards a point on the text's side, a quarter turn on, taken off clockwise.
  kLnSymb copy(*this);
  const SPoint at = Qry_Figure().Qry_PointAndAngleAtDistance(along, 0.0, nullptr);
  const SPoint side = Qry_Figure().Qry_PointAndAngleAtDistance(along, positiveSide ? kSideReach : -kSideReach, nullptr);
  const double towardsSide =
      std::atan2(static_cast<double>(std::int64_t{side.y} - at.y), static_cast<double>(std::int64_t{side.x} - at.x));
  copy.kLnWrap::Exec_RotateAround(-(towardsSide + kPi / 2), at);
  copy.Exec_Recalc();
  copy.Exec_Recalc();
  // The copy's text by the line's own rule; its edge nearer the line, as a distance from it.
  SRect copyRect;
  double unused = 0.0;
  if (!copy.kLnWrap::Qry_TextRect(dc, copyRect, unused))
    return offset;
  const double nearEdge = std::min(std::abs(static_cast<double>(std::int64_t{copyRect.top} - at.y)),
                                   std::abs(static_cast<double>(std::int64_t{copyRect.bottom} - at.y)));
  // A member reaching past the text's near edge moves the text out by the difference.
  if (edge > nearEdge)
    offset += positiveSide ? edge - nearEdge : nearEdge - edge;
  return offset;
}

SRect kLnSymb::Qry_InvalidBounds(SDC& dc, int flag) const
{
  if (flag == 0 && !m_drawBounds.IsNull())
    return m_drawBounds;
  // The line's figure with its width (its terminators are not painted), the members, the text.
  SRect bounds = Qry_Figure().Qry_DrawBounds(&dc, 0);
  const std::int32_t margin = Qry_HalfWidth() + 1;
  bounds.Inflate(margin, margin);
  if (m_members.Qry_Count() != 0)
    bounds.Union(m_members.Qry_DeviceBounds(dc, flag));
  SRect text;
  double angle = 0.0;
  if (Qry_TextRect(dc, text, angle))
    UniteTurnedRect(bounds, text, angle);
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
