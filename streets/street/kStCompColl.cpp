/*
 * Answers questions about a street's ordered component list by dynamic type and by position, and
 * repairs the list after a load. Kind queries scan the members in list order; neighbour queries
 * turn a member pointer into an index and look one place to either side, so the alternation of
 * stripes and regions carries the meaning. Returned pointers stay owned by the list and dangle
 * once their member is removed. For an added lane, Qry_AddLaneReference supplies a point,
 * Qry_InsertionStripe turns it into a stripe and a side, and InsertBeside places the new pair
 * there.
 */
#include "streets/street/kStCompColl.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCLane.h"
#include "streets/components/kSCName.h"
#include "streets/components/kSCRgn.h"
#include "streets/components/kSCStrp.h"

#include <algorithm>
#include <limits>
#include <set>

namespace {
constexpr double kNoDistance = std::numeric_limits<double>::max();

// Widens `bounds` by `rect` unless `rect` is all zero; the first such rectangle is taken whole.
void MergeBounds(SRect& bounds, const SRect& rect)
{
  // Taking in an all-zero rectangle would stretch the union to the origin.
  if (rect.IsNull())
    return;
  bounds = bounds.IsNull() ? rect : UnionWorldRect(bounds, rect);
}

bool IsIntersection(const kShape& member)
{
  const auto* component = dynamic_cast<const kStComp*>(&member);
  return component != nullptr && component->Qry_IsIntersection();
}

// The member of the kind nearest the point by kShape::Qry_Distance; the first wins a tie.
template <class Kind>
Kind* NearestOfKind(const kShapeColl::Members& members, const SPoint& point, double& distance)
{
  Kind* nearest = nullptr;
  distance = kNoDistance;
  for (const auto& member : members) {
    auto* candidate = dynamic_cast<Kind*>(member.get());
    if (candidate == nullptr)
      continue;
    const double d = candidate->Qry_Distance(point);
    // The strict comparison keeps the earlier member on a tie. It also passes over a distance that
    // is NaN or the largest double, so null can come back although members of the kind exist.
    if (d < distance) {
      distance = d;
      nearest = candidate;
    }
  }
  return nearest;
}

// The cast accepts derived kinds as well, so asking for regions also yields lanes; list order is
// kept.
template <class Kind>
std::vector<Kind*> MembersOfKind(const kShapeColl::Members& members)
{
  std::vector<Kind*> found;
  for (const auto& member : members)
    if (auto* kind = dynamic_cast<Kind*>(member.get()))
      found.push_back(kind);
  return found;
}
}  // namespace

void kStCompColl::Serialize(CArchive& ar)
{
  // The schema byte precedes the base class data in both directions; storing and loading must keep
  // the same order.
  SerializeByte(ar, kSchema);
  kShapeManager::Serialize(ar);
  if (!ar.IsStoring())
    SettleLoadedMembers();
}

void kStCompColl::SettleLoadedMembers()
{
  // The first pass only looks, so a sound list is not rebuilt. With identifiers 5, 7, 5 the second
  // 5 fails to insert into the set and marks the list as unsettled.
  std::set<DWORD> seen;
  bool unsettled = false;
  for (const auto& member : Qry_Members())
    if (dynamic_cast<const kStComp*>(member.get()) == nullptr || member->Qry_Id() == 0 ||
        !seen.insert(member->Qry_Id()).second)
      unsettled = true;
  if (!unsettled)
    return;
  // The members are put back in their old order. Of 5, 7, 5 the first two keep their identifiers
  // and the last falls through to AddTail for a new one, which relies on MoveToPosition leaving
  // the member owned here when it answers false. What stays behind in this list is deleted with
  // it.
  Members all;
  Exec_DetachAll(all);
  for (auto& member : all) {
    // Only components belong to a cross-section.
    if (dynamic_cast<const kStComp*>(member.get()) == nullptr)
      continue;
    // A repeated identifier gets a new one, so that every change removes the member it means.
    if (member->Qry_Id() == 0 || !MoveToPosition(member, 0))
      AddTail(std::move(member));
  }
}

SRect kStCompColl::Qry_Bounds() const
{
  SRect bounds;
  for (const auto& member : Qry_Members())
    if (!IsIntersection(*member))
      MergeBounds(bounds, member->Qry_Bounds());
  return bounds;
}

SRect kStCompColl::Qry_DeviceBounds(SDC& dc, int flag) const
{
  SRect bounds;
  for (const auto& member : Qry_Members())
    if (!IsIntersection(*member))
      MergeBounds(bounds, member->Qry_InvalidBounds(dc, flag));
  return bounds;
}

kStComp* kStCompColl::Qry_ComponentById(DWORD id) const
{
  kShape* member = nullptr;
  return Lookup(id, member) ? dynamic_cast<kStComp*>(member) : nullptr;
}

kSCName* kStCompColl::Qry_NameComponent() const
{
  const std::vector<kSCName*> labels = MembersOfKind<kSCName>(Qry_Members());
  return labels.empty() ? nullptr : labels.front();
}

int kStCompColl::Qry_LaneCount() const
{
  return static_cast<int>(Qry_Lanes().size());
}

std::int32_t kStCompColl::Qry_TotalWidth() const
{
  // 64 bits for the sum, so that many wide regions saturate instead of wrapping.
  std::int64_t total = 0;
  for (const kStComp* component : MembersOfKind<kStComp>(Qry_Members()))
    total += component->Qry_Width();
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(total, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

std::vector<kSCStrp*> kStCompColl::Qry_Stripes() const
{
  return MembersOfKind<kSCStrp>(Qry_Members());
}

bool kStCompColl::Qry_InnerStripes(kSCStrp*& first, kSCStrp*& last, std::vector<kSCStrp*>& others) const
{
  others = Qry_Stripes();
  first = nullptr;
  last = nullptr;
  if (others.size() < 2)
    return false;
  // Stripes A, B, C, D give A and D as the ends and leave B, C; with exactly two, nothing is left
  // between them.
  first = others.front();
  last = others.back();
  others.erase(others.begin());
  others.pop_back();
  return true;
}

bool kStCompColl::Qry_EdgeStripes(kSCStrp*& first, kSCStrp*& last) const
{
  const std::vector<kSCStrp*> stripes = Qry_Stripes();
  // A lone stripe is reported as the first only, so it never passes for both edges.
  first = stripes.empty() ? nullptr : stripes.front();
  last = stripes.size() < 2 ? nullptr : stripes.back();
  return first != nullptr && last != nullptr;
}

kSCStrp* kStCompColl::Qry_NearestStripe(const SPoint& point, double& distance) const
{
  return NearestOfKind<kSCStrp>(Qry_Members(), point, distance);
}

kSCRgn* kStCompColl::Qry_NearestRegion(const SPoint& point, double& distance) const
{
  return NearestOfKind<kSCRgn>(Qry_Members(), point, distance);
}

std::vector<kStComp*> kStCompColl::Qry_Intersections() const
{
  std::vector<kStComp*> found = MembersOfKind<kStComp>(Qry_Members());
  std::erase_if(found, [](const kStComp* component) { return !component->Qry_IsIntersection(); });
  return found;
}

std::vector<kSCRgn*> kStCompColl::Qry_Regions() const
{
  return MembersOfKind<kSCRgn>(Qry_Members());
}

std::vector<kSCLane*> kStCompColl::Qry_Lanes() const
{
  return MembersOfKind<kSCLane>(Qry_Members());
}

kSCDiv* kStCompColl::Qry_Divider() const
{
  const std::vector<kSCDiv*> dividers = MembersOfKind<kSCDiv>(Qry_Members());
  return dividers.empty() ? nullptr : dividers.front();
}

bool kStCompColl::Qry_StripesAround(const kShape* member, kSCStrp*& before, kSCStrp*& after) const
{
  const std::ptrdiff_t index = IndexOf(member);
  if (index < 0) {
    // Outside the list the last member counts as the one before.
    before = dynamic_cast<kSCStrp*>(MemberAt(static_cast<std::ptrdiff_t>(Qry_Count()) - 1));
    after = nullptr;
    return false;
  }
  // MemberAt answers null beyond either end and the cast passes null on, so the first and last
  // members need no special case. Only direct neighbours count: a component of another kind in
  // between gives null, not a longer search.
  before = dynamic_cast<kSCStrp*>(MemberAt(index - 1));
  after = dynamic_cast<kSCStrp*>(MemberAt(index + 1));
  return before != nullptr && after != nullptr;
}

bool kStCompColl::Qry_RegionsAround(const kShape* member, kSCRgn*& before, kSCRgn*& after) const
{
  const std::ptrdiff_t index = IndexOf(member);
  if (index < 0) {
    before = dynamic_cast<kSCRgn*>(MemberAt(static_cast<std::ptrdiff_t>(Qry_Count()) - 1));
    after = nullptr;
  } else {
    before = dynamic_cast<kSCRgn*>(MemberAt(index - 1));
    after = dynamic_cast<kSCRgn*>(MemberAt(index + 1));
  }
  // One neighbour is enough here, because an edge stripe has a region on one side only.
  return before != nullptr || after != nullptr;
}

kSCStrp* kStCompColl::Qry_NearerEdgeStripe(const SPoint& point) const
{
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (!Qry_EdgeStripes(first, last))
    return nullptr;
  return last->Qry_Main().Qry_Distance(point) < first->Qry_Main().Qry_Distance(point) ? last : first;
}

kStComp* kStCompColl::Qry_CentreElement() const
{
  if (kSCDiv* divider = Qry_Divider())
    return divider;
  std::vector<kSCLane*> lanes = Qry_Lanes();
  // Bike lanes are left out so that one at an edge does not shift the middle of the travel lanes.
  std::erase_if(lanes, [](const kSCLane* lane) { return lane->Qry_BikeLane() != 0; });
  if (lanes.empty())
    return nullptr;
  // The middle lane; the earlier of the two middles for an even count.
  const kSCLane* middle = lanes[(lanes.size() - 1) / 2];
  kSCStrp* before = nullptr;
  kSCStrp* after = nullptr;
  // With four travel lanes the index is (4 - 1) / 2 = 1, the second lane, and the stripe after it
  // has two on each side. With three the index is also 1, leaving two before the stripe and one
  // after.
  return Qry_StripesAround(middle, before, after) ? after : nullptr;
}

// Writes the side only together with a candidate, so the caller's value stands when null is
// returned.
kSCStrp* kStCompColl::Qry_InsertionStripe(const SPoint& point, Side& side) const
{
  kSCStrp* best = nullptr;
  double bestDistance = kNoDistance;
  for (kSCStrp* stripe : Qry_Stripes()) {
    const double distance = stripe->Qry_Distance(point);
    if (!(distance < bestDistance))
      continue;
    kSCRgn* before = nullptr;
    kSCRgn* after = nullptr;
    Qry_RegionsAround(stripe, before, after);
    const bool laneBefore = dynamic_cast<kSCLane*>(before) != nullptr;
    const bool laneAfter = dynamic_cast<kSCLane*>(after) != nullptr;
    const bool dividerBefore = dynamic_cast<kSCDiv*>(before) != nullptr;
    const bool dividerAfter = dynamic_cast<kSCDiv*>(after) != nullptr;
    // A stripe touching neither a lane nor a divider is passed over before the best distance
    // changes, so it cannot shut out a farther one that qualifies.
    if (!laneBefore && !laneAfter && !dividerBefore && !dividerAfter)
      continue;
    // In the order divider, stripe, lane the side is After, which keeps the new lane off the
    // divider; in lane, stripe, divider it is Before. Between two lanes Before wins.
    best = stripe;
    bestDistance = distance;
    // Face the lane, turn away from the divider.
    side = laneBefore || dividerAfter ? Side::Before : Side::After;
  }
  return best;
}

void kStCompColl::SetNameComponent(std::unique_ptr<kSCName> label)
{
  if (kSCName* current = Qry_NameComponent())
    Remove(*current);
  // Appending keeps the label from landing between a stripe and its region, which the neighbour
  // queries would read as a missing neighbour.
  if (label)
    AddTail(std::move(label));
}

std::ptrdiff_t kStCompColl::IndexOf(const kShape* member) const
{
  const Members& members = Qry_Members();
  const auto it = std::find_if(members.begin(), members.end(),
                               [member](const auto& candidate) { return candidate.get() == member; });
  // Addresses are compared, not identifiers, so members that share an identifier are still told
  // apart.
  return it == members.end() ? -1 : it - members.begin();
}

kShape* kStCompColl::MemberAt(std::ptrdiff_t index) const
{
  const Members& members = Qry_Members();
  return index >= 0 && index < static_cast<std::ptrdiff_t>(members.size()) ? members[index].get() : nullptr;
}

void kStCompColl::Remove(const kShape& member)
{
  const DWORD id = member.Qry_Id();
  const Members& members = Qry_Members();
  const auto sharing = std::count_if(members.begin(), members.end(), [id](const auto& m) { return m->Qry_Id() == id; });
  // Detaching by identifier is exact only while a single member carries it.
  if (sharing == 1) {
    Exec_Detach(id);
    return;
  }
  // A repeated identifier (a copied list or one whose identifiers ran out) would detach another
  // member: the list is placed anew without this one, the selection kept.
  std::vector<DWORD> selected;
  // Noted as identifiers before the list is emptied, to be applied again once the members are
  // back.
  Qry_SelectedIds(selected);
  Members all;
  Exec_DetachAll(all);
  // The removed member is skipped and stays in the local list, which deletes it on return; the
  // caller's reference is dead from then on.
  for (auto& other : all)
    if (other.get() != &member && (other->Qry_Id() == 0 || !MoveToPosition(other, 0)))
      AddTail(std::move(other));
  for (const DWORD kept : selected)
    Exec_SelectById(kept);
}

SPoint kStCompColl::Qry_BoundsCentre() const
{
  // Without any bounds the rectangle is all zero and the centre comes out as the origin.
  const SRect bounds = Qry_Bounds();
  // 64-bit differences, halved toward zero, added to the low edges.
  const std::int64_t x = bounds.left + (std::int64_t{bounds.right} - bounds.left) / 2;
  const std::int64_t y = bounds.bottom + (std::int64_t{bounds.top} - bounds.bottom) / 2;
  return SPoint(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

std::optional<SPoint> kStCompColl::Qry_EdgeStartsMidpoint() const
{
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  if (!Qry_EdgeStripes(first, last))
    return std::nullopt;
  const SPoint a = first->Qry_Main().Qry_Start();
  const SPoint b = last->Qry_Main().Qry_Start();
  // a + (b - a) / 2 per coordinate: the difference in 64 bits, halved toward zero; the midpoint of
  // two 32-bit coordinates lies between them, so it fits again.
  const std::int64_t x = a.x + (std::int64_t{b.x} - a.x) / 2;
  // Halving toward zero leans to the first stripe: 10 and 5 give 10 + (-5) / 2 = 8, while 5 and 10
  // give 5 + 5 / 2 = 7.
  const std::int64_t y = a.y + (std::int64_t{b.y} - a.y) / 2;
  return SPoint(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
}

void kStCompColl::CountLanesAround(const kSCDiv& divider, int& before, int& after) const
{
  before = 0;
  after = 0;
  // Flips once the scan meets the divider. For a divider that is not in the list it stays false,
  // and all lanes count as before it.
  bool passed = false;
  for (const auto& member : Qry_Members()) {
    if (member.get() == &divider)
      passed = true;
    else if (dynamic_cast<const kSCLane*>(member.get()) != nullptr)
      ++(passed ? after : before);
  }
}

// The result is only a point: Exec_AddLaneAt searches for the nearest qualifying stripe from it,
// so beside a divider it is the start of the stripe wanted.
SPoint kStCompColl::Qry_AddLaneReference() const
{
  if (const kSCDiv* divider = Qry_Divider()) {
    kSCStrp* before = nullptr;
    kSCStrp* after = nullptr;
    if (!Qry_StripesAround(divider, before, after))
      return Qry_BoundsCentre();
    int lanesBefore = 0;
    int lanesAfter = 0;
    // Two lanes before and one after choose the stripe after the divider; two and two choose the
    // one before. Bike lanes count too.
    CountLanesAround(*divider, lanesBefore, lanesAfter);
    // New lanes go to the side with fewer lanes, before the divider on a tie.
    return (lanesAfter < lanesBefore ? after : before)->Qry_Main().Qry_Start();
  }
  return Qry_EdgeStartsMidpoint().value_or(Qry_BoundsCentre());
}

void kStCompColl::InsertBeside(const kSCStrp& anchor, Side side, std::unique_ptr<kSCStrp> stripe,
                               std::unique_ptr<kSCRgn> region)
{
  const DWORD id = anchor.Qry_Id();
  if (side == Side::Before) {
    // Both insertions go directly next to the anchor S, so the second ends up between it and the
    // first: lane, S becomes lane, new stripe, S and then lane, new stripe, new region, S.
    // Swapping the calls would put the region next to the old lane with no stripe between them.
    InsertAt(std::move(stripe), id);
    InsertAt(std::move(region), id);
  } else {
    InsertAfter(std::move(stripe), id);
    InsertAfter(std::move(region), id);
  }
}
