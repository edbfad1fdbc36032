/*
 * Checks the file prompts and the closing of CDocManagerEx without a real dialog. The fixture
 * installs its own prompter and key state, so a call of DoPromptFileName leaves a
 * FilePromptRequest in m_requests, and the tests read the filters, folder and proposed name from
 * the last one. What the prompter gives back is set through m_answer, and m_ctrl holds the Ctrl
 * key down. Strings, profile, log and globals are temporary and live as long as the fixture, which
 * puts the former prompter and key state back at its end.
 */
#include "core/documents/CDocManagerEx.h"

#include "com/modules/ModuleLock.h"
#include "core/app/CAppCommon.h"
#include "core/display/KeyState.h"
#include "core/documents/OpenNewDocument.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/TempGlobals.h"
#include "core/testing/ZerurizFakes.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/LogRecords.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <optional>

namespace doc_manager_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Filters = std::vector<std::pair<std::string, std::string>>;

// A template with a document string and a count of the closes it was asked for.
class FilterTemplate : public ICasebookDocTemplate {
public:
  FilterTemplate(std::string filterName, std::string extension)
      : m_filterName(std::move(filterName)), m_extension(std::move(extension))
  {}
  std::vector<ITemplateDocument*> GetDocuments() override { return {}; }
  ITemplateDocument* CreateNewDocument() override { return nullptr; }
  IEditorFrame* CreateNewFrame(ITemplateDocument&, IEditorFrame*) override { return nullptr; }
  void SetDefaultTitle(ITemplateDocument&) override {}
  void InitialUpdateFrame(IEditorFrame&, ITemplateDocument&, bool) override {}
  void IncrementUntitledCount() override {}
  void DestroyFrame(IEditorFrame&) override {}
  void DestroyDocument(ITemplateDocument&) override {}
  std::string GetDocString(int index) const override
  {
    // Answers just the two parts that make a filter, 3 for its name and 4 for its extension;
    // another index gives an empty string.
    return index == 3 ? m_filterName : index == 4 ? m_extension : std::string();
  }
  // Keeps the flag of each call, so a test can check both how often the template was closed and
  // with which endSession.
  void CloseAllDocuments(bool endSession) override { closes.push_back(endSession); }

  std::vector<bool> closes;

private:
  std::string m_filterName;
  std::string m_extension;
};

// A main window whose active casebook the test sets.
class DocumentFrame : public IEditorFrame {
public:
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  // Null unless a test sets it, which stands for a main window without an active casebook.
  ICasebookDocument* GetActiveDocument() override { return document; }
  void SendMessage(UINT, WPARAM, LPARAM) override {}
  void SendMessageToDescendants(UINT, WPARAM, LPARAM) override {}
  PrintDevice* Qry_Printer() override { return nullptr; }

  ICasebookDocument* document = nullptr;
};

// Supplies the list that GetRecentFolders works on, so that the test of saved folders can read it
// back from the application.
ModuleHooks HooksWithRecentFolders()
{
  ModuleHooks hooks;
  hooks.makeRecentFolders = [] { return std::make_unique<PersistentStringList>(); };
  return hooks;
}

// Both callbacks capture the fixture and read m_answer and m_ctrl when they are called, so a test
// can change them between two prompts.
class DocManagerTest : public ::testing::Test {
protected:
  DocManagerTest()
      : m_previousPrompter(SetFilePrompter([this](const FilePromptRequest& request, std::string& path) {
          // The request is recorded before the answer is looked at, so a cancelled prompt can be
          // examined too.
          m_requests.push_back(request);
          // No answer means that the user cancelled: the path stays as it was and the prompt
          // reports false.
          if (!m_answer)
            return false;
          path = *m_answer;
          return true;
        })),
        m_previousKeys(SetKeyStateProvider([this] {
          KeyState state;
          state.ctrl = m_ctrl;
          return state;
        }))
  {
    // The string begins with a line break, so part 0 is empty, part 3 is "Casebook Files (*.kvd)"
    // and part 4 is ".kvd". These are the filter name and extension the first test expects when no
    // template is registered.
    m_strings.Set(145, "\nCasebook\nCasebook\nCasebook Files (*.kvd)\n.kvd");
    m_strings.Set(40798, "Templates");
    m_strings.Set(61442, "All Files (*.*)");
    m_strings.Set(61446, "Save As");
    m_app.SetMainWindow(&m_frame);
  }
  ~DocManagerTest() override
  {
    // The callbacks point into this fixture, so they have to be replaced before its members are
    // gone.
    SetKeyStateProvider(m_previousKeys);
    SetFilePrompter(m_previousPrompter);
  }

  // The proposal after a save prompt with no template.
  std::string SaveProposal(const std::string& name)
  {
    std::string fileName = name;
    // The name is passed by reference, hence the local copy. While m_answer is unset the call
    // counts as cancelled, and the proposal is read from the recorded request instead.
    m_manager.DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr);
    return m_requests.back().fileName;
  }
  std::vector<std::string> Records(const std::string& tag) const { return LogMessages(m_log.Text(), tag); }
  // Puts one zeruriz into the globals' list.
  void LoadOneZeruriz()
  {
    const std::filesystem::path forms = m_globals->GetFolders().forms;
    std::filesystem::create_directories(forms);
    // The file has to exist in the forms folder for the cache to find it; its content does not
    // matter, because the loader below makes a fake document from the path alone.
    std::ofstream(forms / "Basic.brfs") << "zeruriz";
    m_globals->SetZerurizFileLoader(
        [](const std::string& path, int) { return std::make_shared<::FakeDocument>(path, 1); });
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(m_globals->GetZerurizCache().GetZerurizCount(), 1);
  }

  TempGlobals m_globals;
  TempProfile m_profile;
  FakeStringTable m_strings;
  LogCapture m_log;
  TempFolder m_folder;
  CAppCommon m_app{HooksWithRecentFolders()};
  DocumentFrame m_frame;
  CDocManagerEx m_manager;
  std::vector<FilePromptRequest> m_requests;
  std::optional<std::string> m_answer;
  bool m_ctrl = false;

private:
  // Declared last, so their initialisers install the callbacks after the members these use, such
  // as m_requests and m_ctrl, have been built.
  FilePrompter m_previousPrompter;
  KeyStateProvider m_previousKeys;
};

TEST_F(DocManagerTest, ASaveProposalTakesTheCasebookExtensionUnlessItHasIt)
{
  EXPECT_EQ(SaveProposal("case"), "case.kvd");
  // The extension is compared without regard to case, and the name keeps its own spelling.
  EXPECT_EQ(SaveProposal("case.KVD"), "case.KVD");
  // A foreign extension is kept as part of the name and the casebook's is added behind it.
  EXPECT_EQ(SaveProposal("case.txt"), "case.txt.kvd");
  const FilePromptRequest& request = m_requests.back();
  EXPECT_TRUE(request.save);
  EXPECT_EQ(request.title, "Save As");
  EXPECT_THAT(request.filters, ElementsAre(Pair("Casebook Files (*.kvd)", "*.kvd"), Pair("Zeruriz (*.brfs)", "*.brfs"),
                                           Pair("All Files (*.*)", "*.*")));
}

TEST_F(DocManagerTest, TheTemplatesFilterComesFirstAndSetsTheDefaultExtension)
{
  FilterTemplate casebooks("Casebooks (*.zqt)", ".zqt");
  // A template with an empty filter name must leave no entry in the list, although it has an
  // extension.
  FilterTemplate unnamed("", ".none");
  FilterTemplate others("Others (*.oth)", ".oth");
  m_manager.AddDocTemplate(&casebooks);
  m_manager.AddDocTemplate(&unnamed);
  m_manager.AddDocTemplate(&others);
  std::string fileName = "case";
  m_manager.DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr);
  const FilePromptRequest& request = m_requests.back();
  EXPECT_THAT(request.filters, ElementsAre(Pair("Casebooks (*.zqt)", "*.zqt"), Pair("Others (*.oth)", "*.oth"),
                                           Pair("Zeruriz (*.brfs)", "*.brfs"), Pair("All Files (*.*)", "*.*")));
  // The leading dot of ".zqt" is dropped for the dialog, while the filter pattern keeps it as
  // "*.zqt".
  EXPECT_EQ(request.defaultExtension, "zqt");
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_EQ(request.fileName, "case") << "a template's extension is the dialog's to add";

  // Naming a template narrows the list to its own filter and the two general ones. The prompt adds
  // to m_requests and may move its elements, so the checks below fetch back() again and leave the
  // earlier reference alone.
  m_manager.DoPromptFileName(fileName, kStrSaveFileTitle, 0, true, &others);
  EXPECT_THAT(
      m_requests.back().filters,
      ElementsAre(Pair("Others (*.oth)", "*.oth"), Pair("Zeruriz (*.brfs)", "*.brfs"), Pair("All Files (*.*)", "*.*")));
  EXPECT_FALSE(m_requests.back().save);
}

TEST_F(DocManagerTest, TheOtherFolderAppliesToOnePromptOnly)
{
  ASSERT_TRUE(IniWriteString("Save", "DefaultFolder", "/default"));
  ASSERT_TRUE(IniWriteString("Save", "DefaultOtherFolder", "/other"));
  // The name brings a folder of its own, to show that the one from the settings replaces it and
  // only "case.kvd" is kept.
  std::string fileName = "/somewhere/case.kvd";
  EXPECT_FALSE(m_manager.DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr));
  EXPECT_EQ(m_requests.back().initialFolder, "/other");
  EXPECT_EQ(m_requests.back().fileName, "/other/case.kvd");
  // The fallback "unset" would come back if the setting had been removed; an empty text shows that
  // the prompt blanked it.
  EXPECT_EQ(IniReadString("Save", "DefaultOtherFolder", "unset"), "");

  // The same prompt again: with the other folder used up, DefaultFolder applies.
  fileName = "case.kvd";
  m_manager.DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr);
  EXPECT_EQ(m_requests.back().initialFolder, "/default");
  m_manager.DoPromptFileName(fileName, kStrOpenFileTitle, 0, true, nullptr);
  EXPECT_EQ(m_requests.back().initialFolder, "") << "an open prompt starts where the dialog puts it";
}

TEST_F(DocManagerTest, CtrlOffersOnlyZerurizsFromTheFormsFolder)
{
  FilterTemplate casebooks("Casebooks (*.zqt)", ".zqt");
  m_manager.AddDocTemplate(&casebooks);
  LoadOneZeruriz();
  // Set after the zeruriz is loaded and read by the key state provider during the prompt.
  m_ctrl = true;
  std::string fileName;
  m_manager.DoPromptFileName(fileName, kStrOpenFileTitle, 0, true, nullptr);
  const FilePromptRequest& request = m_requests.back();
  // The registered template's filter is missing here, although the same template would come first
  // without Ctrl.
  EXPECT_THAT(request.filters, ElementsAre(Pair("Zeruriz (*.brfs)", "*.brfs"), Pair("All Files (*.*)", "*.*")));
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_EQ(request.initialFolder, m_globals->GetFolders().forms);
  EXPECT_TRUE(m_globals->GetZerurizCache().FolderZerurizs().empty()) << "the zerurizs are freed";
}

TEST_F(DocManagerTest, ASavedFolderBecomesARecentFolderOrAWarning)
{
  // This folder exists, so it can be recorded; the next case uses one that does not.
  m_answer = (m_folder / "case.kvd").string();
  std::string fileName = "case";
  EXPECT_TRUE(m_manager.DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr));
  EXPECT_EQ(fileName, *m_answer);
  ASSERT_EQ(m_app.GetRecentFolders().Items().size(), 1u);
  // The folder is stored without the file name and with a slash at its end.
  EXPECT_EQ(m_app.GetRecentFolders().Items().front(), m_folder.Path().string() + "/");

  m_answer = "/no/such/folder/case.kvd";
  // Failing to record the folder must not fail the prompt: the result stays true and the trouble
  // shows only in the log.
  EXPECT_TRUE(m_manager.DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr));
  const std::vector<std::string> warnings = Records("WRN ");
  ASSERT_EQ(warnings.size(), 1u);
  // Finding the text at position 0 means that the warning starts with it. The rest is left open,
  // since the error's wording can differ between systems.
  EXPECT_EQ(warnings[0].rfind("Failed to save recent folder '/no/such/folder'; Error: ", 0), 0u) << warnings[0];

  m_answer = (m_folder / "opened.kvd").string();
  m_manager.DoPromptFileName(fileName, kStrOpenFileTitle, 0, true, nullptr);
  // The count is still the one warning from the save before it, as the log gathers over the whole
  // test.
  EXPECT_EQ(Records("WRN ").size(), 1u) << "an open prompt records no folder";
}

TEST_F(DocManagerTest, ACasebookTemplateSavesThroughTheTemplatePrompt)
{
  ::FakeDocument casebookTemplate;
  // The type is given as a detected one and not as a stored property, so the check of property 22
  // below can tell that the prompt wrote it.
  casebookTemplate.detectedType = 6;
  m_frame.document = &casebookTemplate;
  m_answer = "/chosen/Corner.pwdt";
  std::string fileName = "/old/place/Corner.zqt";
  EXPECT_TRUE(m_manager.DoPromptFileName(fileName, kStrSaveFileTitle, 0, false, nullptr));
  EXPECT_EQ(fileName, "/chosen/Corner.pwdt");
  const FilePromptRequest& request = m_requests.back();
  EXPECT_THAT(request.filters, ElementsAre(Pair("Templates", "*.pwdt")));
  EXPECT_TRUE(request.strictTypes);
  // The old folder is cut off but the old extension stays in the proposal; the template's
  // extension goes to the dialog separately as the default.
  EXPECT_EQ(request.fileName, "Corner.zqt");
  EXPECT_EQ(request.defaultExtension, "pwdt");
  EXPECT_EQ(casebookTemplate.GetDocProperty(22), "6") << "the worked-out type is stored";

  // The active document is still the casebook template, so the change of filters comes from the
  // open flag alone.
  m_manager.DoPromptFileName(fileName, kStrOpenFileTitle, 0, true, nullptr);
  EXPECT_EQ(m_requests.back().filters.size(), 3u) << "an open prompt is the ordinary one";
}

TEST_F(DocManagerTest, ClosingAllDocumentsFreesTheZerurizsAndKeepsTheModuleLocks)
{
  FilterTemplate casebooks("Casebooks (*.zqt)", ".zqt");
  m_manager.AddDocTemplate(&casebooks);
  LoadOneZeruriz();
  // A live control holds the module.
  ModuleLock();
  // Read after taking the lock, so the comparison holds whatever the count was before the test.
  const LONG held = ModuleLockCount();
  m_manager.CloseAllDocuments(true);
  EXPECT_EQ(ModuleLockCount(), held) << "the live object's lock stays";
  // Gives back the lock taken above. The check before it is an EXPECT, so this line is reached
  // even when that check fails.
  ModuleUnlock();
  // One element means that the template was closed once, and its value that endSession was handed
  // on.
  EXPECT_THAT(casebooks.closes, ElementsAre(true));
  EXPECT_TRUE(m_globals->GetZerurizCache().FolderZerurizs().empty());
  EXPECT_THAT(Records("INF "), ElementsAre("BEGIN", "END"));
}

}  // namespace
}  // namespace doc_manager_test
