/*
 * Tests the wizard page that opens a case already on disk, inside a sheet that is shown but not
 * run modally. The fixture makes a temporary folder tree with two case files and a casebook of
 * another extension, and m_choice receives what the page decides. Selections take effect through
 * queued events, so the tests wait with DispatchUntil before checking the lists and the OK button.
 */
#include "control/firstuse/CaseDialogs.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/testing/TempGlobals.h"
#include "exchange/ui/CPgCaseOnFile.h"
#include "exchange/ui/CaseWizardPropSheet.h"
#include "images/ui/lists/CShellListCtrlCase.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "ui/controls/CShellTreeCtrlThumbs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/listctrl.h>

namespace case_on_file_page_test {
namespace {

class OnFileSheet : public CaseWizardPropSheet {
public:
  using CaseWizardPropSheet::CaseWizardPropSheet;
};

class CaseOnFilePageTest : public ::testing::Test {
protected:
  CaseOnFilePageTest()
  {
    GetCurrentGlobals()->SetFileExtensions();
    m_strings.Set(5723, "File Name");
    m_strings.Set(6662, "Case Wizard");
    std::filesystem::create_directories(m_root.Path() / "Cases" / "Old");
    // Written in reverse order, so the test can tell that the page lists a.zqtm first.
    WriteWholeFile(m_root.Path() / "Cases" / "b.zqtm", "not a casebook");
    WriteWholeFile(m_root.Path() / "Cases" / "a.zqtm", "not a casebook");
    // The other extension keeps this file out of the list, which is why the tests wait for two
    // entries and not three.
    WriteWholeFile(m_root.Path() / "Cases" / "c.zqt", "a casebook, not a case file");
  }
  ~CaseOnFilePageTest() override
  {
    if (m_sheet != nullptr)
      m_sheet->Destroy();
    // The condition never holds, so this simply handles events for 50 milliseconds and lets the
    // destroyed sheet go before the page does.
    DispatchUntil([] { return false; }, std::chrono::milliseconds(50));
  }
  CPgCaseOnFile& Open()
  {
    m_page = std::make_unique<CPgCaseOnFile>(&m_choice, m_root.Path().string());
    m_sheet = new OnFileSheet("Case Wizard", false);
    m_sheet->AddPage(m_page.get());
    EXPECT_TRUE(m_sheet->CreateSheet(nullptr));
    m_sheet->Show();
    DispatchUntil([] { return false; }, std::chrono::milliseconds(50));
    return *m_page;
  }
  wxListCtrl& Notes()
  {
    return *dynamic_cast<wxListCtrl*>(m_page->Casebooks()->GetParent()->FindWindow(CPgCaseOnFile::kNotes));
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  FakeStringTable m_strings;
  TempFolder m_root{"quenda-on-file"};
  CaseWizardResult m_choice;
  std::unique_ptr<CPgCaseOnFile> m_page;
  OnFileSheet* m_sheet = nullptr;
};

TEST_F(CaseOnFilePageTest, AFolderShowsItsCaseFilesAndASelectionItsNotes)
{
  CPgCaseOnFile& page = Open();
  EXPECT_EQ(m_choice.pageId, 1346);
  // OK stays disabled until a case file is selected.
  EXPECT_FALSE(m_sheet->GetButton(CMFCPropertySheet::kOkButton)->IsEnabled());
  ASSERT_TRUE(page.Tree()->SelectPath((m_root.Path() / "Cases").string()));
  ASSERT_TRUE(DispatchUntil([&] { return page.Casebooks()->GetItemCount() == 2; }));
  EXPECT_EQ(page.Casebooks()->GetItemText(0).utf8_string(), "a.zqtm");

  // Index 1 is b.zqtm, so its name must appear both in the notes and in the chosen path.
  page.Casebooks()->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  ASSERT_TRUE(DispatchUntil([&] { return Notes().GetItemCount() > 0; }));
  EXPECT_EQ(Notes().GetItemText(0, 0).utf8_string(), "File Name");
  EXPECT_EQ(Notes().GetItemText(0, 1).utf8_string(), "b.zqtm");
  EXPECT_TRUE(m_sheet->GetButton(CMFCPropertySheet::kOkButton)->IsEnabled());

  page.OnOK();
  EXPECT_EQ(m_choice.action, "open");
  EXPECT_EQ(m_choice.paths, std::vector<std::string>{(m_root.Path() / "Cases" / "b.zqtm").string()});
}

TEST_F(CaseOnFilePageTest, TheRememberedFolderIsWhereThePageStarts)
{
  // The profile is written before Open, because the page picks its starting folder from it. The
  // page starts at EvidencePath, not EvidenceQuick, and the trailing slash is absent from the
  // selected path.
  TempProfile profile("[Folders]\nEvidencePath=" + (m_root.Path() / "Cases").string() + "/\nEvidenceQuick=gone\\\n");
  CPgCaseOnFile& page = Open();
  ASSERT_TRUE(DispatchUntil([&] { return page.Casebooks()->GetItemCount() == 2; }));
  std::string selected;
  ASSERT_TRUE(page.Tree()->GetItemPath(page.Tree()->GetSelection(), selected));
  EXPECT_EQ(std::filesystem::path(selected), m_root.Path() / "Cases");
}

}  // namespace
}  // namespace case_on_file_page_test
