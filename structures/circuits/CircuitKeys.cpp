#include "structures/circuits/CircuitKeys.h"

#include "geometry/figures/dc/FigureDrawContext.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
constexpr UINT kVkLeft = 0x25;
constexpr UINT kVkUp = 0x26;
constexpr UINT kVkRight = 0x27;
constexpr UINT kVkDown = 0x28;
constexpr std::int64_t kShiftFactor = 10;
}  // namespace

bool IsCircuitArrowKey(const event_keyboard& event)
{
  return event.kind == event_keyboard::kKeyDown && event.code >= kVkLeft && event.code <= kVkDown;
}

SPoint CircuitArrowDelta(const event_keyboard& event)
{
  if (!IsCircuitArrowKey(event))
    return SPoint();
  double perPixel =
      event.context != nullptr && event.context->HasDC() ? event.context->Qry_DC().Qry_WorldUnitsPerPixel() : 1.0;
  if (!std::isfinite(perPixel))
    perPixel = 1.0;
  // One device pixel rounded up to whole units, held to the coordinate range before the products.
  const auto unit = static_cast<std::int64_t>(std::clamp(std::ceil(perPixel), 0.0, 2147483647.0));
  // Times the repeat count and ten with Shift, in 64 bits, then held to the coordinate range.
  const std::int64_t factor = (event.keyFlags & event_mouse::kShift) != 0 ? kShiftFactor : 1;
  const std::int32_t step = SaturateCoordinate(unit * std::clamp(event.repeat, 0, 65535) * factor);
  switch (event.code) {
  case kVkLeft:
    return SPoint(-step, 0);
  case kVkRight:
    return SPoint(step, 0);
  case kVkUp:
    return SPoint(0, step);
  case kVkDown:
    return SPoint(0, -step);
  default:
    return SPoint();
  }
}
