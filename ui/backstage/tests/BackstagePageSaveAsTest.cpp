/*
 * Tests how the Save As page takes a document from the suggested name to a written file. The page
 * reaches the outside through SaveAsServices and a file name prompt, and the fixture replaces
 * these with lambdas that record each call and answer from members. A test sets those members,
 * calls DoSaveDocument and compares the records. The path runs from the prompt through completing
 * the extension, and a question if that name exists, to the write. A successful write then changes
 * the title and closes the backstage.
 */
#include "ui/backstage/BackstagePageSaveAs.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/base/Log.h"
#include "core/documents/CDocManagerEx.h"
#include "core/settings/CachedSettingQueries.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "ui/backstage/BackstagePageComputerDlg.h"
#include "ui/backstage/tests/BackstageTestSupport.h"
#include "xtp/XtpBackstageView.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>

namespace backstage_test {
namespace {

// A Save As page in a backstage, over a casebook titled "Case 12", a recording prompt that answers
// `typed` (empty: cancelled) and a recording writer.
class SaveAsPageTest : public ::testing::Test {
protected:
  SaveAsPageTest()
      : m_frame(new wxFrame(nullptr, wxID_ANY, "save as", wxDefaultPosition, wxSize(1100, 700))),
        m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; }))
  {
    m_document.SetDocProperty(CCasebookDoc::kPropDocType, "7");
    m_document.SetTitle("Case 12");
    m_backstage = new XtpBackstageView(m_frame, 12, true);
    // Closing is only counted, so the same page can be used for several saves in one test.
    m_backstage->SetCloseHandler([this] { ++m_closed; });
    m_page = new BackstagePageSaveAs;
    m_page->SetLabelTextMeasurer(FixedMetrics());
    m_page->SetBackstageView(m_backstage);
    SaveAsServices services;
    services.activeDocument = [this] { return &m_document; };
    // Nothing is written to disk. A saved path therefore does not exist for the next save, and no
    // replace question follows from it.
    services.write = [this](CCasebookDoc& document, const std::string& path) {
      m_written.push_back(path);
      EXPECT_EQ(&document, &m_document);
      return m_writeFails ? kResult(false, 7912, 24, 1) : kResult(true, 0, 24, 1);
    };
    services.askReplace = [this](const std::string& path) {
      m_asked.push_back(path);
      return m_replace;
    };
    services.showMessage = [this](const std::string& text) { m_shown.push_back(text); };
    services.refreshTitle = [this] { ++m_refreshed; };
    m_page->SetServices(services);
    m_page->SetFileNamePrompt([this](std::string& name, UINT titleId, DWORD flags, bool open, ICasebookDocTemplate*) {
      // The record is made before name is overwritten, so it keeps the suggestion that the page
      // passed in.
      m_prompts.push_back({name, titleId, flags, open});
      if (m_typed.empty())
        return false;
      // The typed name is placed in the temporary folder, whatever folder the page had suggested.
      name = (m_folder.Path() / m_typed).string();
      return true;
    });
    m_created = m_page->CreatePage(m_frame);
  }
  ~SaveAsPageTest() override
  {
    m_frame->Destroy();
    wxTheApp->ProcessIdle();
    // The installed query refers to this fixture and would dangle after it, so the earlier one is
    // put back once the window is gone.
    SetMessageDisplayQuery(m_previousDisplay);
  }
  std::string InFolder(const std::string& name) const { return (m_folder.Path() / name).string(); }

  struct Prompt {
    std::string name;
    UINT titleId;
    DWORD flags;
    bool open;
  };
  // Declared ahead of the frame and the document, so it is in place before they are constructed
  // and goes after them.
  TempProfile m_profile;
  TempFolder m_folder;
  wxFrame* m_frame;
  IntSettingQuery m_previousDisplay;
  // Read each time the query runs: with 1 a failure is shown and logged, with 0 it is only logged.
  int m_messageDisplay = 1;
  CCasebookDoc m_document;
  XtpBackstageView* m_backstage;
  BackstagePageSaveAs* m_page;
  bool m_created = false;
  std::string m_typed;
  bool m_writeFails = false;
  bool m_replace = false;
  std::vector<Prompt> m_prompts;
  std::vector<std::string> m_written;
  std::vector<std::string> m_asked;
  std::vector<std::string> m_shown;
  int m_closed = 0;
  int m_refreshed = 0;
};

TEST_F(SaveAsPageTest, ThePageShowsTheComputerTargetAndItsFolders)
{
  ASSERT_TRUE(m_created);
  ASSERT_EQ(m_page->GetTargetList()->Count(), 1);
  const BackstageListBoxItem* computer = m_page->GetTargetList()->GetItem(0);
  EXPECT_EQ(computer->GetTitle(), "Computer");
  EXPECT_EQ(computer->GetIconId(), 165u);
  EXPECT_EQ(computer->GetValue(), 1);
  EXPECT_EQ(m_page->GetTitleLabel()->GetLabel(), "Save As");
  EXPECT_EQ(m_page->GetSubTitleLabel()->GetLabel(), "Computer");
  ASSERT_NE(m_page->GetComputerDialog(), nullptr);
  EXPECT_TRUE(m_page->GetComputerDialog()->IsShown());
}

TEST_F(SaveAsPageTest, TheSaveCompletesTheNameWritesAndClosesTheBackstage)
{
  ASSERT_TRUE(m_created);
  struct Case {
    const char* name;
    std::string typed;
    // The extension is added, not exchanged, so x.txt becomes x.txt.kvd. The comparison ignores
    // case, which leaves x.KVD as it is.
    std::string written;
  } const cases[] = {
      {"no extension", "x", "x.kvd"},
      {"another extension", "x.txt", "x.txt.kvd"},
      {"the extension in capitals", "x.KVD", "x.KVD"},
  };
  for (const Case& c : cases) {
    m_typed = c.typed;
    m_written.clear();
    // The counter grows over the rounds, so each one checks for an increase of exactly one.
    const int closed = m_closed;
    m_page->DoSaveDocument();
    EXPECT_EQ(m_written, (std::vector<std::string>{InFolder(c.written)})) << c.name;
    EXPECT_EQ(m_closed, closed + 1) << c.name;
    // The stem drops only the last extension: x.txt.kvd gives the title x.txt, and x.KVD gives x.
    EXPECT_EQ(m_document.GetTitle(), std::filesystem::path(c.written).stem().string()) << c.name;
  }
  ASSERT_EQ(m_prompts.size(), 3u);
  // Only the first prompt is checked for this name, because the save before each later prompt has
  // changed the title.
  EXPECT_EQ(m_prompts[0].name, "Case 12") << "the suggested name";
  EXPECT_EQ(m_prompts[0].titleId, kStrSaveFileTitle);
  EXPECT_EQ(m_prompts[0].flags, 0x1000u);
  EXPECT_FALSE(m_prompts[0].open);
  EXPECT_EQ(m_refreshed, 3);
  EXPECT_TRUE(m_asked.empty()) << "no file was there";
}

TEST_F(SaveAsPageTest, ACompletedNameThatExistsIsReplacedOnlyWhenTheUserSaysSo)
{
  ASSERT_TRUE(m_created);
  // These files have to be real, since there is no service for the existence check that a test
  // could answer.
  for (const char* existing : {"Case.kvd", "x.txt.kvd"})
    std::ofstream(InFolder(existing)) << "old";
  struct Case {
    const char* name;
    std::string typed;
    bool replace;
    std::vector<std::string> asked;
    std::vector<std::string> written;
  } const cases[] = {
      {"declined", "Case", false, {InFolder("Case.kvd")}, {}},
      {"declined, another extension", "x.txt", false, {InFolder("x.txt.kvd")}, {}},
      {"accepted", "Case", true, {InFolder("Case.kvd")}, {InFolder("Case.kvd")}},
      {"typed in full: the prompt asked", "Case.kvd", false, {}, {InFolder("Case.kvd")}},
  };
  // The page asks only when completing the name led to a file the prompt has not seen. Case
  // becomes Case.kvd and is asked about. Case.kvd is typed in full, so it is written without a
  // question even though m_replace is false.
  for (const Case& c : cases) {
    m_typed = c.typed;
    m_replace = c.replace;
    m_asked.clear();
    m_written.clear();
    const int closed = m_closed;
    m_page->DoSaveDocument();
    EXPECT_EQ(m_asked, c.asked) << c.name;
    EXPECT_EQ(m_written, c.written) << c.name;
    // A declined replacement writes nothing and keeps the backstage open, so the count must not
    // move.
    EXPECT_EQ(m_closed, closed + (c.written.empty() ? 0 : 1)) << c.name;
  }
}

TEST_F(SaveAsPageTest, AFailedWriteIsShownLoggedAndKeepsTheBackstageAndTheTitle)
{
  ASSERT_TRUE(m_created);
  LogCapture log;
  m_typed = "x";
  m_writeFails = true;
  m_page->DoSaveDocument();
  EXPECT_EQ(m_closed, 0);
  EXPECT_EQ(m_document.GetTitle(), "Case 12") << "the title names no file that does not exist";
  // Has to be an ASSERT, as m_shown[0] is used below.
  ASSERT_EQ(m_shown.size(), 1u);
  const std::vector<std::string> errors = LogMessages(log.Text(), LogSeverityTag(kLogError));
  ASSERT_EQ(errors.size(), 1u);
  // The shown text follows the closing quote directly, so the log holds the path and the same
  // message that the user saw.
  EXPECT_EQ(errors[0], "Failed to save document to '" + InFolder("x.kvd") + "'" + m_shown[0]);
  // The window title is refreshed after a failure as well, just as after a cancelled prompt.
  EXPECT_EQ(m_refreshed, 1);

  // The same failing save runs again with display off, and the count of shown messages must stay
  // at 1.
  m_messageDisplay = 0;
  m_page->DoSaveDocument();
  EXPECT_EQ(m_shown.size(), 1u) << "message display off: logged only";
}

TEST_F(SaveAsPageTest, CancellingLeavesEverythingButRefreshesTheTitle)
{
  ASSERT_TRUE(m_created);
  // With an empty m_typed the prompt returns false, which the page takes as a cancel.
  m_typed.clear();
  m_page->DoSaveDocument();
  EXPECT_EQ(m_prompts.size(), 1u);
  EXPECT_TRUE(m_written.empty());
  EXPECT_EQ(m_closed, 0);
  EXPECT_EQ(m_document.GetTitle(), "Case 12");
  EXPECT_EQ(m_refreshed, 1);
}

TEST_F(SaveAsPageTest, ChoosingAFolderRunsTheSave)
{
  ASSERT_TRUE(m_created);
  BackstagePageComputerDlg* computer = m_page->GetComputerDialog();
  // Fixed sources replace the computer's own folders, and they must be set before PopulateFolders
  // reads them.
  computer->SetFolderSources([] { return std::vector<std::string>{"/srv/cases"}; }, [] { return std::string(); });
  computer->PopulateFolders();
  m_typed = "y";
  // OnFolderChosen acts on the selected entry, so the selection has to come first.
  computer->GetFolderList()->SetSelection(0);
  computer->OnFolderChosen();
  // The path lies in the temporary folder and not in /srv/cases, because the fixture's prompt
  // overwrites whatever name it receives. What is shown here is that choosing a folder runs the
  // whole save once.
  EXPECT_EQ(m_written, (std::vector<std::string>{InFolder("y.kvd")}));
}

}  // namespace
}  // namespace backstage_test
