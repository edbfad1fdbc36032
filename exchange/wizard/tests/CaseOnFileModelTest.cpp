/*
 * Tests the model of a wizard page that lists the casebook files of a folder, with a fake folder
 * tree and a fake file list in place of the controls. A test sets the fakes, calls the model as
 * the page would, then compares what the model holds with what the fakes recorded. Selecting a
 * folder takes two steps: a notice marks a change as pending, and TakeFolderChange does the
 * refresh. Selecting a case reads its notes into rows, and Take copies the selected path into the
 * shared choice record. Settings go through a temporary profile.
 */
#include "exchange/wizard/CaseOnFileModel.h"

#include "casebook/tests/CasebookFixture.h"
#include "control/firstuse/CaseDialogs.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/FakeFolderTree.h"

#include <gtest/gtest.h>

namespace case_on_file_test {

using folder_tree_fakes::FakeTree;

class FakeCaseList : public ICaseFileList {
public:
  bool ShowFolder(const std::string& path) override
  {
    // Keeps every call, not just the last folder, so that a test can count refreshes as well as
    // see where they ended.
    shown.push_back(path);
    folder = path;
    return true;
  }
  std::string Qry_Folder() const override { return folder; }
  int Qry_ItemCount() const override { return static_cast<int>(paths.size()); }
  int Qry_SelectedCount() const override { return selected; }
  // at() throws for an index outside the list, so a model that asks without checking the count
  // first fails its test.
  std::string Qry_ItemPath(int index) const override { return paths.at(static_cast<std::size_t>(index)); }
  void Sort(int column, bool ascending) override { sorts.push_back({column, ascending}); }

  std::vector<std::string> shown;
  std::string folder;
  std::vector<std::string> paths;
  // Set apart from paths, so a test can claim two selected rows while passing one valid index.
  int selected = 0;
  std::vector<std::pair<int, bool>> sorts;
};

class CaseOnFileModelTest : public CasebookFixture {
protected:
  CaseOnFileModelTest()
  {
    m_strings.Set(5723, "File Name");
    m_strings.Set(5724, "(Case Notes Unavailable)");
    m_cases = m_tree.Add(&m_tree.m_root, "Cases");
    m_virtual = m_tree.Add(&m_tree.m_root, "Network");
    // An item without a path, which the folder change test expects to show the root's folder.
    m_virtual->path.clear();
  }
  const std::string m_desktop = FileUtil::GetDisplayNameOfSpecialFolder(FileUtil::kDesktopFolder);
  FakeTree m_tree;
  FakeCaseList m_list;
  CaseWizardResult m_choice;
  // Must stay below m_tree, m_list and m_choice: members are initialized in the order of
  // declaration, and the model is built from those three.
  CaseOnFileModel m_model{m_tree, m_list, m_choice};
  FakeTree::Node* m_cases;
  FakeTree::Node* m_virtual;
};

TEST_F(CaseOnFileModelTest, RestoresTheRememberedFolder)
{
  struct Case {
    const char* name;
    std::string quick;
    std::string path;
    FakeTree::Node* selected;
    bool shown;
  };
  // The display path in quick is tried first and path is its fallback: "Gone" fails, so "/Cases"
  // is selected. With quick empty the path is not tried at all, and with both failing the root is
  // selected but no folder is shown.
  const Case cases[] = {
      {"the desktop", "desktop", "", &m_tree.m_root, false},
      {"nothing remembered", "", "/Cases", nullptr, false},
      {"a display path", m_desktop + "\\Cases\\", "", m_cases, true},
      {"a failing display path, a working path", m_desktop + "\\Gone\\", "/Cases", m_cases, true},
      {"both failing", m_desktop + "\\Gone\\", "/gone", &m_tree.m_root, false},
  };
  for (const Case& c : cases) {
    TempProfile profile("[Folders]\nEvidenceQuick=" + c.quick + "\nEvidencePath=" + c.path + "\n");
    if (c.quick == "desktop")
      IniWriteString("Folders", "EvidenceQuick", m_desktop);
    m_tree.m_selected = nullptr;
    m_list.shown.clear();
    EXPECT_EQ(m_model.Restore(), c.shown) << c.name;
    EXPECT_EQ(m_tree.m_selected, c.selected) << c.name;
    EXPECT_EQ(m_list.shown, c.shown ? std::vector<std::string>{"/Cases"} : std::vector<std::string>{}) << c.name;
    EXPECT_EQ(m_model.Qry_FolderChangePending(), c.shown) << c.name;
    // A restored folder stays pending until taken. Without this, the "both failing" row would
    // still find the change of the row before it and fail.
    m_model.TakeFolderChange();
  }
}

TEST_F(CaseOnFileModelTest, RememberWritesTheStoredForms)
{
  m_tree.Select(m_cases);
  m_model.RememberFolder();
  // A folder below the desktop is stored with a closing backslash, while the desktop itself,
  // further down, is stored as its bare name.
  EXPECT_EQ(IniReadString("Folders", "EvidenceQuick", ""), m_desktop + "\\Cases\\");
  EXPECT_EQ(IniReadString("Folders", "EvidencePath", ""), "/Cases") << "not an existing folder: as it is";
  m_tree.Select(&m_tree.m_root);
  m_model.RememberFolder();
  EXPECT_EQ(IniReadString("Folders", "EvidenceQuick", ""), m_desktop);
  EXPECT_EQ(IniReadString("Folders", "EvidencePath", ""), "/");
}

TEST_F(CaseOnFileModelTest, FolderChangesCollapseAndEmptyTheNotes)
{
  // The file does not exist, but a failed read still leaves one row, so there are notes for the
  // folder change to empty.
  m_list.paths = {(m_folder.Path() / "missing.zqtm").string()};
  m_list.selected = 1;
  m_model.OnCaseSelected(0);
  ASSERT_FALSE(m_model.Qry_Notes().empty());

  m_tree.Select(m_cases);
  m_model.NoteFolderChange();
  m_model.NoteFolderChange();
  m_model.NoteFolderChange();
  m_model.TakeFolderChange();
  // The first call used up the pending change, so this one must not show the folder again.
  m_model.TakeFolderChange();
  EXPECT_EQ(m_list.shown, std::vector<std::string>{"/Cases"}) << "three notices, one refresh";
  EXPECT_TRUE(m_model.Qry_Notes().empty());

  m_tree.Select(m_virtual);
  m_model.NoteFolderChange();
  m_model.TakeFolderChange();
  EXPECT_EQ(m_list.shown.back(), "/") << "an item without a path shows the root's folder";
}

TEST_F(CaseOnFileModelTest, TheNotesOfTheSelectedCasebook)
{
  struct Case {
    const char* name;
    bool loads;
    std::vector<CaseNoteRow> notes;
    std::string error;
    std::vector<CaseNoteRow> rows;
  };
  // A successful read puts the file name row before the notes. A failure with a text replaces
  // everything by the one unavailable row, and a failure without a text leaves just the file name.
  const Case cases[] = {
      {"notes",
       true,
       {{"Weather", "Rain"}, {"", "Dusk"}},
       "",
       {{"File Name", "a.zqtm"}, {"Weather", "Rain"}, {"", "Dusk"}}},
      {"no notes", true, {}, "", {{"File Name", "a.zqtm"}}},
      {"fails with a text", false, {}, "cannot read", {{"", "(Case Notes Unavailable)"}}},
      {"fails without a text", false, {}, "", {{"File Name", "a.zqtm"}}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> read;
    // The fourth argument replaces the function that reads the notes. It records each path, so the
    // test can tell that a refused selection reads nothing.
    CaseOnFileModel model(m_tree, m_list, m_choice, [&](const std::string& path, auto& notes, std::string& error) {
      read.push_back(path);
      notes = c.notes;
      error = c.error;
      return c.loads;
    });
    m_list.paths = {"/Cases/a.zqtm", "/Cases/b.zqtm"};
    m_list.selected = 1;
    model.OnCaseSelected(0);
    EXPECT_EQ(model.Qry_Notes(), c.rows) << c.name;
    EXPECT_EQ(read, std::vector<std::string>{"/Cases/a.zqtm"}) << c.name;
    EXPECT_TRUE(model.Qry_OkEnabled()) << c.name;

    m_list.selected = 2;
    model.OnCaseSelected(1);
    EXPECT_EQ(model.Qry_SelectedPath(), "/Cases/a.zqtm") << c.name << ": two selected, nothing changes";
    EXPECT_FALSE(model.Qry_OkEnabled()) << c.name;
    m_list.selected = 1;
    // One row is selected again, so index 7 in a list of two is the one reason left to refuse.
    model.OnCaseSelected(7);
    EXPECT_EQ(read.size(), 1u) << c.name << ": outside the list";
  }
}

TEST_F(CaseOnFileModelTest, ACasebookWithoutCaseNoteItemsHasNoNotes)
{
  const std::string casebook = WriteCasebook(m_folder.Path() / "Smith.zqtm");
  // Starts with a row in it to show that reading empties the vector instead of adding to it.
  std::vector<CaseNoteRow> notes{{"stale", "row"}};
  std::string error;
  EXPECT_TRUE(ReadCaseNotes(casebook, notes, error)) << error;
  EXPECT_TRUE(notes.empty());
  EXPECT_FALSE(ReadCaseNotes((m_folder.Path() / "missing.zqtm").string(), notes, error));
}

TEST_F(CaseOnFileModelTest, TakingTheSelectedCasebook)
{
  m_list.paths = {"/Cases/a.zqtm"};
  m_list.selected = 1;
  m_choice.action = "before";
  m_model.OnCaseSelected(0);
  EXPECT_FALSE(m_model.Take()) << "another page is active";
  EXPECT_EQ(m_choice.action, "before");

  m_choice.flag = 3;
  // Take works when the record's pageId is this page's, which is set here; the same call clears
  // the flag left at 3.
  m_model.OnSetActive();
  EXPECT_EQ(m_choice.pageId, 1346);
  EXPECT_EQ(m_choice.flag, 0);
  m_list.selected = 0;
  EXPECT_FALSE(m_model.Take()) << "nothing selected leaves the record";
  EXPECT_EQ(m_choice.action, "before");
  m_list.selected = 1;
  EXPECT_TRUE(m_model.Take());
  EXPECT_EQ(m_choice.action, "open");
  EXPECT_EQ(m_choice.paths, std::vector<std::string>{"/Cases/a.zqtm"});
}

TEST_F(CaseOnFileModelTest, HeaderClicksSortTheList)
{
  m_model.OnColumnClick(0);
  m_model.OnColumnClick(2);
  m_model.OnColumnClick(2);
  // The first click on column 0 sorts descending, so the model starts as if that column were
  // already ascending. Column 2 is new and starts ascending, and its second click reverses it.
  EXPECT_EQ(m_list.sorts, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}, {2, false}}));
}

}  // namespace case_on_file_test
