// The linear symbol's layout: members re-derived from the line, the band between the band edges, the
// bounds, the side extents and width, setting the width and flipping the sides.
#include "afx/CArchive.h"
#include "core/base/Log.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes/copies/kMultiFigWrap.h"
#include "shapes/copies/kMultiShapeWrap.h"
#include "shapes/shape/ShapeFlags.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {
using Segments = std::vector<std::unique_ptr<olArc>>;

bool IsBandEdge(const kShape& member)
{
  return member.Qry_Flag(1, ShapeFlag::kLnSymbFillBound) != 0;
}

// The member's extents across the line: positive side (0 or more), negative side (0 or less); false
// for members that report none.
bool MemberExtents(const kShape& member, std::int32_t& positive, std::int32_t& negative)
{
  if (const auto* shadow = dynamic_cast<const kLnShadow*>(&member)) {
    positive = shadow->Qry_OuterEdge(true);
    negative = shadow->Qry_OuterEdge(false);
    return true;
  }
  if (const auto* pattern = dynamic_cast<const kMultiFigWrap*>(&member)) {
    pattern->Qry_SideExtents(positive, negative);
    return true;
  }
  if (const auto* group = dynamic_cast<const kMultiShapeWrap*>(&member)) {
    group->Qry_ExtentOnReferenceLine(positive, negative);
    return true;
  }
  return false;
}

// The straight closing side of the band from one point to the other.
std::unique_ptr<olArc> StraightSide(const SPoint& from, const SPoint& to)
{
  return std::make_unique<olArc>(from, to, false, SPoint());
}
}  // namespace

void kLnSymb::Exec_Recalc()
{
  kLnWrap::Exec_Recalc();
  // 1. The band is built anew.
  m_band.reset();
  const outlineFigure* line = Qry_Line();
  Segments positiveEdge;
  Segments negativeEdge;
  // 2. Each member follows the line; the first band edge on either side gives that side's edge.
  for (const std::unique_ptr<kShape>& member : m_members.Qry_Members()) {
    if (line == nullptr)
      break;
    if (auto* pattern = dynamic_cast<kMultiFigWrap*>(member.get())) {
      pattern->Exec_Layout(*line);
      if (!IsBandEdge(*pattern))
        continue;
      std::int32_t above = 0;
      std::int32_t below = 0;
      pattern->Qry_SideExtents(above, below);
      if (above > 0 && positiveEdge.empty())
        pattern->Qry_Segments(positiveEdge, false);
      else if (below < 0 && negativeEdge.empty())
        pattern->Qry_Segments(negativeEdge, true);
    } else if (auto* group = dynamic_cast<kMultiShapeWrap*>(member.get())) {
      double angle = 0.0;
      group->Exec_Build(*line, angle);
    } else if (auto* shadow = dynamic_cast<kLnShadow*>(member.get())) {
      shadow->Exec_FollowLine(*line);
      if (!IsBandEdge(*shadow))
        continue;
      if (shadow->Qry_Offset() > 0 && positiveEdge.empty())
        shadow->Qry_Segments(positiveEdge, false);
      else if (shadow->Qry_Offset() < 0 && negativeEdge.empty())
        shadow->Qry_Segments(negativeEdge, true);
    }
  }
  // 3. The members' bounds.
  m_bounds = m_members.Qry_Bounds();
  // 4. The band: the positive edge, across to the negative edge, along it (reversed), and back.
  if (!positiveEdge.empty() && !negativeEdge.empty()) {
    Segments chain;
    const SPoint positiveStart = positiveEdge.front()->Qry_Start();
    const SPoint positiveEnd = positiveEdge.back()->Qry_End();
    const SPoint negativeStart = negativeEdge.front()->Qry_Start();
    const SPoint negativeEnd = negativeEdge.back()->Qry_End();
    for (std::unique_ptr<olArc>& side : positiveEdge)
      chain.push_back(std::move(side));
    chain.push_back(StraightSide(positiveEnd, negativeStart));
    for (std::unique_ptr<olArc>& side : negativeEdge)
      chain.push_back(std::move(side));
    chain.push_back(StraightSide(negativeEnd, positiveStart));
    if (chain.size() > 3)
      m_band = std::make_unique<cfPolyg>(std::move(chain));
  }
  // 5. The line's own bounds (with its width and terminators) belong to the symbol's.
  const SRect lineBounds = kLnWrap::Qry_Bounds();
  if (m_members.Qry_Count() == 0)
    m_bounds = lineBounds;
  else
    m_bounds.Union(lineBounds);
  // 6. Everything cached from the last paint is stale.
  Exec_ClearCaches();
}

void kLnSymb::Exec_ClearCaches()
{
  m_textRect.SetNull();
  m_textAngle = 0.0;
  m_drawBounds.SetNull();
}

bool kLnSymb::Qry_SideExtents(std::int32_t& positive, std::int32_t& negative) const
{
  positive = 0;
  negative = 0;
  bool any = false;
  for (const std::unique_ptr<kShape>& member : m_members.Qry_Members()) {
    std::int32_t above = 0;
    std::int32_t below = 0;
    if (!MemberExtents(*member, above, below))
      continue;
    positive = std::max(positive, above);
    negative = std::min(negative, below);
    any = true;
  }
  return any;
}

std::int32_t kLnSymb::Qry_Width() const
{
  std::int32_t positive = 0;
  std::int32_t negative = 0;
  if (!Qry_SideExtents(positive, negative))
    return 0;
  // Both extents may reach the ends of the int range; the difference is taken in 64 bits.
  return static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{positive} - negative, INT32_MAX));
}

std::string kLnSymb::Qry_Measurements(const std::string& request) const
{
  std::string text = kLnWrap::Qry_Measurements(request);
  std::int32_t positive = 0;
  std::int32_t negative = 0;
  if (!Qry_SideExtents(positive, negative))
    return text;
  char width[32];
  std::snprintf(width, sizeof width, "_width_=%d", static_cast<int>(Qry_Width()));
  if (!text.empty())
    text += ";";
  return text + width;
}

void kLnSymb::Exec_PrepareWidthChange()
{
  if (!m_widthSnapshot) {
    m_widthSnapshot = m_members.SaveToGlobalMem();
    return;
  }
  m_members.LoadFromGlobalMem(m_widthSnapshot);
  m_members.Exec_SetStyleAll(Qry_Style());
}

void kLnSymb::Exec_SetWidth(std::int32_t width, const kDgmScale& scale)
{
  // 1. A lone shadow is the whole symbol: its width is the line width of the style.
  const auto& members = m_members.Qry_Members();
  if (members.size() == 1 && dynamic_cast<const kLnShadow*>(members.front().get()) != nullptr) {
    Qry_Style().SetProfile(static_cast<WORD>(std::clamp<std::int32_t>(width, 0, UINT16_MAX)));
    Exec_ApplyStyleToParts();
    Exec_Recalc();
    return;
  }
  // 2. The current width, and the new one within the limits: at most the maximum, at least half a
  //    sub-unit of the world unit (the scale's resolution over twice the sub-units per unit), and
  //    at least 4.
  const std::int64_t current = Qry_Width();
  std::int64_t wanted = std::min<std::int64_t>(width, kMaxWidth);
  const std::int64_t halfSubUnit = scale.Qry_Resolution() / (2 * std::int64_t{scale.Qry_SubUnitsPerUnit()});
  if (wanted <= halfSubUnit)
    wanted = halfSubUnit;
  wanted = std::max<std::int64_t>(wanted, kMinWidth);
  // 3. Nothing to scale: the same width, or no member that reports one.
  if (wanted == current) {
    Exec_Recalc();
    return;
  }
  if (current == 0)
    return;
  // 4. The members' spread outside the line's own width scales by the ratio of the new to the
  //    current spread. A spread of 0 or less has no ratio (it would divide by zero or mirror every
  //    member to the other side): it is left as it is.
  const std::int64_t lineWidth = Qry_LineWidth();
  const std::int64_t spread = current - lineWidth;
  if (spread <= 0) {
    QLOG(kLogWarning) << "linear symbol: members reach no farther than the line width; width change ignored";
    return;
  }
  const double ratio = static_cast<double>(wanted - lineWidth) / static_cast<double>(spread);
  if (ratio != 1.0)
    Exec_ScaleMembersAcross(ratio);
  // 5. The members follow the line at their new places.
  Exec_Recalc();
}

void kLnSymb::Exec_ScaleMembersAcross(double ratio)
{
  // Each member's across-line placement (and a pattern's own figure) by the ratio; the offsets'
  // own rounding is an exact half away from zero.
  for (const std::unique_ptr<kShape>& member : m_members.Qry_Members()) {
    if (auto* pattern = dynamic_cast<kMultiFigWrap*>(member.get()))
      pattern->Exec_ScaleAcross(ratio);
    else if (auto* group = dynamic_cast<kMultiShapeWrap*>(member.get()))
      group->Exec_ScaleAcross(ratio);
    else if (auto* shadow = dynamic_cast<kLnShadow*>(member.get()))
      shadow->Exec_ScaleOffset(ratio);
  }
}

void kLnSymb::Exec_FlipSides()
{
  for (const std::unique_ptr<kShape>& member : m_members.Qry_Members()) {
    if (auto* pattern = dynamic_cast<kMultiFigWrap*>(member.get()))
      pattern->Exec_FlipSide();
    else if (auto* group = dynamic_cast<kMultiShapeWrap*>(member.get()))
      group->Exec_FlipSide();
    else if (auto* shadow = dynamic_cast<kLnShadow*>(member.get()))
      // Negated in 64 bits: the most negative offset saturates.
      shadow->SetOffset(
          static_cast<std::int32_t>(std::min<std::int64_t>(-std::int64_t{shadow->Qry_Offset()}, INT32_MAX)));
  }
  m_widthSnapshot.Free();
}
