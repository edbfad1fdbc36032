/*
 * Checks the folder chooser against real folders on disk: what is selected and enabled on opening,
 * which path and display path a choice yields, and how the layout follows a resize. The fixture
 * builds the folders, and each test opens one dialog over them through Open and reads the outcome
 * from its controls. Choices are taken by calling TakeChoice directly, so no modal loop is needed.
 */
#include "ui/dialogs/CDlgBrowseForFolder.h"

#include "core/files/FileUtil.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/controls/CShellTreeCtrlThumbs.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <wx/textctrl.h>

namespace browse_folder_test {

// Registered during static initialisation, before the tests run; GoogleTest then owns the
// environment and deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// The chooser over a root holding first/second and other.
class BrowseForFolderTest : public ::testing::Test {
protected:
  BrowseForFolderTest()
  {
    for (const char* folder : {"first/second", "other"}) {
      std::filesystem::create_directories(m_root / folder);
    }
  }
  ~BrowseForFolderTest() override
  {
    // Destroy instead of delete, as wx puts off deleting top-level windows until pending events
    // are handled.
    if (m_dialog) {
      m_dialog->Destroy();
    }
  }

  CDlgBrowseForFolder& Open(const std::string& initialPath)
  {
    m_dialog = new CDlgBrowseForFolder("Choose the pictures' folder", initialPath, m_root.Path().string());
    // EXPECT, since ASSERT works only in functions returning void; after a failed Create the test
    // still goes on.
    EXPECT_TRUE(m_dialog->Create(nullptr));
    return *m_dialog;
  }

  bool OkEnabled() const { return m_dialog->FindWindow(wxID_OK)->IsEnabled(); }
  std::string Under(const char* relative) const { return (m_root.Path() / relative).string(); }

  TempFolder m_root{"quenda-browse"};
  CDlgBrowseForFolder* m_dialog = nullptr;
};

TEST_F(BrowseForFolderTest, WithoutAnInitialPathTheRootOpensExpandedAndOkDisabled)
{
  CDlgBrowseForFolder& dialog = Open("");
  EXPECT_TRUE(dialog.Tree()->IsExpanded(dialog.Tree()->GetRootItem()));
  EXPECT_FALSE(OkEnabled());
  auto* prompt = dynamic_cast<wxTextCtrl*>(dialog.FindWindow(CDlgBrowseForFolder::kPromptId));
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->GetValue(), "Choose the pictures' folder");
  EXPECT_EQ(dialog.GetTitle(), "Browse For Folder");
}

TEST_F(BrowseForFolderTest, TheInitialPathIsSelectedAndChosenWithItsDisplayPath)
{
  CDlgBrowseForFolder& dialog = Open(Under("first/second"));
  std::string path;
  ASSERT_TRUE(dialog.Tree()->GetItemPath(dialog.Tree()->GetSelection(), path));
  EXPECT_EQ(path, Under("first/second"));
  EXPECT_TRUE(OkEnabled()) << "the selected folder has a path";
  dialog.TakeChoice();
  EXPECT_EQ(dialog.Qry_ChosenPath(), Under("first/second"));
  // The display path is relative to the root and ends in a slash, unlike the chosen path.
  EXPECT_EQ(dialog.Qry_ChosenDisplayPath(), "first/second/");
}

TEST_F(BrowseForFolderTest, TheRootIsChosenUnderTheDesktopsName)
{
  CDlgBrowseForFolder& dialog = Open("");
  dialog.Tree()->SelectItem(dialog.Tree()->GetRootItem());
  dialog.TakeChoice();
  EXPECT_EQ(dialog.Qry_ChosenPath(), m_root.Path().lexically_normal().string());
  EXPECT_EQ(dialog.Qry_ChosenDisplayPath(), FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder));
}

TEST_F(BrowseForFolderTest, GrowingMovesTheButtonsAndGrowsTheTree)
{
  CDlgBrowseForFolder& dialog = Open("");
  dialog.Show();
  const wxSize start = dialog.GetSize();
  EXPECT_EQ(dialog.GetMinSize(), start) << "never smaller than at the start";
  const wxRect ok = dialog.FindWindow(wxID_OK)->GetRect();
  const wxRect cancel = dialog.FindWindow(wxID_CANCEL)->GetRect();
  const wxRect tree = dialog.Tree()->GetRect();
  const wxSize client = dialog.GetClientSize();
  dialog.SetClientSize(client + wxSize(40, 30));
  // The new size may take effect later, so the test waits up to two seconds for it before
  // comparing positions.
  ASSERT_TRUE(
      DispatchUntil([&] { return dialog.GetClientSize() == client + wxSize(40, 30); }, std::chrono::seconds(2)));
  DispatchPendingEvents();
  EXPECT_EQ(dialog.FindWindow(wxID_OK)->GetRect(), wxRect(ok.GetPosition() + wxPoint(40, 30), ok.GetSize()));
  EXPECT_EQ(dialog.FindWindow(wxID_CANCEL)->GetRect(),
            wxRect(cancel.GetPosition() + wxPoint(40, 30), cancel.GetSize()));
  // The tree keeps its corner and takes up the whole growth, while the buttons keep their size and
  // move by it.
  EXPECT_EQ(dialog.Tree()->GetRect(), wxRect(tree.GetPosition(), tree.GetSize() + wxSize(40, 30)));
}

}  // namespace browse_folder_test
