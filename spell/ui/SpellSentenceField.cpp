#include "spell/ui/SpellSentenceField.h"

#include "core/ui/SpellEditMarker.h"

#include <wx/event.h>
#include <wx/textctrl.h>

std::u32string SpellSentenceField::GetText() const
{
  return SpellTextFromUtf8(m_field.GetValue().utf8_string());
}

void SpellSentenceField::SetText(const std::u32string& text)
{
  m_field.ChangeValue(wxString::FromUTF8(SpellTextToUtf8(text)));
}

void SpellSentenceField::GetSelection(int& start, int& end) const
{
  long from = 0;
  long to = 0;
  m_field.GetSelection(&from, &to);
  start = static_cast<int>(from);
  end = static_cast<int>(to);
}

void SpellSentenceField::SetSelection(int start, int end)
{
  m_field.ShowPosition(start);
  m_field.SetSelection(start, end);
}

void SpellSentenceField::ReplaceSelection(const std::u32string& text)
{
  long from = 0;
  long to = 0;
  m_field.GetSelection(&from, &to);
  const wxEventBlocker quiet(&m_field, wxEVT_TEXT);
  m_field.Replace(from, to, wxString::FromUTF8(SpellTextToUtf8(text)));
}
