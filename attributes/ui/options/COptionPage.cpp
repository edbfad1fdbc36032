/*
 * Carries an option page from the making of its window to the saving of its values.
 * CreatePageWindow loads the layout and lets the derived page fill it, OnKillActive stores and
 * then checks the controls, and OnOK has the sheet write the options. Both of the latter depend on
 * IsActiveOptionsPage, so pages in the background neither check nor save.
 */
#include "attributes/ui/options/COptionPage.h"

#include "afx/MessageBox.h"
#include "attributes/ui/options/CKVProperty.h"
#include "attributes/ui/options/OptionPageCaptions.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "wx/WxResources.h"

#include <wx/panel.h>

int OptionControlId(UINT control)
{
  return LayoutControlId(control);
}

bool IsActiveOptionsPage(const COptionPage& page)
{
  const CKVProperty* sheet = page.GetOptionsSheet();
  // The null test on the sheet has to precede the calls on it.
  return page.GetWindow() != nullptr && sheet != nullptr && page.GetSheet() == sheet && sheet->IsInitialised() &&
         sheet->GetActivePage() == &page;
}

COptionPage::COptionPage(UINT templateId)
    : CMFCPropertyPage(OptionPageCaption(templateId)), m_templateId(templateId), m_category(LoadResString(templateId))
{}

wxWindow* COptionPage::CreatePageWindow(wxWindow* parent)
{
  // Created in two steps: the panel object comes first, so that Create can still make a plain
  // window when no layout loads.
  auto* panel = new wxPanel;
  if (!LoadPanel(*panel, parent, m_templateId))
    panel->Create(parent);
  // The controls are found through the page's window, which the sheet sets from what this returns.
  m_creating = panel;
  OnInitDialog();
  m_creating = nullptr;
  return panel;
}

void COptionPage::OnOK()
{
  if (IsActiveOptionsPage(*this))
    SaveSheet();
}

void COptionPage::SaveSheet()
{
  if (m_optionsSheet != nullptr)
    m_optionsSheet->SaveOptions();
}

bool COptionPage::OnKillActive()
{
  if (!IsActiveOptionsPage(*this))
    return true;
  // Stored before the checks, so the sheet's records hold the typed values even when the check
  // fails.
  StoreControls();
  return CheckControls();
}

wxWindow* COptionPage::ControlParent() const
{
  return m_creating != nullptr ? m_creating : GetWindow();
}

wxWindow* COptionPage::FindControl(UINT control) const
{
  wxWindow* window = ControlParent();
  return window != nullptr ? window->FindWindow(OptionControlId(control)) : nullptr;
}

bool COptionPage::IsMetric() const
{
  return m_optionsSheet != nullptr && m_optionsSheet->IsMetric();
}

void COptionPage::ShowMessage(const std::string& text, UINT type) const
{
  if (m_optionsSheet == nullptr) {
    if (IsMessageDisplayOn())
      AfxMessageBox(text, type);
    return;
  }
  const OptionsEnvironment& environment = m_optionsSheet->Environment();
  // An unset callback means that no message appears.
  if (environment.messageDisplay && environment.messageDisplay() && environment.messageBox)
    environment.messageBox(text, type);
}

void COptionPage::FocusControlLater(UINT control)
{
  wxWindow* window = ControlParent();
  if (window == nullptr)
    return;
  // The page's window drops this call when it is destroyed first.
  window->CallAfter([window, control] {
    // Looked up again when the call runs, so a control that has gone by then is skipped.
    if (wxWindow* field = window->FindWindow(OptionControlId(control)))
      field->SetFocus();
  });
}
