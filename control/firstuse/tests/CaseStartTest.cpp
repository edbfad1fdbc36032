// The case start of the editor frame's first idle pass over fixture casebooks, with a double of the
// case wizard: when the wizard runs, its pages, its cancel, and its "new…" and "open" actions over
// casebook files written for the test.

#include "control/firstuse/CaseStart.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/tests/CasebookFileWriter.h"
#include "control/tests/FirstUseFrameFake.h"
#include "core/seams/model/DrawingServices.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/NewCaseDrawingServices.h"
#include "drawing/workbook/kWrkBk.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace case_start_test {

namespace cs = CaseStart;

// The drawings of a new case get generated names, so the tests recognise them by this property,
// which holds the name from the zeruriz.
constexpr std::uint16_t kPropZerurizName = 1003;

// Starts a case with a counting double of the wizard, over an unsaved casebook whose first drawing
// is empty, the state in which the wizard runs. Tests set m_result and m_wizardOk before
// RunCaseStart, then read the navigation target, the frame's calls and the workbook.
class CaseStartTest : public ::testing::Test {
protected:
  CaseStartTest()
      : m_previousDialogs(g_caseDialogs.Exchange(Dialogs())), m_previousParts(InstallCustomListsMaker(Parts()))
  {
    m_strings.Set(6662, "Case Wizard");
    InstallNewCaseDrawingServices();
    m_document.DeleteContents();
    // A new casebook whose first drawing is still empty.
    m_first = Workbook().Exec_AppendDrawing(workbook_test::Diagram("Blank"));
    Workbook().Exec_AppendDrawing(workbook_test::Diagram("Other"));
  }
  ~CaseStartTest() override
  {
    SetDrawingServices(m_previousServices);
    InstallCustomListsMaker(m_previousParts);
    g_caseDialogs.Set(m_previousDialogs);
  }

  // Casebook files store custom lists.
  static CustomListsMaker Parts()
  {
    return [] { return std::make_shared<FakeCustomLists>(); };
  }
  CaseDialogs Dialogs()
  {
    CaseDialogs dialogs;
    dialogs.caseWizard = [this](CaseWizardSetup& setup, CaseWizardResult& result) {
      ++m_wizardRuns;
      m_caption = setup.caption;
      m_pages = setup.pages;
      // Filled in on a cancel as well, so the caller has to go by the return value.
      result = m_result;
      return m_wizardOk;
    };
    return dialogs;
  }
  kWrkBk& Workbook() { return dynamic_cast<kWrkBk&>(*m_document.GetWrkBk()); }
  const std::string& ShownName() const { return m_frame.navigation.Target().name; }
  int ShownKind() const { return m_frame.navigation.Target().kind; }

  const TempProfile m_profile{"[Save]\nCompound=0\n"};
  TempFolder m_folder;
  CCasebookDoc m_document;
  FirstUseFrameFake m_frame{&m_document};
  // Owned by the workbook and valid only until its contents are replaced or deleted. Tests compare
  // it with drawing 0 to show that the workbook was kept.
  kDrawing* m_first = nullptr;
  CaseWizardResult m_result;
  bool m_wizardOk = true;
  int m_wizardRuns = 0;
  std::string m_caption;
  std::vector<CaseWizardPage> m_pages;
  CaseDialogs m_previousDialogs;
  CustomListsMaker m_previousParts;
  // Read here, before the constructor body installs the new-case services, so that the destructor
  // can put back what was there.
  DrawingServices m_previousServices = GetDrawingServices();
  FakeStringTable m_strings;
};

// NewCase and "nEw anything" pass; ne is too short, and renew has the letters in the wrong place
// because the comparison starts at the first character.
TEST(CaseStartActionTest, OnlyTheFirstThreeLettersMakeANewCaseInAnyCase)
{
  const struct {
    const char* action;
    bool isNew;
  } cases[] = {{"new", true}, {"NewCase", true}, {"NEWDIAGRAM", true}, {"nEw anything", true},
               {"ne", false}, {"open", false},   {"renew", false},     {"", false}};
  for (const auto& c : cases)
    EXPECT_EQ(cs::IsNewCaseAction(c.action), c.isNew) << c.action;
}

// A casebook shows itself when its first drawing has content or when it has a path.
// ZERURIZ_ED_PREACTIVATE goes to both drawings of the saved casebook of type 1 and to none for
// type 2. The case without a navigator window does have content, so the missing window alone
// explains its outcome.
TEST_F(CaseStartTest, ACasebookThatShowsItselfSkipsTheWizard)
{
  std::vector<std::string> broadcasts;
  const struct {
    const char* name;
    bool navigatorWindow;
    bool content;
    const char* path;
    const char* docType;
    cs::Outcome outcome;
    const char* shown;
    std::vector<std::string> heard;
  } cases[] = {
      {"no navigator window: nothing runs", false, true, "", "", cs::Outcome::kNothing, "", {}},
      {"new casebook whose first drawing has content", true, true, "", "", cs::Outcome::kStarted, "Blank", {}},
      {"saved zeruriz master",
       true,
       false,
       "/cases/Forms.brfs",
       "1",
       cs::Outcome::kStarted,
       "Blank",
       {"Blank: ZERURIZ_ED_PREACTIVATE()", "Other: ZERURIZ_ED_PREACTIVATE()"}},
      {"saved casebook of another type", true, false, "/cases/Old.zqt", "2", cs::Outcome::kStarted, "Blank", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_document.DeleteContents();
    Workbook().Exec_AppendDrawing(std::make_unique<NotedDrawing>("Blank", broadcasts));
    Workbook().Exec_AppendDrawing(std::make_unique<NotedDrawing>("Other", broadcasts));
    if (c.content) {
      Workbook().Qry_DrawingAt(0)->Exec_AddLayer("Symbols");
      Workbook().Qry_DrawingAt(0)->Exec_AddShapeToLayer("Symbols", std::make_unique<FakeMember>(SRect(0, 0, 50, 40)));
    }
    m_document.SetDocProperty(CCasebookDoc::kPropDocType, c.docType);
    m_document.SetPathName(c.path, false);
    FirstUseFrameFake frame(&m_document);
    frame.navigatorWindow = c.navigatorWindow;
    // Notes from building the workbook are dropped, so that the comparison covers RunCaseStart
    // alone.
    broadcasts.clear();
    EXPECT_EQ(cs::RunCaseStart(frame), c.outcome);
    EXPECT_EQ(frame.navigation.Target().name, c.shown);
    EXPECT_EQ(broadcasts, c.heard);
    EXPECT_EQ(m_wizardRuns, 0);
  }
}

TEST_F(CaseStartTest, AnEmptyWorkbookHasNothingToStart)
{
  m_document.DeleteContents();
  EXPECT_EQ(cs::RunCaseStart(m_frame), cs::Outcome::kNothing);
  EXPECT_EQ(m_wizardRuns, 0);
}

// Both runs are cancelled, so the second starts from the same workbook and differs from the first
// in the profile. With Explorer=1 the extra page comes between the case on file and the case
// search.
TEST_F(CaseStartTest, TheWizardHasItsPagesInOrderAndTheServerPageOnlyForExplorerUsers)
{
  m_wizardOk = false;
  EXPECT_EQ(cs::RunCaseStart(m_frame), cs::Outcome::kCancelled);
  EXPECT_EQ(m_caption, "Case Wizard");
  EXPECT_EQ(m_pages, (std::vector<CaseWizardPage>{CaseWizardPage::kNewCase, CaseWizardPage::kCaseOnFile,
                                                  CaseWizardPage::kCaseSearch}));
  const TempProfile explorer("[Save]\nCompound=0\n[User]\nExplorer=1\n");
  EXPECT_EQ(cs::RunCaseStart(m_frame), cs::Outcome::kCancelled);
  EXPECT_EQ(m_pages, (std::vector<CaseWizardPage>{CaseWizardPage::kNewCase, CaseWizardPage::kCaseOnFile,
                                                  CaseWizardPage::kExplorer, CaseWizardPage::kCaseSearch}));
}

TEST_F(CaseStartTest, CancellingTheWizardLeavesTheCasebookUnmodifiedAndShowsNothing)
{
  // Set beforehand, since an unmodified casebook would pass the check below even if the cancel did
  // not clear the flag.
  m_document.SetModifiedFlag(true);
  m_wizardOk = false;
  EXPECT_EQ(cs::RunCaseStart(m_frame), cs::Outcome::kCancelled);
  EXPECT_FALSE(m_document.IsModified());
  EXPECT_EQ(ShownKind(), kNavFirstPage);
  EXPECT_EQ(m_frame.windows.Take(),
            (std::vector<std::string>{"pane close nav", "side windows hide", "pane close symbols"}))
      << "the panes of the first page";
  EXPECT_EQ(Workbook().Qry_DrawingCount(), 2);
}

// An OK that leads to no action still starts the casebook as it stands. That covers a new case
// without a path, an action name the start does not know, and Open, which fails where open would
// match, unlike new, whose letter case is ignored.
TEST_F(CaseStartTest, AnOkWithoutAnActionThatShowsShowsTheFirstDrawingAndMarksTheCasebook)
{
  const struct {
    const char* name;
    CaseWizardResult result;
  } cases[] = {
      {"no paths", {"NewCase", {}, "", ""}},
      {"an unknown action", {"browse", {"x.zqt"}, "", ""}},
      {"open is compared exactly", {"Open", {"x.zqt"}, "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FirstUseFrameFake frame(&m_document);
    // The previous case left the flag set, so without this the check for a modified casebook would
    // pass by itself.
    m_document.SetModifiedFlag(false);
    m_result = c.result;
    EXPECT_EQ(cs::RunCaseStart(frame), cs::Outcome::kStarted);
    EXPECT_EQ(frame.navigation.Target().name, "Blank");
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"navigator rebuild", "navigator refresh"}));
  }
}

// The first letters of the action ask for a new case, and the rest picks what shows first:
// newDiagram leads to the first diagram, Scene 1, while NewCase and NEWEMPTY lead to Page 1. The
// workbook receives the same three drawings each time.
TEST_F(CaseStartTest, ANewCaseReplacesTheWorkbookAndShowsItsFirstDrawingOrDiagram)
{
  const std::filesystem::path zeruriz = m_folder.Path() / "Traffic.brfs";
  WriteCasebookFile(zeruriz);
  const struct {
    const char* action;
    const char* shown;
  } cases[] = {{"NewCase", "Page 1"}, {"newDiagram", "Scene 1"}, {"NEWEMPTY", "Page 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    m_document.DeleteContents();
    Workbook().Exec_AppendDrawing(workbook_test::Diagram("Blank"));
    m_document.SetModifiedFlag(false);
    FirstUseFrameFake frame(&m_document);
    m_result = {c.action, {zeruriz.string()}, "", ""};
    EXPECT_EQ(cs::RunCaseStart(frame), cs::Outcome::kStarted);
    // The new drawings are named by GUIDs and keep their zeruriz names.
    std::vector<std::string> sources;
    for (int i = 0; i < Workbook().Qry_DrawingCount(); ++i)
      sources.push_back(Workbook().Qry_DrawingAt(i)->Qry_Property(kPropZerurizName));
    EXPECT_EQ(sources, (std::vector<std::string>{"Page 1", "Scene 1", "Scene 2"}));
    EXPECT_EQ(m_document.GetDocProperty(CCasebookDoc::kPropFsMasterFile), "Traffic.brfs");
    // The shown drawing's name is a GUID, so it is looked up by id. The target must hold a number,
    // as std::stoul throws on an empty string.
    const kDrawing* shown = Workbook().Qry_DrawingById(std::stoul(frame.navigation.Target().id));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Qry_Property(kPropZerurizName), c.shown);
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"navigator rebuild", "navigator refresh"}));
  }
}

// The missing file yields no drawings, so the old ones stay and the start goes on: the same
// drawing shows and the casebook is marked. A casebook that fails to open ends with kNothing
// instead.
TEST_F(CaseStartTest, ANewCaseThatBuildsNothingKeepsTheWorkbook)
{
  m_result = {"new", {(m_folder.Path() / "Missing.brfs").string()}, "", ""};
  EXPECT_EQ(cs::RunCaseStart(m_frame), cs::Outcome::kStarted);
  EXPECT_EQ(Workbook().Qry_DrawingAt(0), m_first);
  EXPECT_EQ(ShownName(), "Blank");
  EXPECT_TRUE(m_document.IsModified());
}

// The identifier goes to property 28 and the location to 29 as a pair: with C-12 but no location,
// both stay empty. Opening also replaces the blank workbook and takes over the file's path.
TEST_F(CaseStartTest, OpeningACasebookTakesItsPathAndTheServerTextsOnlyWhenBothAreSet)
{
  const struct {
    const char* name;
    const char* caseId;
    const char* location;
    const char* property28;
    const char* property29;
  } cases[] = {
      {"from the server", "C-12", "https://cases.example/up/12", "C-12", "https://cases.example/up/12"},
      {"identifier only", "C-12", "", "", ""},
      {"from disk", "", "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = m_folder.Path() / (std::string(c.name) + ".zqt");
    WriteCasebookFile(file);
    // A document for each case keeps properties 28 and 29 of one case from showing up in the next.
    CCasebookDoc document;
    document.DeleteContents();
    dynamic_cast<kWrkBk&>(*document.GetWrkBk()).Exec_AppendDrawing(workbook_test::Diagram("Blank"));
    FirstUseFrameFake frame(&document);
    m_result = {"open", {file.string()}, c.caseId, c.location};
    EXPECT_EQ(cs::RunCaseStart(frame), cs::Outcome::kStarted);
    EXPECT_EQ(document.GetPathName(), file.string());
    EXPECT_EQ(workbook_test::Names(dynamic_cast<kWrkBk&>(*document.GetWrkBk())),
              (std::vector<std::string>{"Page 1", "Scene 1", "Scene 2"}));
    EXPECT_EQ(document.GetDocProperty(28), c.property28);
    EXPECT_EQ(document.GetDocProperty(29), c.property29);
    EXPECT_EQ(frame.navigation.Target().name, "Page 1");
    EXPECT_EQ(frame.calls, (std::vector<std::string>{"navigator rebuild", "navigator refresh"}));
  }
}

// Comparing addresses shows that neither the workbook object nor its first drawing was swapped for
// another. The kNothing outcome goes with a target that is still the first page and a navigator
// that was not rebuilt.
TEST_F(CaseStartTest, ACasebookThatDoesNotOpenKeepsTheOldWorkbookAndTheFirstPass)
{
  m_document.SetQuiet(true);
  const CObject* workbook = m_document.GetWorkbookObject();
  m_result = {"open", {(m_folder.Path() / "Missing.zqt").string()}, "C-1", "there"};
  EXPECT_EQ(cs::RunCaseStart(m_frame), cs::Outcome::kNothing);
  EXPECT_EQ(m_document.GetWorkbookObject(), workbook);
  EXPECT_EQ(Workbook().Qry_DrawingAt(0), m_first);
  EXPECT_EQ(ShownKind(), kNavFirstPage);
  EXPECT_TRUE(m_frame.calls.empty());
}

TEST_F(CaseStartTest, WithoutAWizardTheFirstDrawingIsShown)
{
  // Replaces the whole set of dialogs with empty ones; the destructor later puts back what was
  // there before the fixture.
  g_caseDialogs.Set({});
  EXPECT_EQ(cs::RunCaseStart(m_frame), cs::Outcome::kStarted);
  EXPECT_EQ(ShownName(), "Blank");
}

}  // namespace case_start_test
