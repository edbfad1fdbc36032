/*
 * Paints a label as a link and turns a mouse release on it into a message for the parent. Mouse
 * movement only changes the hover flag and asks for a repaint; Render then calls OnCtlColor, which
 * picks the font from that flag and answers the brush, or nothing for picture types. OnCtlColor
 * also sets the notify bit that OnLeftUp tests, so a control created without it reports no click
 * before its first paint.
 */
#include "core/ui/CLinkBtn.h"

#include "core/commands/WindowMessages.h"
#include "gdi/dc/GdiConstants.h"
#include "wx/MessageEvent.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(CLinkBtn, wxControl);

CLinkBtn::CLinkBtn() = default;

bool CLinkBtn::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxPoint& position,
                      const wxSize& size, DWORD staticStyle)
{
  if (!wxControl::Create(parent, id, position, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  m_staticStyle = staticStyle;
  SetLabel(label);
  Init();
  return true;
}

bool CLinkBtn::SubclassDlgItem(int id, wxWindow* parent)
{
  if (parent == nullptr)
    return false;
  const StaticPlace place = FindStaticPlace(*parent, id);
  if (place.window == nullptr)
    return false;
  // The layout's static has no notify bit: the first paint adds it.
  if (!Create(parent, id, place.label, place.rect.GetPosition(), place.rect.GetSize(), place.style))
    return false;
  // Kept for Render, which draws it when the style is a picture type.
  m_bitmap = place.bitmap;
  RetireStatic(place, *this);
  return true;
}

void CLinkBtn::Init()
{
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  SetCursor(HandCursor());
  Bind(wxEVT_PAINT, &CLinkBtn::OnPaint, this);
  Bind(wxEVT_MOTION, &CLinkBtn::OnMouseMove, this);
  Bind(wxEVT_ENTER_WINDOW, &CLinkBtn::OnMouseMove, this);
  Bind(wxEVT_LEAVE_WINDOW, &CLinkBtn::OnMouseLeave, this);
  Bind(wxEVT_LEFT_UP, &CLinkBtn::OnLeftUp, this);
}

const wxCursor& CLinkBtn::HandCursor()
{
  // Made on the first call, as a cursor needs the toolkit to be running.
  static const wxCursor hand(wxCURSOR_HAND);
  return hand;
}

const wxFont& CLinkBtn::PlainFont()
{
  // The copy is made once, so a font given to the control later does not reach it.
  if (!m_plainFont.IsOk()) {
    m_plainFont = GetFont();
    m_plainFont.SetUnderlined(false);
  }
  return m_plainFont;
}

const wxFont& CLinkBtn::UnderlinedFont()
{
  if (!m_underlinedFont.IsOk()) {
    m_underlinedFont = GetFont();
    m_underlinedFont.SetUnderlined(true);
  }
  return m_underlinedFont;
}

std::optional<wxBrush> CLinkBtn::OnCtlColor(wxDC& dc)
{
  // A static reports clicks only with the notify bit.
  m_staticStyle |= static_style::kNotify;
  // Types up to kRight count as text; a higher one gets no brush, which sends Render to the
  // default drawing.
  if ((m_staticStyle & static_style::kTypeMask) > static_style::kRight)
    return std::nullopt;
  dc.SetFont(m_hover != 0 || m_alwaysUnderlined != 0 ? UnderlinedFont() : PlainFont());
  dc.SetTextForeground(ColourOfRef(kLinkColour));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  return m_background.IsOk() ? m_background : *wxTRANSPARENT_BRUSH;
}

void CLinkBtn::Render(wxDC& dc)
{
  const wxRect client(GetClientSize());
  // Has to come before any drawing of text: it also puts the font and text colour into the
  // context.
  const std::optional<wxBrush> brush = OnCtlColor(dc);
  if (!brush) {
    // The default drawing of an icon or bitmap static: its picture, and any text in the system colour.
    if (m_bitmap.IsOk())
      dc.DrawBitmap(m_bitmap, 0, 0, true);
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    DrawStaticText(dc, GetLabel(), client, DT_LEFT);
    return;
  }
  // With the transparent brush nothing is filled, and what lies behind stays.
  if (brush->GetStyle() != wxBRUSHSTYLE_TRANSPARENT) {
    dc.SetBrush(*brush);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(client);
  }
  UINT format = DT_LEFT;
  if ((m_staticStyle & static_style::kTypeMask) == static_style::kCentre)
    format = DT_CENTER;
  else if ((m_staticStyle & static_style::kTypeMask) == static_style::kRight)
    format = DT_RIGHT;
  DrawStaticText(dc, GetLabel(), client, format);
}

void CLinkBtn::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  Render(dc);
}

void CLinkBtn::OnMouseMove(wxMouseEvent& event)
{
  // Both enter and motion events arrive here; the test limits the repaint to the first of them.
  if (m_hover == 0) {
    m_hover = 1;
    Refresh();
  }
  event.Skip();
}

void CLinkBtn::OnMouseLeave(wxMouseEvent& event)
{
  m_hover = 0;
  Refresh();
  // The parent repaints under the control, so the underline goes cleanly over a patterned background.
  if (wxWindow* parent = GetParent())
    parent->RefreshRect(GetRect());
  event.Skip();
}

void CLinkBtn::OnLeftUp(wxMouseEvent& event)
{
  // Skipped before the early return, so default handling follows in either case.
  event.Skip();
  wxWindow* parent = GetParent();
  // A release outside the client area is no click: in a control 100 wide, x = 100 is already out.
  if ((m_staticStyle & static_style::kNotify) == 0 || parent == nullptr ||
      !wxRect(GetClientSize()).Contains(event.GetPosition()))
    return;
  // Posted: the click is over before the parent acts on it.
  wxQueueEvent(parent->GetEventHandler(), new MessageEvent(Messages::kLinkClicked, static_cast<WPARAM>(GetId()), 0));
}

wxSize CLinkBtn::DoGetBestClientSize() const
{
  return StaticTextExtent(*this, GetLabel());
}
