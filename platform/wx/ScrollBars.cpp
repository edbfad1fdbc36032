/*
 * Switches off GTK's overlay scrolling when the window's native widget is a scrolled window;
 * others stay untouched.
 */
#include "wx/ScrollBars.h"

#include <gtk/gtk.h>
#include <wx/window.h>

void ShowScrollBarsBesideContent(wxWindow& window)
{
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  if (widget && GTK_IS_SCROLLED_WINDOW(widget))
    gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(widget), FALSE);
}
