/*
 * Shows a preview in a child window without flicker. Each paint lets the preview erase and draw
 * itself into an off-screen picture of the client size, then copies that picture to the window
 * through cairo. Changing the centre only updates the preview and asks for a new paint.
 */
#include "control/ui/kDrawingWnd.h"

#include "gdi/CBitmap.h"
#include "gdi/CDC.h"

#include <cairo/cairo.h>
#include <memory>
#include <wx/dcclient.h>
#include <wx/graphics.h>

bool kDrawingWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
{
  // The paint erases and paints in one picture.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  if (!wxWindow::Create(parent, id, position, size))
    return false;
  Bind(wxEVT_PAINT, &kDrawingWnd::OnPaint, this);
  return true;
}

void kDrawingWnd::SetCenter(const SPoint& centre)
{
  m_preview.SetCenter(centre);
  Refresh(true);
}

void kDrawingWnd::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  const wxSize size = GetClientSize();
  if (size.x <= 0 || size.y <= 0)
    return;
  // Erased and painted into a picture of the client size, then shown.
  CBitmap picture(size.x, size.y, 32);
  CDC pictureDc = CDC::ForBitmap(picture);
  const RECT client{0, 0, size.x, size.y};
  m_preview.EraseBackground(pictureDc, client);
  m_preview.Paint(pictureDc, client);
  // The cairo renderer is named outright because the cast below needs the native context to be a
  // cairo_t, which another renderer would not give.
  std::unique_ptr<wxGraphicsContext> graphics(wxGraphicsRenderer::GetCairoRenderer()->CreateContext(dc));
  if (!graphics)
    return;
  auto* cr = static_cast<cairo_t*>(graphics->GetNativeContext());
  cairo_set_source_surface(cr, picture.Surface(), 0, 0);
  cairo_paint(cr);
}
