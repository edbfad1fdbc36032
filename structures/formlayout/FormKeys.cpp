#include "structures/formlayout/FormKeys.h"

#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "structures/circuits/CircuitKeys.h"

bool IsShiftControl(const event_keyboard& event)
{
  constexpr UINT both = event_mouse::kShift | event_mouse::kControl;
  return (event.keyFlags & both) == both;
}

SPoint FormArrowDelta(const event_keyboard& event)
{
  // Shift with Ctrl carries other members along at the plain step: the circuits' step without Shift.
  if (!IsShiftControl(event))
    return CircuitArrowDelta(event);
  event_keyboard plain = event;
  plain.keyFlags &= ~static_cast<UINT>(event_mouse::kShift);
  return CircuitArrowDelta(plain);
}
