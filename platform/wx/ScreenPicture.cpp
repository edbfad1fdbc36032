#include "wx/ScreenPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <memory>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/window.h>

namespace {

// The bits of a pixel that a colour mask selects, scaled to 0..255.
unsigned char Channel(unsigned long pixel, unsigned long mask)
{
  if (mask == 0)
    return 0;
  int shift = 0;
  while (((mask >> shift) & 1UL) == 0)
    ++shift;
  const unsigned long top = mask >> shift;
  return static_cast<unsigned char>(((pixel & mask) >> shift) * 255UL / top);
}

// XDestroyImage is a macro of Xlib.
struct ImageRelease {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// What the X server shows in the area, read from the server itself: under GTK 3 the toolkit's screen
// context (a cairo surface of the root window) gives every later picture as it read the first one.
wxImage ServerPicture(const wxRect& area)
{
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display))
    return {};
  Display* server = GDK_DISPLAY_XDISPLAY(display);
  const std::unique_ptr<XImage, ImageRelease> pixels(XGetImage(server, DefaultRootWindow(server), area.x, area.y,
                                                               static_cast<unsigned>(area.width),
                                                               static_cast<unsigned>(area.height), AllPlanes, ZPixmap));
  if (!pixels)
    return {};
  wxImage image(area.width, area.height, false);
  for (int y = 0; y < area.height; ++y)
    for (int x = 0; x < area.width; ++x) {
      const unsigned long pixel = XGetPixel(pixels.get(), x, y);
      image.SetRGB(x, y, Channel(pixel, pixels->red_mask), Channel(pixel, pixels->green_mask),
                   Channel(pixel, pixels->blue_mask));
    }
  return image;
}

}  // namespace

bool SaveScreenPicture(const wxWindow& window, const std::string& path)
{
  const wxRect area = window.GetScreenRect().Intersect(wxDisplay(&window).GetGeometry());
  if (area.IsEmpty())
    return false;
  const wxImage image = ServerPicture(area);
  if (!image.IsOk())
    return false;
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}
