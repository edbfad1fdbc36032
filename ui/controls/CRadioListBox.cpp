#include "ui/controls/CRadioListBox.h"

#include <wx/dc.h>
#include <wx/renderer.h>
#include <wx/settings.h>

CRadioListBox::CRadioListBox(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxVListBox(parent, id, position, size)
{
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
}

int CRadioListBox::Append(const wxString& text)
{
  m_texts.push_back(text);
  SetItemCount(m_texts.size());
  return static_cast<int>(m_texts.size()) - 1;
}

wxRect CRadioListBox::RadioRect(const wxRect& item)
{
  // 2 pixels in from the top-left corner, 3 short of the item's bottom, as wide as high.
  const int height = item.height;
  return {item.x + 2, item.y + 2, height - 5, height - 5};
}

void CRadioListBox::DrawEntry(wxDC& dc, const wxRect& rect, size_t item) const
{
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(window));
  dc.DrawRectangle(rect);
  const bool checked = IsSelected(item);
  wxRendererNative::Get().DrawRadioBitmap(const_cast<CRadioListBox*>(this), dc, RadioRect(rect),
                                          checked ? static_cast<int>(wxCONTROL_CHECKED) : 0);
  const wxString& text = m_texts.at(item);
  if (!text.empty()) {
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetFont(GetFont());
    dc.DrawText(text, rect.x + rect.height, rect.y);
  }
}

void CRadioListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const
{
  DrawEntry(dc, rect, item);
}

void CRadioListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t) const
{
  // The window colour, also behind the selected item: the selection shows in the radio only.
  const wxColour window = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(window));
  dc.DrawRectangle(rect);
}

wxCoord CRadioListBox::OnMeasureItem(size_t) const
{
  // One text line and a little room for the radio's frame.
  return GetCharHeight() + 4;
}
