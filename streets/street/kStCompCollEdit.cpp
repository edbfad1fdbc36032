// The cross-section changes of a street's component collection.

#include "geometry/kDgmScale.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCLane.h"
#include "streets/components/kSCShldr.h"
#include "streets/components/kSCStrp.h"
#include "streets/street/kStCompColl.h"
#include "streets/stripes/kStrpPtrn.h"

namespace {
constexpr const char* kDefaults = "StreetDefaults";

// Width and the patterns of the stripes before and after a divider of a kind.
struct DividerKind {
  const char* widthKey;
  const char* widthText;
  int fallback;
  WORD before;
  WORD after;
};

DividerKind DividerKindOf(int kind)
{
  switch (kind) {
  case 2:
    return {"2WayLeftTurnLaneDividerWidth", "10 ft", 100, kStrpPtrn::SOLIDDASH, kStrpPtrn::DASHSOLID};
  case 3:
    return {"PaintedDividerWidth", "4 ft", 50, kStrpPtrn::DOUBLESOLID, kStrpPtrn::DOUBLESOLID};
  default:
    return {"RaisedDepressedDividerWidth", "20 ft", 200, kStrpPtrn::SINGLESOLID, kStrpPtrn::SINGLESOLID};
  }
}

// The kind a divider's neighbour stripe takes beside a divider of that kind: `forKind2` for a
// two-way left-turn lane, double solid for a painted one, solid otherwise.
WORD KindBesideDivider(const kSCDiv& divider, WORD forKind2)
{
  switch (divider.Qry_DividerKind()) {
  case 2:
    return forKind2;
  case 3:
    return kStrpPtrn::DOUBLESOLID;
  default:
    return kStrpPtrn::SINGLESOLID;
  }
}

// True when the edge stripe carries exactly one pattern and it is the irregular edge of an unpaved
// street.
bool HasSingleIrregularPattern(const kSCStrp* edge)
{
  if (edge == nullptr)
    return false;
  const kSPArray& patterns = edge->Qry_Main().Qry_UserPatterns();
  return patterns.GetSize() == 1 && patterns.GetAt(0).Qry_Kind() == kStrpPtrn::IRREGULAR;
}

std::unique_ptr<kSCStrp> StripeAlong(const kSCStrp& stripe)
{
  return std::make_unique<kSCStrp>(stripe.Qry_Main().Qry_Start(), stripe.Qry_Main().Qry_End());
}

void SetPattern(kSCStrp& stripe, WORD kind, const kDgmScale& scale)
{
  stripe.Qry_Main().SetSinglePattern(kStrpPtrn(0.0, kind, scale));
}
}  // namespace

void kStCompColl::Exec_AddLaneAt(std::int32_t width, const kDgmScale& scale, const std::optional<SPoint>& point)
{
  Side side = Side::Before;
  const kSCStrp* anchor = Qry_InsertionStripe(point.value_or(Qry_AddLaneReference()), side);
  if (anchor == nullptr)
    return;
  auto owned = StripeAlong(*anchor);
  kSCStrp& stripe = *owned;
  InsertBeside(*anchor, side, std::move(owned), std::make_unique<kSCLane>(width, BYTE{0}));

  kSCRgn* before = nullptr;
  kSCRgn* after = nullptr;
  Qry_RegionsAround(&stripe, before, after);
  WORD kind = kStrpPtrn::SINGLESOLID;
  const auto* laneBefore = dynamic_cast<const kSCLane*>(before);
  const auto* laneAfter = dynamic_cast<const kSCLane*>(after);
  if (const auto* divider = dynamic_cast<const kSCDiv*>(before)) {
    kind = KindBesideDivider(*divider, kStrpPtrn::DASHSOLID);
  } else if (const auto* dividerAfter = dynamic_cast<const kSCDiv*>(after)) {
    kind = KindBesideDivider(*dividerAfter, kStrpPtrn::SOLIDDASH);
  } else if (laneBefore != nullptr && laneAfter != nullptr && laneBefore->Qry_BikeLane() == 0 &&
             laneAfter->Qry_BikeLane() == 0)
  {
    // Between travel lanes a dash, which an unpaved street does not paint.
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    Qry_EdgeStripes(first, last);
    kind = HasSingleIrregularPattern(first) ? kStrpPtrn::INVISIBLE : kStrpPtrn::DASH;
  }
  SetPattern(stripe, kind, scale);
}

void kStCompColl::Exec_AddBikeLaneAt(std::int32_t width, const SPoint& point)
{
  Side side = Side::Before;
  kSCStrp* anchor = Qry_InsertionStripe(point, side);
  if (anchor == nullptr)
    return;
  auto stripe = StripeAlong(*anchor);
  // The default pattern as built, not from the settings: both lines of a bike lane are solid.
  const kStrpPtrn solid;
  stripe->Qry_Main().SetSinglePattern(solid);
  anchor->Qry_Main().SetSinglePattern(solid);
  InsertBeside(*anchor, side, std::move(stripe), std::make_unique<kSCLane>(width, BYTE{1}));
}

void kStCompColl::Exec_AddShoulderAt(std::int32_t width, const SPoint& point)
{
  const kSCStrp* edge = Qry_NearerEdgeStripe(point);
  if (edge == nullptr)
    return;
  kSCRgn* before = nullptr;
  kSCRgn* after = nullptr;
  Qry_RegionsAround(edge, before, after);
  Side side = Side::Before;
  if (before != nullptr) {
    if (dynamic_cast<kSCShldr*>(before) != nullptr)
      return;
  } else if (after != nullptr && dynamic_cast<kSCShldr*>(after) == nullptr) {
    side = Side::After;
  } else {
    return;
  }
  // The old edge stripe stays the outer edge; the new stripe lies between shoulder and street.
  auto stripe = StripeAlong(*edge);
  stripe->Qry_Main().SetSinglePattern(kStrpPtrn());
  InsertBeside(*edge, side, std::move(stripe), std::make_unique<kSCShldr>(width));
}

void kStCompColl::Exec_SetDivider(int kind, const kDgmScale& scale)
{
  const DividerKind look = DividerKindOf(kind);
  const std::int32_t width = scale.GetLengthSetting(kDefaults, look.widthKey, look.widthText, look.fallback);
  kStComp* centre = Qry_CentreElement();
  if (centre == nullptr)
    return;
  auto owned = std::make_unique<kSCDiv>(width, static_cast<BYTE>(kind));
  const kSCDiv& divider = *owned;
  if (dynamic_cast<kSCDiv*>(centre) != nullptr) {
    // The divider is replaced in place.
    InsertAt(std::move(owned), centre->Qry_Id());
    Remove(*centre);
  } else if (const auto* stripe = dynamic_cast<kSCStrp*>(centre)) {
    // The centre line becomes the divider's two stripes: new stripe, divider, centre line.
    InsertAt(StripeAlong(*stripe), centre->Qry_Id());
    InsertAt(std::move(owned), centre->Qry_Id());
  } else {
    return;
  }
  kSCStrp* before = nullptr;
  kSCStrp* after = nullptr;
  Qry_StripesAround(&divider, before, after);
  if (before != nullptr)
    SetPattern(*before, look.before, scale);
  if (after != nullptr)
    SetPattern(*after, look.after, scale);
}

void kStCompColl::Exec_RemoveDivider()
{
  if (const kSCDiv* divider = Qry_Divider())
    Exec_RemoveRegionAt(divider->Qry_Figure().Qry_Start());
}

std::string kStCompColl::Exec_RemoveRegionAt(const SPoint& point)
{
  double distance = 0.0;
  kSCRgn* region = Qry_NearestRegion(point, distance);
  if (region == nullptr)
    return {};
  const std::vector<kSCLane*> lanes = Qry_Lanes();
  if (lanes.size() == 1 && lanes.front() == region)
    return {};
  std::string label = region->Qry_RemoveLabel();
  kSCStrp* previous = nullptr;
  kSCStrp* next = nullptr;
  if (!Qry_StripesAround(region, previous, next))
    return label;
  kSCRgn* beyondPrevious = nullptr;
  kSCRgn* beyondNext = nullptr;
  kSCRgn* unused = nullptr;
  Qry_RegionsAround(previous, beyondPrevious, unused);
  Qry_RegionsAround(next, unused, beyondNext);
  const bool laneBeyondPrevious = dynamic_cast<kSCLane*>(beyondPrevious) != nullptr;
  bool laneBeyondNext = dynamic_cast<kSCLane*>(beyondNext) != nullptr;
  // The stripe between a divider and the removed lane stays.
  if (!laneBeyondPrevious && !laneBeyondNext && dynamic_cast<kSCDiv*>(beyondPrevious) != nullptr)
    laneBeyondNext = true;
  const kSCStrp* stripe = laneBeyondNext ? next : previous;
  Remove(*region);
  Remove(*stripe);
  return label;
}

void kStCompColl::Exec_RemoveLane()
{
  if (Qry_LaneCount() <= 1)
    return;
  // None until a rule finds one: a real reference point may lie at the origin.
  std::optional<SPoint> point;
  if (const kSCDiv* divider = Qry_Divider()) {
    kSCStrp* before = nullptr;
    kSCStrp* after = nullptr;
    if (Qry_StripesAround(divider, before, after)) {
      int lanesBefore = 0;
      int lanesAfter = 0;
      CountLanesAround(*divider, lanesBefore, lanesAfter);
      // From the side with more lanes, after the divider on a tie, next to the divider.
      kSCRgn* beyond = nullptr;
      kSCRgn* unused = nullptr;
      if (lanesAfter < lanesBefore)
        Qry_RegionsAround(before, beyond, unused);
      else
        Qry_RegionsAround(after, unused, beyond);
      if (dynamic_cast<kSCLane*>(beyond) != nullptr)
        point = beyond->Qry_Figure().Qry_Start();
    }
  } else {
    point = Qry_EdgeStartsMidpoint();
  }
  Exec_RemoveRegionAt(point.value_or(Qry_BoundsCentre()));
}
