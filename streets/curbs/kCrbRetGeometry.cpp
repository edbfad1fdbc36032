// The curb return's placement on its streets' stripes, its arc or Bezier curve, its painting and its
// links to the streets of its layer.

#include "core/display/viColor.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/layers/kLayer.h"
#include "geometry/PointMath.h"
#include "geometry/figures/intersections/IntersectSegments.h"
#include "geometry/figures/intersections/kSingleIntersectColl.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <cmath>

namespace {
// The shortest normal drawn at a tangent point, in logical units.
constexpr double kMinNormalLength = 100000.0;
constexpr COLORREF kApexBlue = 0xFF0000;
constexpr COLORREF kApexRed = 255;
constexpr COLORREF kApexWhite = 0xFFFFFF;
constexpr WORD kApexSolidFill = 1;

// The normal to the stripe's figure at the point, L long and extended by L at both ends.
olLn NormalAt(const kSCStrp& stripe, const SPoint& point, double length)
{
  olLn normal(point, stripe.Qry_Main().Qry_PerpendicularPoint(point, length));
  normal.Extend(length);
  normal.ExtendStart(length);
  return normal;
}

// A border whose setback is the span from the crossing to the tangent point on the stripe.
kCrbRet::Side SideOn(DWORD street, const kSCStrp& stripe, double crossing, double tangent)
{
  return kCrbRet::Side{street,
                       stripe.Qry_Id(),
                       crossing,
                       tangent,
                       std::fabs(crossing - tangent),
                       stripe.Qry_Main().Qry_PointAtDistance(tangent)};
}
}  // namespace

void kCrbRet::Exec_UpdateFromCrossing(const SPoint& apex, DWORD street1, const kSCStrp& stripe1, double crossing1,
                                      double tangent1, DWORD street2, const kSCStrp& stripe2, double crossing2,
                                      double tangent2)
{
  m_apex = apex;
  m_side1 = SideOn(street1, stripe1, crossing1, tangent1);
  m_side2 = SideOn(street2, stripe2, crossing2, tangent2);
  m_edgeKind = kSingleSolid;
  m_arcCentre = apex;
  m_curve.Reset();
  Exec_ResetHandles();
  Exec_RebuildGeometry(stripe1, stripe2);
  Exec_Normalize();
}

void kCrbRet::Exec_RebuildGeometry(const kSCStrp& stripe1, const kSCStrp& stripe2)
{
  // Step 1: the normals are at least 100000 units long so that they meet even on wide corners.
  const double length = std::max(kMinNormalLength, SPoint::Distance(m_side1.point, m_side2.point));
  // Step 2: the normal of each border at its own tangent point (the sides may not be normalised yet).
  const bool firstOnOne = stripe1.Qry_Id() == m_side1.stripe;
  const olLn normal1 = NormalAt(firstOnOne ? stripe1 : stripe2, m_side1.point, length);
  const olLn normal2 = NormalAt(firstOnOne ? stripe2 : stripe1, m_side2.point, length);
  // Step 3: where they cross is the centre; parallel normals leave it on the apex.
  kSingleIntersectColl found;
  m_arcCentre =
      IntersectSegments(normal1, normal2, found, false) != 0 && found.Qry_Found() ? found.Qry_Point() : m_apex;
  // Step 4: the arc mode follows from the centre.
  m_arcMode = Qry_ArcFits();
  m_curve.Reset();
}

bool kCrbRet::Qry_ArcFits() const
{
  if (m_arcCentre == m_apex)
    return false;
  const double radius1 = SPoint::Distance(m_arcCentre, m_side1.point);
  const double radius2 = SPoint::Distance(m_arcCentre, m_side2.point);
  return std::fabs(radius1 - radius2) < Qry_EffectiveProfile() / 4.0;
}

const SPointArray& kCrbRet::Qry_Curve(const FigureDrawContext& dc)
{
  // Step 1: the arc mode is computed again from the stored centre, the profile may have changed.
  m_arcMode = Qry_ArcFits();
  int traced = 0;
  if (m_arcMode) {
    // Step 2: the arc bends toward the apex; its sense is that of the turn t1 -> apex -> t2.
    const std::uint8_t sense =
        IsLeftTurn(m_side1.point, m_apex, m_side2.point) ? olArc::kCounterClockwise : olArc::kClockwise;
    const olArc arc(m_side1.point, m_side2.point, sense, m_arcCentre);
    traced = m_curve.Exec_Retrace(
        dc, [&](SPointArray& points, double tolerance) { arc.Exec_Trace(points, std::max(tolerance, 1.0)); });
  } else {
    // Step 3: the quadratic curve with the apex as its control point.
    traced = m_curve.Exec_TraceBezier(m_side1.point, m_apex, m_side2.point, dc);
  }
  // Step 4: a corner between unpaved streets is rough, by half the context's line allowance (two
  // pixels and the pen); only a new trace is roughened, or the jitter would pile up.
  if (traced != 0 && m_edgeKind == kIrregular) {
    const double allowance = std::ceil(2.0 * dc.Qry_WorldUnitsPerPixel()) + dc.Qry_LineWidth();
    m_curve.Exec_Jitter(allowance / 2.0);
  }
  return m_curve.Qry_Points();
}

void kCrbRet::Draw(SDC& dc)
{
  // Step 1: the style with the effective profile.
  kStyle style(Qry_Style());
  style.SetProfile(static_cast<WORD>(Qry_EffectiveProfile()));
  kDCStateGuard guard(dc, style);
  // Step 2: the curve.
  const SPointArray& curve = Qry_Curve(dc);
  // Step 3: the wedge apex, curve, apex, without a line.
  viColor fill;
  if (style.Qry_FillColor(fill) && curve.GetSize() > 0) {
    kStyle wedgeStyle(style);
    wedgeStyle.SetLineColor(viColor(viColor::kTransparent));
    wedgeStyle.SetProfile(0);
    kDCStateGuard wedgeGuard(dc, wedgeStyle);
    SPointArray wedge;
    wedge.Add(m_apex);
    for (std::ptrdiff_t index = 0; index < curve.GetSize(); ++index)
      wedge.Add(curve.GetAt(index));
    wedge.Add(m_apex);
    dc.Polygon(wedge.GetData(), static_cast<std::size_t>(wedge.GetSize()));
    wedgeGuard.Restore();
  }
  // Step 4: the curve itself.
  if (curve.GetSize() > 1)
    dc.Polyline(curve.GetData(), static_cast<std::size_t>(curve.GetSize()));
  // Step 5: the apex is marked only in the picture a drag shows, and only when asked for.
  if (dc.Qry_DragImageFlag() && IniReadInt("Visual", "ShowApexMarks", 0) != 0)
    Draw_ApexMarks(dc);
  guard.Restore();
}

void kCrbRet::Draw_ApexMarks(SDC& dc) const
{
  // A small white circle with a blue edge (COLORREF order: 0xFF0000 is blue) from 3 pixels up-left
  // of the apex to 4 pixels down-right.
  kStyle mark;
  mark.SetLineColor(kApexBlue, 0);
  mark.SetProfile(0);
  mark.SetFill(kApexWhite, kApexSolidFill, 0);
  kDCStateGuard guard(dc, mark);
  const POINT centre = dc.WorldToDevice(m_apex);
  dc.DeviceEllipse(RECT{centre.x - 3, centre.y - 3, centre.x + 4, centre.y + 4});
  guard.Restore();
  // A blue pixel on the apex; in arc mode red (255) pixels on its four diagonal neighbours.
  dc.DevicePixel(centre, kApexBlue);
  if (!m_arcMode)
    return;
  for (const auto& [dx, dy] : {std::pair{-1, -1}, std::pair{1, -1}, std::pair{-1, 1}, std::pair{1, 1}})
    dc.DevicePixel(POINT{centre.x + dx, centre.y + dy}, kApexRed);
}

bool kCrbRet::Qry_Linked(const kLayer& layer, kStrt*& street1, kSCStrp*& stripe1, kStrt*& street2,
                         kSCStrp*& stripe2) const
{
  const auto find = [&](const Side& side, kStrt*& street, kSCStrp*& stripe) {
    kShape* shape = nullptr;
    street = layer.Qry_Shapes().Qry_FindById(side.street, shape) ? dynamic_cast<kStrt*>(shape) : nullptr;
    stripe =
        street != nullptr ? dynamic_cast<kSCStrp*>(street->Qry_Components().Qry_ComponentById(side.stripe)) : nullptr;
    return stripe != nullptr;
  };
  const bool first = find(m_side1, street1, stripe1);
  const bool second = find(m_side2, street2, stripe2);
  return first && second;
}

bool kCrbRet::Qry_IsOrphan(const kLayer& layer) const
{
  kStrt* street1 = nullptr;
  kStrt* street2 = nullptr;
  kSCStrp* stripe1 = nullptr;
  kSCStrp* stripe2 = nullptr;
  return !Qry_Linked(layer, street1, stripe1, street2, stripe2);
}

void kCrbRet::Exec_Relink(const kLayer& layer)
{
  kStrt* street1 = nullptr;
  kStrt* street2 = nullptr;
  kSCStrp* stripe1 = nullptr;
  kSCStrp* stripe2 = nullptr;
  if (Qry_Linked(layer, street1, stripe1, street2, stripe2))
    Exec_RebuildGeometry(*stripe1, *stripe2);
}

void kCrbRet::Exec_RefreshStyle(kLayer& layer)
{
  kStrt* street1 = nullptr;
  kStrt* street2 = nullptr;
  kSCStrp* stripe1 = nullptr;
  kSCStrp* stripe2 = nullptr;
  Qry_Linked(layer, street1, stripe1, street2, stripe2);
  if (street1 == nullptr)
    return;
  // Step 1: the first style of stripe 1, street 1 and the layer that has a profile of its own.
  WORD profile = 0;
  if (stripe1 != nullptr && stripe1->Qry_Style().Qry_Profile(profile))
    Qry_Style().Assign(stripe1->Qry_Style());
  else if (street1->Qry_Style().Qry_Profile(profile))
    Qry_Style().Assign(street1->Qry_Style());
  else
    Qry_Style().Assign(layer.Qry_Style());
  if (street2 == nullptr)
    return;
  // Step 2: streets of one fill colour give their whole style.
  viColor fill1;
  viColor fill2;
  if (street1->Qry_Style().Qry_FillColor(fill1) && street2->Qry_Style().Qry_FillColor(fill2) && fill1 == fill2)
    Qry_Style().ResetFrom(street1->Qry_Style());
  // Step 3: a corner between two unpaved streets is irregular.
  if (street1->Qry_Surface() != kStrt::kPaved && street2->Qry_Surface() != kStrt::kPaved)
    m_edgeKind = kIrregular;
  // Step 4: the surface follows street 1.
  SetPropertyInt(kPropSurface, street1->Qry_Surface());
  m_curve.Reset();
}
