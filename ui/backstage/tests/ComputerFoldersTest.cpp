/*
 * Checks the folder list of the computer sub-dialog in two layers. The plain functions that build
 * the entries, preset the prompt's folder and compute the heights are tested with tables, then the
 * dialog is run in a frame with folder sources that read the fixture's members. Tests therefore
 * fill those members before they create the dialog or populate it again. Both of the dialog's
 * callbacks write to one vector, which shows what was handed on and in which order.
 */
#include "ui/backstage/ComputerFolders.h"

#include "core/language/LoadResString.h"
#include "core/settings/ProfileAccess.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "ui/backstage/BackstageListBox.h"
#include "ui/backstage/BackstagePageComputerDlg.h"
#include "ui/controls/OwnerDrawnButton.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>

namespace backstage_test {
namespace {

// A title is the last part of the path, even when the path ends in a separator. Recent folders
// keep their description as stored, while the documents folder gets a closing separator if it has
// none. The separator entry appears as soon as there is a recent folder, even with no documents
// folder to follow.
TEST(ComputerFoldersTest, TheRecentFoldersComeFirstThenASeparatorThenDocuments)
{
  using Kind = ComputerFolderEntry::Kind;
  struct Expected {
    Kind kind;
    std::string title;
    std::string description;
  };
  struct Case {
    const char* name;
    std::vector<std::string> recent;
    std::string documents;
    std::vector<Expected> entries;
  } const cases[] = {
      {"no recent folders", {}, "/home/u/Documents", {{Kind::kDocuments, "Documents", "/home/u/Documents/"}}},
      {"two recent folders",
       {"/a/b", "/c"},
       "/home/u/Documents/",
       {{Kind::kRecent, "b", "/a/b"},
        {Kind::kRecent, "c", "/c"},
        {Kind::kSeparator, "", ""},
        {Kind::kDocuments, "Documents", "/home/u/Documents/"}}},
      {"a recent folder stored with its separator",
       {"/a/b/"},
       "",
       {{Kind::kRecent, "b", "/a/b/"}, {Kind::kSeparator, "", ""}}},
      {"nothing at all", {}, "", {}},
  };
  for (const Case& c : cases) {
    const std::vector<ComputerFolderEntry> entries = ComputerFolderEntries(c.recent, c.documents);
    // Has to be fatal, because the loop below indexes both lists by the same number.
    ASSERT_EQ(entries.size(), c.entries.size()) << c.name;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      EXPECT_EQ(entries[i].kind, c.entries[i].kind) << c.name << ", entry " << i;
      EXPECT_EQ(entries[i].title, c.entries[i].title) << c.name << ", entry " << i;
      EXPECT_EQ(entries[i].description, c.entries[i].description) << c.name << ", entry " << i;
    }
  }
}

// The chosen folder is written unless it equals the default one, and the comparison ignores letter
// case, a closing separator and the direction of the slashes. Choosing the separator writes an
// empty value, which differs from writing nothing: the first reads back as "", the second as the
// fallback "-".
TEST(ComputerFoldersTest, AChosenFolderIsPresetUnlessItIsTheDefaultFolder)
{
  struct Case {
    const char* name;
    std::string profile;
    std::string chosen;
    std::string otherFolder;  // "-": not written
  } const cases[] = {
      {"no default folder", "", "/home/u/Cases", "/home/u/Cases"},
      {"another default folder", "[Save]\nDefaultFolder=/srv/cases\n", "/home/u/Cases", "/home/u/Cases"},
      {"the default folder", "[Save]\nDefaultFolder=/home/u/Cases\n", "/home/u/Cases", "-"},
      {"the default folder in other letters", "[Save]\nDefaultFolder=/HOME/u/cases\n", "/home/u/Cases", "-"},
      {"the default folder with its separator", "[Save]\nDefaultFolder=/home/u/Cases/\n", "/home/u/Cases", "-"},
      {"the default folder with backslashes", "[Save]\nDefaultFolder=\\home\\u\\Cases\n", "/home/u/Cases", "-"},
      {"the separator", "[Save]\nDefaultFolder=/home/u/Cases\n", "", ""},
  };
  for (const Case& c : cases) {
    // A new profile for each case, in place before the call, so that no value written by an
    // earlier case is read back.
    TempProfile profile(c.profile);
    PresetPromptFolder(c.chosen);
    EXPECT_EQ(IniReadString("Save", "DefaultOtherFolder", "-"), c.otherFolder) << c.name;
  }
}

// For 400 high: 400 * 3 / 4 = 300, less 40 for the button and another 36, gives a list of 224, and
// the button starts 18 below at 242. A height of 401 gives 300.75, truncated to the same result;
// 404 gives 303, so 227 and 245.
TEST(ComputerFoldersTest, TheListTakesThreeQuartersLessTheButtonAndTheButtonSitsBelowIt)
{
  struct Case {
    const char* name;
    int clientHeight;
    int buttonHeight;
    int listHeight;
    int buttonTop;
  } const cases[] = {
      {"400 high", 400, 40, 224, 242},
      {"truncated", 401, 40, 224, 242},
      {"three quarters exact", 404, 40, 227, 245},
  };
  for (const Case& c : cases) {
    const ComputerDialogLayout layout = LayOutComputerDialog(c.clientHeight, c.buttonHeight);
    EXPECT_EQ(layout.listHeight, c.listHeight) << c.name;
    EXPECT_EQ(layout.buttonTop, c.buttonTop) << c.name;
  }
}

// The sub-dialog over fake folder sources in a frame.
class ComputerDialogTest : public ::testing::Test {
protected:
  ComputerDialogTest() : m_frame(new wxFrame(nullptr, wxID_ANY, "computer", wxDefaultPosition, wxSize(600, 700)))
  {
    m_dialog = new BackstagePageComputerDlg;
    // The lambdas read the members at the moment of the call, so a test may change them at any
    // time before the list is filled.
    m_dialog->SetFolderSources([this] { return m_recent; }, [this] { return m_documents; });
    m_dialog->folderChosen = [this](const std::string& folder) { m_chosen.push_back(folder); };
    m_dialog->browseChosen = [this] { m_chosen.push_back("browse"); };
  }
  ~ComputerDialogTest() override
  {
    // The frame is deleted only in the idle pass that follows, so both calls are needed to end the
    // windows with the test.
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
  }
  // Kept apart from the constructor so that a test can set the folders first.
  bool Create() { return m_dialog->CreateSubDialog(m_frame, BackstagePageComputerDlg::kTemplateId); }

  wxFrame* m_frame;
  BackstagePageComputerDlg* m_dialog;
  std::vector<std::string> m_recent;
  std::string m_documents;
  std::vector<std::string> m_chosen;
};

TEST_F(ComputerDialogTest, TheListShowsTheFoldersAsMediumEntries)
{
  m_recent = {"/a/b", "/c"};
  m_documents = "/home/u/Documents";
  ASSERT_TRUE(Create());
  BackstageListBox* list = m_dialog->GetFolderList();
  ASSERT_EQ(list->Count(), 4);
  // Folders have type 2 and the separator type 4 without an icon. The value is 1 for the documents
  // folder and 0 for the others.
  struct Row {
    int type;
    UINT icon;
    std::string title;
    std::string description;
    int value;
  } const rows[] = {{2, 172, "b", "/a/b", 0},
                    {2, 172, "c", "/c", 0},
                    {4, 0, "", "", 0},
                    {2, 170, "Documents", "/home/u/Documents/", 1}};
  for (int i = 0; i < 4; ++i) {
    const BackstageListBoxItem* item = list->GetItem(i);
    EXPECT_EQ(item->GetType(), rows[i].type) << i;
    EXPECT_EQ(item->GetIconId(), rows[i].icon) << i;
    EXPECT_EQ(item->GetTitle(), rows[i].title) << i;
    EXPECT_EQ(item->GetDescription(), rows[i].description) << i;
    EXPECT_EQ(item->GetValue(), rows[i].value) << i;
  }
  EXPECT_EQ(list->GetEmptyText(), LoadResString(40536));
  EXPECT_FALSE(list->ShowsEmptyHint());

  m_recent.clear();
  m_documents.clear();
  m_dialog->PopulateFolders();
  EXPECT_EQ(list->Count(), 0);
  EXPECT_TRUE(list->ShowsEmptyHint()) << "no folders: the hint";
}

TEST_F(ComputerDialogTest, ChoosingAFolderClearsTheSelectionPresetsItAndHandsItOn)
{
  // The default folder differs from the folder chosen below, otherwise nothing would be preset.
  TempProfile profile("[Save]\nDefaultFolder=/srv/cases\n");
  m_recent = {"/a/b"};
  m_documents = "/home/u/Documents";
  ASSERT_TRUE(Create());
  BackstageListBox* list = m_dialog->GetFolderList();
  list->SetSelection(0);
  m_dialog->OnFolderChosen();
  EXPECT_EQ(list->GetSelection(), wxNOT_FOUND) << "no folder stays selected";
  EXPECT_EQ(IniReadString("Save", "DefaultOtherFolder", "-"), "/a/b");
  // Index 1 is the separator, between the one recent folder and the documents folder. It is handed
  // on as an empty string.
  list->SetSelection(1);
  m_dialog->OnFolderChosen();
  EXPECT_EQ(IniReadString("Save", "DefaultOtherFolder", "-"), "") << "the separator presets no folder";
  // The call before cleared the selection, so this one must neither write to the profile nor add
  // to the chosen folders.
  m_dialog->OnFolderChosen();
  EXPECT_EQ(m_chosen, (std::vector<std::string>{"/a/b", ""})) << "nothing selected: nothing happens";

  // The click is built by hand with the button's id and object and processed at once, so no event
  // loop has to run.
  wxCommandEvent click(wxEVT_BUTTON, m_dialog->GetBrowseButton()->GetId());
  click.SetEventObject(m_dialog->GetBrowseButton());
  m_dialog->GetBrowseButton()->ProcessWindowEvent(click);
  EXPECT_EQ(m_chosen.back(), "browse");
  EXPECT_TRUE(m_dialog->GetBrowseButton()->HasIcon());
  EXPECT_EQ(m_dialog->GetBrowseButton()->GetLabel(), LoadResString(40535));
}

TEST_F(ComputerDialogTest, TheListAndTheButtonFollowTheHeight)
{
  ASSERT_TRUE(Create());
  m_dialog->SetSize(0, 0, 400, 400);
  m_dialog->LayOut();
  // The button's real height is fed to the layout function, so the test checks that the dialog
  // applies the result, not the numbers themselves.
  const int button = m_dialog->GetBrowseButton()->GetSize().y;
  const ComputerDialogLayout expected = LayOutComputerDialog(m_dialog->GetClientSize().y, button);
  EXPECT_EQ(m_dialog->GetFolderList()->GetRect(),
            wxRect(0, 0, m_dialog->GetFolderList()->GetSize().x, expected.listHeight));
  EXPECT_EQ(m_dialog->GetBrowseButton()->GetPosition(), wxPoint(0, expected.buttonTop));
}

}  // namespace
}  // namespace backstage_test
