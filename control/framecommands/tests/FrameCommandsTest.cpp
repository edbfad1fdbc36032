// The editor frame's casebook commands: the enable, check and caption rules of their controls over
// fixture casebooks, and what the commands do to a casebook.

#include "control/framecommands/FrameCommands.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/framecommands/FormEditorDialogs.h"
#include "control/navigation/FrameNavigation.h"
#include "control/tests/CommandStateFake.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/NavigationFrameFake.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/settings/CachedSettingQueries.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace frame_commands_test {

using control_test::CommandStateFake;
namespace fc = FrameCommands;

// The casebooks the rules are asked about.
enum class Fixture {
  kNone,
  kCasebook,
  kReadOnlyCasebook,
  kModifiedCasebook,
  kZerurizMaster,
  kServerCasebook,
  kDiagramsOnly
};

// What one control shows: unset fields are not checked.
struct Expected {
  // The command number, used both to make the fake control and to label a failed check.
  UINT id;
  bool enabled;
  std::optional<bool> checked = std::nullopt;
  std::optional<std::string> text = std::nullopt;
  // Not optional like the two fields above: each row checks it, and a row that leaves it out
  // demands that the control stays.
  bool removed = false;
};

class FrameCommandsTest : public ControlFixture {
protected:
  // The query reads the member each time it is asked, so a test can switch message display off
  // midway. The process id in the folder's name keeps test processes running side by side out of
  // each other's files.
  FrameCommandsTest()
      : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; })),
        m_folder(std::filesystem::temp_directory_path() / ("frame-commands-" + std::to_string(::getpid())))
  {
    std::filesystem::create_directories(m_folder);
  }
  // The query captures this fixture, so the previous one goes back first. The folder is then
  // removed with all the files the test wrote.
  ~FrameCommandsTest() override
  {
    SetMessageDisplayQuery(m_previousDisplay);
    std::filesystem::remove_all(m_folder);
  }

  // A casebook of the fixture; null for kNone.
  CCasebookDoc* Make(Fixture fixture)
  {
    if (fixture == Fixture::kNone)
      return nullptr;
    // The fixture keeps the casebook until the test ends, so callers get a plain pointer they must
    // not delete, and several casebooks can be alive together.
    auto& document = *m_documents.emplace_back(std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>()));
    auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
    // The form goes in ahead of the diagram, so drawing 0 is the form page in each fixture that
    // has one. Tests rely on that index.
    if (fixture != Fixture::kDiagramsOnly)
      workbook.Exec_AppendDrawing(workbook_test::Form("Form A"));
    workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
    document.SetDocPropertyInt(CCasebookDoc::kPropDocType, fixture == Fixture::kZerurizMaster
                                                               ? CCasebookDoc::kDocTypeZeruriz
                                                               : CCasebookDoc::kDocTypeCasebook);
    document.SetReadOnly(fixture == Fixture::kReadOnlyCasebook);
    // The flag is set after the pages and the type, so nothing done to them decides it. The
    // read-only casebook is modified as well: its disabled Save then proves the read-only rule and
    // not merely that there was nothing to save.
    document.SetModifiedFlag(fixture == Fixture::kModifiedCasebook || fixture == Fixture::kReadOnlyCasebook);
    // This property alone makes the casebook count as one from the server, which changes the
    // caption of Exit even with a single document open.
    if (fixture == Fixture::kServerCasebook)
      document.SetDocProperty(28, "case-41");
    return &document;
  }

  std::string File(const std::string& name)
  {
    const std::filesystem::path path = m_folder / name;
    std::ofstream(path) << "document";
    return path.string();
  }

  // Message display starts switched on; 0 turns the message boxes off.
  int m_messageDisplay = 1;
  std::vector<std::unique_ptr<CCasebookDoc>> m_documents;
  // Starts without a document. A test that navigates sets the casebook on the frame first.
  NavigationFrameFake m_frame{nullptr};
  FrameNavigation m_navigation{m_frame};

private:
  IntSettingQuery m_previousDisplay;
  std::filesystem::path m_folder;
};

TEST_F(FrameCommandsTest, EnableCheckAndCaptionRulesOverFixtureCasebooks)
{
  // A case gives the three inputs of the facts and then the controls worth asking under them. Exit
  // shows how they combine: no document and a count of 0 reads "E&xit", while a count of 2, or a
  // server casebook with a count of 1, reads "&Close".
  const struct {
    const char* name;
    Fixture fixture;
    bool formEntryMode;
    int openDocuments;
    std::vector<Expected> expected;
  } cases[] = {
      {"no document: the image tools and property commands stay enabled",
       Fixture::kNone,
       true,
       0,
       {{Commands::kFileSave, false},
        {Commands::kFileSaveAs, false},
        {Commands::kCaseManager, false},
        {Commands::kValidate, false},
        {Commands::kProtectForms, false, false, "Unprotect"},
        {Commands::kRotateImage, true},
        {Commands::kCropImage, true},
        {Commands::kModifyImage, true},
        {Commands::kDrawingProperties, true},
        {Commands::kLayerProperties, true},
        {Commands::kImport, true},
        {Commands::kAppAbout, true},
        {Commands::kAddAttachment, false},
        {Commands::kAppExit, true, std::nullopt, "E&xit"}}},
      {"read-only casebook: no saving, exporting, managing or image tools",
       Fixture::kReadOnlyCasebook,
       true,
       1,
       {{Commands::kFileSave, false},
        {Commands::kBackstageSave, false},
        {Commands::kFileSaveAs, false},
        {Commands::kExport, false},
        {Commands::kCaseManager, false},
        {Commands::kRotateImage, false},
        {Commands::kCropImage, false},
        {Commands::kModifyImage, false},
        {Commands::kDrawingProperties, false},
        {Commands::kLayerProperties, false},
        {Commands::kPrint, true},
        {Commands::kAddAttachment, true}}},
      {"unmodified casebook: nothing to save yet",
       Fixture::kCasebook,
       true,
       1,
       {{Commands::kFileSave, false},
        {Commands::kBackstageSave, false},
        {Commands::kFileSaveAs, true},
        {Commands::kCaseManager, true}}},
      {"modified casebook in form entry mode: no GUID tools, Unprotect unchecked",
       Fixture::kModifiedCasebook,
       true,
       1,
       {{Commands::kFileSave, true},
        {Commands::kBackstageSave, true},
        {Commands::kAssignGuids, false},
        {Commands::kFlagIgnored, false},
        {Commands::kGuidReport, true},
        {Commands::kProtectForms, true, false, "Unprotect"}}},
      {"zeruriz master outside form entry: GUID tools, Protect checked, no attachments",
       Fixture::kZerurizMaster,
       false,
       1,
       {{Commands::kAssignGuids, true},
        {Commands::kFlagIgnored, true},
        {Commands::kProtectForms, true, true, "Protect"},
        {Commands::kAddAttachment, false}}},
      {"a second document open: Exit reads Close",
       Fixture::kCasebook,
       true,
       2,
       {{Commands::kAppExit, true, std::nullopt, "&Close"}}},
      {"a casebook from the server: Exit reads Close",
       Fixture::kServerCasebook,
       true,
       1,
       {{Commands::kAppExit, true, std::nullopt, "&Close"}}},
      {"no form pages: no case manager", Fixture::kDiagramsOnly, true, 1, {{Commands::kCaseManager, false}}},
  };
  for (const auto& c : cases) {
    // The facts are taken once for a case and shared by its controls, so the rules are tested on
    // this snapshot without a frame or navigation.
    const FrameCommandFacts facts = FrameCommandFacts::Of(Make(c.fixture), c.formEntryMode, c.openDocuments);
    for (const Expected& e : c.expected) {
      CommandStateFake state(e.id);
      // A false result would mean that the command has no rule here, and the checks below would
      // then be comparing a control nobody touched.
      ASSERT_TRUE(fc::Update(state, facts)) << c.name << " " << e.id;
      EXPECT_EQ(state.enabled, e.enabled) << c.name << " " << e.id;
      // Tests whether a value was given, not whether it is true. A row that says false is still
      // compared, as Unprotect's is.
      if (e.checked) {
        EXPECT_EQ(state.checked, e.checked) << c.name << " " << e.id;
      }
      if (e.text) {
        EXPECT_EQ(state.text, e.text) << c.name << " " << e.id;
      }
      EXPECT_EQ(state.removed, e.removed) << c.name << " " << e.id;
    }
  }
}

TEST_F(FrameCommandsTest, AMissingDocumentLeavesMenusButNotTheRibbon)
{
  FrameCommandFacts facts;
  facts.helpFiles.helpFile = File("Help.chm");
  // A path is set but no file is there. The tip sheet below has no path at all, and both must lead
  // to the same removal.
  facts.helpFiles.documents[kUserGuide].document =
      (std::filesystem::temp_directory_path() / "no-such-guide.pdf").string();
  facts.helpFiles.documents[kQuickStart].document = File("QuickStart.pdf");
  const struct {
    UINT id;
    bool removed;
  } cases[] = {{Commands::kUsersGuide, true},    {Commands::kQuickStart, false}, {Commands::kTipSheet, true},
               {Commands::kHelpTopics, false},   {Commands::kMenuOnly, true},    {Commands::kHelp, false},
               {Commands::kDocumentsSpare, true}};
  for (const auto& c : cases) {
    CommandStateFake state(c.id);
    fc::Update(state, facts);
    EXPECT_EQ(state.removed, c.removed) << c.id;
    // A control can be reported as removed and enabled at once: the first answer serves menus, the
    // second the ribbon. The menu-only command has no ribbon button, so its enabled state is not
    // asked.
    if (c.id != Commands::kMenuOnly) {
      EXPECT_EQ(state.enabled, true) << "a ribbon button stays usable " << c.id;
    }
  }
  // The help file itself is still on disk; only its path is forgotten. That is enough to remove
  // the topics command that stayed a moment ago.
  facts.helpFiles.helpFile.clear();
  CommandStateFake topics(Commands::kHelpTopics);
  fc::Update(topics, facts);
  EXPECT_TRUE(topics.removed);
}

TEST_F(FrameCommandsTest, TheBasicToolsCommandFollowsTheEditorsDrawing)
{
  FrameCommandFacts facts;
  // Enabled follows the drawing's permission and checked follows the selected tool, each on its
  // own. The last case shows it: with lines refused and 33811 selected the button is disabled yet
  // still checked.
  const struct {
    const char* name;
    bool allowed;
    UINT selection;
    bool checked;
  } cases[] = {{"line tool active", true, 33811, true},
               {"stripe tool active", true, 33822, true},
               {"a symbol tool", true, 33809, false},
               {"no tool", true, 0, false},
               {"drawing refuses lines", false, 33811, true}};
  for (const auto& c : cases) {
    facts.basicToolsAllowed = c.allowed;
    facts.selectionType = c.selection;
    CommandStateFake state(Commands::kBasicTools);
    fc::Update(state, facts);
    EXPECT_EQ(state.enabled, c.allowed) << c.name;
    EXPECT_EQ(state.checked, c.checked) << c.name;
  }
  // The enabled field has no value until a rule sets it, so an empty one proves that the control
  // was not touched, which a plain false could not.
  CommandStateFake other(33412);
  EXPECT_FALSE(fc::Update(other, facts)) << "a command with no rule here is left alone";
  EXPECT_FALSE(other.enabled.has_value());
}

TEST_F(FrameCommandsTest, TheGuidToolsWorkOnZerurizMastersOnlyAndConfirm)
{
  MessageBoxRecorder boxes;
  CCasebookDoc* casebook = Make(Fixture::kCasebook);
  // The result says that the command belongs to the frame, not that it did something: it is true
  // here although the casebook is left as it was.
  EXPECT_TRUE(fc::Execute(Commands::kAssignGuids, casebook, m_navigation));
  EXPECT_TRUE(fc::Execute(Commands::kFlagIgnored, casebook, m_navigation));
  EXPECT_TRUE(boxes.shown.empty()) << "a casebook is left alone";

  CCasebookDoc* master = Make(Fixture::kZerurizMaster);
  // The GUID must be absent to begin with, or finding one after the command would prove nothing.
  ASSERT_TRUE(master->GetDocProperty(33).empty());
  EXPECT_TRUE(fc::Execute(Commands::kAssignGuids, master, m_navigation));
  EXPECT_FALSE(master->GetDocProperty(33).empty()) << "the zeruriz has its GUID";
  EXPECT_TRUE(fc::Execute(Commands::kFlagIgnored, master, m_navigation));
  EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"GUIDs were assigned successfully.",
                                                     "Items were flagged to be ignored in the casebook XML."}));

  m_messageDisplay = 0;
  fc::Execute(Commands::kFlagIgnored, master, m_navigation);
  // The recorder keeps counting through the test, so two means that the third successful command
  // added no box to the two checked above.
  EXPECT_EQ(boxes.shown.size(), 2U) << "nothing shown while message display is off";
}

TEST_F(FrameCommandsTest, ProtectionTogglesFormEntryModeAndMovesThePageBetweenViews)
{
  CCasebookDoc* document = Make(Fixture::kCasebook);
  // The navigation works through the frame, so the frame must know the casebook before a page of
  // it can be shown.
  m_frame.document = document;
  m_frame.views.insert(FrameView::FormEntry);
  auto& workbook = dynamic_cast<kWrkBk&>(*document->GetWrkBk());
  const kDrawing* form = workbook.Qry_DrawingAt(0);
  m_navigation.ShowNavTarget(kNavFormEntry, std::to_string(form->Qry_Id()), form->GetName(), "", "", false);
  ASSERT_TRUE(m_navigation.IsFormEntryMode());

  EXPECT_TRUE(fc::Execute(Commands::kProtectForms, document, m_navigation));
  EXPECT_FALSE(m_navigation.IsFormEntryMode());
  EXPECT_EQ(m_navigation.Target().kind, kNavDiagramEditor);
  // The page keeps its id while the kind of target changes, so switching protection leaves the
  // user on the same form in the other view.
  EXPECT_EQ(m_navigation.Target().id, std::to_string(form->Qry_Id()));

  fc::Execute(Commands::kProtectForms, document, m_navigation);
  EXPECT_TRUE(m_navigation.IsFormEntryMode());
  EXPECT_EQ(m_navigation.Target().kind, kNavFormEntry);

  fc::Execute(Commands::kProtectForms, nullptr, m_navigation);
  EXPECT_TRUE(m_navigation.IsFormEntryMode()) << "nothing without a casebook";
}

TEST_F(FrameCommandsTest, ItemPropertiesOpenForTheTargetPageOfAnItemGridOnly)
{
  CCasebookDoc* document = Make(Fixture::kCasebook);
  m_frame.document = document;
  auto& workbook = dynamic_cast<kWrkBk&>(*document->GetWrkBk());
  kDrawing* grid = workbook.Exec_AppendDrawing(workbook_test::Form("Item grid"));
  // The value 2 in this property is what makes the page an item grid. The form it is compared with
  // has scene type 1 and opens nothing.
  grid->SetPropertyInt(82, 2);
  const kDrawing* form = workbook.Qry_DrawingAt(0);

  std::vector<const kDrawing*> opened;
  // Only the first of the two dialogs is supplied; the other stays empty. The lambda refers to
  // locals of this test, so the previous dialogs have to be put back before it returns.
  const FormEditorDialogs previous = SetFormEditorDialogs({[&](CCasebookDoc& on, kDrawing& drawing) {
                                                             EXPECT_EQ(&on, document);
                                                             opened.push_back(&drawing);
                                                             return true;
                                                           },
                                                           {}});
  // The attachment case and the one without a casebook reuse the grid's id. What stops them is the
  // kind of target or the null document, not a page that cannot be found.
  const struct {
    const char* name;
    int kind;
    std::string id;
    CCasebookDoc* document;
    bool opens;
  } cases[] = {
      {"item grid page", kNavFormEntry, std::to_string(grid->Qry_Id()), document, true},
      {"item grid page in the diagram editor", kNavDiagramEditor, std::to_string(grid->Qry_Id()), document, true},
      {"form page of scene type 1", kNavFormEntry, std::to_string(form->Qry_Id()), document, false},
      {"attachment", kNavAttachments, std::to_string(grid->Qry_Id()), document, false},
      {"no casebook", kNavFormEntry, std::to_string(grid->Qry_Id()), nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    opened.clear();
    m_navigation.ShowNavTarget(c.kind, c.id, "", "", "", true);
    EXPECT_TRUE(fc::Execute(Commands::kItemProperties, c.document, m_navigation));
    // An assertion and not a mere expectation, because the first element is read below and must
    // exist.
    ASSERT_EQ(opened.size(), c.opens ? 1U : 0U);
    if (c.opens) {
      EXPECT_EQ(opened[0], grid);
    }
  }

  SetFormEditorDialogs({});
  // The same target opened the dialog in the first case, so nothing but the missing dialog can
  // keep it shut now. The command still reports itself handled.
  m_navigation.ShowNavTarget(kNavFormEntry, std::to_string(grid->Qry_Id()), "", "", "", true);
  EXPECT_TRUE(fc::Execute(Commands::kItemProperties, document, m_navigation)) << "nothing opens without the dialogs";
  SetFormEditorDialogs(previous);
}

TEST_F(FrameCommandsTest, ABackstageSaveThatFailsIsLoggedAndKeepsTheModifiedState)
{
  LogCapture log;
  CCasebookDoc* document = Make(Fixture::kModifiedCasebook);
  // The casebook is modified, so there is something to save, and the folder of its path does not
  // exist, so writing the file has to fail.
  document->SetPathName((std::filesystem::temp_directory_path() / "no-such-folder-7" / "case.zqt").string());
  EXPECT_TRUE(fc::Execute(Commands::kBackstageSave, document, m_navigation));
  EXPECT_NE(log.Text().find("CDocument::DoFileSave() failed."), std::string::npos);
  // Clearing the flag after a failed save would make the unsaved work look saved.
  EXPECT_TRUE(document->IsModified());
  EXPECT_FALSE(fc::Execute(33412, document, m_navigation)) << "not a frame command";
}

TEST_F(FrameCommandsTest, DocumentsOpenWithTheUsersViewer)
{
  std::vector<std::string> opened;
  // Stands in for the opener so that no viewer is started, and keeps the paths in the order they
  // were asked for.
  const UserProgramOpener previous = SetUserProgramOpener([&](const std::string& path) {
    opened.push_back(path);
    return true;
  });
  HelpFiles files;
  files.helpFile = "/docs/Help.chm";
  files.documents[kReleaseNotes].document = "/docs/ReleaseNotes.pdf";
  EXPECT_TRUE(fc::OpenDocument(Commands::kHelp, files));
  EXPECT_TRUE(fc::OpenDocument(Commands::kReleaseNotes, files));
  // With no path set the opener must not be called at all; the list below, with two entries for
  // three requests, confirms that.
  EXPECT_FALSE(fc::OpenDocument(Commands::kTipSheet, files)) << "no tip sheet";
  EXPECT_EQ(opened, (std::vector<std::string>{"/docs/Help.chm", "/docs/ReleaseNotes.pdf"}));
  SetUserProgramOpener(previous);
}

}  // namespace frame_commands_test
