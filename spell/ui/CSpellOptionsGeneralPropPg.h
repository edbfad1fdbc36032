#pragma once
// The General page of the spelling options (layout 7369): the switches auto-replace, ignore upper
// case, ignore numbers and persist ignored words as check boxes; the addresses switch and the
// language list stay hidden and disabled as the layout has them, and the page carries the rest of
// its settings through unchanged.

#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertyPage.h"

class CSpellMgr;
class SpellGeneralPageModel;
class wxCheckBox;

class CSpellOptionsGeneralPropPg : public CMFCPropertyPage {
public:
  static constexpr UINT kTemplate = 7369;
  static constexpr int kLanguageList = 7354;
  static constexpr int kAutoReplaceCheck = 7368;
  static constexpr int kIgnoreAddressesCheck = 7353;
  static constexpr int kIgnoreNumbersCheck = 7352;
  static constexpr int kIgnoreUppercaseCheck = 7351;
  static constexpr int kIgnoredWordsPersistCheck = 7376;

  CSpellOptionsGeneralPropPg(CSpellMgr& manager, SpellGeneralPageModel& model);

  // The check boxes go back into the settings.
  void OnOK() override;

protected:
  // The layout, its check boxes set from the settings and the language list filled.
  wxWindow* CreatePageWindow(wxWindow* parent) override;

private:
  wxCheckBox* Check(int control) const;

  CSpellMgr& m_manager;
  SpellGeneralPageModel& m_model;
};
