#pragma once
// The press of a command button drawn in a diagram: the button's path (drawing, layer, shape and the
// member inside that shape or 0) and its value, both copied from the window's button record.

#include "geometry/figures/input/kEvent.h"
#include "shapes/shape/kShapePath.h"

#include <cstdint>

class event_cmdBtn : public kEvent {
public:
  event_cmdBtn(kDrawWndContext* context, const kShapePath& path, std::int32_t value)
      : kEvent(0, context), path(path), value(value)
  {}

  kShapePath path;
  std::int32_t value;
};
