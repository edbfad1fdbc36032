// How an intersection area decides whether it hides its street's inner stripes: inherited from the
// area it replaces, or evaluated from the curb returns around it.

#include "geometry/PointMath.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "streets/areas/kSCInt.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/StreetOptionsMap.h"
#include "streets/street/kIntersectCounter.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <numbers>
#include <set>

namespace {
constexpr double kSquareLow = 60.0;
constexpr double kSquareHigh = 120.0;

// The angle at the apex between the rays to the two tangent points, in degrees (0 to 180).
double ApexDegrees(const kCrbRet& corner)
{
  return AngleBetween(corner.Qry_Apex(), corner.Qry_Side(1).point, corner.Qry_Side(2).point) * 180.0 / std::numbers::pi;
}

// Whether the two streets' axes cross at all.
bool AxesCross(const kStrt& a, const kStrt& b)
{
  const outlineFigure* first = a.Qry_Axis();
  const outlineFigure* second = b.Qry_Axis();
  if (first == nullptr || second == nullptr)
    return false;
  // The intersection routines may walk their figures: the streets' own axes stay untouched.
  std::unique_ptr<kFigure> firstCopy = first->Clone();
  std::unique_ptr<kFigure> secondCopy = second->Clone();
  auto* walkedFirst = dynamic_cast<outlineFigure*>(firstCopy.get());
  auto* walkedSecond = dynamic_cast<outlineFigure*>(secondCopy.get());
  if (walkedFirst == nullptr || walkedSecond == nullptr)
    return false;
  kIntersectCounter crossings;
  walkedFirst->Exec_Intersect(*walkedSecond, &crossings, false);
  return crossings.Qry_Count() > 0;
}
}  // namespace

void kSCInt::InheritFrom(const std::vector<kSCInt*>& oldAreas, const StreetOptions& options)
{
  // Step 1: the first old area with the same keys.
  const auto match =
      std::find_if(oldAreas.begin(), oldAreas.end(), [&](const kSCInt* old) { return Qry_SameArea(*old); });
  // Step 2: an area between two crossings evaluates itself; bit 2 marks it as made here.
  SetFlag(kFlagSet, kAreaAutoActive, m_kind == kBetween);
  SetFlag(kFlagSet, kAreaCarried, true);
  // Step 3: the old area's bits, its id and, when the user set it, its active flag.
  if (match != oldAreas.end()) {
    const kSCInt& old = **match;
    const bool oldAuto = old.Qry_Flag(kFlagSet, kAreaAutoActive) != 0;
    SetFlag(kFlagSet, kAreaAutoActive, oldAuto);
    SetFlag(kFlagSet, kAreaCarried, old.Qry_Flag(kFlagSet, kAreaCarried) != 0);
    if (!oldAuto)
      m_active = old.m_active;
    SetId(old.Qry_Id());
  }
  // Step 4: with the legacy option no area evaluates itself.
  if (IsStreetOptionTrue(options, "legacyIsect"))
    SetFlag(kFlagSet, kAreaAutoActive | kAreaCarried, false);
}

void kSCInt::Exec_UpdateActive(const kStrt& street, const std::vector<kStrt*>& streets,
                               const std::vector<kCrbRet*>& corners)
{
  // Step 1: the curb returns the keys name.
  std::vector<const kCrbRet*> keyed;
  for (const kCrbRet* corner : corners)
    if (std::find(m_keys.begin(), m_keys.end(), corner->Qry_Id()) != m_keys.end())
      keyed.push_back(corner);
  // Step 2: the group's streets those curb returns join.
  std::set<DWORD> joined;
  for (const kStrt* other : streets)
    for (const kCrbRet* corner : keyed)
      if (corner->Qry_Side(1).street == other->Qry_Id() || corner->Qry_Side(2).street == other->Qry_Id())
        joined.insert(other->Qry_Id());
  // Step 3: a plain crossing of two streets; step 4: otherwise a corner about square.
  if (m_kind == kBetween && joined.size() == 2 && keyed.size() == 4)
    m_active = 1;
  else
    m_active = std::any_of(keyed.begin(), keyed.end(),
                           [](const kCrbRet* corner) {
                             const double degrees = ApexDegrees(*corner);
                             return degrees > kSquareLow && degrees < kSquareHigh;
                           })
                   ? 1
                   : 0;
  // Step 5: two corners of one pair of streets, one of them this street: a street that only
  // touches this one's side (its axis not crossing this axis) hides nothing.
  if (m_active == 0 || keyed.size() != 2)
    return;
  const DWORD a = keyed[0]->Qry_Side(1).street;
  const DWORD b = keyed[0]->Qry_Side(2).street;
  const DWORD c = keyed[1]->Qry_Side(1).street;
  const DWORD d = keyed[1]->Qry_Side(2).street;
  if (!((a == c && b == d) || (a == d && b == c)))
    return;
  if (a != street.Qry_Id() && b != street.Qry_Id())
    return;
  const DWORD otherId = a == street.Qry_Id() ? b : a;
  const auto other =
      std::find_if(streets.begin(), streets.end(), [&](const kStrt* s) { return s->Qry_Id() == otherId; });
  if (other != streets.end() && !AxesCross(street, **other))
    m_active = 0;
}
