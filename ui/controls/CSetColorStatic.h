#pragma once
// A label drawn in its own colours: the button face behind black text unless the owner sets others.
// The colours hold however the parent paints, so labels on themed pages keep the page's face.

#include <wx/stattext.h>

class CSetColorStatic : public wxStaticText {
public:
  CSetColorStatic();

  bool Create(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& position, const wxSize& size,
              long style);

  void SetColors(const wxColour& background, const wxColour& text);
  const wxColour& Qry_Background() const { return m_background; }
  const wxColour& Qry_Text() const { return m_text; }

private:
  wxColour m_background;
  wxColour m_text;
};
