// How the parking stall row paints and answers for its place: the dividers in their style, the row's
// line up to the last divider, handles and drag feedback, bounds, hit tests and the readout.
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "core/language/MessageTexts.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/kLnParking.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace {
constexpr UINT kStallRotationText = 5567;
// A T-mark's stem and each arm of its cross bar: six inches.
constexpr double kTMarkInches = 6.0;

// The point at the distance from a towards b (a itself for a zero-length segment).
SPoint StallPointTowards(const SPoint& a, const SPoint& b, double distance)
{
  // The segment's vector in 64 bits and its length.
  const double dx = static_cast<double>(std::int64_t{b.x} - a.x);
  const double dy = static_cast<double>(std::int64_t{b.y} - a.y);
  const double length = std::hypot(dx, dy);
  if (length <= 0.0)
    return a;
  // The unit vector scaled by the distance, from a.
  return SPoint(RoundToInt(a.x + dx / length * distance), RoundToInt(a.y + dy / length * distance));
}
}  // namespace

void kLnParking::DrawDividers(SDC& dc) const
{
  if (m_stallStyle != kTMarks) {
    for (const olLn& divider : m_stallLines)
      divider.Draw(dc);
    return;
  }
  // Six inches on the context's scale.
  const kDgmScale& scale = dc.Qry_Scale();
  const double g = scale.WorldToLogical(kDgmScale::UnitRatio(kDgmScale::kInch, scale.Qry_WorldUnit()) * kTMarkInches);
  for (const olLn& divider : m_stallLines) {
    const SPoint base = divider.Qry_Start();
    const SPoint far = divider.Qry_End();
    // 1. The stem: the last g of the divider (all of it when shorter).
    const double stemFrom = std::max(0.0, static_cast<double>(m_stallLength) - g);
    olLn(StallPointTowards(base, far, stemFrom), far).Draw(dc);
    // 2. The cross bar through the far end, perpendicular to the stem, g to either side: the
    //    divider's vector turned a quarter turn, at length g.
    const double dx = static_cast<double>(std::int64_t{far.x} - base.x);
    const double dy = static_cast<double>(std::int64_t{far.y} - base.y);
    const double length = std::hypot(dx, dy);
    if (length <= 0.0)
      continue;
    const double ux = -dy / length * g;
    const double uy = dx / length * g;
    olLn(SPoint(RoundToInt(far.x + ux), RoundToInt(far.y + uy)), SPoint(RoundToInt(far.x - ux), RoundToInt(far.y - uy)))
        .Draw(dc);
  }
}

void kLnParking::DrawRowLine(SDC& dc) const
{
  if (m_stallLines.empty()) {
    Qry_Figure().Draw(dc);
    return;
  }
  // The figure itself up to the last divider: n whole widths from the start, the rest trimmed.
  const double stalls = static_cast<double>(m_stallLines.size() - 1);
  const double drawn = stalls * m_stallWidth;
  Qry_Figure().Draw_Dashed(dc, 0.0, std::max(0.0, Qry_Length() - drawn));
}

void kLnParking::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  DrawDividers(dc);
  DrawRowLine(dc);
  guard.Restore();
}

void kLnParking::Draw_Handles(SDC& dc)
{
  olLn(Qry_MidPoint(), Qry_RotationHandle()).Draw(dc);
  DrawDividers(dc);
  Qry_Figure().Draw(dc);
}

void kLnParking::Draw_Tracking(SDC& dc)
{
  // Exclusive-or drawing, so that drawing the same feedback again takes it away.
  const DrawStateGuard feedback(dc, FeedbackStyle());
  Draw_Handles(dc);
}

SRect kLnParking::Qry_Bounds() const
{
  SRect bounds = Qry_Figure().Qry_BoundingRect();
  for (const olLn& divider : m_stallLines)
    bounds.IncludePoint(divider.Qry_End());
  return bounds;
}

SRect kLnParking::Qry_InvalidBounds(SDC&, int) const
{
  return Qry_Bounds();
}

bool kLnParking::Qry_IsNear(const SPoint& point, double tolerance) const
{
  if (kLnWrap::Qry_IsNear(point, tolerance))
    return true;
  // A divider is as wide as the pen: at least half of it and a unit.
  const double atLeast = std::max(tolerance, static_cast<double>(Qry_HalfWidth()) + 1);
  return std::any_of(m_stallLines.begin(), m_stallLines.end(),
                     [&](const olLn& divider) { return divider.Qry_HitTest(point, atLeast); });
}

double kLnParking::Qry_Distance(const SPoint& point) const
{
  double distance = kLnWrap::Qry_Distance(point);
  for (const olLn& divider : m_stallLines)
    distance = std::min(distance, divider.Qry_Distance(point));
  return distance;
}

void kLnParking::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  kLnWrap::Exec_WriteMeasurements(out, scale);
  int degrees = 0;
  if (Qry_StallRotation(degrees)) {
    std::string text;
    FormatMessageNumber(text, kStallRotationText, degrees);
    out << ", " << text;
  }
}

UINT kLnParking::Qry_HintText(std::string& text) const
{
  text = LoadResString(kHint);
  return kHint;
}
