/*
 * Builds the case wizard's pages and sheet, runs them modally, and registers this as the
 * caseWizard entry of the global case dialogs. The registered functor wraps the one found there
 * before and falls back on it when the wizard cannot be shown. All pages share the caller's
 * result, which must outlive the run.
 */
#include "exchange/ui/CaseWizardInstall.h"

#include "control/firstuse/CaseDialogs.h"
#include "core/app/CAppCommon.h"
#include "exchange/ui/CPgCaseNew.h"
#include "exchange/ui/CPgCaseOnFile.h"
#include "exchange/ui/CPgCaseSearch.h"
#include "exchange/ui/CPgExplorer.h"
#include "exchange/ui/CaseWizardPropSheet.h"

#include <memory>
#include <vector>
#include <wx/app.h>
#include <wx/thread.h>

namespace case_wizard_install {
namespace {

struct CaseWizard {
  std::function<bool(CaseWizardSetup&, CaseWizardResult&)> before;

  bool operator()(CaseWizardSetup& setup, CaseWizardResult& result) const
  {
    // Windows need the application object and the main thread. Otherwise the earlier entry
    // answers, or false if there was none.
    if (wxTheApp == nullptr || !wxIsMainThread())
      return before && before(setup, result);
    return RunCaseWizard(setup, result);
  }
};

}  // namespace
}  // namespace case_wizard_install

bool RunCaseWizard(CaseWizardSetup& setup, CaseWizardResult& result)
{
  // The pages go after the sheet, whose windows call them.
  std::vector<std::unique_ptr<CMFCPropertyPage>> pages;
  // The order of the setup's pages is the order in the sheet.
  for (CaseWizardPage page : setup.pages) {
    switch (page) {
    case CaseWizardPage::kNewCase:
      pages.push_back(std::make_unique<CPgCaseNew>(&result));
      break;
    case CaseWizardPage::kCaseSearch:
      pages.push_back(std::make_unique<CPgCaseSearch>(&result));
      break;
    case CaseWizardPage::kExplorer: {
      // The server page works with the client of the frame the wizard starts the case of.
      const CAppCommon* app = GetAppCommon();
      // A null frame is allowed; the page then looks for a client itself.
      pages.push_back(std::make_unique<CPgExplorer>(&result, app != nullptr ? app->GetActiveFrame() : nullptr));
      break;
    }
    case CaseWizardPage::kCaseOnFile:
      pages.push_back(std::make_unique<CPgCaseOnFile>(&result));
      break;
    }
  }
  CaseWizardPropSheet sheet;
  if (!setup.caption.empty())
    sheet.SetCaption(setup.caption);
  for (const auto& page : pages)
    sheet.AddPage(page.get());
  return sheet.DoModal(nullptr) == wxID_OK;
}

void InstallCaseWizard()
{
  // Changes one entry in a copy of the whole set and stores it back, which keeps the others.
  // Installing twice wraps the first wizard in the second.
  CaseDialogs dialogs = g_caseDialogs.Get();
  dialogs.caseWizard = case_wizard_install::CaseWizard{std::move(dialogs.caseWizard)};
  g_caseDialogs.Set(std::move(dialogs));
}

bool IsCaseWizardInstalled()
{
  // target gives a pointer only if the function holds exactly this type.
  return g_caseDialogs.Get().caseWizard.target<case_wizard_install::CaseWizard>() != nullptr;
}
