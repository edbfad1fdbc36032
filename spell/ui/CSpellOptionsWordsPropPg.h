#pragma once
// The User dictionary (layout 7335) and Custom dictionary (layout 7336) pages of the spelling options:
// the words of one list as a text, a word a line, in the multi-line field 7366. The dictionary turns
// the text back into words after OK.

#include "afx/CString.h"
#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertyPage.h"

class wxTextCtrl;

// The words text as the field shows it: CR LF line ends become LF.
CString WordsTextForField(const CString& text);

class CSpellOptionsWordsPropPg : public CMFCPropertyPage {
public:
  static constexpr int kWordsField = 7366;

  // The page edits `words`, which the sheet keeps.
  CSpellOptionsWordsPropPg(UINT templateId, CString& words);

  UINT GetTemplateId() const { return m_templateId; }
  // The field's text goes back into the words.
  void OnOK() override;

protected:
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  wxTextCtrl* Field() const;

  UINT m_templateId;
  CString& m_words;
};

class CSpellOptionsUserPropPg : public CSpellOptionsWordsPropPg {
public:
  static constexpr UINT kTemplate = 7335;
  explicit CSpellOptionsUserPropPg(CString& words) : CSpellOptionsWordsPropPg(kTemplate, words) {}
};

class CSpellOptionsCustomPropPg : public CSpellOptionsWordsPropPg {
public:
  static constexpr UINT kTemplate = 7336;
  explicit CSpellOptionsCustomPropPg(CString& words) : CSpellOptionsWordsPropPg(kTemplate, words) {}
};
