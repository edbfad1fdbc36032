#pragma once
// The arrow keys of circuit members: which keys move, how far one press moves and the undo title;
// the squared distances the members compare.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <cstdint>

class event_keyboard;

// The undo title of a member moved by the keys: "Move Shape.".
constexpr UINT kCircuitMoveTitle = 5553;

// The squared distance of two points, in 64 bits.
inline std::int64_t SquaredDistance(const SPoint& a, const SPoint& b)
{
  const std::int64_t dx = std::int64_t{a.x} - b.x;
  const std::int64_t dy = std::int64_t{a.y} - b.y;
  return dx * dx + dy * dy;
}

// Whether the key event is a press of one of the four arrow keys.
bool IsCircuitArrowKey(const event_keyboard& event);
// The move of an arrow press: the pixel size in world units rounded up, times the repeat count,
// times 10 with Shift (from the event's flags); left and down negative, (0, 0) for other keys.
SPoint CircuitArrowDelta(const event_keyboard& event);
