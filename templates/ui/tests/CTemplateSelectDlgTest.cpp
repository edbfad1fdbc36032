/*
 * Drives the template selection dialog with four made-up templates and checks what its list,
 * menus, tips and result show. The fixture fills the strings and catalogue first, and each test
 * then opens the dialog, acts through its controls or hand-made events and lets the event loop
 * run. Effects that come later, such as a search or a posted message, are awaited with a time
 * limit instead of a fixed pause. A last test, without the fixture, covers installing the dialog
 * among the other drawing dialogs.
 */
#include "templates/ui/CTemplateSelectDlg.h"

#include "casebook/templates/TemplateIcons.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/settings/ProfileAccess.h"
#include "core/ui/SearchEdit.h"
#include "core/ui/SearchEditEdit.h"
#include "symbols/ui/CTemplateListCtrl.h"
#include "templates/tests/SelectionFakes.h"
#include "templates/ui/TemplateSelectInstall.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/WxResources.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/tooltip.h>
#include <wx/utils.h>

namespace template_select_dlg_test {

// Registered while globals are initialised, so it is set up before the first test runs. GoogleTest
// takes ownership of the environment, and the variable exists only to make the call happen.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using namespace template_select;

// Runs the event loop until the condition holds or five seconds have passed; whether it holds.
bool YieldUntil(const std::function<bool()>& condition)
{
  // The steady clock keeps the limit right even if the system time is changed during a run.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    // The short sleep lets timers such as the typing pause run down without keeping the processor
    // busy; the yield then delivers their events.
    wxMilliSleep(10);
    wxYield();
  }
  return true;
}

std::vector<std::string> Labels(const wxListCtrl& list)
{
  std::vector<std::string> labels;
  for (long i = 0; i < list.GetItemCount(); ++i)
    labels.push_back(list.GetItemText(i).utf8_string());
  return labels;
}

class CTemplateSelectDlgTest : public ::testing::Test {
protected:
  // Strings and templates are in place before Open, because the dialog is created from them. The
  // templates are added as Truck, Bus, Kitchen, Bathroom, an order that differs from the
  // alphabetical one the tests expect in the list.
  CTemplateSelectDlgTest()
  {
    strings.Set(kStrSelectHint, "Select a drawing template");
    strings.Set(kStrAll, "All");
    strings.Set(kStrSearch, "Search");
    strings.Set(kStrNoMatches, "No matches were found.");
    strings.Set(kStrRefreshList, "Refresh List");
    strings.Set(kStrRotateLabelled, "Rotate (%1) Diagram");
    // Two groups: Vehicles (Truck, Bus) and Rooms (Kitchen, Bathroom).
    for (const auto& [group, label] :
         {std::pair{"Vehicles", "Truck"}, {"Vehicles", "Bus"}, {"Rooms", "Kitchen"}, {"Rooms", "Bathroom"}})
      catalogue.templates.push_back(MakeTemplate(folder.Path(), "Custom", "Incident", group, label, MakeIconText()));
    services.isDocumentOpen = [](const std::string&) { return false; };
    services.productName = [] { return std::string("Quenda"); };
  }
  ~CTemplateSelectDlgTest() override
  {
    // Destroy may only put the dialog on the pending list. The yield gives wxWidgets the chance to
    // delete it while the catalogue, strings and services, which are members, still exist.
    if (dialog)
      dialog->Destroy();
    wxYield();
  }

  CTemplateSelectDlg& Open()
  {
    // The dialog is made with new because Destroy deletes it. A test that opens a second one must
    // first destroy the first and clear the pointer, or the first is left behind.
    dialog = new CTemplateSelectDlg(catalogue, nullptr, nullptr, services);
    EXPECT_TRUE(dialog->Create(nullptr));
    dialog->Show();
    wxYield();
    return *dialog;
  }

  TempFolder folder;
  TempProfile profile;
  FakeStringTable strings;
  FakeSelectCatalogue catalogue;
  TemplateSelectServices services = TemplateSelectServices::Defaults();
  // Not an owning pointer: wxWidgets deletes the dialog, so it is set to null once a test has
  // destroyed it.
  CTemplateSelectDlg* dialog = nullptr;
};

TEST_F(CTemplateSelectDlgTest, SearchingAndDoubleClickingAnIconGivesItsTemplate)
{
  CTemplateSelectDlg& dlg = Open();
  // Three entries: "All" and the two groups.
  EXPECT_EQ(dlg.Groups().GetCount(), 3u);
  EXPECT_EQ(dlg.Groups().GetStringSelection().utf8_string(), "All");
  EXPECT_EQ(Labels(dlg.List()), (std::vector<std::string>{"Bathroom", "Bus", "Kitchen", "Truck"}));
  EXPECT_EQ(dlg.List().GetImageList(wxIMAGE_LIST_NORMAL)->GetImageCount(), 4);
  EXPECT_EQ(dlg.StatusText(), "Select a drawing template");

  // The search runs after the box's typing pause.
  dlg.SearchBox().GetEdit()->SetValue("KIT");
  // The label is "Kitchen" and the search text "KIT", so this also shows that case is ignored and
  // part of a label is enough.
  ASSERT_TRUE(YieldUntil([&] { return dlg.List().GetItemCount() == 1; }));
  EXPECT_EQ(Labels(dlg.List()), (std::vector<std::string>{"Kitchen"}));

  dlg.SearchBox().GetEdit()->SetValue("nothing like it");
  ASSERT_TRUE(YieldUntil([&] { return dlg.List().GetItemCount() == 0; }));
  // An empty list has to come with the notice, and the next search, which finds something, has to
  // take it away again.
  EXPECT_TRUE(dlg.NoMatches().IsShown());

  dlg.SearchBox().GetEdit()->SetValue("bus");
  ASSERT_TRUE(YieldUntil([&] { return dlg.List().GetItemCount() == 1; }));
  EXPECT_FALSE(dlg.NoMatches().IsShown());

  // The activation event below is made by hand and names no row, so the row is selected
  // beforehand. After the search, row 0 is the bus.
  dlg.List().SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, LayoutControlId(CTemplateSelectDlg::kList));
  activated.SetEventObject(&dlg.List());
  dlg.List().GetEventHandler()->ProcessEvent(activated);
  // The double click posts OK to the dialog.
  ASSERT_TRUE(YieldUntil([&] { return dlg.GetReturnCode() == wxID_OK; }));
  EXPECT_EQ(dlg.GetResult().path, (folder.Path() / "Bus.pwdt").string());
  EXPECT_EQ(dlg.GetResult().sceneType, kSceneIncident);
  // Exactly one entry: accepting a template records its use once.
  EXPECT_EQ(catalogue.used, (std::vector<std::string>{dlg.GetResult().path}));
}

TEST_F(CTemplateSelectDlgTest, ChoosingAGroupShowsItsTemplatesAndIsRememberedWhenTheDialogGoes)
{
  CTemplateSelectDlg& dlg = Open();
  dlg.Groups().SetSelection(1);  // Rooms
  // SetSelection changes the box without sending an event, so the choice event is sent by hand
  // with the same index.
  wxCommandEvent chosen(wxEVT_CHOICE, LayoutControlId(CTemplateSelectDlg::kGroupCombo));
  chosen.SetInt(1);
  chosen.SetEventObject(&dlg.Groups());
  dlg.GetEventHandler()->ProcessEvent(chosen);
  EXPECT_EQ(Labels(dlg.List()), (std::vector<std::string>{"Bathroom", "Kitchen"}));
  dialog->Destroy();
  // Cleared so that the fixture does not destroy the same dialog twice. The yield lets the first
  // dialog go before the second reads the remembered group.
  dialog = nullptr;
  wxYield();

  CTemplateSelectDlg& again = Open();
  EXPECT_EQ(again.Groups().GetStringSelection().utf8_string(), "Rooms");
  EXPECT_EQ(Labels(again.List()), (std::vector<std::string>{"Bathroom", "Kitchen"}));
}

TEST_F(CTemplateSelectDlgTest, ResizingKeepsTheButtonsAtTheLowerRightAndGrowsTheList)
{
  CTemplateSelectDlg& dlg = Open();
  const wxSize start = dlg.GetSize();
  EXPECT_EQ(dlg.GetMinSize().GetHeight(), start.GetHeight());
  EXPECT_EQ(dlg.GetMinSize().GetWidth(), dlg.SearchBox().GetSize().GetWidth() + 100);
  // Measures a button's distance from the lower right corner of the client area. A button that
  // moves along with that corner gives the same value before and after resizing.
  const auto fromLowerRight = [&dlg](int id) {
    const wxRect button = dlg.FindWindow(id)->GetRect();
    const wxSize client = dlg.GetClientSize();
    return wxSize(client.GetWidth() - button.GetRight(), client.GetHeight() - button.GetBottom());
  };
  const wxSize ok = fromLowerRight(wxID_OK);
  const wxSize more = fromLowerRight(LayoutControlId(CTemplateSelectDlg::kMoreButton));
  const wxSize cancel = fromLowerRight(wxID_CANCEL);
  const wxSize list = dlg.List().GetSize();

  dlg.SetSize(start + wxSize(150, 120));
  // Some platforms apply a new size only later, so the test waits for it before it measures.
  ASSERT_TRUE(YieldUntil([&] { return dlg.GetSize() == start + wxSize(150, 120); }));
  dlg.Layout();
  EXPECT_EQ(fromLowerRight(wxID_OK), ok);
  EXPECT_EQ(fromLowerRight(LayoutControlId(CTemplateSelectDlg::kMoreButton)), more);
  EXPECT_EQ(fromLowerRight(wxID_CANCEL), cancel);
  // The list takes the whole growth, 150 across and 120 down, while the buttons only move.
  EXPECT_EQ(dlg.List().GetSize(), list + wxSize(150, 120));

  // Never below the first height nor the search box's width plus 100 pixels.
  dlg.SetSize(wxSize(50, 50));
  wxYield();
  EXPECT_GE(dlg.GetSize().GetWidth(), dlg.GetMinSize().GetWidth());
  EXPECT_GE(dlg.GetSize().GetHeight(), start.GetHeight());
}

TEST_F(CTemplateSelectDlgTest, TheMenusFollowTheirPlan)
{
  CTemplateSelectDlg& dlg = Open();
  const std::unique_ptr<wxMenu> moreMenu = dlg.MakeMenu(true);
  ASSERT_TRUE(moreMenu);
  // The popup is a plain pointer obtained from moreMenu, so moreMenu has to stay in scope while it
  // is used.
  wxMenu* more = CTemplateSelectDlg::PopupOf(*moreMenu);
  ASSERT_TRUE(more);
  EXPECT_NE(more->FindItem(Commands::kEmptyPerson), nullptr);
  // Nothing is selected yet, so the commands that act on a template are disabled while the
  // settings stay available.
  EXPECT_FALSE(more->IsEnabled(Commands::kTemplateRotate));
  EXPECT_FALSE(more->IsEnabled(Commands::kTemplateDelete));
  EXPECT_TRUE(more->IsEnabled(Commands::kTemplateSettings));
  EXPECT_EQ(more->GetLabel(Commands::kUpdateTemplateList).utf8_string(), "Refresh List");

  // Row 3 is the last of the alphabetical list. With it selected, deleting becomes possible.
  dlg.List().SetItemState(3, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);  // Truck
  const std::unique_ptr<wxMenu> itemMenu = dlg.MakeMenu(false);
  ASSERT_TRUE(itemMenu);
  wxMenu* onItem = CTemplateSelectDlg::PopupOf(*itemMenu);
  ASSERT_TRUE(onItem);
  EXPECT_EQ(onItem->FindItem(Commands::kUpdateTemplateList), nullptr);
  EXPECT_TRUE(onItem->IsEnabled(Commands::kTemplateDelete));
}

TEST_F(CTemplateSelectDlgTest, AReloadMessageRebuildsTheListWhileShown)
{
  CTemplateSelectDlg& dlg = Open();
  // Added behind the open dialog's back: the list still holds four items until the message makes
  // it read the catalogue again, then five.
  catalogue.templates.push_back(MakeTemplate(folder.Path(), "Custom", "Incident", "Rooms", "Garage", MakeIconText()));
  ASSERT_TRUE(PostMessage(dlg.MessageTargetId(), Messages::kTemplateReloadDone, 0, 0));
  ASSERT_TRUE(YieldUntil([&] { return dlg.List().GetItemCount() == 5; }));
  EXPECT_EQ(IniReadString("PrivTemplates", "TemplatesManualUpdate", ""), "0");
}

// The tip the list shows with the mouse over the middle of the item's label; empty for none.
std::string TipOverItem(CTemplateListCtrl& list, long item)
{
  wxRect label;
  // The marker text keeps a label without a rectangle apart from an item that simply has no tip.
  if (!list.GetItemRect(item, label, wxLIST_RECT_LABEL) || label.IsEmpty())
    return "<no label>";
  wxMouseEvent motion(wxEVT_MOTION);
  // The middle of the label: one at x 10 and 40 wide is hit at x 30.
  motion.SetPosition(label.GetPosition() + wxPoint(label.GetWidth() / 2, label.GetHeight() / 2));
  list.ProcessWindowEvent(motion);
  return list.GetToolTip() != nullptr ? list.GetToolTip()->GetTip().utf8_string() : std::string();
}

TEST_F(CTemplateSelectDlgTest, TheListTipsShowTheDescriptionOfEachItemsTemplate)
{
  const std::string a50(50, 'a');
  // The descriptions are set before the dialog opens, so its first filling of the list already
  // sees them.
  for (const auto& info : catalogue.templates) {
    if (info->GetLabel() == "Kitchen")
      info->SetDescription(a50 + "A kitchen with an island");
    if (info->GetLabel() == "Bus")
      info->SetDescription("A city bus");
  }
  CTemplateSelectDlg& dlg = Open();
  ASSERT_EQ(Labels(dlg.List()), (std::vector<std::string>{"Bathroom", "Bus", "Kitchen", "Truck"}));
  // The last row's label must have a real rectangle before the mouse can be placed on any label.
  ASSERT_TRUE(YieldUntil([&] {
    wxRect rect;
    return dlg.List().GetItemRect(3, rect, wxLIST_RECT_LABEL) && !rect.IsEmpty();
  }));
  // The run of 50 letters has no space, and the tip is expected to break right after it. Row 2 is
  // the kitchen in the sorted list.
  EXPECT_EQ(TipOverItem(dlg.List(), 2), a50 + "\nA kitchen with an island");
  EXPECT_EQ(TipOverItem(dlg.List(), 1), "A city bus");
  EXPECT_EQ(TipOverItem(dlg.List(), 0), "") << "a template without a description has no tip";

  // A search fills the list anew: the single item is the bus, whatever stood first before.
  dlg.SearchBox().GetEdit()->SetValue("bus");
  ASSERT_TRUE(YieldUntil([&] { return dlg.List().GetItemCount() == 1; }));
  // Row 0 was the bathroom, which had no tip. Getting the bus here shows that tips follow the new
  // rows and not the old positions.
  EXPECT_EQ(TipOverItem(dlg.List(), 0), "A city bus");
}

TEST(TemplateSelectInstallTest, StartUpInstallsTheDialogAndKeepsTheOtherDialogs)
{
  // SetDrawingDialogs returns the set it replaces, so this call saves the present dialogs, and the
  // last one puts them back while handing over what the installation left.
  DrawingDialogs before = SetDrawingDialogs({});
  DrawingDialogs kept;
  // Serves as a marker: if installing replaced the whole set instead of adding to it, this
  // function would be gone.
  kept.askCommand = [](IDrawingWindow*, const std::string&, std::string&) { return true; };
  SetDrawingDialogs(kept);
  InstallTemplateSelectDialog([] { return nullptr; });
  EXPECT_TRUE(IsTemplateSelectDialogInstalled());
  DrawingDialogs now = SetDrawingDialogs(std::move(before));
  EXPECT_TRUE(static_cast<bool>(now.askCommand));
  EXPECT_TRUE(static_cast<bool>(now.selectTemplate));
}

}  // namespace
}  // namespace template_select_dlg_test
