#pragma once
// The drawing context of an event's window as the shapes' SDC; null without a window context, without
// a drawing context, or when the window paints through another kind of context.

class SDC;
class kDrawWndContext;

SDC* Qry_EventDC(kDrawWndContext* context);
