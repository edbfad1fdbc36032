// The frame's import command: the file dialog it asks, and a mobile archive (by its extension in any
// case) going to the archive importer while any other file opens as a new casebook.

#include "control/framecommands/FrameImport.h"

#include "afx/MessageBox.h"
#include "casebook/xml/MobileArchiveImporter.h"
#include "control/framecommands/FrameCommands.h"
#include "control/tests/ControlFixture.h"
#include "core/documents/OpenNewDocument.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/settings/CachedSettingQueries.h"
#include "tests/support/MessageBoxRecorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace frame_import_test {
namespace {

namespace fc = FrameCommands;

// The archive importer as the mobile exchange installs it: notes each call and fails as told.
class RecordingImporter : public IMobileArchiveImporter {
public:
  // The call list is a reference because the factory makes a new importer each time it is asked,
  // and the notes must outlive that importer. The error text is a copy, taken when the importer is
  // made.
  RecordingImporter(std::vector<std::string>& calls, std::string error) : m_calls(calls), m_error(std::move(error)) {}
  bool ImportArchive(const std::string& archivePath, std::string& casebookPath, std::string& error, int option) override
  {
    // The three parts are joined with bars, so an empty casebook path shows as two bars in a row,
    // as in "/cases/site.zqtm||1".
    m_calls.push_back(archivePath + "|" + casebookPath + "|" + std::to_string(option));
    error = m_error;
    // Success is the absence of an error text, so the import succeeds until a test sets
    // importError.
    return m_error.empty();
  }

private:
  std::vector<std::string>& m_calls;
  std::string m_error;
};

// Swaps four process-wide hooks for lambdas that work on the fixture's own members. A test steers
// the next RunImport by assigning chosen, importError or m_messageDisplay, and reads what happened
// from asked, imported, opened and boxes.
class FrameImportTest : public ControlFixture {
protected:
  FrameImportTest()
      : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; })),
        m_previousImporter(g_mobileArchiveImporter.Exchange(
            [this] { return std::make_unique<RecordingImporter>(imported, importError); })),
        m_previousServices(
            InstallCasebookXmlChecker([this](std::string& xml, std::string&, int&, std::string& message) {
              // Opening a casebook XML file starts with its check, which tells which file was opened.
              opened.push_back(xml);
              message = "checked";
              return false;
            })),
        m_previousPrompter(SetFilePrompter([this](const FilePromptRequest& request, std::string& path) {
          asked.push_back(request);
          path = chosen;
          // An empty choice plays the cancelled dialog, which is also the state a test starts in.
          return !chosen.empty();
        }))
  {
    GetCurrentGlobals()->SetFileExtensions();
  }
  ~FrameImportTest() override
  {
    // The hooks go back in reverse order of their installation, and in the destructor's body,
    // while the members the lambdas reach through this still exist. A hook left behind would call
    // into a destroyed fixture.
    SetFilePrompter(m_previousPrompter);
    InstallCasebookXmlChecker(m_previousServices);
    g_mobileArchiveImporter.Set(m_previousImporter);
    SetMessageDisplayQuery(m_previousDisplay);
  }

  // Read at each query and not copied into the lambda, so a test can change it between two
  // imports. These members stand before the saved hooks because members are constructed in
  // declaration order: they must exist before a hook that uses them is installed.
  int m_messageDisplay = 1;
  std::string importError;
  std::string chosen;
  std::vector<FilePromptRequest> asked;
  std::vector<std::string> imported;
  std::vector<std::string> opened;
  MessageBoxRecorder boxes;

private:
  // What each exchange returned: the hook that was in place before the fixture, kept for the
  // destructor.
  IntSettingQuery m_previousDisplay;
  MobileArchiveImporterFactory m_previousImporter;
  CasebookXmlCheck m_previousServices;
  FilePrompter m_previousPrompter;
};

// Nothing is chosen, so the prompter notes the request and answers false, and the run ends at the
// dialog.
TEST_F(FrameImportTest, TheDialogOffersMobileArchivesFirstAndCasebookXmlSecond)
{
  fc::RunImport();
  ASSERT_EQ(asked.size(), 1U);
  const FilePromptRequest& request = asked[0];
  EXPECT_FALSE(request.save) << "an open dialog for an existing file";
  EXPECT_EQ(request.title, "Open file to import");
  using Filter = std::pair<std::string, std::string>;
  // Comparing whole vectors checks the order too: swapping the two filters would fail here.
  EXPECT_EQ(request.filters,
            (std::vector<Filter>{{"Quenda Mobile (*.zqtm)", "*.zqtm"}, {"Casebook Xml File (*.xml)", "*.xml"}}));
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_TRUE(imported.empty() && opened.empty()) << "cancelled: nothing imported";
}

// Three rows are near misses that must open as casebooks: ".zqt" is one letter short of the
// archive extension, "site.zqtm.xml" has it in the middle, and "/cases/zqtm" has its letters
// without a dot.
TEST_F(FrameImportTest, TheExtensionDecidesBetweenTheArchiveAndANewCasebook)
{
  const struct {
    const char* name;
    std::string path;
    bool archive;
  } cases[] = {
      {"mobile archive", "/cases/site.zqtm", true},
      {"mobile archive in upper case", "/cases/SITE.ZQTM", true},
      {"mixed case", "/cases/site.Zqtm", true},
      {"casebook XML", "/cases/site.xml", false},
      {"the casebook extension alone", "/cases/site.zqt", false},
      {"the extension only as part of the name", "/cases/site.zqtm.xml", false},
      {"no extension", "/cases/zqtm", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists start empty for each row, so the comparisons below see one run only and show that
    // the file took one route and not the other as well.
    imported.clear();
    opened.clear();
    chosen = c.path;
    fc::RunImport();
    // The path must arrive unchanged: the upper case row expects "/cases/SITE.ZQTM||1", so folding
    // the case for the test of the extension must not alter what the importer gets.
    EXPECT_EQ(imported, c.archive ? std::vector<std::string>{c.path + "||1"} : std::vector<std::string>{})
        << "an empty target and the import with its user interface";
    EXPECT_EQ(opened, c.archive ? std::vector<std::string>{} : std::vector<std::string>{c.path});
  }
}

// The three runs share one fixture and its lists, so the counts add up: the boxes go 0, 1 and stay
// at 1, while the importer is called every time and ends at 3.
TEST_F(FrameImportTest, ArchiveErrorsAreShownOnlyWithMessageDisplayOn)
{
  chosen = "/cases/site.zqtm";
  fc::RunImport();
  EXPECT_TRUE(boxes.shown.empty()) << "a clean import says nothing";

  importError = "The archive holds no export.xml.";
  fc::RunImport();
  ASSERT_EQ(boxes.shown.size(), 1U);
  EXPECT_EQ(boxes.shown[0].first, importError);
  EXPECT_EQ(boxes.shown[0].second, static_cast<UINT>(MB_OK | MB_ICONERROR));

  // The importer still fails with the same text, so the flag alone accounts for the second box
  // that does not appear.
  m_messageDisplay = 0;
  fc::RunImport();
  EXPECT_EQ(boxes.shown.size(), 1U) << "message display off";
  EXPECT_EQ(imported.size(), 3U);
}

TEST_F(FrameImportTest, WithoutAnImporterTheArchiveCannotBeImported)
{
  // This replaces the fixture's factory but leaves m_previousImporter alone, so the destructor
  // still restores the one from before the fixture.
  g_mobileArchiveImporter.Set({});
  chosen = "/cases/site.zqtm";
  fc::RunImport();
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kMobileImportUnavailable});
  EXPECT_TRUE(opened.empty()) << "an archive is never opened as casebook XML";
}

}  // namespace
}  // namespace frame_import_test
