/*
 * Drives the start-up selection tree with simulated clicks and checks its boxes, its messages and
 * the hide list it keeps in the profile. ZerurizList supplies the tree's content through the
 * global list source, and TempProfile supplies the stored setting; both must stand before Open,
 * because the dialog fills its tree from them. Accept then writes the unchecked entries back,
 * which the tests read through Stored or by opening the dialog again. The fixture's helpers find
 * items by their text and click at real positions in the tree.
 */
#include "ui/dialogs/CDlgStartupZerurizSelection.h"

#include "casebook/document/CCasebookDoc.h"
#include "core/language/LoadResString.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/tables/ZerurizCache.h"
#include "core/testing/ZerurizFakes.h"
#include "profile/ProfileFile.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>
#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>

namespace startup_zeruriz_selection_test {

// Set up before the tests run, since GoogleTest takes global environments only until RUN_ALL_TESTS
// starts. The variable exists just to make the call.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// One test entry. A bar in the group separates several names, so "Traffic | Police" lists the
// entry under both groups.
struct Zeruriz {
  std::string description;
  std::string group;
  std::string file;
};

// A forms folder of zeruriz files, each loading as a document with its description, group name and
// master file, installed as the globals' zeruriz list while it lives.
class ZerurizList {
public:
  // The services and the source capture this and look at the folder and the facts only when
  // called, so the files can be written after the cache is built, as long as nobody asks for the
  // list in between.
  explicit ZerurizList(const std::vector<Zeruriz>& zerurizs)
      : m_cache(Services()), m_previous(SetZerurizListSource([this] { return &m_cache; }))
  {
    for (const Zeruriz& zeruriz : zerurizs) {
      // The content is a filler: the loader below answers from m_facts and never opens the file.
      // The file only has to exist in the forms folder.
      std::ofstream(m_folder.Path() / zeruriz.file) << "zeruriz";
      m_facts[(m_folder.Path() / zeruriz.file).string()] = zeruriz;
    }
  }
  // The source points into this object, so the previous one must be back before the cache goes.
  ~ZerurizList() { SetZerurizListSource(m_previous); }
  // A copy's callbacks would still point at the object copied from.
  ZerurizList(const ZerurizList&) = delete;
  ZerurizList& operator=(const ZerurizList&) = delete;

private:
  ZerurizServices Services()
  {
    ZerurizServices services;
    services.formsFolder = [this] { return m_folder.Path().string(); };
    services.loadZerurizFromFile = [this](const std::string& path, int) -> std::shared_ptr<ICasebookDocument> {
      // The key is the full path as the constructor built it; at throws for a path that was not
      // registered.
      const Zeruriz& zeruriz = m_facts.at(path);
      auto document = std::make_shared<FakeDocument>(zeruriz.file);
      document->SetDocProperty(2, zeruriz.description);
      document->SetDocProperty(19, zeruriz.group);
      return document;
    };
    return services;
  }

  // Declaration order matters: the folder and the facts are built before the cache that reads them
  // and destroyed after it.
  TempFolder m_folder;
  std::map<std::string, Zeruriz> m_facts;
  ZerurizCache m_cache;
  ZerurizListSource m_previous;
};

// These give the groups Police with Crash Report, Site without children, and Traffic with Crash
// Report and Ticket. Crash Report stands in two groups, which shows that each place has its own
// check box.
const std::vector<Zeruriz> kZerurizs = {
    {"Crash Report", "Traffic | Police", "cr.brfs"},
    {"Ticket", "Traffic", "t.brfs"},
    {"Site", "", "site.brfs"},
};

// Hands the event straight to the button, so its handler has run when this returns. A missing
// button ends only this helper, not the calling test.
void Click(wxDialog& dialog, int id)
{
  auto* button = dynamic_cast<wxButton*>(dialog.FindWindow(id));
  ASSERT_NE(button, nullptr) << id;
  wxCommandEvent click(wxEVT_BUTTON, id);
  click.SetEventObject(button);
  button->HandleWindowEvent(click);
}

class StartupZerurizSelection : public ::testing::Test {
protected:
  void SetUp() override
  {
    // The query reads m_messages at each call, so a test can turn messages off while the dialog is
    // open.
    m_previousDisplay = SetMessageDisplayQuery([this] { return m_messages ? 1 : 0; });
  }
  void TearDown() override
  {
    if (m_dialog != nullptr)
      m_dialog->Destroy();
    // Lets the postponed deletion of the dialog take place before the display query is restored.
    // The test's own list and profile are already gone here, as locals of the test body.
    DispatchPendingEvents();
    SetMessageDisplayQuery(m_previousDisplay);
  }

  CDlgStartupZerurizSelection& Open()
  {
    // Overwrites m_dialog without destroying the old one, so a test that opens a second time must
    // destroy the first itself.
    m_dialog = new CDlgStartupZerurizSelection;
    EXPECT_TRUE(m_dialog->Create(nullptr));
    m_dialog->Show();
    DispatchPendingEvents();
    return *m_dialog;
  }

  // Without a child name the result is the group's own item. The group is needed even for a child,
  // since the same description can stand under several groups. When nothing matches, the test
  // fails and the returned item is invalid.
  wxTreeItemId Item(const std::string& group, const std::string& child = {})
  {
    wxTreeCtrl& tree = m_dialog->Tree();
    for (const wxTreeItemId& item : m_dialog->Groups()) {
      if (tree.GetItemText(item) != group)
        continue;
      if (child.empty())
        return item;
      wxTreeItemIdValue cookie;
      for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie))
        if (tree.GetItemText(c) == child)
          return c;
    }
    ADD_FAILURE() << group << "/" << child;
    return {};
  }

  bool Checked(const std::string& group, const std::string& child = {})
  {
    return m_dialog->IsChecked(Item(group, child));
  }

  // A mouse click at the point of the tree, as the toolkit delivers it.
  void ClickAt(const wxPoint& point)
  {
    wxTreeCtrl& tree = m_dialog->Tree();
    // A click is a press and a release, and only the press reports the button as held down.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent mouse(type);
      mouse.SetPosition(point);
      mouse.m_leftDown = type == wxEVT_LEFT_DOWN;
      mouse.SetEventObject(&tree);
      tree.HandleWindowEvent(mouse);
    }
    DispatchPendingEvents();
  }

  // Clicks the item's check box, found by hit testing left of the item's text.
  void ClickBox(const wxTreeItemId& item)
  {
    wxTreeCtrl& tree = m_dialog->Tree();
    tree.EnsureVisible(item);
    // The item may get its place only after some events. The outcome of the wait is ignored here
    // because the assertion below repeats the check.
    DispatchUntil([&] {
      wxRect text;
      return tree.GetBoundingRect(item, text, true) && text.GetWidth() > 0;
    });
    wxRect text;
    ASSERT_TRUE(tree.GetBoundingRect(item, text, true));
    // Goes left pixel by pixel at half the text's height until the hit test reports the state
    // icon, which is the check box. With text starting at 60 it tries 59, 58 and so on down to 0,
    // so the test needs no fixed icon sizes.
    for (int x = text.GetLeft() - 1; x >= 0; --x) {
      const wxPoint point(x, text.GetTop() + text.GetHeight() / 2);
      int flags = 0;
      if (tree.HitTest(point, flags) == item && (flags & wxTREE_HITTEST_ONITEMSTATEICON) != 0) {
        ClickAt(point);
        return;
      }
    }
    FAIL() << "no check box left of " << tree.GetItemText(item);
  }

  // Does not scroll, unlike ClickBox, so the item must already be in view.
  void ClickText(const wxTreeItemId& item)
  {
    wxRect text;
    ASSERT_TRUE(m_dialog->Tree().GetBoundingRect(item, text, true));
    ClickAt(wxPoint(text.GetLeft() + text.GetWidth() / 2, text.GetTop() + text.GetHeight() / 2));
  }

  // An empty optional means the setting was never written, which differs from a stored empty list.
  std::optional<std::string> Stored(const TempProfile& profile)
  {
    return profile::ReadString(profile.File(), "ZerurizCustomSettings", "HideZerurizFileNames");
  }

  bool m_messages = true;
  IntSettingQuery m_previousDisplay;
  CDlgStartupZerurizSelection* m_dialog = nullptr;
};

TEST_F(StartupZerurizSelection, TheLabelJoinsTheTwoStringsWithABlank)
{
  const ZerurizList zerurizs(kZerurizs);
  const TempProfile profile;
  Open();
  const auto* label = dynamic_cast<wxStaticText*>(m_dialog->FindWindow(CDlgStartupZerurizSelection::kLabel));
  ASSERT_NE(label, nullptr);
  const std::string expected = LoadResString(2654) + " " + LoadResString(2653);
  EXPECT_EQ(expected,
            "Select the zerurizs you would like to use for new casebooks. Zeruriz selections can be changed at any "
            "time via the Options dialog on the File menu.");
  // Wrapping the label may have put line breaks in place of blanks, so they are turned back before
  // comparing.
  wxString shown = label->GetLabel();
  shown.Replace("\n", " ");
  EXPECT_EQ(shown.utf8_string(), expected);
}

TEST_F(StartupZerurizSelection, FillsTheTreeFromTheLoadedZerurizsAndTheStoredList)
{
  const ZerurizList zerurizs(kZerurizs);
  // An entry is the group name followed directly by the file name, set between bars: "Traffic" and
  // "cr.brfs" give "Trafficcr.brfs". Site stands at the top level, and its own name takes the
  // group's place.
  const TempProfile profile("[ZerurizCustomSettings]\r\nHideZerurizFileNames=|Trafficcr.brfs|Sitesite.brfs|\r\n");
  Open();
  std::vector<std::string> groups;
  for (const wxTreeItemId& group : m_dialog->Groups())
    groups.push_back(m_dialog->Tree().GetItemText(group).utf8_string());
  EXPECT_EQ(groups, (std::vector<std::string>{"Police", "Site", "Traffic"}));
  EXPECT_TRUE(Checked("Police", "Crash Report"));
  EXPECT_FALSE(Checked("Site"));
  // Hidden under Traffic only; the same file stays checked under Police, because the entry names
  // the group as well.
  EXPECT_FALSE(Checked("Traffic", "Crash Report"));
  EXPECT_TRUE(Checked("Traffic", "Ticket"));
  // Ticket is still checked, and one checked child is enough to keep the group checked.
  EXPECT_TRUE(Checked("Traffic"));
}

TEST_F(StartupZerurizSelection, CheckBoxesKeepGroupsAndZerurizsInStep)
{
  const ZerurizList zerurizs(kZerurizs);
  const TempProfile profile;
  Open();
  // Unchecking the last checked zeruriz of a group unchecks the group.
  ClickBox(Item("Traffic", "Crash Report"));
  EXPECT_FALSE(Checked("Traffic", "Crash Report"));
  EXPECT_TRUE(Checked("Traffic"));
  ClickBox(Item("Traffic", "Ticket"));
  EXPECT_FALSE(Checked("Traffic", "Ticket"));
  EXPECT_FALSE(Checked("Traffic"));
  // Checking any zeruriz checks the group again.
  ClickBox(Item("Traffic", "Ticket"));
  EXPECT_TRUE(Checked("Traffic"));
  EXPECT_FALSE(Checked("Traffic", "Crash Report"));
  // A group's box gives all its zerurizs its state and opens it.
  ClickBox(Item("Traffic"));
  // The group was checked with only Ticket on, so the click clears the group and both children
  // instead of adding the missing one.
  EXPECT_FALSE(Checked("Traffic", "Crash Report"));
  EXPECT_FALSE(Checked("Traffic", "Ticket"));
  ClickBox(Item("Traffic"));
  EXPECT_TRUE(Checked("Traffic", "Crash Report"));
  EXPECT_TRUE(Checked("Traffic", "Ticket"));
  EXPECT_TRUE(m_dialog->Tree().IsExpanded(Item("Traffic")));
  // A group without zeruriz items changes alone.
  ClickBox(Item("Site"));
  EXPECT_FALSE(Checked("Site"));
  // The text is no check box.
  ClickText(Item("Police", "Crash Report"));
  ClickText(Item("Site"));
  // One item was checked and the other unchecked before the text clicks, so a toggle in either
  // direction would show.
  EXPECT_TRUE(Checked("Police", "Crash Report"));
  EXPECT_FALSE(Checked("Site"));
}

TEST_F(StartupZerurizSelection, SelectAllAndSelectNoneSetEveryBox)
{
  const ZerurizList zerurizs(kZerurizs);
  const TempProfile profile("[ZerurizCustomSettings]\r\nHideZerurizFileNames=|Trafficcr.brfs|Sitesite.brfs|\r\n");
  Open();
  Click(*m_dialog, CDlgStartupZerurizSelection::kSelectAll);
  for (const auto& [group, child] : std::vector<std::pair<std::string, std::string>>{
           {"Police", ""}, {"Police", "Crash Report"}, {"Site", ""}, {"Traffic", ""}, {"Traffic", "Crash Report"}})
    EXPECT_TRUE(Checked(group, child)) << group << "/" << child;
  EXPECT_TRUE(m_dialog->Accept());
  EXPECT_EQ(Stored(profile), "");
  // Accept has left the dialog open, so the same one serves for the opposite button.
  Click(*m_dialog, CDlgStartupZerurizSelection::kSelectNone);
  for (const auto& [group, child] : std::vector<std::pair<std::string, std::string>>{
           {"Police", ""}, {"Police", "Crash Report"}, {"Site", ""}, {"Traffic", ""}, {"Traffic", "Ticket"}})
    EXPECT_FALSE(Checked(group, child)) << group << "/" << child;
}

TEST_F(StartupZerurizSelection, OkStoresTheUncheckedZerurizsAndReopensWithThem)
{
  const ZerurizList zerurizs(kZerurizs);
  const TempProfile profile;
  Open();
  ClickBox(Item("Traffic", "Crash Report"));
  ClickBox(Item("Site"));
  EXPECT_TRUE(m_dialog->Accept());
  // The entries follow the order of the names, not of the clicks: Traffic was clicked first but
  // comes last.
  EXPECT_EQ(Stored(profile), "|Sitesite.brfs|Trafficcr.brfs|");
  m_dialog->Destroy();
  Open();
  EXPECT_TRUE(Checked("Police", "Crash Report"));
  EXPECT_FALSE(Checked("Traffic", "Crash Report"));
  EXPECT_TRUE(Checked("Traffic", "Ticket"));
  EXPECT_FALSE(Checked("Site"));
}

TEST_F(StartupZerurizSelection, OkWithNoGroupCheckedStaysAndStoresNothing)
{
  const ZerurizList zerurizs(kZerurizs);
  const TempProfile profile;
  Open();
  Click(*m_dialog, CDlgStartupZerurizSelection::kSelectNone);
  {
    // The block ends this recorder before the second one starts, so each sees only its own call.
    const MessageBoxRecorder boxes;
    EXPECT_FALSE(m_dialog->Accept());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Select at least one zeruriz."});
  }
  // Turning messages off silences the box but not the refusal: Accept still returns false.
  m_messages = false;
  const MessageBoxRecorder silent;
  EXPECT_FALSE(m_dialog->Accept());
  EXPECT_TRUE(silent.Texts().empty());
  EXPECT_FALSE(Stored(profile).has_value());
}

TEST_F(StartupZerurizSelection, WithoutZerurizsTheTreeIsEmptyAndOkRefused)
{
  const ZerurizList zerurizs({});
  const TempProfile profile;
  Open();
  EXPECT_TRUE(m_dialog->Groups().empty());
  // An empty tree has no checked group either, so OK is refused with a single message.
  const MessageBoxRecorder boxes;
  EXPECT_FALSE(m_dialog->Accept());
  EXPECT_EQ(boxes.Texts().size(), 1u);
}

}  // namespace
}  // namespace startup_zeruriz_selection_test
