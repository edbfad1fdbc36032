#include "attributes/ui/panel/kStatic.h"

// Adds wxST_NO_AUTORESIZE, so the given size holds when the text changes.
kStatic::kStatic(wxWindow* parent, wxWindowID id, const wxString& text, const wxPoint& pos, const wxSize& size,
                 long style)
    : wxStaticText(parent, id, text, pos, size, style | wxST_NO_AUTORESIZE)
{}
