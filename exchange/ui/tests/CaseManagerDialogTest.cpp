#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/testing/TempGlobals.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "exchange/ui/CaseManagerInstall.h"
#include "exchange/ui/kCaseManageDlg.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/timer.h>

namespace case_manager_dialog_test {
namespace {

TEST(CaseManagerDialogTest, WithoutTheZerurizTheListsStayEmptyAndCancelKeepsTheList)
{
  TempGlobals globals;
  CCasebookDoc document;
  std::vector<std::unique_ptr<kActiveFormGroup>> groups;
  groups.push_back(std::make_unique<kActiveFormGroup>(7, "A"));
  kCaseManageDlg dialog(nullptr, document, groups);
  EXPECT_TRUE(dialog.Model().lists.forms.empty());
  EXPECT_EQ(dynamic_cast<wxListBox*>(dialog.FindWindow(kCaseManageDlg::kContents))->GetCount(), 0u);
  EXPECT_FALSE(dialog.FindWindow(wxID_OK)->IsEnabled());
  wxTimer closer;
  closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { dialog.EndModal(wxID_CANCEL); });
  closer.StartOnce(50);
  EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0]->groupId, 7);
}

TEST(CaseManagerDialogTest, StartUpInstallsItAsTheCaseManager)
{
  const CaseDialogs previous = g_caseDialogs.Get();
  InstallCaseManager();
  EXPECT_TRUE(IsCaseManagerInstalled());
  g_caseDialogs.Set(previous);
}

}  // namespace
}  // namespace case_manager_dialog_test
