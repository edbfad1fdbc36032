/*
 * Sets up the wizard sheet's caption and reading direction, then picks its starting page from the
 * profile settings. The default constructor takes both values from the program and passes them to
 * the other one.
 */
#include "exchange/ui/CaseWizardPropSheet.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "exchange/wizard/NewCaseModel.h"

namespace case_wizard_sheet {
namespace {

bool ProgramLayoutIsRightToLeft()
{
  const kGlobals* globals = GetCurrentGlobals();
  // Without globals the layout counts as left to right.
  return globals != nullptr && globals->IsLayoutRTL();
}

}  // namespace
}  // namespace case_wizard_sheet

CaseWizardPropSheet::CaseWizardPropSheet()
    : CaseWizardPropSheet(LoadResString(kStrCaption), case_wizard_sheet::ProgramLayoutIsRightToLeft())
{}

CaseWizardPropSheet::CaseWizardPropSheet(std::string caption, bool rightToLeft)
    : CMFCPropertySheet(std::move(caption)), m_rightToLeft(rightToLeft)
{}

void CaseWizardPropSheet::OnInitDialog()
{
  if (m_rightToLeft)
    SetLayoutDirection(wxLayout_RightToLeft);
  // The pages are activated one after another, so the last one in the sequence stays on show.
  for (int page : case_wizard::CaseWizardStartPages(IniReadInt("ZerurizCustomSettings", "HideZerurizsSelection", 0),
                                                    IniReadInt("User", "Explorer", 0)))
    SetActivePage(page);
}
