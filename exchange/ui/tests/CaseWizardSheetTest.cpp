/*
 * Tests the case wizard's sheet with its new case page and two simple pages beside it. The fixture
 * keeps zerurizs as FakeDocument objects by file path and their groups by document, and a
 * ZerurizCache made the global list source serves them to the page. A test adds zerurizs first,
 * then calls Open, which builds the pages and the sheet and shows it without a modal loop. Page
 * handlers and posted messages then drive it, and m_choice holds what the wizard would return.
 */
#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/ui/windows/kDrawingWnd.h"
#include "core/commands/WindowMessages.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kFormGroup.h"
#include "exchange/ui/CPgCaseNew.h"
#include "exchange/ui/CaseWizardInstall.h"
#include "exchange/ui/CaseWizardPropSheet.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace case_wizard_sheet_test {

// Registered while statics are initialised, before the tests run; googletest owns the environment
// and deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

namespace fs = std::filesystem;

// Describes one group of a zeruriz for ReadGroups. In the composing test Cover, with 0, 1, 1, 1,
// is in the contents from the start but cannot be picked, while Witness, with 1, 0, 2, 0, can be
// picked up to twice and starts absent.
struct GroupSpec {
  std::string name;
  // With 0 the group is left out of the lists the user picks from.
  int offered = 1;
  int min = 0;
  int max = 0;
  int def = 1;
};

// A plain page standing in for the wizard's other pages; it writes its own id when it becomes active.
class OtherPage : public CMFCPropertyPage {
public:
  OtherPage(CaseWizardResult& choice, int id)
      : CMFCPropertyPage("Other " + std::to_string(id)), m_choice(choice), m_id(id)
  {}
  bool OnSetActive() override
  {
    // The id shows the tests which page became active last.
    m_choice.pageId = m_id;
    m_choice.flag = 0;
    return true;
  }

private:
  CaseWizardResult& m_choice;
  int m_id;
};

// A sheet that is made without being run, so that the test can drive it.
class TestSheet : public CaseWizardPropSheet {
public:
  using CaseWizardPropSheet::CaseWizardPropSheet;
};

class CaseWizardSheetTest : public ::testing::Test {
protected:
  // m_cache is declared before m_previousList, so it exists when the source pointing to it is
  // installed; the source that was there is kept for the destructor.
  CaseWizardSheetTest() : m_cache(Services()), m_previousList(SetZerurizListSource([this] { return &m_cache; }))
  {
    m_strings.Set(2655, "Contents");
    m_strings.Set(5826, "To begin a new casebook, select a zeruriz and click Next.");
    m_strings.Set(5827, "Select the forms.");
    m_strings.Set(5828, "Active Zeruriz: %1  Version %2");
    m_strings.Set(5829, "Contents of %1");
    m_strings.Set(6662, "Case Wizard");
  }
  ~CaseWizardSheetTest() override
  {
    if (m_sheet != nullptr)
      m_sheet->Destroy();
    // The sheet was given plain pointers to the pages, so its destruction must be finished by the
    // events before the pages are freed. The list source goes back last, when no page can ask for
    // the cache any more.
    DispatchPendingEvents();
    m_pages.clear();
    SetZerurizListSource(m_previousList);
  }

  void AddZeruriz(const std::string& master, const std::string& description, std::vector<GroupSpec> groups)
  {
    // The file makes the zeruriz appear in the forms folder; what is loaded for its path is the
    // FakeDocument kept below.
    std::ofstream(m_forms.Path() / master) << "zeruriz";
    auto zeruriz = std::make_shared<FakeDocument>(master);
    // Property 2 is the description shown in the list, and property 3 the version shown in the
    // step text as "Version 4".
    zeruriz->properties[2] = description;
    zeruriz->properties[3] = "4";
    m_zerurizs[(m_forms.Path() / master).string()] = zeruriz;
    // The document's address is the key by which ReadGroups finds the groups again.
    m_groups[zeruriz.get()] = std::move(groups);
  }
  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.Path().string(); };
    services.loadZerurizFromFile = [this](const std::string& path, int) -> std::shared_ptr<ICasebookDocument> {
      // at throws for a path that AddZeruriz did not register, so an unexpected load does not pass
      // unnoticed.
      return m_zerurizs.at(path);
    };
    return services;
  }
  std::vector<std::unique_ptr<kFormGroup>> ReadGroups(ICasebookDocument& zeruriz)
  {
    std::vector<std::unique_ptr<kFormGroup>> groups;
    // A spec named "Witness" gives the page name "Witness page" and uses "Witness" as both group
    // name and label. The path joined from the forms folder and the master file name returns in
    // the choice, before the bar.
    for (const GroupSpec& spec : m_groups[&zeruriz])
      groups.push_back(std::make_unique<kFormGroup>(spec.offered, spec.name + " page", spec.name, spec.name,
                                                    (m_forms.Path() / zeruriz.GetDocProperty(1)).string(), spec.min,
                                                    spec.max, spec.def, 9999));
    return groups;
  }
  // An empty drawing is enough, since the tests check that a preview is shown and not what it
  // contains.
  static std::unique_ptr<kDrawing> LoadPreview(const kFormGroup&) { return std::make_unique<kDrawing>(); }

  // The sheet with the new case page and two others, made and shown.
  TestSheet& Open(bool rightToLeft = false)
  {
    // The order fixes the indexes the tests use: 0 is the new case page, which reports 2434, 1
    // reports 2433 and 2 reports 2417.
    m_pages.push_back(std::make_unique<CPgCaseNew>(
        &m_choice, [this](ICasebookDocument& zeruriz) { return ReadGroups(zeruriz); }, &LoadPreview));
    m_pages.push_back(std::make_unique<OtherPage>(m_choice, 2433));
    m_pages.push_back(std::make_unique<OtherPage>(m_choice, 2417));
    // A plain pointer, because the window is ended with Destroy and deleted by wxWidgets.
    m_sheet = new TestSheet("Case Wizard", rightToLeft);
    for (const auto& page : m_pages)
      m_sheet->AddPage(page.get());
    EXPECT_TRUE(m_sheet->CreateSheet(nullptr));
    m_sheet->Show();
    DispatchPendingEvents();
    return *m_sheet;
  }
  // Open adds the new case page first, so it is the front one; m_pages must not hold pages of an
  // earlier sheet.
  CPgCaseNew& Page() { return dynamic_cast<CPgCaseNew&>(*m_pages.front()); }
  template <typename Window>
  Window& Control(UINT number)
  {
    auto* window = dynamic_cast<Window*>(Page().Control(number));
    EXPECT_NE(window, nullptr) << number;
    return *window;
  }
  // A control that does not exist counts as not shown.
  bool Shown(UINT number) { return Page().Control(number) != nullptr && Page().Control(number)->IsShown(); }
  bool OkEnabled() { return m_sheet->GetButton(CMFCPropertySheet::kOkButton)->IsEnabled(); }
  std::vector<std::string> Items(wxListBox& list)
  {
    std::vector<std::string> items;
    for (unsigned i = 0; i < list.GetCount(); ++i)
      items.push_back(list.GetString(i).ToStdString(wxConvUTF8));
    return items;
  }
  // Joins the label and the count as one text: "Witness" while the count cell is empty,
  // "Witness\t(2)" after two were added.
  std::string FormsRow(int row)
  {
    auto& forms = Control<wxListCtrl>(CPgCaseNew::kFormsList);
    const std::string count = forms.GetItemText(row, 1).ToStdString(wxConvUTF8);
    return forms.GetItemText(row, 0).ToStdString(wxConvUTF8) + (count.empty() ? "" : "\t" + count);
  }

  FakeStringTable m_strings;
  TempFolder m_forms{"case-wizard-ui"};
  std::map<std::string, std::shared_ptr<FakeDocument>> m_zerurizs;
  std::map<const ICasebookDocument*, std::vector<GroupSpec>> m_groups;
  ZerurizCache m_cache;
  ZerurizListSource m_previousList;
  CaseWizardResult m_choice;
  std::vector<std::unique_ptr<CMFCPropertyPage>> m_pages;
  TestSheet* m_sheet = nullptr;
};

TEST_F(CaseWizardSheetTest, TheSheetActivatesItsPagesFromTheSettings)
{
  AddZeruriz("Traffic.brfs", "Traffic", {{"Witness"}});
  struct Case {
    const char* name;
    std::string profile;
    int active;
    int pageId;
  };
  const Case cases[] = {
      {"defaults: the new case page", "", 0, 2434},
      {"explorer on: the server page after it", "[User]\nExplorer=1\n", 2, 2417},
  };
  for (const Case& c : cases) {
    // The profile must be in place before Open, because the sheet chooses its active page from the
    // settings.
    const TempProfile profile(c.profile);
    m_choice = {};
    TestSheet& sheet = Open();
    EXPECT_EQ(sheet.GetCaption(), "Case Wizard") << c.name;
    EXPECT_EQ(sheet.GetActiveIndex(), c.active) << c.name;
    EXPECT_EQ(m_choice.pageId, c.pageId) << c.name;
    // The sheet and its pages are taken down within the loop, so the next Open starts with an
    // empty page list and its indexes begin at 0 again.
    m_sheet->Destroy();
    m_sheet = nullptr;
    DispatchPendingEvents();
    m_pages.clear();
  }
}

TEST_F(CaseWizardSheetTest, TheSheetIsMirroredForARightToLeftLayout)
{
  AddZeruriz("Traffic.brfs", "Traffic", {{"Witness"}});
  EXPECT_EQ(Open(true).GetLayoutDirection(), wxLayout_RightToLeft);
  // A sheet made without arguments finds its caption by itself.
  EXPECT_EQ(CaseWizardPropSheet().GetCaption(), "Case Wizard");
}

TEST_F(CaseWizardSheetTest, TheUserComposesANewCaseFromTheSecondZeruriz)
{
  const TempProfile profile;
  AddZeruriz("Traffic.brfs", "Traffic", {{"Cover", 0, 1, 1, 1}, {"Witness", 1, 0, 2, 0}});
  AddZeruriz("Fire.brfs", "Fire", {{"Scene"}});
  TestSheet& sheet = Open();
  // Fire comes first although Traffic was added first, so index 1 below is Traffic.
  EXPECT_EQ(Items(Control<wxListBox>(CPgCaseNew::kZerurizList)), (std::vector<std::string>{"Fire", "Traffic"}));
  EXPECT_TRUE(Shown(CPgCaseNew::kZerurizList));
  EXPECT_FALSE(Shown(CPgCaseNew::kFormsList));
  EXPECT_FALSE(Shown(CPgCaseNew::kChangeZeruriz));
  EXPECT_TRUE(Shown(CPgCaseNew::kZerurizLibraryButton));
  EXPECT_FALSE(Control<wxButton>(CPgCaseNew::kNext).IsEnabled());
  EXPECT_FALSE(OkEnabled());

  Page().OnZerurizSelected(1);
  // Cover is not offered, so the list of offered groups names Witness alone.
  EXPECT_EQ(Items(Control<wxListBox>(CPgCaseNew::kOfferedGroups)), std::vector<std::string>{"Witness"});
  EXPECT_EQ(Control<wxStaticBox>(CPgCaseNew::kContentsBox).GetLabel(), "Contents of Traffic");
  EXPECT_TRUE(Control<wxButton>(CPgCaseNew::kNext).IsEnabled());

  Page().OnNext();
  EXPECT_FALSE(Shown(CPgCaseNew::kZerurizList));
  EXPECT_TRUE(Shown(CPgCaseNew::kFormsList));
  EXPECT_TRUE(Shown(CPgCaseNew::kChangeZeruriz));
  EXPECT_EQ(Control<wxStaticText>(CPgCaseNew::kStepText).GetLabel(), "Active Zeruriz: Traffic  Version 4");
  // The contents start with Cover, whose default is 1; Witness has default 0 and no count yet.
  EXPECT_EQ(Items(Control<wxListBox>(CPgCaseNew::kContentsList)), std::vector<std::string>{"Cover"});
  EXPECT_EQ(FormsRow(0), "Witness");
  EXPECT_TRUE(OkEnabled());

  Page().OnGroupSelected(0);
  EXPECT_NE(Control<kDrawingWnd>(CPgCaseNew::kPreview).Preview().drawing, nullptr);
  EXPECT_EQ(Control<wxStaticBox>(CPgCaseNew::kPreviewBox).GetLabel(), "Witness");
  Page().OnAdd();
  Page().OnAdd();
  // Two additions reach the maximum of 2, so Add is switched off. The contents are now Cover,
  // Witness, Witness, with the newest, index 2, selected.
  EXPECT_EQ(FormsRow(0), "Witness\t(2)");
  EXPECT_FALSE(Control<wxButton>(CPgCaseNew::kAdd).IsEnabled());
  EXPECT_EQ(Control<wxListBox>(CPgCaseNew::kContentsList).GetSelection(), 2);
  EXPECT_TRUE(Control<wxButton>(CPgCaseNew::kMoveUp).IsEnabled());
  // The selection follows the moved entry from 2 to 1. The two Witness entries change places, so
  // the paths below read the same as before the move.
  Page().OnMoveUp();
  EXPECT_EQ(Control<wxListBox>(CPgCaseNew::kContentsList).GetSelection(), 1);

  sheet.PressOk();
  EXPECT_EQ(m_choice.action, "NewCase");
  const std::string traffic = (m_forms.Path() / "Traffic.brfs").string();
  // Each entry of the contents gives one path, the master file's full path and the group's name
  // joined by a bar, in the order of the list.
  EXPECT_EQ(m_choice.paths, (std::vector<std::string>{traffic + "|Cover", traffic + "|Witness", traffic + "|Witness"}));
}

TEST_F(CaseWizardSheetTest, OneZerurizOpensTheFormsStepAndOkAfterAnotherPageLeavesTheChoice)
{
  const TempProfile profile;
  AddZeruriz("Traffic.brfs", "Traffic", {{"Witness"}});
  TestSheet& sheet = Open();
  // With a single zeruriz there is nothing to choose, so the page opens at the forms and hides the
  // buttons for changing the zeruriz and for the library.
  EXPECT_TRUE(Shown(CPgCaseNew::kFormsList));
  EXPECT_FALSE(Shown(CPgCaseNew::kChangeZeruriz));
  EXPECT_FALSE(Shown(CPgCaseNew::kZerurizLibraryButton));
  EXPECT_EQ(Control<wxStaticText>(CPgCaseNew::kInstruction).GetLabel(), "Select the forms.");
  ASSERT_TRUE(sheet.SetActivePage(1));
  EXPECT_EQ(m_choice.pageId, 2433);
  // Another page is active when OK is pressed, so the new case page must not write its forms into
  // the choice.
  sheet.PressOk();
  EXPECT_TRUE(m_choice.action.empty());
  EXPECT_TRUE(m_choice.paths.empty());
}

TEST_F(CaseWizardSheetTest, PrivateMessagesReturnToTheZerurizStepAndRunTheLibrary)
{
  const TempProfile profile;
  AddZeruriz("Traffic.brfs", "Traffic", {{"Witness"}});
  AddZeruriz("Fire.brfs", "Fire", {{"Scene"}});
  int libraryRuns = 0;
  bool libraryOk = false;
  CaseDialogs dialogs = g_caseDialogs.Get();
  // Counts the runs and answers with libraryOk, so the test can play both a cancelled and a
  // confirmed library dialog. It refers to locals of this test, so the previous dialogs must be
  // back before the test ends.
  dialogs.startupZerurizSelection = [&] {
    ++libraryRuns;
    return libraryOk;
  };
  const CaseDialogs previous = g_caseDialogs.Exchange(dialogs);
  Open();
  Page().OnZerurizSelected(0);
  Page().OnNext();
  ASSERT_TRUE(Shown(CPgCaseNew::kFormsList));

  // The library dialog cancelled: nothing changes.
  ASSERT_TRUE(PostMessage(Page().MessageTargetId(), Messages::kLinkClicked, 0, 0));
  ASSERT_TRUE(DispatchUntil([&] { return libraryRuns == 1; }));
  EXPECT_TRUE(Shown(CPgCaseNew::kFormsList));
  // Confirmed after a link click: the list is read again, the step stays.
  libraryOk = true;
  ASSERT_TRUE(PostMessage(Page().MessageTargetId(), Messages::kLinkClicked, 0, 0));
  ASSERT_TRUE(DispatchUntil([&] { return libraryRuns == 2; }));
  EXPECT_TRUE(Shown(CPgCaseNew::kFormsList));
  // Reading the list again drops the selected zeruriz: Next is disabled and the box title is back
  // to plain "Contents".
  EXPECT_FALSE(Control<wxButton>(CPgCaseNew::kNext).IsEnabled());
  EXPECT_EQ(Control<wxStaticBox>(CPgCaseNew::kContentsBox).GetLabel(), "Contents");

  ASSERT_TRUE(PostMessage(Page().MessageTargetId(), Messages::kCaseWizardZerurizStep, 0, 0));
  ASSERT_TRUE(DispatchUntil([&] { return Shown(CPgCaseNew::kZerurizList); }));
  EXPECT_FALSE(Shown(CPgCaseNew::kFormsList));
  EXPECT_FALSE(OkEnabled());
  // Going back to the zeruriz step also empties the preview.
  EXPECT_EQ(Control<kDrawingWnd>(CPgCaseNew::kPreview).Preview().drawing, nullptr);
  g_caseDialogs.Set(previous);
}

TEST(CaseWizardInstallTest, TheInstalledWizardKeepsTheOtherDialogs)
{
  CaseDialogs dialogs;
  // Set beforehand, to see that installing the wizard leaves this entry in place.
  dialogs.startupZerurizSelection = [] { return true; };
  const CaseDialogs previous = g_caseDialogs.Exchange(dialogs);
  InstallCaseWizard();
  EXPECT_TRUE(IsCaseWizardInstalled());
  EXPECT_TRUE(static_cast<bool>(g_caseDialogs.Get().startupZerurizSelection));
  g_caseDialogs.Set(previous);
  // The check relies on no wizard having been installed before this test, since the earlier set is
  // back now.
  EXPECT_FALSE(IsCaseWizardInstalled());
}

}  // namespace
}  // namespace case_wizard_sheet_test
