/*
 * Passes each call on to the edit control through the field helpers, which turn its text and
 * selection into code points and back.
 */
#include "spell/ui/SpellEditCheckTarget.h"

#include "core/ui/CSpellEditCtrl.h"
#include "spell/ui/SpellFieldText.h"

std::u32string SpellEditCheckTarget::GetText() const
{
  return FieldText(m_edit);
}

void SpellEditCheckTarget::SetText(const std::u32string& text)
{
  m_edit.SetValue(FieldValue(text));
}

void SpellEditCheckTarget::GetSelection(int& start, int& end) const
{
  FieldSelection(m_edit, start, end);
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
  // With nothing selected both ends are the caret position, so the replaced range is empty and the
  // text goes in there.
  int from = 0;
  int to = 0;
  FieldSelection(m_edit, from, to);
  m_edit.ReplaceWithUndo(from, to, FieldValue(text));
}

void SpellEditCheckTarget::PostRecheck()
{
  m_edit.PostRecheck();
}
