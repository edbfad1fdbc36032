/*
 * Checks the list that shows case files, and the folder reading beneath it. A test writes files
 * into a temporary folder, calls DisplayFolder and compares the result code and the names in
 * display order. Reading a folder without permission is tested on ReadFolderFiles directly, with
 * no window.
 */
#include "images/ui/lists/CShellListCtrlCase.h"

#include "images/ui/lists/FolderFiles.h"
#include "images/ui/lists/tests/ListTestSupport.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

namespace attachment_lists_test {

class CaseListTest : public ::testing::Test {
protected:
  CaseListTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "cases", wxDefaultPosition, wxSize(500, 400)))
  {
    m_list = new CShellListCtrlCase(".zqtm");
    m_list->Create(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
  }
  // The list is a child window of the frame, so destroying the frame takes it along.
  ~CaseListTest() override { m_frame->Destroy(); }

  std::vector<std::string> Paths() const
  {
    std::vector<std::string> paths;
    for (int item = 0; item < m_list->GetItemCount(); ++item)
      paths.push_back(std::filesystem::path(m_list->Qry_ItemPath(item)).filename().string());
    return paths;
  }

  AttachmentListEnvironment m_environment;
  TempFolder m_folder{"quenda-cases"};
  wxFrame* m_frame;
  CShellListCtrlCase* m_list;
};

TEST_F(CaseListTest, OnlyCaseFilesInReportViewSortedByTheSortColumn)
{
  for (const char* name : {"x.zqt", "z.zqtm", "y.ZQTM", "p.jpg"})
    WriteWholeFile(m_folder.Path() / name, "case");
  // Starting from the icon style makes the later check meaningful: DisplayFolder itself has to
  // switch to the report view.
  m_list->SetSingleStyle(wxLC_ICON);
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string()), S_OK);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"y.ZQTM", "z.zqtm"}));
  EXPECT_TRUE(m_list->InReportView());

  // The order given here is kept for the next DisplayFolder, which reads the folder afresh and
  // turns y, z into z, y.
  m_list->Sort(CShellListCtrlCase::kName, false);
  ASSERT_EQ(m_list->DisplayFolder(m_folder.Path().string()), S_OK);
  EXPECT_EQ(Paths(), (std::vector<std::string>{"z.zqtm", "y.ZQTM"}));
  const std::shared_ptr<kFileBrowseItem> info = m_list->GetItemInfo(0);
  ASSERT_NE(info, nullptr);
  // Two items are shown, so index 2 is the first past the end and gives null.
  EXPECT_EQ(m_list->GetItemInfo(2), nullptr);
}

TEST_F(CaseListTest, EmptyOrUnreadableFoldersShowNothing)
{
  // S_FALSE is a success code, which tells an empty folder apart from one that could not be read.
  EXPECT_EQ(m_list->DisplayFolder(m_folder.Path().string()), S_FALSE) << "empty";
  EXPECT_EQ(m_list->GetItemCount(), 0);
  EXPECT_TRUE(FAILED(m_list->DisplayFolder((m_folder.Path() / "missing").string())));
  EXPECT_EQ(m_list->GetItemCount(), 0);
}

TEST(FolderFilesTest, AFolderWithoutReadPermissionReportsTheDenial)
{
  TempFolder folder("quenda-denied");
  WriteWholeFile(folder.Path() / "a.zqtm", "case");
  // The superuser may read a folder whatever its permission bits say, so the denial appears only
  // without those rights.
  RunUnprivileged({folder.Path()}, [&] {
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::none);
    // One entry is put in first, to show that a failed read clears the vector.
    std::vector<FolderFile> files{FolderFile{}};
    EXPECT_EQ(ReadFolderFiles(
                  folder.Path().string(), [](const std::string&) { return true; }, files),
              E_ACCESSDENIED);
    EXPECT_TRUE(files.empty());
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadFolderFiles(
                  folder.Path().string(), [](const std::string&) { return true; }, files),
              S_OK);
    EXPECT_EQ(files.size(), 1u);
  });
}

TEST_F(CaseListTest, TheCaseExtensionComesFromTheGlobals)
{
  // The extensions must be set before the list is constructed, as its default constructor takes
  // them from there.
  m_environment.m_globals.SetFileExtensions();
  const CShellListCtrlCase fromGlobals;
  EXPECT_EQ(fromGlobals.Qry_CaseExtension(), ".zqtm");
  EXPECT_TRUE(fromGlobals.IsCaseFile("/c/a.ZqtM"));
  EXPECT_FALSE(fromGlobals.IsCaseFile("/c/a.zqt"));
}

}  // namespace attachment_lists_test
