/*
 * Passes the sentence box's calls to a wxTextCtrl, converting text between code points and wx
 * strings; neither write lets wxEVT_TEXT reach the control's handlers.
 */
#include "spell/ui/SpellSentenceField.h"

#include "spell/ui/SpellFieldText.h"

#include <wx/event.h>
#include <wx/textctrl.h>

std::u32string SpellSentenceField::GetText() const
{
  return FieldText(m_field);
}

void SpellSentenceField::SetText(const std::u32string& text)
{
  m_field.ChangeValue(FieldValue(text));
}

void SpellSentenceField::GetSelection(int& start, int& end) const
{
  FieldSelection(m_field, start, end);
}

void SpellSentenceField::SetSelection(int start, int end)
{
  m_field.ShowPosition(start);
  m_field.SetSelection(start, end);
}

void SpellSentenceField::ReplaceSelection(const std::u32string& text)
{
  int from = 0;
  int to = 0;
  FieldSelection(m_field, from, to);
  // Unlike ChangeValue, Replace sends wxEVT_TEXT; the blocker holds it back until this scope ends.
  const wxEventBlocker quiet(&m_field, wxEVT_TEXT);
  m_field.Replace(from, to, FieldValue(text));
}
