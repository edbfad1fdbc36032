/*
 * Shows the general spelling switches as check boxes and writes them back on OK. One table pairs
 * control ids with model members, and both CreatePageWindow and OnOK walk it, so a switch added
 * there is loaded and stored alike.
 */
#include "spell/ui/CSpellOptionsGeneralPropPg.h"

#include "spell/CSpellMgr.h"
#include "spell/ui/SpellGeneralPageModel.h"
#include "spell/ui/SpellPageLayout.h"

#include <utility>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/panel.h>

namespace {

// The check boxes and the switches they carry, both ways.
std::pair<int, BOOL SpellGeneralPageModel::*> const kGeneralChecks[] = {
    {CSpellOptionsGeneralPropPg::kAutoReplaceCheck, &SpellGeneralPageModel::m_bAutoReplace},
    {CSpellOptionsGeneralPropPg::kIgnoreUppercaseCheck, &SpellGeneralPageModel::m_bIgnoreUppercase},
    {CSpellOptionsGeneralPropPg::kIgnoreNumbersCheck, &SpellGeneralPageModel::m_bIgnoreNumbers},
    {CSpellOptionsGeneralPropPg::kIgnoreAddressesCheck, &SpellGeneralPageModel::m_bIgnoreAddresses},
    {CSpellOptionsGeneralPropPg::kIgnoredWordsPersistCheck, &SpellGeneralPageModel::m_bIgnoredWordsPersist},
};

}  // namespace

CSpellOptionsGeneralPropPg::CSpellOptionsGeneralPropPg(CSpellMgr& manager, SpellGeneralPageModel& model)
    : CMFCPropertyPage(SpellPageCaption(kTemplate)), m_manager(manager), m_model(model)
{}

wxWindow* CSpellOptionsGeneralPropPg::CreatePageWindow(wxWindow* parent)
{
  wxPanel* panel = MakeSpellPageWindow(parent, kTemplate);
  // Looked up in the new panel rather than through Check, which depends on GetWindow and so on the
  // page already having its window.
  for (const auto& [control, setting] : kGeneralChecks)
    if (auto* box = dynamic_cast<wxCheckBox*>(panel->FindWindow(control)))
      box->SetValue(m_model.*setting != 0);
  // The list is only filled here; OnOK does not read its selection back.
  const SpellLanguageChoice languages = m_model.ListLanguages(m_manager.GetProgramFolder());
  if (auto* list = dynamic_cast<wxComboBox*>(panel->FindWindow(kLanguageList))) {
    for (const CString& name : languages.names)
      list->Append(wxString::FromUTF8(name));
    list->SetSelection(languages.selection);
  }
  return panel;
}

wxCheckBox* CSpellOptionsGeneralPropPg::Check(int control) const
{
  return GetWindow() != nullptr ? dynamic_cast<wxCheckBox*>(GetWindow()->FindWindow(control)) : nullptr;
}

// A page never opened has no window, so Check gives null for each control and the settings keep
// their values. Otherwise a switch is stored as exactly 1 or 0, even if it was loaded as another
// nonzero value.
void CSpellOptionsGeneralPropPg::OnOK()
{
  for (const auto& [control, setting] : kGeneralChecks)
    if (const wxCheckBox* box = Check(control))
      m_model.*setting = box->GetValue() ? 1 : 0;
}
