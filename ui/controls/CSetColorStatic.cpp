/*
 * Keeps a label's two colours in members, so they can be chosen before the window exists; Create
 * then applies them through SetColors.
 */
#include "ui/controls/CSetColorStatic.h"

#include <wx/settings.h>

CSetColorStatic::CSetColorStatic() : m_background(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)), m_text(*wxBLACK)
{}

bool CSetColorStatic::Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position,
                             const wxSize& size, long style)
{
  if (!wxStaticText::Create(parent, id, text, position, size, style)) {
    return false;
  }
  SetColors(m_background, m_text);
  return true;
}

void CSetColorStatic::SetColors(const wxColour& background, const wxColour& text)
{
  m_background = background;
  m_text = text;
  // Without a native window the colours are only stored; Create passes them in again.
  if (GetHandle() != nullptr) {
    SetBackgroundColour(m_background);
    SetForegroundColour(m_text);
  }
}
