#pragma once
// A label of the attribute panel. The panel makes its labels on the heap and never deletes them: a
// label goes with its window, which its parent destroys with itself.

#include <wx/stattext.h>

class kStatic : public wxStaticText {
public:
  kStatic(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos, const wxSize& size, long style);
};
