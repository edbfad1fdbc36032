// The street layer's recalculation of one surface group: borders, curb returns, hidden zones and
// each street's intersection areas.

#include "streets/components/kSCStrp.h"
#include "streets/curbs/kBorderIntersectColl.h"
#include "streets/curbs/kBorderManager.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/street/kStrt.h"

#include <algorithm>
#include <memory>

namespace {

// Whether one of the curb return's streets belongs to the group.
bool TouchesGroup(const kCrbRet& corner, const std::vector<kStrt*>& group)
{
  return std::any_of(group.begin(), group.end(), [&](const kStrt* street) {
    return street->Qry_Id() == corner.Qry_Side(1).street || street->Qry_Id() == corner.Qry_Side(2).street;
  });
}

}  // namespace

void kStrtLayer::RecalcStreetGroup(const std::vector<kStrt*>& group, int setback, const kDgmScale& scale,
                                   const StreetOptions& options)
{
  if (group.empty())
    return;
  // Step 1: the old curb returns are those with a street of the group.
  std::vector<kCrbRet*> oldCorners = Qry_CurbReturns();
  oldCorners.erase(std::remove_if(oldCorners.begin(), oldCorners.end(),
                                  [&](const kCrbRet* corner) { return !TouchesGroup(*corner, group); }),
                   oldCorners.end());
  // Step 2: two borders per street, first then last edge stripe; a street without both takes no part.
  std::vector<std::unique_ptr<kBorderManager>> owned;
  std::vector<kBorderManager*> borders;
  for (kStrt* street : group) {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    if (!street->Qry_Components().Qry_EdgeStripes(first, last) || first == nullptr || last == nullptr)
      continue;
    for (kSCStrp* edge : {first, last}) {
      owned.push_back(std::make_unique<kBorderManager>(*street, *edge));
      borders.push_back(owned.back().get());
    }
  }
  // Steps 3 and 4: every pair of borders of different streets, earlier one first.
  kBorderIntersectColl receiver(group, oldCorners, setback);
  for (std::size_t i = 0; i < borders.size(); ++i)
    for (std::size_t j = i + 1; j < borders.size(); ++j)
      if (borders[i]->Qry_Street().Qry_Id() != borders[j]->Qry_Street().Qry_Id())
        receiver.IntersectBorders(*borders[i], *borders[j]);
  // Step 5: every other street's border with each street's start line, then its end line.
  for (kStrt* street : group)
    for (kBorderManager* border : borders)
      if (border->Qry_Street().Qry_Id() != street->Qry_Id()) {
        receiver.IntersectEndLine(*border, street->Qry_StartCap(), street->Qry_Id());
        receiver.IntersectEndLine(*border, street->Qry_EndCap(), street->Qry_Id());
      }
  // Step 6: overlapping curb returns meet at a common tangent point.
  const std::vector<kCrbRet*>& corners = receiver.Qry_NewCorners();
  for (std::size_t i = 0; i < corners.size(); ++i)
    for (std::size_t j = i + 1; j < corners.size(); ++j)
      if (corners[i]->Qry_Overlaps(*corners[j]))
        corners[i]->Exec_ResolveOverlap(*this, *corners[j]);
  // Step 7: cuts at the tangent points; new curb returns go after the group's last street, kept ones
  // just before it.
  const DWORD lastStreet = group.back()->Qry_Id();
  for (kCrbRet* corner : corners) {
    corner->Exec_AddCuts(borders);
    if (std::unique_ptr<kCrbRet> made = receiver.Exec_TakeMade(*corner))
      Qry_Shapes().InsertAfter(std::move(made), lastStreet);
    else
      Qry_Shapes().Exec_MoveBefore(corner->Qry_Id(), lastStreet);
  }
  // Step 8: old curb returns no crossing matched are deleted.
  for (kCrbRet* corner : oldCorners)
    Qry_Shapes().Exec_Detach(corner->Qry_Id());
  // Step 9: the cuts become hidden zones of the borders.
  for (kBorderManager* border : borders)
    border->ApplyCuts(group, corners);
  // Step 10: every street turns its curb returns into break lines, areas and inner-stripe zones.
  for (kStrt* street : group)
    street->RebuildIntersections(group, corners, scale, options);
}
