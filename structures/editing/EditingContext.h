#pragma once
// What the structure's editing reads of the event's window: its diagram scale and the tolerance
// dropped payloads look for their target within.

#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"

// The scale of the event's window, else the fallback.
inline const kDgmScale& EventScale(kDrawWndContext* context, const kDgmScale& fallback)
{
  SDC* dc = Qry_EventDC(context);
  return dc != nullptr ? dc->Qry_Scale() : fallback;
}

// Twice the window's hit tolerance; 6 units without a window.
inline double DropTolerance(kDrawWndContext* context)
{
  return context != nullptr && context->HasDC() ? 2.0 * context->Qry_HitTolerance() : 6.0;
}
