#include "streets/curbs/kBorderIntersectColl.h"

#include "geometry/figures/outline/olLn.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kBorderManager.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(kBorderIntersectColl, kIntersectColl)

kBorderIntersectColl::kBorderIntersectColl(const std::vector<kStrt*>& streets, std::vector<kCrbRet*>& oldCorners,
                                           std::int32_t setback)
    : m_streets(streets), m_oldCorners(oldCorners), m_setback(setback)
{
  ResetOffsets();
}

kBorderIntersectColl::~kBorderIntersectColl() = default;

void kBorderIntersectColl::ResetOffsets()
{
  SetFirstOffset(0.0);
  SetSecondOffset(0.0);
}

void kBorderIntersectColl::IntersectBorders(kBorderManager& a, kBorderManager& b)
{
  m_borderA = &a;
  m_borderB = &b;
  m_endLine = nullptr;
  m_endLineStreet = 0;
  a.Qry_Border().Qry_Main().Exec_Intersect(b.Qry_Border().Qry_Main(), this, false);
  ResetOffsets();
}

void kBorderIntersectColl::IntersectEndLine(kBorderManager& a, const olLn& line, DWORD lineStreet)
{
  m_borderA = &a;
  m_borderB = nullptr;
  m_endLine = &line;
  m_endLineStreet = lineStreet;
  // The intersection routines take a figure they may walk; the street's own end line stays as it is.
  olLn crossed(line);
  a.Qry_Border().Qry_Main().Exec_IntersectLine(crossed, this, false);
  ResetOffsets();
}

std::unique_ptr<kCrbRet> kBorderIntersectColl::Exec_TakeMade(const kCrbRet& corner)
{
  const auto it = std::find_if(m_made.begin(), m_made.end(), [&](const auto& made) { return made.get() == &corner; });
  if (it == m_made.end())
    return nullptr;
  std::unique_ptr<kCrbRet> taken = std::move(*it);
  m_made.erase(it);
  return taken;
}

bool kBorderIntersectColl::Qry_InsideOtherStreet(const SPoint& point, DWORD first, DWORD second) const
{
  return std::any_of(m_streets.begin(), m_streets.end(), [&](const kStrt* street) {
    return street->Qry_Id() != first && street->Qry_Id() != second && street->Qry_ContainsPoint(point);
  });
}

void kBorderIntersectColl::AddPoint(const SPoint& point, double firstDistance, double secondDistance)
{
  if (m_borderA == nullptr)
    return;
  const DWORD streetA = m_borderA->Qry_Street().Qry_Id();
  if (m_endLine != nullptr) {
    // End line mode: the crossing only cuts border A, unless a third street covers it.
    if (!Qry_InsideOtherStreet(point, streetA, m_endLineStreet))
      m_borderA->AddCut(firstDistance);
    return;
  }
  if (m_borderB == nullptr)
    return;
  // Border mode: a crossing inside a third street makes no curb return.
  if (Qry_InsideOtherStreet(point, streetA, m_borderB->Qry_Street().Qry_Id()))
    return;
  AddCornerCrossing(point, firstDistance, secondDistance);
}

kCrbRet* kBorderIntersectColl::Qry_NearestOld(const SPoint& point) const
{
  kCrbRet* nearest = nullptr;
  double nearestDistance = 0.0;
  for (kCrbRet* corner : m_oldCorners) {
    if (!corner->Qry_Joins(*m_borderA, *m_borderB))
      continue;
    // Strictly nearer only: on a tie the earlier curb return stays.
    const double distance = SPoint::Distance(corner->Qry_Apex(), point);
    if (nearest == nullptr || distance < nearestDistance) {
      nearest = corner;
      nearestDistance = distance;
    }
  }
  return nearest;
}

double kBorderIntersectColl::Qry_Tangent(const kBorderManager& border, double crossing, double setback,
                                         const SPoint& awayFrom) const
{
  const olStrp& figure = border.Qry_Border().Qry_Main();
  const double magnitude = std::fabs(setback);
  // Step 1: the border's points one setback after and before the crossing.
  const SPoint after = figure.Qry_PointAtDistance(crossing + magnitude);
  const SPoint before = figure.Qry_PointAtDistance(crossing - magnitude);
  // Step 2: the tangent point lies on the side farther from the other street's axis; a tie goes
  // forward.
  const double signedSetback =
      SPoint::Distance(before, awayFrom) > SPoint::Distance(after, awayFrom) ? -magnitude : magnitude;
  double tangent = crossing + signedSetback;
  // Step 3: at most the group setback beyond either end of the border; the curb return's own
  // setback does not widen the clamp.
  const double limit = static_cast<double>(m_setback);
  const double length = figure.Qry_Length();
  if (tangent < -limit)
    tangent = -limit;
  else if (tangent > length + limit)
    tangent = length + limit;
  return tangent;
}

void kBorderIntersectColl::AddCornerCrossing(const SPoint& point, double alongA, double alongB)
{
  kBorderManager& a = *m_borderA;
  kBorderManager& b = *m_borderB;
  // Step 1: the old curb return of this corner, if any.
  kCrbRet* old = Qry_NearestOld(point);
  // Step 2: the setbacks, the old curb return's own in the order of the borders.
  double setbackA = m_setback;
  double setbackB = m_setback;
  if (old != nullptr) {
    const kCrbRet::Side& first = old->Qry_Side(1);
    const bool firstIsA = first.street == a.Qry_Street().Qry_Id() && first.stripe == a.Qry_Border().Qry_Id();
    setbackA = old->Qry_Side(firstIsA ? 1 : 2).setback;
    setbackB = old->Qry_Side(firstIsA ? 2 : 1).setback;
  }
  // Step 3: the crossing projected onto both streets' axes.
  const outlineFigure* axisA = a.Qry_Street().Qry_Axis();
  const outlineFigure* axisB = b.Qry_Street().Qry_Axis();
  if (axisA == nullptr || axisB == nullptr)
    return;
  const SPoint onAxisA = axisA->Qry_Projection(point);
  const SPoint onAxisB = axisB->Qry_Projection(point);
  // Step 4: each tangent distance leaves its border on the side away from the other street.
  const double tangentA = Qry_Tangent(a, alongA, setbackA, onAxisB);
  const double tangentB = Qry_Tangent(b, alongB, setbackB, onAxisA);
  // Step 5: update the old curb return or make a new one; either joins the new list.
  const DWORD streetA = a.Qry_Street().Qry_Id();
  const DWORD streetB = b.Qry_Street().Qry_Id();
  if (old != nullptr) {
    old->Exec_UpdateFromCrossing(point, streetA, a.Qry_Border(), alongA, tangentA, streetB, b.Qry_Border(), alongB,
                                 tangentB);
    m_oldCorners.erase(std::find(m_oldCorners.begin(), m_oldCorners.end(), old));
    m_newCorners.push_back(old);
    return;
  }
  auto made = std::make_unique<kCrbRet>();
  made->Exec_CreateFromCrossing(point, streetA, a.Qry_Border(), alongA, tangentA, m_setback, streetB, b.Qry_Border(),
                                alongB, tangentB, m_setback);
  m_newCorners.push_back(made.get());
  m_made.push_back(std::move(made));
}
