#pragma once
// The drawing context of an event's window as the shapes' SDC; null without a window context, without
// a drawing context, or when the window paints through another kind of context.

#include <functional>

class SDC;
class kDrawWndContext;

SDC* Qry_EventDC(kDrawWndContext* context);

// Runs `draw` on the feedback surface of the event's window, through a context with the window's
// mapping and settings, where rubber bands are drawn and drawn again to take them away. Nothing
// without a window that has such a surface.
void Draw_EventFeedback(kDrawWndContext* context, const std::function<void(SDC& feedback)>& draw);
