#pragma once
// For window tests: waits for what the toolkit does later, by its own events rather than for a fixed
// time, which is too short on a loaded machine and wasted on a quiet one.

#include "tests/support/DispatchUntil.h"

#include <chrono>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/window.h>

// Destroys the top-level window and lets the toolkit delete it, which it does from its idle work;
// whether it went within the bound.
inline bool DestroyAndDispatch(wxWindow* window, std::chrono::milliseconds bound = std::chrono::seconds(60))
{
  window->Destroy();
  return DispatchUntil([window] { return !wxTheApp->IsScheduledForDestruction(window); }, bound);
}

// Asks the window to paint and lets the toolkit work until its top-level window has painted again: the
// frame clock holds a paint back, longer on a loaded machine. Whether it painted within the bound.
inline bool DispatchUntilPainted(wxWindow& window, std::chrono::milliseconds bound = std::chrono::seconds(60))
{
  GdkFrameClock* clock = gtk_widget_get_frame_clock(wxGetTopLevelParent(&window)->GetHandle());
  if (clock == nullptr)
    return false;
  int paints = 0;
  const gulong handler =
      g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](int* count) { ++*count; }), &paints);
  window.Refresh();
  const bool painted = DispatchUntil([&] { return paints > 0; }, bound);
  g_signal_handler_disconnect(clock, handler);
  return painted;
}
