#pragma once
// The base of the input events a drawing window hands to its drawing: the event's kind, the window's
// context and the parent resources the event owns.

#include "geometry/figures/kParentResources.h"

#include <memory>

class kDrawWndContext;

class kEvent {
public:
  kEvent() = default;
  kEvent(int kind, kDrawWndContext* context) : kind(kind), context(context) {}
  virtual ~kEvent() = default;

  int kind = 0;
  kDrawWndContext* context = nullptr;                 // may be null; then a logical unit counts as one pixel
  std::shared_ptr<kParentResources> parentResources;  // shared by copies of the event
};
