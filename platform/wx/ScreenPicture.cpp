#include "wx/ScreenPicture.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/image.h>
#include <wx/window.h>

bool SaveScreenPicture(const wxWindow& window, const std::string& path)
{
  const wxRect area = window.GetScreenRect().Intersect(wxDisplay(&window).GetGeometry());
  if (area.IsEmpty())
    return false;
  wxBitmap bitmap(area.GetSize(), 24);
  {
    wxScreenDC screen;
    wxMemoryDC target(bitmap);
    target.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
  }
  if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
    wxImage::AddHandler(new wxPNGHandler);
  return bitmap.ConvertToImage().SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
}
