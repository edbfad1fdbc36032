// The case manager over a fixture casebook of form groups, with a double of its dialog and a zeruriz
// whose groups it adds: the groups kept in the user's order, the added ones in place and prepared for
// first use, the removed ones gone, and the base drawing of a workbook left empty.

#include "control/firstuse/CaseManager.h"

#include "casebook/document/CCasebookDoc.h"
#include "casebook/tests/CasebookTestParts.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/tests/CasebookFileWriter.h"
#include "control/tests/FirstUseFrameFake.h"
#include "core/seams/casebook/IDocScriptMgr.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/events/kBroadcastResources.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <fstream>
#include <gtest/gtest.h>

namespace case_manager_test {

using Names = std::vector<std::string>;

// What the items of the casebook's form pages heard, as "<key>(<argument>)", with " in entry" when
// the broadcast carried the form entry window's context.
std::vector<std::string> g_heard;

// A form item that notes the notifications its page receives; copies note them too.
class HearingItem : public FakeMember {
public:
  HearingItem() : FakeMember(SRect(0, 0, 10, 10)) {}
  // The copy is again a HearingItem with the same id, so a page built from cloned shapes still
  // notes what it hears. A plain FakeMember would stay silent.
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<HearingItem>();
    copy->Exec_CopyFrom(*this);
    copy->SetId(Qry_Id());
    return copy;
  }
  void Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources) override
  {
    g_heard.push_back(key + "(" + data + ")" + (resources.windowContext ? " in entry" : ""));
  }
};

// Puts one HearingItem on the page, so a broadcast to the page adds one line to g_heard. An
// instance of 0 leaves the group number unset, as on the pages of the zeruriz.
std::unique_ptr<kDrawing> GroupPage(const std::string& name, const std::string& group, int instance)
{
  auto page = workbook_test::Form(name);
  page->Exec_AddLayer("Form Entry");
  page->Exec_AddShapeToLayer("Form Entry", std::make_unique<HearingItem>());
  page->SetProperty(WorkbookProp::kFormGroupName, group);
  if (instance != 0)
    page->SetPropertyInt(WorkbookProp::kFormGroupId, instance);
  return page;
}

// Connects the case manager to doubles through three global hooks: the zeruriz list, the dialogs
// and the maker of custom lists. The initialisers swap the doubles in and keep the earlier values
// for the destructor. They run in the order of declaration, so the maker is in place before
// m_document is constructed.
class CaseManagerTest : public ::testing::Test {
protected:
  CaseManagerTest()
      : m_zerurizs(Services()),
        m_previousList(SetZerurizListSource([this] { return &m_zerurizs; })),
        m_previousDialogs(g_caseDialogs.Exchange(Dialogs())),
        m_previousParts(InstallCustomListsMaker(Parts()))
  {
    std::ofstream(m_forms.Path() / "Traffic.brfs") << "zeruriz";
    m_zeruriz->SetDocProperty(1, "Traffic.brfs");
    m_zeruriz->forms.Exec_AppendDrawing(GroupPage("Witness 1", "Witness", 0));
    // The two spellings form one group: adding Witness brings in both pages.
    m_zeruriz->forms.Exec_AppendDrawing(GroupPage("Witness 2", "WITNESS", 0));
    m_zeruriz->forms.Exec_AppendDrawing(GroupPage("Vehicle", "Vehicle", 0));
    m_document.DeleteContents();
    m_document.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Traffic.brfs");
    // Four form pages in groups 1, 2, 2 and 3 surround a diagram without a group. The highest
    // number in use is 3, so the next new instance gets 4.
    Workbook().Exec_AppendDrawing(GroupPage("Cover", "Cover", 1));
    Workbook().Exec_AppendDrawing(GroupPage("Vehicle A1", "Vehicle", 2));
    Workbook().Exec_AppendDrawing(GroupPage("Vehicle A2", "Vehicle", 2));
    Workbook().Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
    Workbook().Exec_AppendDrawing(GroupPage("Person B", "Person", 3));
    g_heard.clear();
  }
  ~CaseManagerTest() override
  {
    // The dialog and list hooks capture the fixture, so they are replaced here in the destructor
    // body, before the members they use are destroyed.
    InstallCustomListsMaker(m_previousParts);
    g_caseDialogs.Set(m_previousDialogs);
    SetZerurizListSource(m_previousList);
  }

  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.Path().string(); };
    services.languageCode = [] { return std::string("EN"); };
    services.loadZerurizFromFile = [this](const std::string&, int) -> std::shared_ptr<ICasebookDocument> {
      return m_zeruriz;
    };
    return services;
  }
  CaseDialogs Dialogs()
  {
    CaseDialogs dialogs;
    dialogs.caseManager = [this](CCasebookDoc&, std::vector<std::unique_ptr<kActiveFormGroup>>& groups) {
      for (const auto& group : groups)
        m_offered.push_back(group->groupName + " " + std::to_string(group->groupId));
      if (m_choice)
        m_choice(groups);
      // The choice is applied even when m_ok is false, so a test can hand back an edited list
      // together with a cancel.
      return m_ok;
    };
    return dialogs;
  }
  static CustomListsMaker Parts()
  {
    return [] { return std::make_shared<FakeCustomLists>(); };
  }
  kWrkBk& Workbook() { return dynamic_cast<kWrkBk&>(*m_document.GetWrkBk()); }
  // The group of that instance number from the dialog's list, taken out of it.
  static std::unique_ptr<kActiveFormGroup> Take(std::vector<std::unique_ptr<kActiveFormGroup>>& groups, int id)
  {
    // The id has to be one that the dialog was offered, since the iterator is dereferenced
    // directly.
    const auto it =
        std::find_if(groups.begin(), groups.end(), [id](const auto& group) { return group->groupId == id; });
    std::unique_ptr<kActiveFormGroup> taken = std::move(*it);
    groups.erase(it);
    return taken;
  }
  // Instance number 0 with a master file describes a group that is not in the workbook yet; the
  // case manager numbers its pages.
  static std::unique_ptr<kActiveFormGroup> Added(const std::string& name, const std::string& masterFile)
  {
    auto group = std::make_unique<kActiveFormGroup>(0, name);
    group->zerurizMasterFile = masterFile;
    return group;
  }
  void ShowPage(const std::string& name)
  {
    const kDrawing* page = Workbook().Qry_DrawingByName(name);
    m_frame.navigation.ShowNavTarget(kNavDiagramEditor, std::to_string(page->Qry_Id()), name, {}, {}, true);
    m_frame.windows.Take();
  }

  TempFolder m_forms;
  const TempProfile m_profile;
  std::shared_ptr<workbook_test::FormsZeruriz> m_zeruriz = std::make_shared<workbook_test::FormsZeruriz>();
  ZerurizCache m_zerurizs;
  ZerurizListSource m_previousList;
  CaseDialogs m_previousDialogs;
  CustomListsMaker m_previousParts;
  CCasebookDoc m_document;
  FirstUseFrameFake m_frame{&m_document};
  bool m_ok = true;
  std::function<void(std::vector<std::unique_ptr<kActiveFormGroup>>&)> m_choice;
  Names m_offered;
};

// The user picks Person 3, a new Witness group and Cover 1, and leaves out Vehicle 2, which
// removes both of its pages. The diagram Scene 1 belongs to no group and is not offered; it ends
// up ahead of the groups, which follow in the chosen order.
TEST_F(CaseManagerTest, KeptGroupsComeBackInTheUsersOrderAndAnAddedGroupGoesInPlace)
{
  ShowPage("Vehicle A1");
  kDrawWndContext entry;
  m_frame.entryContext = &entry;
  m_choice = [](std::vector<std::unique_ptr<kActiveFormGroup>>& groups) {
    std::vector<std::unique_ptr<kActiveFormGroup>> chosen;
    chosen.push_back(Take(groups, 3));
    // Folder and letter case differ from the fixture's Traffic.brfs, yet the group is found: the
    // match rests on the file name, ignoring case.
    chosen.push_back(Added("Witness", "/opt/forms/TRAFFIC.BRFS"));
    chosen.push_back(Take(groups, 1));
    groups = std::move(chosen);
  };
  EXPECT_TRUE(CaseManager::OnCaseManager(m_frame));
  EXPECT_EQ(m_offered, (Names{"Cover 1", "Vehicle 2", "Person 3"}));
  EXPECT_EQ(workbook_test::Names(Workbook()), (Names{"Scene 1", "Person B", "Witness 1", "Witness 2", "Cover"}));
  for (const char* name : {"Witness 1", "Witness 2"}) {
    const kDrawing* page = Workbook().Qry_DrawingByName(name);
    ASSERT_NE(page, nullptr) << name;
    EXPECT_EQ(page->Qry_Property(WorkbookProp::kFormGroupName), "Witness") << name;
    EXPECT_EQ(page->Qry_PropertyInt(WorkbookProp::kFormGroupId), 4) << name << ": one new instance";
  }
  // Preparation goes to the two added pages, with the page name as argument, before a
  // recalculation that reaches the four form pages now in the workbook: Person B, Witness 1,
  // Witness 2 and Cover. Scene 1 has no HearingItem and adds no line.
  EXPECT_EQ(g_heard, (Names{"PREPARE_FIRSTUSE(Witness 1) in entry", "PREPARE_FIRSTUSE(Witness 2) in entry",
                            "RECALC() in entry", "RECALC() in entry", "RECALC() in entry", "RECALC() in entry"}));
  EXPECT_TRUE(m_document.IsModified());
  // The shown page was removed: the view left it and the first drawing shows.
  EXPECT_EQ(m_frame.navigation.Target().name, "Scene 1");
  EXPECT_EQ(m_frame.calls,
            (Names{"active view 1746", "navigator rebuild", "layout", "thumbnails", "navigator refresh"}));
}

// Vehicle 2 and Person 3 are left out of the choice, so Scene 1 and Cover are the pages that stay.
// Witness has no kept group ahead of it and lands before Scene 1; vehicle comes after Cover, the
// last page, and lands at the end.
TEST_F(CaseManagerTest, AddedGroupsKeepTheirOrderBeforeTheInsertionPointAndTheLastOneIsAppended)
{
  m_choice = [](std::vector<std::unique_ptr<kActiveFormGroup>>& groups) {
    std::vector<std::unique_ptr<kActiveFormGroup>> chosen;
    chosen.push_back(Added("Witness", "Traffic.brfs"));
    chosen.push_back(Take(groups, 1));
    chosen.push_back(Added("vehicle", "Traffic.brfs"));
    chosen.push_back(Added("Person", "Other.brfs"));
    groups = std::move(chosen);
  };
  EXPECT_TRUE(CaseManager::OnCaseManager(m_frame));
  // With nothing recorded before it, the first added group goes before the workbook's first page.
  EXPECT_EQ(workbook_test::Names(Workbook()), (Names{"Witness 1", "Witness 2", "Scene 1", "Cover", "Vehicle"}))
      << "a group of another zeruriz adds nothing";
  // The zeruriz spells the group Vehicle. The lookup ignores case, and the new page takes the
  // spelling that came from the dialog.
  EXPECT_EQ(Workbook().Qry_DrawingByName("Vehicle")->Qry_Property(WorkbookProp::kFormGroupName), "vehicle");
  EXPECT_EQ(m_frame.navigation.Target().kind, kNavFirstPage) << "nothing shown was removed";
}

TEST_F(CaseManagerTest, CancelLeavesTheGroupsAndStillRecalculates)
{
  m_ok = false;
  // Emptying the list checks that a cancelled one is ignored; were it applied, the form pages
  // would go.
  m_choice = [](std::vector<std::unique_ptr<kActiveFormGroup>>& groups) { groups.clear(); };
  EXPECT_TRUE(CaseManager::OnCaseManager(m_frame));
  EXPECT_EQ(workbook_test::Names(Workbook()), (Names{"Cover", "Vehicle A1", "Vehicle A2", "Scene 1", "Person B"}));
  EXPECT_FALSE(m_document.IsModified());
  // One entry for each of the four form pages, with no preparation among them. The frame has no
  // entry context here, so the suffix is absent.
  EXPECT_EQ(g_heard, Names(4, "RECALC()"));
  EXPECT_EQ(m_frame.calls, (Names{"thumbnails", "navigator refresh"}));
}

// A page numbered 0 is given a group before the dialog opens. Cover Back follows Cover and has the
// same group name apart from case, so it joins instance 1. Notes follows Person B, matches no
// group before it and becomes instance 4, one above the highest.
TEST_F(CaseManagerTest, FormPagesWithoutAGroupNumberJoinTheGroupBeforeThemOrStartOne)
{
  Workbook().Exec_InsertDrawingAfter(GroupPage("Cover Back", "cover", 0),
                                     Workbook().Qry_DrawingByName("Cover")->Qry_Id());
  Workbook().Exec_AppendDrawing(GroupPage("Notes", "Notes", 0));
  m_choice = [](std::vector<std::unique_ptr<kActiveFormGroup>>& groups) { groups.erase(groups.begin() + 1); };
  EXPECT_TRUE(CaseManager::OnCaseManager(m_frame));
  EXPECT_EQ(m_offered, (Names{"Cover 1", "Vehicle 2", "Person 3", "Notes 4"}));
  EXPECT_EQ(workbook_test::Names(Workbook()), (Names{"Scene 1", "Cover", "Cover Back", "Person B", "Notes"}))
      << "no form page is lost for want of a group";
}

// Clearing the list leaves no drawing behind, and the case manager fills the gap. An existing
// IncidentBlank file supplies its Page 1; a missing file or no entry leads to a new drawing whose
// property 82 is 3.
TEST_F(CaseManagerTest, AnEmptiedWorkbookGetsTheBaseDrawingOrANewSite)
{
  const std::filesystem::path base = m_forms.Path() / "Blank.zqt";
  WriteCasebookFile(base);
  const struct {
    const char* name;
    std::string profile;
    const char* first;
    int sceneType;
  } cases[] = {
      {"base drawing", "[BaseDrawings]\nIncidentBlank=" + base.string() + "\n", "Page 1", 1},
      {"missing base drawing", "[BaseDrawings]\nIncidentBlank=" + (m_forms.Path() / "None.zqt").string() + "\n", "", 3},
      {"no setting", "", "", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TempProfile profile(c.profile);
    // The previous case left a replacement drawing behind, so the workbook is reset to one grouped
    // page for the cleared list to remove.
    m_document.DeleteContents();
    Workbook().Exec_AppendDrawing(GroupPage("Cover", "Cover", 1));
    m_choice = [](std::vector<std::unique_ptr<kActiveFormGroup>>& groups) { groups.clear(); };
    EXPECT_TRUE(CaseManager::OnCaseManager(m_frame));
    // One drawing is expected from the base file too, although the casebooks that
    // WriteCasebookFile writes hold three.
    ASSERT_EQ(Workbook().Qry_DrawingCount(), 1);
    if (*c.first) {
      EXPECT_EQ(Workbook().Qry_DrawingAt(0)->GetName(), c.first);
    }
    EXPECT_EQ(Workbook().Qry_DrawingAt(0)->Qry_PropertyInt(82), c.sceneType);
  }
}

// A script manager that notes the events the casebook sends its scripts.
class NotingScriptMgr : public IDocScriptMgr {
public:
  explicit NotingScriptMgr(Names& events) : m_events(events) {}
  bool CasebookScriptEnsureReady(const std::string&, const std::string&, bool) override { return true; }
  std::string GetTableXml(IFormItem*, const std::string&) override { return {}; }
  std::string Exec_ScriptEvent(int, std::shared_ptr<kParentResources>, IShape&, const std::string&) override
  {
    return {};
  }
  void Exec_SendEvent(const std::string& name, std::shared_ptr<kParentResources>) override { m_events.push_back(name); }

private:
  Names& m_events;
};

// One document goes through a cancel and then an OK. The single event comes from the second run,
// although the list came back unchanged, so it is the OK and not a change of groups that triggers
// it.
TEST_F(CaseManagerTest, AfterAnOkTheCasebooksScriptsHearOfTheManagement)
{
  const TempGlobals globals;
  std::filesystem::create_directories(std::filesystem::path(globals->GetFolders().forms) / "traffic" / "Script");
  Names events;
  const ScriptMgrMaker previous =
      InstallScriptMgrMaker([&events](ICasebookDocument&) { return std::make_unique<NotingScriptMgr>(events); });
  m_document.SetDocProperty(CCasebookDoc::kPropDocType, "7");
  m_ok = false;
  EXPECT_TRUE(CaseManager::OnCaseManager(m_frame));
  EXPECT_TRUE(events.empty()) << "not after a cancel";
  m_ok = true;
  EXPECT_TRUE(CaseManager::OnCaseManager(m_frame));
  EXPECT_EQ(events, Names{"CasebookManagement"});
  // The maker holds a reference to the local events, so it is replaced before the test returns.
  InstallScriptMgrMaker(previous);
}

// The false result sets this apart from a cancel. An empty m_offered shows that the dialog did not
// open, since it would have listed three groups.
TEST_F(CaseManagerTest, WithoutANavigatorWindowNothingRuns)
{
  m_frame.navigatorWindow = false;
  EXPECT_FALSE(CaseManager::OnCaseManager(m_frame));
  EXPECT_TRUE(m_offered.empty());
  EXPECT_TRUE(m_frame.calls.empty());
}

}  // namespace case_manager_test
