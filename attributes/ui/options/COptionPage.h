#pragma once
// The base of the option pages: the page's dialog template number, its category caption (the string
// of that number), its caption and the sheet it belongs to. The page edits the sheet's records
// (CKVProperty::Fields): it shows them when its window is made and stores its controls into them when
// it is left and when the sheet asks before saving. Only the sheet's active page checks its values
// when it is left; a failed check keeps the page and puts the focus back on the field to correct.

#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertyPage.h"

#include <string>

class CKVProperty;
class COptionPage;
class wxWindow;

// The window identifier of a page's control number.
int OptionControlId(UINT control);
// True when the page has a window, its sheet has finished its initialisation and the page is the
// sheet's active page.
bool IsActiveOptionsPage(const COptionPage& page);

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
  // Saves the sheet when this page is its active page, so that one OK saves once.
  void OnOK() override;
  // A page that is not the active one lets go at once; the active page stores its controls and runs
  // its checks, and on a failure stays with the focus going back to the failing control.
  bool OnKillActive() override;

  // The window holding the controls: the page's window, or the one being made while OnInitDialog runs.
  wxWindow* ControlParent() const;
  // The page's control of that number; null without a window or such a control.
  wxWindow* FindControl(UINT control) const;
  // The sheet's unit system: lengths in centimetres and metres when set. False without a sheet.
  bool IsMetric() const;
  // Shows the message while message display is on: through the sheet's environment, or as a plain
  // message box for a page on its own.
  void ShowMessage(const std::string& text, UINT type) const;
  // Puts the focus on the control once the event that asked for it is over (a refused page change
  // would otherwise take it back).
  void FocusControlLater(UINT control);

protected:
  // The page's window: the layout of its template number, else a plain panel; then OnInitDialog.
  wxWindow* CreatePageWindow(wxWindow* parent) override;
  // Called once the page's window is made: fills the controls from the records and binds them.
  virtual void OnInitDialog() {}
  // The checks of the page being left as the active page, after its controls were stored: false
  // when a value is wrong, its message shown and the focus asked for (FocusControlLater).
  virtual bool CheckControls() { return true; }
  // Saves the sheet without asking whether the page is the active one.
  void SaveSheet();

private:
  UINT m_templateId;
  std::string m_category;
  CKVProperty* m_optionsSheet = nullptr;
  // The window being made, while OnInitDialog runs.
  wxWindow* m_creating = nullptr;
};
