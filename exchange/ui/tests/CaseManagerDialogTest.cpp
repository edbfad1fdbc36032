/*
 * Drives the case manager dialog on its real layout, with a casebook and a zeruriz built in
 * memory. The fixture makes its own ZerurizCache the global list source, and the cache's load
 * callback hands out the prepared zeruriz for the master file's path. Tests call the dialog's
 * handlers or send events to its controls, then check the controls, the model and the list
 * m_groups that the dialog was given. Where the result of OK or Cancel matters, Run shows the
 * dialog modally.
 */
#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/ui/windows/kDrawingWnd.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/TempGlobals.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/formgroups/kActiveFormGroup.h"
#include "drawing/workbook/WorkbookFacts.h"
#include "drawing/workbook/kWrkBk.h"
#include "exchange/ui/CaseManagerInstall.h"
#include "exchange/ui/kCaseManageDlg.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/WxResourceEnvironment.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <tuple>
#include <wx/bmpbuttn.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/statbox.h>
#include <wx/timer.h>

namespace case_manager_dialog_test {

// Registered while statics are initialised, before the tests run; googletest owns the environment
// and deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

namespace fs = std::filesystem;

using Instance = std::tuple<int, std::string, std::string>;

constexpr std::uint16_t kPropDescription = 19;
// The globals' forms folder.
constexpr unsigned kFormsFolder = 3;
// Both documents carry this file name as their master file, which is how the casebook's zeruriz is
// found.
const std::string kMaster = "Traffic.brfs";

// Makes a form page the case manager offers: instances find it by its group name, and the lists
// show its label. The limit of 5 leaves Add enabled while the casebook holds one instance of the
// group.
std::unique_ptr<kDrawing> Form(const std::string& name, const std::string& group, const std::string& label)
{
  auto form = std::make_unique<kDrawing>(name, kDgmScale());
  form->SetPropertyInt(kDrawing::kPropSceneType, kDrawing::kSceneForm);
  form->SetProperty(WorkbookProp::kFormGroupName, group);
  form->SetProperty(WorkbookProp::kFormGroupLabel, label);
  form->SetProperty(WorkbookProp::kFormOccursMax, "5");
  form->SetFlag(kDrawing::kFlagSet, DrawingFlag::kFormShowInMngr, true);
  form->Exec_AddLayer("Form Entry");
  return form;
}

// A casebook of the forms folder's zeruriz "Traffic" (groups A and B, of no order between them) holding
// instance 7 of A, instance 9 of B and instance 4 of a group the zeruriz no longer has.
class CaseManagerDialogTest : public ::testing::Test {
protected:
  // The callbacks handed to the cache capture the fixture and read m_zeruriz when a zeruriz is
  // asked for, so it may be created later, in the body.
  CaseManagerDialogTest()
      : m_forms(m_globals->GetSysFldr(kFormsFolder)),
        m_cache(Services()),
        m_previousList(SetZerurizListSource([this] { return &m_cache; }))
  {
    m_strings.Set(5828, "Active Zeruriz: %1  Version %2");
    fs::create_directories(m_forms);
    // The file has to be there under its name, but its content is not read as a zeruriz: the load
    // callback returns the document made below.
    std::ofstream(m_forms / kMaster) << "zeruriz";
    auto workbook = std::make_unique<kWrkBk>();
    // Page A alone gets a description, so the tests see both forms of the preview caption, "A
    // label: Statement" and plain "B label".
    workbook->Exec_AppendDrawing(Form("A page", "A", "A label"))->SetProperty(kPropDescription, "Statement");
    workbook->Exec_AppendDrawing(Form("B page", "B", "B label"));
    m_zeruriz = std::make_shared<CCasebookDoc>(std::move(workbook));
    // The shared_ptr owns the document, so it must not delete itself.
    m_zeruriz->m_bAutoDelete = false;
    m_zeruriz->SetDocProperty(CCasebookDoc::kPropDocType, "1");
    m_zeruriz->SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    m_zeruriz->SetDocProperty(CCasebookDoc::kPropFsDescription, "Traffic");
    m_zeruriz->SetDocProperty(CCasebookDoc::kPropFsVersion, "4");
    m_casebook.m_bAutoDelete = false;
    m_casebook.SetDocProperty(CCasebookDoc::kPropDocType, "7");
    m_casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, kMaster);
    m_groups.push_back(std::make_unique<kActiveFormGroup>(7, "A"));
    m_groups.push_back(std::make_unique<kActiveFormGroup>(9, "B"));
    m_groups.push_back(std::make_unique<kActiveFormGroup>(4, "Gone"));
  }
  // The installed source captures this fixture, so it is replaced before the members go.
  ~CaseManagerDialogTest() override { SetZerurizListSource(m_previousList); }

  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_forms.string(); };
    services.loadZerurizFromFile = [this](const std::string& path, int) -> std::shared_ptr<ICasebookDocument> {
      return path == (m_forms / kMaster).string() ? m_zeruriz : nullptr;
    };
    return services;
  }
  template <typename Window>
  static Window& Control(kCaseManageDlg& dialog, int number)
  {
    // A control of another class fails the check just as a missing one does.
    auto* window = dynamic_cast<Window*>(dialog.FindWindow(number));
    EXPECT_NE(window, nullptr) << number;
    return *window;
  }
  static std::vector<std::string> Items(wxListBox& list)
  {
    std::vector<std::string> items;
    for (unsigned i = 0; i < list.GetCount(); ++i)
      items.push_back(list.GetString(i).ToStdString(wxConvUTF8));
    return items;
  }
  // Runs the dialog modally: the actions happen once it shows, then OK (or Cancel) ends it.
  int Run(kCaseManageDlg& dialog, const std::function<void()>& actions, bool ok)
  {
    // ShowModal blocks, so the actions come from a timer served by the dialog's own event loop.
    // The timer is a local that lives until ShowModal has returned.
    wxTimer user;
    user.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
      actions();
      if (ok)
        Click(dialog, wxID_OK);
      else
        dialog.EndModal(wxID_CANCEL);
    });
    user.StartOnce(20);
    return dialog.ShowModal();
  }
  static void Click(kCaseManageDlg& dialog, int button)
  {
    wxWindow* window = dialog.FindWindow(button);
    ASSERT_NE(window, nullptr) << button;
    // An event sent by hand would reach the handler of a disabled button too, so the state is
    // checked first, as a user's click would need it.
    ASSERT_TRUE(window->IsEnabled()) << button;
    wxCommandEvent click(wxEVT_BUTTON, button);
    click.SetEventObject(window);
    window->ProcessWindowEvent(click);
  }
  static void SelectContent(kCaseManageDlg& dialog, int index)
  {
    auto& contents = Control<wxListBox>(dialog, kCaseManageDlg::kContents);
    // SetSelection sends no event, so the one a user's click would cause is sent after it.
    contents.SetSelection(index);
    wxCommandEvent selected(wxEVT_LISTBOX, kCaseManageDlg::kContents);
    selected.SetEventObject(&contents);
    selected.SetInt(index);
    contents.ProcessWindowEvent(selected);
  }
  std::vector<Instance> Returned() const
  {
    std::vector<Instance> instances;
    for (const auto& group : m_groups)
      instances.emplace_back(group->groupId, group->groupName, group->zerurizMasterFile);
    return instances;
  }

  // The order of the members matters: m_forms takes its path from m_globals, and m_previousList
  // installs a source that points to m_cache.
  TempGlobals m_globals;
  FakeStringTable m_strings;
  fs::path m_forms;
  ZerurizCache m_cache;
  ZerurizListSource m_previousList;
  std::shared_ptr<CCasebookDoc> m_zeruriz;
  CCasebookDoc m_casebook{std::make_unique<kWrkBk>()};
  std::vector<std::unique_ptr<kActiveFormGroup>> m_groups;
};

TEST_F(CaseManagerDialogTest, TheLayoutShowsTheActiveZerurizItsGroupsAndTheCasebooksInstances)
{
  kCaseManageDlg dialog(m_casebook, m_groups);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(dialog.GetTitle(), "Case Manager");
  EXPECT_EQ(Control<wxWindow>(dialog, kCaseManageDlg::kZeruriz).GetLabel(), "Active Zeruriz: Traffic  Version 4");
  auto& forms = Control<wxListCtrl>(dialog, kCaseManageDlg::kForms);
  // The rows are the zeruriz's groups A and B, not the casebook's three instances; "(1)" below
  // counts the one instance of A.
  ASSERT_EQ(forms.GetItemCount(), 2);
  EXPECT_EQ(forms.GetItemText(0, 0), "A label");
  EXPECT_EQ(forms.GetItemText(0, 1), "(1)");
  EXPECT_EQ(forms.GetItemText(1, 0), "B label");
  EXPECT_EQ(Items(Control<wxListBox>(dialog, kCaseManageDlg::kContents)),
            (std::vector<std::string>{"A label", "B label"}));
  // The model's text has the instance number after a tab, while the list above shows the label
  // alone. The instance of "Gone" is in neither, since the zeruriz has no such group.
  EXPECT_EQ(dialog.Model().contentTexts, (std::vector<std::string>{"A label\t7", "B label\t9"}));
  EXPECT_TRUE(Control<wxWindow>(dialog, wxID_OK).IsEnabled());
  for (int button : {kCaseManageDlg::kMoveUp, kCaseManageDlg::kMoveDown, kCaseManageDlg::kDelete})
    EXPECT_TRUE(Control<wxBitmapButton>(dialog, button).GetBitmap().IsOk()) << button;
}

TEST_F(CaseManagerDialogTest, TheCasebooksOwnGroupIsPreviewedFromTheLoadedZeruriz)
{
  kCaseManageDlg dialog(m_casebook, m_groups);
  ASSERT_TRUE(dialog.Create(nullptr));
  // Nothing is previewed until a group is selected.
  EXPECT_EQ(Control<kDrawingWnd>(dialog, kCaseManageDlg::kPreview).Preview().drawing, nullptr);
  dialog.OnGroupSelected(0);
  const kDrawing* shown = dialog.Model().PreviewDrawing();
  ASSERT_NE(shown, nullptr);
  // A copy out of the loaded zeruriz names the form it was taken from.
  EXPECT_EQ(shown->Qry_Property(WorkbookProp::kZerurizName), "A page");
  EXPECT_NE(Control<kDrawingWnd>(dialog, kCaseManageDlg::kPreview).Preview().drawing, nullptr);
  EXPECT_EQ(Control<wxStaticBox>(dialog, kCaseManageDlg::kPreviewBox).GetLabel(), "A label: Statement");
  EXPECT_TRUE(Control<wxWindow>(dialog, kCaseManageDlg::kAdd).IsEnabled());

  dialog.OnGroupSelected(1);
  ASSERT_NE(dialog.Model().PreviewDrawing(), nullptr);
  EXPECT_EQ(dialog.Model().PreviewDrawing()->Qry_Property(WorkbookProp::kZerurizName), "B page");
  // The B page has no description, so the caption is the label without a colon.
  EXPECT_EQ(Control<wxStaticBox>(dialog, kCaseManageDlg::kPreviewBox).GetLabel(), "B label");
}

TEST_F(CaseManagerDialogTest, OkHandsBackTheInstancesInTheUsersOrder)
{
  // An added instance has number 0 and carries the master file's full path; those that were
  // already there keep their number and their empty path.
  const std::string added = (m_forms / kMaster).string();
  struct Case {
    const char* name;
    std::function<void(kCaseManageDlg&)> act;
    std::vector<Instance> returned;
  };
  const Case cases[] = {
      {"as they were, the unknown group left out", [](kCaseManageDlg&) {}, {{7, "A", ""}, {9, "B", ""}}},
      {"B moved before A",
       [](kCaseManageDlg& dialog) {
         // Contents are A 7 and B 9; moving index 1 up by one gives B 9, A 7.
         SelectContent(dialog, 1);
         Click(dialog, kCaseManageDlg::kMoveUp);
       },
       {{9, "B", ""}, {7, "A", ""}}},
      {"an A added after the groups of its order",
       [](kCaseManageDlg& dialog) {
         // Selecting the offered group enables Add, which Click insists on. The groups have no
         // order between them, so the new A goes to the end, behind B.
         dialog.OnGroupSelected(0);
         Click(dialog, kCaseManageDlg::kAdd);
       },
       {{7, "A", ""}, {9, "B", ""}, {0, "A", added}}},
      {"the 9 deleted",
       [](kCaseManageDlg& dialog) {
         SelectContent(dialog, 1);
         Click(dialog, kCaseManageDlg::kDelete);
       },
       {{7, "A", ""}}},
  };
  for (const Case& c : cases) {
    // OK rewrote the list in the previous round, so each case starts again from the same three
    // instances.
    m_groups.clear();
    m_groups.push_back(std::make_unique<kActiveFormGroup>(7, "A"));
    m_groups.push_back(std::make_unique<kActiveFormGroup>(9, "B"));
    m_groups.push_back(std::make_unique<kActiveFormGroup>(4, "Gone"));
    kCaseManageDlg dialog(m_casebook, m_groups);
    ASSERT_TRUE(dialog.Create(nullptr)) << c.name;
    EXPECT_EQ(Run(
                  dialog, [&] { c.act(dialog); }, true),
              wxID_OK)
        << c.name;
    EXPECT_EQ(Returned(), c.returned) << c.name;
  }
}

TEST_F(CaseManagerDialogTest, CancelLeavesTheCallersList)
{
  kCaseManageDlg dialog(m_casebook, m_groups);
  ASSERT_TRUE(dialog.Create(nullptr));
  const auto act = [&] {
    SelectContent(dialog, 0);
    Click(dialog, kCaseManageDlg::kDelete);
  };
  EXPECT_EQ(Run(dialog, act, false), wxID_CANCEL);
  // The deletion stayed in the dialog's model: A 7 is still here, and so is "Gone", which OK would
  // have dropped.
  EXPECT_EQ(Returned(), (std::vector<Instance>{{7, "A", ""}, {9, "B", ""}, {4, "Gone", ""}}));
}

TEST_F(CaseManagerDialogTest, WithoutTheZerurizTheListsStayEmptyAndOkStaysOff)
{
  // No "Fire.brfs" was written to the forms folder, so the casebook has no loaded zeruriz. The
  // label then keeps the text of the layout, without description and version.
  m_casebook.SetDocProperty(CCasebookDoc::kPropFsMasterFile, "Fire.brfs");
  kCaseManageDlg dialog(m_casebook, m_groups);
  ASSERT_TRUE(dialog.Create(nullptr));
  EXPECT_EQ(Control<wxListCtrl>(dialog, kCaseManageDlg::kForms).GetItemCount(), 0);
  EXPECT_EQ(Control<wxListBox>(dialog, kCaseManageDlg::kContents).GetCount(), 0u);
  EXPECT_EQ(Control<wxWindow>(dialog, kCaseManageDlg::kZeruriz).GetLabel(), "Active Zeruriz:");
  EXPECT_FALSE(Control<wxWindow>(dialog, wxID_OK).IsEnabled());
  EXPECT_EQ(Run(
                dialog, [] {}, false),
            wxID_CANCEL);
  // The instances are not lost: the caller still has its three, although the dialog listed none.
  EXPECT_EQ(m_groups.size(), 3u);
}

TEST(CaseManagerInstallTest, StartUpInstallsItAsTheCaseManager)
{
  // g_caseDialogs is shared by the whole process, so what was installed before is put back at the
  // end.
  const CaseDialogs previous = g_caseDialogs.Get();
  InstallCaseManager();
  EXPECT_TRUE(IsCaseManagerInstalled());
  g_caseDialogs.Set(previous);
}

}  // namespace
}  // namespace case_manager_dialog_test
