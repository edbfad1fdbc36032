/*
 * Converts between a text control's wxString and code point text by way of UTF-8, so the width of
 * wchar_t does not matter.
 */
#include "spell/ui/SpellFieldText.h"

#include "core/ui/SpellEditMarker.h"

#include <wx/textctrl.h>

std::u32string FieldText(const wxTextCtrl& field)
{
  return SpellTextFromUtf8(field.GetValue().utf8_string());
}

void FieldSelection(const wxTextCtrl& field, int& start, int& end)
{
  long from = 0;
  long to = 0;
  field.GetSelection(&from, &to);
  start = static_cast<int>(from);
  end = static_cast<int>(to);
}

wxString FieldValue(const std::u32string& text)
{
  return wxString::FromUTF8(SpellTextToUtf8(text));
}
