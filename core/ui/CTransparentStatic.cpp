/*
 * Draws a label over whatever its parent has painted. Create keeps the static style and binds the
 * paint handler; SubclassDlgItem feeds it the place, text and style of a static already in the
 * layout. OnPaint hands its context to Render, which reads label, font, colour and style afresh,
 * so a later change needs only a repaint.
 */
#include "core/ui/CTransparentStatic.h"

#include "gdi/dc/GdiConstants.h"

#include <wx/dcclient.h>

wxIMPLEMENT_DYNAMIC_CLASS(CTransparentStatic, wxControl);

bool CTransparentStatic::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                                const wxSize& size, DWORD staticStyle)
{
  if (!wxControl::Create(parent, id, position, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  m_staticStyle = staticStyle;
  // The base version only stores the text; this class's own SetLabel would repaint the parent as
  // well.
  wxControl::SetLabel(label);
  // No background of its own: the parent's picture stays under the text.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &CTransparentStatic::OnPaint, this);
  return true;
}

bool CTransparentStatic::SubclassDlgItem(int id, wxWindow* parent)
{
  if (parent == nullptr)
    return false;
  const StaticPlace place = FindStaticPlace(*parent, id);
  if (place.window == nullptr ||
      !Create(parent, id, place.label, place.rect.GetPosition(), place.rect.GetSize(), place.style))
    return false;
  // Comes last, so that a failed Create leaves the old static in place.
  RetireStatic(place, *this);
  return true;
}

void CTransparentStatic::SetLabel(const wxString& label)
{
  wxControl::SetLabel(label);
  Refresh();
  wxWindow* parent = GetParent();
  if (parent == nullptr)
    return;
  // The parent paints its picture again where the old text was, before anything else is handled.
  parent->RefreshRect(GetRect());
  parent->Update();
}

void CTransparentStatic::Render(wxDC& dc) const
{
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(GetForegroundColour());
  dc.SetFont(GetFont());
  UINT format = DT_LEFT;
  // The mask drops the other style bits before comparing; a type that is neither centre nor right
  // is drawn left.
  if ((m_staticStyle & static_style::kTypeMask) == static_style::kCentre)
    format = DT_CENTER;
  else if ((m_staticStyle & static_style::kTypeMask) == static_style::kRight)
    format = DT_RIGHT;
  DrawStaticText(dc, GetLabel(), wxRect(GetClientSize()), format);
}

void CTransparentStatic::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  Render(dc);
}

wxSize CTransparentStatic::DoGetBestClientSize() const
{
  return StaticTextExtent(*this, GetLabel());
}
