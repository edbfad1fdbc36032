#pragma once
// The "Spell Checking Options" sheet: the General, User dictionary, Custom dictionary and Replacement
// dictionary pages over the program's property sheet, with OK and Cancel only. It carries the spell
// manager's options and word lists into its pages before it runs and back after OK; until then the
// pages work on copies.

#include "afx/CString.h"
#include "afx/WinTypes.h"
#include "core/ui/CMFCPropertySheet.h"
#include "spell/SpellOptionsSheetSlot.h"
#include "spell/ui/CSpellOptionsGeneralPropPg.h"
#include "spell/ui/CSpellOptionsReplacePropPg.h"
#include "spell/ui/CSpellOptionsWordsPropPg.h"
#include "spell/ui/SpellOptionsSheetModel.h"

class CSpellMgr;
class wxWindow;

class CSpellOptionsPropSht : public CMFCPropertySheet, public ISpellOptionsSheet {
public:
  // The caption text, no parent window, the General page first: how the spell manager runs it.
  CSpellOptionsPropSht(CSpellMgr& manager, const CString& caption);
  // The caption of the string, over the parent, with the page of that index shown first.
  CSpellOptionsPropSht(CSpellMgr& manager, UINT captionString, wxWindow* parent, UINT firstPage);
  ~CSpellOptionsPropSht() override;

  void LoadSettings() override;
  // Runs modally over its parent; true for OK.
  bool RunModal() override;
  void SaveSettings() override;

  SpellOptionsSheetModel& GetModel() { return m_model; }
  CSpellOptionsGeneralPropPg& GetGeneralPage() { return m_general; }
  CSpellOptionsUserPropPg& GetUserPage() { return m_user; }
  CSpellOptionsCustomPropPg& GetCustomPage() { return m_custom; }
  CSpellOptionsReplacePropPg& GetReplacePage() { return m_replace; }

protected:
  // Apply and Help are hidden.
  void OnInitDialog() override;

private:
  void AddPages();

  CSpellMgr& m_manager;
  wxWindow* m_parent = nullptr;
  int m_firstPage = 0;
  // The pages work on the model, which therefore comes first.
  SpellOptionsSheetModel m_model;
  CSpellOptionsGeneralPropPg m_general;
  CSpellOptionsUserPropPg m_user;
  CSpellOptionsCustomPropPg m_custom;
  CSpellOptionsReplacePropPg m_replace;
};
