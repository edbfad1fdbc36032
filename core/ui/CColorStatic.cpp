/*
 * Draws a coloured, indented text as a control in two passes. The erase event fills the client
 * area with the button face, or leaves it alone when there is no background colour; the paint
 * event then runs Render, which lays the chosen colour and the text on top. Create and
 * SubclassDlgItem share the same set-up, and the event handlers are bound only once the window
 * exists.
 */
#include "core/ui/CColorStatic.h"

#include "core/ui/StaticTextDrawing.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(CColorStatic, wxControl);

CColorStatic::CColorStatic() = default;

bool CColorStatic::Create(wxWindow* parent, wxWindowID id, const std::string& text, const wxPoint& position,
                          const wxSize& size)
{
  // The full repaint on resize matters because the indent depends on the height.
  if (!wxControl::Create(parent, id, position, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE))
    return false;
  m_text = text;
  Init();
  return true;
}

bool CColorStatic::SubclassDlgItem(int id, wxWindow* parent)
{
  if (parent == nullptr)
    return false;
  const StaticPlace place = FindStaticPlace(*parent, id);
  if (place.window == nullptr ||
      !Create(parent, id, place.label.utf8_string(), place.rect.GetPosition(), place.rect.GetSize()))
    return false;
  // Comes last: when Create fails, the layout's static has not been retired yet.
  RetireStatic(place, *this);
  return true;
}

void CColorStatic::Init()
{
  // Erasing is the control's own: without a background colour it leaves what lies behind.
  SetBackgroundStyle(wxBG_STYLE_ERASE);
  Bind(wxEVT_PAINT, &CColorStatic::OnPaint, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CColorStatic::OnEraseBackground, this);
}

bool CColorStatic::EraseInto(wxDC& dc) const
{
  if (m_backColor == kNoBackground)
    return false;
  dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.DrawRectangle(wxRect(GetClientSize()));
  return true;
}

void CColorStatic::Render(wxDC& dc) const
{
  wxRect client(GetClientSize());
  if (m_backColor != kNoBackground) {
    dc.SetBrush(wxBrush(ColourOfRef(m_backColor)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(client);
  }
  // Render also accepts a context owned by its caller, so text colour, background mode and font
  // are put back afterwards.
  const wxColour oldText = dc.GetTextForeground();
  const int oldMode = dc.GetBackgroundMode();
  const wxFont oldFont = dc.GetFont();
  dc.SetTextForeground(ColourOfRef(m_textColor));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // The text starts a quarter of the height in from the left edge.
  const int indent = client.GetHeight() / 4;
  // Whole pixels: a height of 18 gives an indent of 4.
  client.SetLeft(client.GetLeft() + indent);
  dc.SetFont(GetFont());
  DrawStaticText(dc, wxString::FromUTF8(m_text), client, m_format);
  dc.SetFont(oldFont);
  dc.SetBackgroundMode(oldMode);
  dc.SetTextForeground(oldText);
}

void CColorStatic::OnPaint(wxPaintEvent&)
{
  wxPaintDC dc(this);
  Render(dc);
}

void CColorStatic::OnEraseBackground(wxEraseEvent& event)
{
  wxDC* dc = event.GetDC();
  // Not erased: the toolkit leaves the area as it is.
  if (dc == nullptr || !EraseInto(*dc))
    event.Skip();
}
