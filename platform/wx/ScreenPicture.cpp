/*
 * Copies a window's visible part from its top-level GDK window into a wxImage and can save it as
 * PNG. An unshown window or an empty area gives an invalid image, which SaveScreenPicture reports
 * as false.
 */
#include "wx/ScreenPicture.h"

#include <cstring>
#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

wxImage ScreenPicture(const wxWindow& window)
{
  const wxWindow* top = wxGetTopLevelParent(const_cast<wxWindow*>(&window));
  GdkWindow* native = top && top->GetHandle() ? gtk_widget_get_window(top->GetHandle()) : nullptr;
  if (native == nullptr || !gdk_window_is_viewable(native))
    return {};
  int originX = 0;
  int originY = 0;
  gdk_window_get_origin(native, &originX, &originY);
  wxRect area = window.GetScreenRect().Intersect(wxDisplay(&window).GetGeometry());
  // Limits the area to the top-level window, whose pixels are read relative to its origin: with
  // the origin at 100,50, an area at 120,80 is read from 20,30.
  area.Intersect(wxRect(originX, originY, gdk_window_get_width(native), gdk_window_get_height(native)));
  if (area.IsEmpty())
    return {};
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(native, area.x - originX, area.y - originY, area.width, area.height);
  if (pixels == nullptr)
    return {};
  wxImage picture(area.width, area.height, false);
  const int channels = gdk_pixbuf_get_n_channels(pixels);
  const int stride = gdk_pixbuf_get_rowstride(pixels);
  const guchar* row = gdk_pixbuf_read_pixels(pixels);
  unsigned char* target = picture.GetData();
  for (int y = 0; y < area.height; ++y, row += stride)
    for (int x = 0; x < area.width; ++x, target += 3)
      std::memcpy(target, row + x * channels, 3);
  g_object_unref(pixels);
  return picture;
}

bool SaveScreenPicture(const wxWindow& window, const std::string& path)
{
  const wxImage picture = ScreenPicture(window);
  if (!picture.IsOk())
    return false;
  // Saving needs a PNG handler; wxImage owns the one added.
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  return picture.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}
