// How a curb return meets the borders of its surface group and the curb returns beside it: which
// borders it joins, the spans it covers, overlapping spans on a short block and the cuts it leaves
// on its borders.
#include "drawing/layers/kLayer.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kBorderManager.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <cmath>

namespace {
// Whether the side lies on the border: street and stripe both match.
bool IsOnBorder(const kCrbRet::Side& side, const kBorderManager& border)
{
  return side.street == border.Qry_Street().Qry_Id() && side.stripe == border.Qry_Border().Qry_Id();
}

bool OnSameBorder(const kCrbRet::Side& a, const kCrbRet::Side& b)
{
  return a.street == b.street && a.stripe == b.stripe;
}

// On one border: the span whose crossing comes first overlaps when it reaches past the other's
// tangent point.
bool CurbSpansOverlap(const kCrbRet::Side& mine, const kCrbRet::Side& theirs)
{
  if (mine.crossing < theirs.crossing)
    return mine.tangent > theirs.tangent;
  return theirs.tangent > mine.tangent;
}
}  // namespace

int kCrbRet::Qry_SideOn(DWORD street, DWORD stripe) const
{
  if (m_side1.street == street && m_side1.stripe == stripe)
    return 1;
  if (m_side2.street == street && m_side2.stripe == stripe)
    return 2;
  return 0;
}

bool kCrbRet::Qry_Joins(const kBorderManager& first, const kBorderManager& second) const
{
  return (IsOnBorder(m_side1, first) && IsOnBorder(m_side2, second)) ||
         (IsOnBorder(m_side1, second) && IsOnBorder(m_side2, first));
}

bool kCrbRet::Qry_SpanContains(const kBorderManager& border, double distance) const
{
  const int index = Qry_SideOn(border.Qry_Street().Qry_Id(), border.Qry_Border().Qry_Id());
  if (index == 0)
    return false;
  const Side& side = Qry_Side(index);
  return distance >= std::min(side.crossing, side.tangent) && distance <= std::max(side.crossing, side.tangent);
}

bool kCrbRet::Qry_Overlaps(const kCrbRet& other) const
{
  // The first shared border: this side 1 against the other's side 1 and side 2, then this side 2.
  for (const Side* mine : {&m_side1, &m_side2})
    for (const Side* theirs : {&other.m_side1, &other.m_side2})
      if (OnSameBorder(*mine, *theirs))
        return CurbSpansOverlap(*mine, *theirs);
  return false;
}

void kCrbRet::Exec_ResolveOverlap(const kLayer& layer, kCrbRet& other)
{
  for (int mine = 1; mine <= 2; ++mine)
    for (int theirs = 1; theirs <= 2; ++theirs) {
      const Side& a = Qry_Side(mine);
      const Side& b = other.Qry_Side(theirs);
      if (OnSameBorder(a, b) && CurbSpansOverlap(a, b))
        Exec_SetCommonTangent(layer, other, mine, theirs);
    }
}

void kCrbRet::Exec_SetCommonTangent(const kLayer& layer, kCrbRet& other, int side, int otherSide)
{
  // Both corners must still find their streets and stripes; the stripes are this corner's.
  kStrt* street1 = nullptr;
  kStrt* street2 = nullptr;
  kSCStrp* stripe1 = nullptr;
  kSCStrp* stripe2 = nullptr;
  if (other.Qry_IsOrphan(layer) || !Qry_Linked(layer, street1, stripe1, street2, stripe2))
    return;
  Side& mine = Qry_Side(side);
  Side& theirs = other.Qry_Side(otherSide);
  const double d = mine.crossing;
  const double e = theirs.crossing;
  // Half the span between the crossings: each corner may take that much of the block.
  const double g = std::fabs(d - e) / 2.0;
  const double towardE = e >= d ? 1.0 : -1.0;
  double h = (d + e) / 2.0;
  if (mine.setback < g)
    h = d + towardE * mine.setback;  // this corner fits: its own tangent point
  else if (theirs.setback < g)
    h = e - towardE * theirs.setback;  // the other corner fits: its tangent point
  // Both tangent points on the one point of this corner's stripe at h; the setbacks stay.
  const kSCStrp& stripe = *(side == 1 ? stripe1 : stripe2);
  const SPoint common = stripe.Qry_Main().Qry_PointAtDistance(h);
  for (Side* moved : {&mine, &theirs}) {
    moved->tangent = h;
    moved->point = common;
  }
  for (kCrbRet* corner : {this, &other}) {
    corner->m_curve.Reset();
    corner->Exec_ResetHandles();
  }
}

void kCrbRet::Exec_AddCuts(const std::vector<kBorderManager*>& borders) const
{
  int found = 0;
  for (kBorderManager* border : borders) {
    const int index = Qry_SideOn(border->Qry_Street().Qry_Id(), border->Qry_Border().Qry_Id());
    if (index == 0)
      continue;
    const double tangent = Qry_Side(index).tangent;
    if (tangent > 0.0 && tangent < border->Qry_Border().Qry_Main().Qry_Length())
      border->AddCut(tangent);
    if (++found == 2)
      return;
  }
}
