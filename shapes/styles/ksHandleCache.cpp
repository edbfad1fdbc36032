/*
 * Collects a shape's handle points, thins out those that overlap and answers hit tests on the
 * rest. A rebuild prunes as soon as the shape has filled the list, so the queries see the thinned
 * list. They search from the back, which lets later handles win over earlier ones. A pointer given
 * out by Qry_HandleAt must not be kept across a rebuild, which empties the list.
 */
#include "shapes/styles/ksHandleCache.h"

#include "geometry/SRect.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <cstdint>
#include <set>

IMPLEMENT_DYNAMIC(ksHandleCache, kBaseStyle)

namespace {
// Rectangles meet, touching edges included; `later` grows by `grow` on every side first. 64-bit so
// that growing near the end of the coordinate range cannot wrap.
bool Overlap(const SRect& later, std::int64_t grow, const SRect& earlier)
{
  return std::min(std::int64_t{later.right} + grow, std::int64_t{earlier.right}) >=
             std::max(std::int64_t{later.left} - grow, std::int64_t{earlier.left}) &&
         std::min(std::int64_t{later.top} + grow, std::int64_t{earlier.top}) >=
             std::max(std::int64_t{later.bottom} - grow, std::int64_t{earlier.bottom});
}
}  // namespace

ksHandleCache::ksHandleCache() = default;

ksHandleCache::ksHandleCache(kShape& shape, SDC& dc)
{
  Exec_Rebuild(shape, dc);
}

ksHandleCache::~ksHandleCache() = default;

void ksHandleCache::Exec_Rebuild(kShape& shape, SDC& dc)
{
  m_handles.clear();
  shape.Qry_HandlePoints(dc, m_handles);
  Exec_PruneOverlaps();
}

void ksHandleCache::Exec_PruneOverlaps()
{
  const bool touch = IsTouchScreenMode();
  std::set<int> removedGroups;
  // Compares list neighbours only. Whichever of the two is erased, the survivor then sits at j - 1
  // and meets the next earlier handle.
  for (std::size_t j = m_handles.size(); j-- > 1;) {
    const CHandlePoint& later = *m_handles[j];
    const CHandlePoint& earlier = *m_handles[j - 1];
    const SRect& rect = later.Qry_WorldRect();
    // In touch mode a rectangle 10 wide reaches 10 further on every side.
    const std::int64_t grow = touch ? std::int64_t{rect.right} - rect.left : 0;
    if (!Overlap(rect, grow, earlier.Qry_WorldRect()))
      continue;
    // Priorities 1 and 2 remove the earlier handle; equal ones remove the later.
    const std::size_t loser = earlier.Qry_Priority() < later.Qry_Priority() ? j - 1 : j;
    if (const int group = m_handles[loser]->Qry_Group(); group != 0)
      removedGroups.insert(group);
    m_handles.erase(m_handles.begin() + static_cast<std::ptrdiff_t>(loser));
  }
  if (removedGroups.empty())
    return;
  // Groups go as a whole, after the loop so that its indices stay valid. Group 0 is not collected,
  // so ungrouped handles stay.
  std::erase_if(m_handles, [&](const auto& handle) { return removedGroups.count(handle->Qry_Group()) != 0; });
}

bool ksHandleCache::Qry_HandlePointAt(const SPoint& point, SPoint& position) const
{
  CHandlePoint* handle = nullptr;
  if (!Qry_HandleAt(point, handle))
    return false;
  position = handle->Qry_Position();
  return true;
}

bool ksHandleCache::Qry_HandleAt(const SPoint& point, CHandlePoint*& handle) const
{
  const auto hit = std::find_if(m_handles.rbegin(), m_handles.rend(), [&](const auto& h) { return h->HitTest(point); });
  if (hit == m_handles.rend())
    return false;
  handle = hit->get();
  return true;
}

void ksHandleCache::Exec_HitHandle(const SPoint& point, CursorChoice& request) const
{
  // Unlike Qry_HandleAt, this asks every handle under the point, not just the last.
  for (auto it = m_handles.rbegin(); it != m_handles.rend(); ++it)
    if ((*it)->HitTest(point))
      (*it)->PickCursor(request);
}

void ksHandleCache::SetActiveHandle(int index)
{
  for (const auto& handle : m_handles)
    handle->SetActive(index);
}
