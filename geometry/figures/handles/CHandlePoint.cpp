/*
 * Turns a world position into a pixel square and a matching world rectangle, which drawing and hit
 * testing then read. Both are fixed at construction, so a change of scale, origin or handle radius
 * needs a new handle, while touch-screen mode is read at each hit test. To find a cursor, one
 * CursorChoice is passed through PickCursor of several handles in turn.
 */
#include "geometry/figures/handles/CHandlePoint.h"

#include "core/base/MathUtil.h"
#include "core/display/HandleRadius.h"
#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "reslib/CurrentResourceLibrary.h"
#include "reslib/ResourceLibrary.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CHandlePoint, CObject)

CHandlePoint::CHandlePoint(const SPoint& position, const SPoint& anchor, const CObject* owner, int cursor, int priority,
                           int direction, const FigureDrawContext& dc, int index)
    : m_position(position),
      m_anchor(anchor),
      m_cursor(cursor),
      m_priority(priority),
      m_direction(direction),
      m_owner(owner),
      m_index(index)
{
  const int r = GetHandleRadius();
  m_devicePoint = dc.WorldToDevice(position);
  // The extra 1 keeps the position's pixel in the centre despite the exclusive edges: radius 3 at
  // pixel 100 gives 97 to 104, seven pixels.
  m_deviceRect = RECT{m_devicePoint.x - r, m_devicePoint.y - r, m_devicePoint.x + r + 1, m_devicePoint.y + r + 1};
  const SPoint topLeft = dc.DeviceToWorld(POINT{m_deviceRect.left, m_deviceRect.top});
  const SPoint bottomRight = dc.DeviceToWorld(POINT{m_deviceRect.right, m_deviceRect.bottom});
  m_worldRect = SRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void CHandlePoint::Draw(FigureDrawContext&) const {}

bool CHandlePoint::HitTest(const SPoint& point) const
{
  // 64-bit, so that widening a handle near the edge of the coordinate range cannot wrap.
  const std::int64_t d = IsTouchScreenMode() ? 3 * (std::int64_t{m_worldRect.right} - m_worldRect.left) : 0;
  // World y grows upwards, so bottom is the lower bound; the margin comes from the width on both
  // axes.
  return std::int64_t{m_worldRect.left} - d <= point.x && point.x <= std::int64_t{m_worldRect.right} + d &&
         std::int64_t{m_worldRect.bottom} - d <= point.y && point.y <= std::int64_t{m_worldRect.top} + d;
}

bool CHandlePoint::CursorLoads(int cursor)
{
  if (cursor >= kFirstSystemCursor && cursor <= kLastSystemCursor)
    return true;
  if (cursor <= 0)
    return false;
  const std::shared_ptr<const ResourceLibrary> library = CurrentResourceLibrary();
  if (!library)
    return false;
  // A lookup that throws counts as a cursor that does not load, so PickCursor keeps its previous
  // choice.
  try {
    return library->FindCursor(static_cast<std::uint32_t>(cursor)).has_value();
  } catch (const ResourceLibraryError&) {
    return false;
  }
}

void CHandlePoint::PickCursor(CursorChoice& choice) const
{
  // Priority is compared first, so a losing handle costs no library lookup.
  if (m_priority > choice.priority && CursorLoads(m_cursor)) {
    choice.priority = m_priority;
    choice.cursor = m_cursor;
  }
}

POINT CHandlePoint::TurnAcross(const POINT& p, double directionAngle) const
{
  // Device y grows downwards: turn in the mirrored (y-up) plane and mirror back.
  SPoint turned(p.x, -p.y);
  // Direction 0 gives a quarter turn: about (100, 50), the point (92, 47) has the mirrored offset
  // (-8, 3), which becomes (-3, -8) and mirrors back to (97, 58).
  turned.RotateAbout(kPi / 2.0 - directionAngle, SPoint(m_devicePoint.x, -m_devicePoint.y));
  return POINT{turned.x, -turned.y};
}

std::array<POINT, 3> CHandlePoint::TurnedBarCorners(double directionAngle) const
{
  const RECT& r = m_deviceRect;
  return {TurnAcross(POINT{r.left - 5, r.top}, directionAngle), TurnAcross(POINT{r.right + 5, r.top}, directionAngle),
          TurnAcross(POINT{r.left - 5, r.bottom}, directionAngle)};
}
