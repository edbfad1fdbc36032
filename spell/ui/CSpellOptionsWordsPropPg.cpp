#include "spell/ui/CSpellOptionsWordsPropPg.h"

#include "afx/TextUtil.h"
#include "spell/ui/SpellPageLayout.h"

#include <wx/panel.h>
#include <wx/textctrl.h>

CString WordsTextForField(const CString& text)
{
  // The field ends its lines with LF alone; a CR would show as a character of the word.
  CString shown = text;
  TextUtil::Replace(shown, "\r\n", "\n");
  return shown;
}

CSpellOptionsWordsPropPg::CSpellOptionsWordsPropPg(UINT templateId, CString& words)
    : CMFCPropertyPage(SpellPageCaption(templateId)), m_templateId(templateId), m_words(words)
{}

wxWindow* CSpellOptionsWordsPropPg::CreatePageWindow(wxWindow* parent)
{
  wxPanel* panel = MakeSpellPageWindow(parent, m_templateId);
  if (auto* field = dynamic_cast<wxTextCtrl*>(panel->FindWindow(kWordsField)))
    field->ChangeValue(wxString::FromUTF8(WordsTextForField(m_words)));
  return panel;
}

wxTextCtrl* CSpellOptionsWordsPropPg::Field() const
{
  return GetWindow() != nullptr ? dynamic_cast<wxTextCtrl*>(GetWindow()->FindWindow(kWordsField)) : nullptr;
}

void CSpellOptionsWordsPropPg::OnOK()
{
  // Kept with LF line ends: the dictionary cuts the text at LF, and a blank line then stays empty
  // rather than becoming a word of one CR.
  if (const wxTextCtrl* field = Field())
    m_words = field->GetValue().utf8_string();
}
