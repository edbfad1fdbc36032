/*
 * Shows a drawing preview: each paint has m_preview erase and then draw into the one picture that
 * PaintThroughPicture hands over, and SetCenter changes the preview's state before asking for such
 * a paint.
 */
#include "control/ui/windows/kDrawingWnd.h"

#include "control/ui/windows/WxDrawingWindow.h"
#include "gdi/dc/CDC.h"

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
  PaintThroughPicture(*this, [this](CDC& picture, const RECT& client) {
    m_preview.EraseBackground(picture, client);
    m_preview.Paint(picture, client);
  });
}
