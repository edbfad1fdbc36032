/*
 * Finds the SDC behind an event's window and draws feedback through a temporary SDC over that
 * window's feedback surface. The temporary context takes the window's scale and settings first, so
 * feedback lines up with the window's own drawing. It ends with the call, so `draw` must not keep
 * the reference.
 */
#include "shapes/dc/EventDC.h"

#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/IFeedbackSurface.h"

SDC* Qry_EventDC(kDrawWndContext* context)
{
  if (context == nullptr || !context->HasDC())
    return nullptr;
  return dynamic_cast<SDC*>(&context->Qry_DC());
}

void Draw_EventFeedback(kDrawWndContext* context, const std::function<void(SDC& feedback)>& draw)
{
  SDC* window = Qry_EventDC(context);
  IFeedbackSurface* surface = window != nullptr ? window->Qry_FeedbackSurface() : nullptr;
  if (surface == nullptr)
    return;
  SDC feedback(&surface->Qry_FeedbackDC(), window->Qry_Scale(), false);
  feedback.Exec_CopySettings(*window);
  draw(feedback);
}
