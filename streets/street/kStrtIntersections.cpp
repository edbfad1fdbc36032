// A street's own share of the intersection recalculation: break lines from its curb returns, the
// intersection areas between them, and the stripes hidden inside the active areas.

#include "geometry/kDgmScale.h"
#include "streets/areas/AreasFromBreakLines.h"
#include "streets/areas/kAxisExtensionIntersectColl.h"
#include "streets/areas/kBrkLn.h"
#include "streets/areas/kInnerStripeIntersectColl.h"
#include "streets/areas/kSCInt.h"
#include "streets/components/kSCDiv.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/StreetOptionsMap.h"
#include "streets/street/kStrt.h"

#include <map>

namespace {
constexpr const char* kIntersectionSettings = "StreetDefaults";
// The near-pair rounds try k / 5 of the street's width for k = 1 to 5.
constexpr int kNearRounds = 5;

// One edge's curb returns ordered by distance, the first of two at the same distance kept.
using SideList = std::vector<kCrbRet*>;

// Each curb return of side A from the last tries side B from its last; the first line made removes
// both from their sides.
template <typename MakeLine>
void PairSides(SideList& a, SideList& b, BreakLines& lines, MakeLine make)
{
  for (std::size_t i = a.size(); i-- > 0 && !b.empty();) {
    for (std::size_t j = b.size(); j-- > 0;) {
      if (std::unique_ptr<kBrkLn> line = make(*a[i], *b[j])) {
        lines.push_back(std::move(line));
        a.erase(a.begin() + static_cast<std::ptrdiff_t>(i));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
    }
  }
}
}  // namespace

void kStrt::RebuildIntersections(const std::vector<kStrt*>& streets, const std::vector<kCrbRet*>& corners,
                                 const kDgmScale& scale, const StreetOptions& options)
{
  // Step 1: the stripes beside the divider carry its kind.
  kSCStrp* before = nullptr;
  kSCStrp* after = nullptr;
  if (kSCDiv* divider = m_components.Qry_Divider();
      divider != nullptr && m_components.Qry_StripesAround(divider, before, after))
  {
    before->SetDividerKind(divider->Qry_DividerKind());
    after->SetDividerKind(divider->Qry_DividerKind());
  }
  // Step 3: nothing more without two edge stripes.
  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  std::vector<kSCStrp*> inner;
  if (!m_components.Qry_InnerStripes(first, last, inner))
    return;
  // Steps 4 to 6: the break lines, in order along the axis.
  const int setback = scale.GetLengthSetting(kIntersectionSettings, "BreakLineSetback", "4 ft", 48);
  BreakLines lines = Qry_BreakLines(corners, *first, *last, setback);
  SortBreakLines(lines);
  // Step 7: the copies for display, taken before any line is thinned out.
  m_debugBreakLines.clear();
  if (IsStreetOptionTrue(options, "intersectionDebug"))
    for (const auto& line : lines)
      m_debugBreakLines.push_back(std::make_shared<kBrkLn>(*line));
  // Steps 8 to 11: crossing lines thinned out, then the areas between the rest replace the old ones.
  ResolveBreakLineConflicts(lines);
  std::vector<std::unique_ptr<kSCInt>> areas = AreasFromBreakLines(lines, m_startCap, m_endCap);
  lines.clear();
  Exec_ReplaceAreas(std::move(areas), streets, corners, options);
  // Steps 12 and 13: the stripes hidden inside the active areas.
  const int mergeDistance = scale.GetLengthSetting(kIntersectionSettings, "BreakLineSetback", "8 ft", 6096);
  Exec_HideStripesInAreas(*first, *last, inner, mergeDistance);
}

BreakLines kStrt::Qry_BreakLines(const std::vector<kCrbRet*>& corners, const kSCStrp& first, const kSCStrp& last,
                                 double setback) const
{
  // Sides: A on the first edge stripe, B on any other; one curb return per distance on each.
  std::map<double, kCrbRet*> byDistanceA;
  std::map<double, kCrbRet*> byDistanceB;
  for (kCrbRet* corner : corners) {
    const int side = corner->Qry_SideOnStreet(Qry_Id());
    if (side == 0)
      continue;
    const kCrbRet::Side& on = corner->Qry_Side(side);
    (on.stripe == first.Qry_Id() ? byDistanceA : byDistanceB).emplace(on.crossing, corner);
  }
  SideList a;
  SideList b;
  for (const auto& [distance, corner] : byDistanceA)
    a.push_back(corner);
  for (const auto& [distance, corner] : byDistanceB)
    b.push_back(corner);
  BreakLines lines;
  // Exact pairs.
  PairSides(a, b, lines,
            [&](const kCrbRet& q, const kCrbRet& r) { return q.Exec_MakeBreakLinePair(*this, r, setback); });
  // Near pairs within a growing share of the street's width.
  const double width = m_components.Qry_TotalWidth();
  for (int k = 1; k <= kNearRounds && !a.empty() && !b.empty(); ++k) {
    const double tolerance = k * (width / kNearRounds);
    PairSides(a, b, lines, [&](const kCrbRet& q, const kCrbRet& r) {
      return q.Exec_MakeBreakLineNear(*this, r, setback, tolerance);
    });
  }
  // The rest alone, side A first.
  for (const SideList* side : {&a, &b})
    for (const kCrbRet* corner : *side)
      if (std::unique_ptr<kBrkLn> line = corner->Exec_MakeBreakLineSingle(*this, first, last, setback))
        lines.push_back(std::move(line));
  return lines;
}

void kStrt::Exec_ReplaceAreas(std::vector<std::unique_ptr<kSCInt>> areas, const std::vector<kStrt*>& streets,
                              const std::vector<kCrbRet*>& corners, const StreetOptions& options)
{
  // Step 2: the old areas, in list order.
  std::vector<kSCInt*> oldAreas;
  for (const auto& member : m_components.Qry_Members())
    if (auto* area = dynamic_cast<kSCInt*>(member.get()))
      oldAreas.push_back(area);
  // Each new area inherits, and evaluates itself when it still may.
  for (const auto& area : areas) {
    area->InheritFrom(oldAreas, options);
    if (area->Qry_Flag(kStComp::kFlagSet, kStComp::kAreaAutoActive) != 0)
      area->Exec_UpdateActive(*this, streets, corners);
  }
  for (const kSCInt* old : oldAreas)
    m_components.Exec_Detach(old->Qry_Id());
  // An inherited id the list does not hold is kept; every other area gets a new one.
  for (auto& area : areas) {
    std::unique_ptr<kShape> member = std::move(area);
    if (member->Qry_Id() != 0 && m_components.MoveToPosition(member, 0))
      continue;
    member->SetId(0);
    m_components.AddTail(std::move(member));
  }
}

void kStrt::Exec_HideStripesInAreas(kSCStrp& first, kSCStrp& last, const std::vector<kSCStrp*>& inner,
                                    double mergeDistance)
{
  std::vector<const kSCInt*> areas;
  for (const auto& member : m_components.Qry_Members())
    if (const auto* area = dynamic_cast<const kSCInt*>(member.get()))
      areas.push_back(area);
  // The secondary figure of a stripe, hidden inside every active area.
  const auto hideSecondary = [&](kSCStrp& stripe) {
    kAxisExtensionIntersectColl zones(stripe.Qry_Secondary());
    for (const kSCInt* area : areas)
      if (area->Qry_AreaActive())
        zones.AddArea(*area);
    zones.Apply();
  };
  for (kSCStrp* stripe : inner) {
    stripe->Qry_Main().ClearGaps();
    stripe->Qry_Secondary().ClearGaps();
    if (areas.empty())
      continue;
    // Each active area with the one after it, so that close neighbours hide the stripe in one piece.
    kInnerStripeIntersectColl zones(stripe->Qry_Main());
    for (std::size_t i = 0; i < areas.size(); ++i)
      if (areas[i]->Qry_AreaActive())
        zones.AddArea(*areas[i], i + 1 < areas.size() ? areas[i + 1] : nullptr, mergeDistance);
    zones.MergeAndApply();
    if (stripe->Qry_SecondaryShown())
      hideSecondary(*stripe);
  }
  // The edges' main figures keep the zones of the border pass; only their secondaries change here.
  for (kSCStrp* edge : {&first, &last})
    if (edge->Qry_SecondaryShown()) {
      edge->Qry_Secondary().ClearGaps();
      hideSecondary(*edge);
    }
}
