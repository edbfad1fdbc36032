#pragma once
// The base of the option pages: the page's dialog template number, its category caption (the string
// of that number), its caption and the sheet it belongs to. The page edits the sheet's records
// (CKVProperty::Fields); a page with controls stores them into the records when it is left and when
// the sheet asks before saving.

#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertyPage.h"

#include <string>

class CKVProperty;

class COptionPage : public CMFCPropertyPage {
public:
  explicit COptionPage(UINT templateId);

  UINT GetTemplateId() const { return m_templateId; }
  // The category the page is shown under: the string of the template number.
  const std::string& GetCategory() const { return m_category; }
  // The sheet that owns the page; set before the page is added.
  void SetOptionsSheet(CKVProperty* sheet) { m_optionsSheet = sheet; }
  CKVProperty* GetOptionsSheet() const { return m_optionsSheet; }

  // Stores the controls into the sheet's records; called only while the page's window exists.
  virtual void StoreControls() {}
  // Saves the sheet when this page is its active page and the sheet is initialised, so that one OK
  // saves once.
  void OnOK() override;

private:
  UINT m_templateId;
  std::string m_category;
  CKVProperty* m_optionsSheet = nullptr;
};
