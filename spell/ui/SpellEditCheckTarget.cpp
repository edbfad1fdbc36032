#include "spell/ui/SpellEditCheckTarget.h"

#include "core/ui/CSpellEditCtrl.h"
#include "core/ui/SpellEditMarker.h"

std::u32string SpellEditCheckTarget::GetText() const
{
  return SpellTextFromUtf8(m_edit.GetValue().utf8_string());
}

void SpellEditCheckTarget::SetText(const std::u32string& text)
{
  m_edit.SetValue(wxString::FromUTF8(SpellTextToUtf8(text)));
}

void SpellEditCheckTarget::GetSelection(int& start, int& end) const
{
  long from = 0;
  long to = 0;
  m_edit.GetSelection(&from, &to);
  start = static_cast<int>(from);
  end = static_cast<int>(to);
}

void SpellEditCheckTarget::SetSelection(int start, int end)
{
  m_edit.SetSelection(start, end);
  // A one-line entry keeps its selection in view by itself; placing its caret would drop it.
  if (m_edit.IsMultiLine())
    m_edit.ShowPosition(start);
}

void SpellEditCheckTarget::ReplaceSelection(const std::u32string& text)
{
  long from = 0;
  long to = 0;
  m_edit.GetSelection(&from, &to);
  m_edit.ReplaceWithUndo(from, to, wxString::FromUTF8(SpellTextToUtf8(text)));
}

void SpellEditCheckTarget::PostRecheck()
{
  m_edit.PostRecheck();
}
