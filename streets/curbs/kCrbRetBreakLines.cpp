// The break lines a curb return makes across one of its streets, alone or with a partner on the
// street's other edge.

#include "core/base/MathUtil.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "streets/areas/kBrkLn.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/kStrt.h"

#include <cmath>

namespace {
// Whether the tangent point lies beyond the crossing along the border: the corner closes the
// intersection there.
bool TangentBeyond(const kCrbRet::Side& side)
{
  return side.tangent > side.crossing;
}
}  // namespace

int kCrbRet::Qry_SideOnStreet(DWORD street) const
{
  if (m_side1.street == street)
    return 1;
  return m_side2.street == street ? 2 : 0;
}

kCrbRet::BreakPoint kCrbRet::Qry_BreakPoint(int side, double setback) const
{
  const Side& on = Qry_Side(side);
  BreakPoint found{m_apex, on.crossing};
  if (on.crossing == on.tangent)
    return found;
  // Along the border the crossing moves by the setback towards the tangent distance.
  found.distance = on.tangent > on.crossing ? on.crossing + setback : on.crossing - setback;
  // In the plane the point moves from the apex by the setback along the ray to the tangent point.
  const double dx = static_cast<double>(std::int64_t{on.point.x} - m_apex.x);
  const double dy = static_cast<double>(std::int64_t{on.point.y} - m_apex.y);
  const double reach = std::hypot(dx, dy);
  if (!(reach > 0.0))
    return found;
  found.point = SPoint(RoundToInt(m_apex.x + dx * setback / reach), RoundToInt(m_apex.y + dy * setback / reach));
  return found;
}

std::unique_ptr<kBrkLn> kCrbRet::Qry_BreakLineWith(int kind, const kStrt& street, const kCrbRet& other, double setback,
                                                   const double* tolerance) const
{
  const int mine = Qry_SideOnStreet(street.Qry_Id());
  const int theirs = other.Qry_SideOnStreet(street.Qry_Id());
  const outlineFigure* axis = street.Qry_Axis();
  if (mine == 0 || theirs == 0 || axis == nullptr)
    return nullptr;
  const Side& q = Qry_Side(mine);
  const Side& r = other.Qry_Side(theirs);
  // Both open or both close the intersection along S.
  if (TangentBeyond(q) != TangentBeyond(r))
    return nullptr;
  if (tolerance != nullptr) {
    if (!(std::fabs(q.tangent - r.tangent) < *tolerance))
      return nullptr;
  } else {
    // An exact pair meets the same stripe of the same street on its other side.
    const Side& qOther = Qry_Side(3 - mine);
    const Side& rOther = other.Qry_Side(3 - theirs);
    if (qOther.street != rOther.street || qOther.stripe != rOther.stripe)
      return nullptr;
  }
  return std::make_unique<kBrkLn>(kind, *axis, Qry_BreakPoint(mine, setback).point, Qry_Id(),
                                  other.Qry_BreakPoint(theirs, setback).point, other.Qry_Id(),
                                  TangentBeyond(q) ? 1 : 0);
}

std::unique_ptr<kBrkLn> kCrbRet::Exec_MakeBreakLinePair(const kStrt& street, const kCrbRet& other, double setback) const
{
  return Qry_BreakLineWith(kBrkLn::kExactPair, street, other, setback, nullptr);
}

std::unique_ptr<kBrkLn> kCrbRet::Exec_MakeBreakLineNear(const kStrt& street, const kCrbRet& other, double setback,
                                                        double tolerance) const
{
  return Qry_BreakLineWith(kBrkLn::kNearPair, street, other, setback, &tolerance);
}

std::unique_ptr<kBrkLn> kCrbRet::Exec_MakeBreakLineSingle(const kStrt& street, const kSCStrp& firstEdge,
                                                          const kSCStrp& lastEdge, double setback) const
{
  const int mine = Qry_SideOnStreet(street.Qry_Id());
  const outlineFigure* axis = street.Qry_Axis();
  if (mine == 0 || axis == nullptr)
    return nullptr;
  const Side& q = Qry_Side(mine);
  const SPoint at = Qry_BreakPoint(mine, setback).point;
  const std::int32_t closing = TangentBeyond(q) ? 1 : 0;
  // Straight across onto the opposite edge; the first edge's end of the line comes first.
  if (q.stripe == firstEdge.Qry_Id())
    return std::make_unique<kBrkLn>(kBrkLn::kSingle, *axis, at, Qry_Id(), lastEdge.Qry_Main().Qry_Projection(at), 0,
                                    closing);
  if (q.stripe == lastEdge.Qry_Id())
    return std::make_unique<kBrkLn>(kBrkLn::kSingle, *axis, firstEdge.Qry_Main().Qry_Projection(at), 0, at, Qry_Id(),
                                    closing);
  return nullptr;
}
