#pragma once
// The base of the input events a drawing window hands to its drawing: the event's kind, the window's
// context and the parent resources the event owns. An event lives for one delivery on its producer's
// stack; handlers never keep a pointer to it.

#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/input/kParentResources.h"

#include <memory>

class kEvent {
public:
  kEvent() = default;
  // Builds the parent resources (document, workbook, drawing and the context) only when the context
  // has a document, a workbook and a drawing.
  kEvent(int kind, kDrawWndContext* context)
      : kind(kind), context(context), parentResources(context != nullptr ? context->Qry_ParentResources() : nullptr)
  {}
  virtual ~kEvent() = default;

  int kind = 0;
  kDrawWndContext* context = nullptr;                 // may be null; then a logical unit counts as one pixel
  std::shared_ptr<kParentResources> parentResources;  // shared by copies of the event
};
