#pragma once
// A text field's text and selection as the spell check dialog counts them: characters (code points).

#include <string>
#include <wx/string.h>

class wxTextCtrl;

std::u32string FieldText(const wxTextCtrl& field);
void FieldSelection(const wxTextCtrl& field, int& start, int& end);
// The text as the field takes it.
wxString FieldValue(const std::u32string& text);
