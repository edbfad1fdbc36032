#include "shapes/dc/EventDC.h"

#include "geometry/figures/kDrawWndContext.h"
#include "shapes/dc/SDC.h"

SDC* Qry_EventDC(kDrawWndContext* context)
{
  if (context == nullptr || !context->HasDC())
    return nullptr;
  return dynamic_cast<SDC*>(&context->Qry_DC());
}
