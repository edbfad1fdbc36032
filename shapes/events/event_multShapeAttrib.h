#pragma once
// An attribute change for several shapes at once: the drawing applies the attribute event to each
// target inside one command machine. Neither the event nor the targets are owned.

#include "geometry/figures/input/kEvent.h"

class event_shapeAttrib;
class kMultShapePath;

class event_multShapeAttrib : public kEvent {
public:
  event_multShapeAttrib(kDrawWndContext* context, kMultShapePath* targets, event_shapeAttrib* attribute)
      : kEvent(0, context), attribute(attribute), targets(targets)
  {}

  event_shapeAttrib* attribute;
  kMultShapePath* targets;
};
