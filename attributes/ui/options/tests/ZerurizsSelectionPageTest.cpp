// The "Zerurizs" page, which the sheet builds but never shows, alone in a test dialog: its tree of
// the zerurizs under their groups, the offered zerurizs or the one default, and its refusals.

#include "attributes/ui/optionpages/CZerurizsSelectionPage.h"
#include "attributes/ui/options/OptionPageIds.h"
#include "attributes/ui/tests/NeverAddedPageHarness.h"
#include "core/testing/ZerurizFakes.h"
#include "profile/ProfileFile.h"

#include <gtest/gtest.h>
#include <wx/treectrl.h>

namespace {

// Hosts the page over three documents: Alpha and Bravo each stand under both A and B, Charlie only
// under C. A test calls Show first, which sets the stored settings and makes the page, then works
// the tree through ClickBox and compares it as text through Shown.
class ZerurizsSelectionPageTest : public NeverAddedPagesTest {
protected:
  ZerurizsSelectionPageTest()
  {
    for (const auto& [number, text] : std::initializer_list<std::pair<UINT, const char*>>{
             {2654, "Select the zerurizs you would like to use for new casebooks."},
             {40790, "Select your default zeruriz."},
             {40524, "Miscellaneous"},
             {40525, "Select at least one zeruriz."},
             {40791, "Select at least one zeruriz to be your default zeruriz."}})
      m_strings.Set(number, text);
    const struct {
      const char* file;
      const char* description;
      const char* groups;
    } zerurizs[] = {{"a.xml", "Alpha", "A|B"}, {"b.xml", "Bravo", "A|B"}, {"c.xml", "Charlie", "C"}};
    // Property 2 is the description shown in the tree and property 19 the groups, parted by bars:
    // "A|B" puts one document under two groups.
    for (const auto& z : zerurizs) {
      auto document = std::make_shared<FakeDocument>(z.file);
      document->SetDocProperty(2, z.description);
      document->SetDocProperty(19, z.groups);
      m_effects.zerurizDocuments.push_back(document);
    }
    m_effects.zerurizs = 3;
  }
  // The page over app.ini's [ZerurizCustomSettings] values.
  CZerurizsSelectionPage& Show(const char* hideWizard, const char* hidden = "", const char* defaultName = "")
  {
    // The settings are written before Host makes the page, since its first check marks come from
    // them.
    const auto& file = profile::ApplicationProfile();
    profile::WriteString(file, "ZerurizCustomSettings", "HideCaseWizard", hideWizard);
    profile::WriteString(file, "ZerurizCustomSettings", "HideZerurizFileNames", hidden);
    profile::WriteString(file, "ZerurizCustomSettings", "DefaultZerurizName", defaultName);
    return Host<CZerurizsSelectionPage>(kZerurizsSelectionPageId);
  }
  CZerurizsSelectionPage& SelectionPage()
  {
    return static_cast<CZerurizsSelectionPage&>(Page(kZerurizsSelectionPageId));
  }
  wxTreeCtrl& Tree() { return *SelectionPage().Tree(); }
  std::string Prompt(COptionPage& page) { return page.FindControl(2770)->GetLabel().utf8_string(); }
  // The tree as "group:zeruriz,zeruriz", each unchecked item after a "-".
  std::vector<std::string> Shown()
  {
    // For group A with only Bravo unchecked, Describe gives "A:", then "Alpha" follows without a
    // comma because the line ends in a colon, then ",-Bravo" is added, making "A:Alpha,-Bravo".
    std::vector<std::string> groups;
    wxTreeItemIdValue groupCookie;
    for (wxTreeItemId group = Tree().GetFirstChild(Tree().GetRootItem(), groupCookie); group.IsOk();
         group = Tree().GetNextChild(Tree().GetRootItem(), groupCookie))
    {
      std::string line = Describe(group);
      // The inner walk needs a cookie of its own; sharing the outer one would lose the place among
      // the groups.
      wxTreeItemIdValue cookie;
      for (wxTreeItemId child = Tree().GetFirstChild(group, cookie); child.IsOk();
           child = Tree().GetNextChild(group, cookie))
        line += (line.back() == ':' ? "" : ",") + Describe(child);
      groups.push_back(line);
    }
    return groups;
  }
  std::string Describe(const wxTreeItemId& item)
  {
    const std::string text = Tree().GetItemText(item).utf8_string();
    return (SelectionPage().IsItemChecked(item) ? "" : "-") + text + (Tree().ItemHasChildren(item) ? ":" : "");
  }
  // The item of the group, or of the zeruriz in the group.
  wxTreeItemId Item(const std::string& group, const std::string& zeruriz = {})
  {
    // Without a zeruriz name the group's own item is returned. An unknown group or zeruriz gives
    // an invalid item, which callers test with IsOk.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = Tree().GetFirstChild(Tree().GetRootItem(), cookie); item.IsOk();
         item = Tree().GetNextChild(Tree().GetRootItem(), cookie))
      if (Tree().GetItemText(item).utf8_string() == group) {
        if (zeruriz.empty())
          return item;
        wxTreeItemIdValue childCookie;
        for (wxTreeItemId child = Tree().GetFirstChild(item, childCookie); child.IsOk();
             child = Tree().GetNextChild(item, childCookie))
          if (Tree().GetItemText(child).utf8_string() == zeruriz)
            return child;
      }
    return {};
  }
  // A click on the item's box.
  void ClickBox(const std::string& group, const std::string& zeruriz = {})
  {
    const wxTreeItemId item = Item(group, zeruriz);
    // A failed ASSERT leaves only this helper, not the calling test, so the checks after it still
    // run.
    ASSERT_TRUE(item.IsOk()) << group << "/" << zeruriz;
    // The event goes straight to the tree's handlers and is handled before the call returns, so
    // the tree can be compared at once without real mouse input.
    wxTreeEvent event(wxEVT_TREE_STATE_IMAGE_CLICK, &Tree(), item);
    Tree().ProcessWindowEvent(event);
  }
  const ZerurizsSelectionFields& Stored()
  {
    // StoreControls takes the page's state into the owner's fields first; reading the fields alone
    // could show an earlier choice.
    SelectionPage().StoreControls();
    return m_owner->Fields().zerurizs;
  }
};

TEST_F(ZerurizsSelectionPageTest, TheZerurizsStandUnderEachOfTheirGroupsByTheirDescriptions)
{
  auto& page = Show("0", "|xb.xml|c.xml|");
  // "xb.xml" is not "b.xml": only a whole name after a bar hides a zeruriz.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A:Alpha,Bravo", "B:Alpha,Bravo", "-C:-Charlie"}));
  EXPECT_EQ(Prompt(page), "Select the zerurizs you would like to use for new casebooks.");
  EXPECT_FALSE(Checked(page, 40745));
  EXPECT_TRUE(page.FindControl(5000)->IsEnabled());
}

TEST_F(ZerurizsSelectionPageTest, UncheckedZerurizsFormTheHiddenListByFileName)
{
  Show("0");
  // Group A stays checked afterwards because Alpha still is, whereas clicking the box of C also
  // unchecks Charlie beneath it.
  ClickBox("A", "Bravo");
  ClickBox("C");
  // Bravo is one zeruriz wherever it stands.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A:Alpha,-Bravo", "B:Alpha,-Bravo", "-C:-Charlie"}));
  // The list holds file names, not descriptions, with a bar before and after each name, so a whole
  // name can be matched.
  EXPECT_EQ(Stored().hideFileNames, "|b.xml|c.xml|");
  m_owner->SaveOptions();
  // The base class must be named here, because the fixture's own Stored without parameters hides
  // the one that takes a section and a key.
  EXPECT_EQ(NeverAddedPagesTest::Stored("ZerurizCustomSettings", "HideZerurizFileNames"), "|b.xml|c.xml|");
  EXPECT_EQ(NeverAddedPagesTest::Stored("ZerurizCustomSettings", "HideCaseWizard"), "0");

  // One click under B checks Bravo under A as well, so b.xml leaves the list and c.xml remains.
  ClickBox("B", "Bravo");
  EXPECT_EQ(Stored().hideFileNames, "|c.xml|");
}

TEST_F(ZerurizsSelectionPageTest, SelectAllAndSelectNoneSetEveryBox)
{
  // Starting with only a.xml hidden gives a mixture, which shows that both buttons set the boxes
  // rather than invert them.
  auto& page = Show("0", "|a.xml|");
  Click(kZerurizsSelectionPageId, 5001, wxEVT_BUTTON);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"-A:-Alpha,-Bravo", "-B:-Alpha,-Bravo", "-C:-Charlie"}));
  EXPECT_EQ(page.HiddenList(), "|a.xml|b.xml|c.xml|");
  Click(kZerurizsSelectionPageId, 5000, wxEVT_BUTTON);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A:Alpha,Bravo", "B:Alpha,Bravo", "C:Charlie"}));
  EXPECT_EQ(page.HiddenList(), "");
}

TEST_F(ZerurizsSelectionPageTest, WithTheWizardHiddenAClickMakesTheOneDefault)
{
  auto& page = Show("1", "|c.xml|", "a.xml");
  EXPECT_EQ(Prompt(page), "Select your default zeruriz.");
  EXPECT_FALSE(page.FindControl(5000)->IsEnabled());
  // Now a check marks the default, not what is offered: Bravo is unchecked though it is not
  // hidden, and A and B are checked because they hold Alpha.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A:Alpha,-Bravo", "B:Alpha,-Bravo", "-C:-Charlie"}));
  ClickBox("C", "Charlie");
  // Choosing Charlie clears Alpha in both groups, so one default remains. A zeruriz on the hidden
  // list can still be chosen.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"-A:-Alpha,-Bravo", "-B:-Alpha,-Bravo", "C:Charlie"}));
  // A group's box chooses nothing.
  ClickBox("A");
  EXPECT_EQ(Stored().defaultZerurizName, "c.xml");
  EXPECT_TRUE(Stored().hideCaseWizard);
  // The offered zerurizs are kept as they were.
  EXPECT_EQ(Stored().hideFileNames, "|c.xml|");

  // Showing the wizard again shows the offered zerurizs.
  Click(kZerurizsSelectionPageId, 40745, wxEVT_CHECKBOX, false);
  EXPECT_EQ(Prompt(page), "Select the zerurizs you would like to use for new casebooks.");
  // The marks come from the hidden list again: Bravo returns checked and Charlie unchecked,
  // whatever was chosen as default.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"A:Alpha,Bravo", "B:Alpha,Bravo", "-C:-Charlie"}));
  EXPECT_FALSE(Stored().hideCaseWizard);
}

TEST_F(ZerurizsSelectionPageTest, LeavingWithoutAChoiceIsRefused)
{
  const struct {
    const char* name;
    const char* hideWizard;
    const char* hidden;
    const char* defaultName;
    // Turning messages off only suppresses the box; the page still refuses to be left.
    bool messages;
    bool accepted;
    // The exact messages expected, in order; an empty list means that no box may appear.
    std::vector<std::string> boxes;
  } cases[] = {
      {"every zeruriz hidden", "0", "|a.xml|b.xml|c.xml|", "", true, false, {"Select at least one zeruriz."}},
      {"every zeruriz hidden, messages off", "0", "|a.xml|b.xml|c.xml|", "", false, false, {}},
      {"one offered", "0", "|a.xml|b.xml|", "", true, true, {}},
      {"no default", "1", "", "", true, false, {"Select at least one zeruriz to be your default zeruriz."}},
      {"a default no longer installed", "1", "", "gone.xml", false, false, {}},
      {"a default", "1", "|a.xml|b.xml|c.xml|", "b.xml", true, true, {}},
  };
  for (const auto& c : cases) {
    m_effects.messageDisplay = c.messages;
    // Boxes gathered by an earlier case would otherwise count against this one.
    m_effects.boxes.clear();
    auto& page = Show(c.hideWizard, c.hidden, c.defaultName);
    page.StoreControls();
    EXPECT_EQ(page.CheckControls(), c.accepted) << c.name;
    EXPECT_EQ(m_effects.boxes, c.boxes) << c.name;
    // Each case needs a new page that reads its own settings. The pointer is cleared so that it
    // does not dangle, and pending events are dispatched before the next page is made.
    delete m_dialog;
    m_dialog = nullptr;
    DispatchPendingEvents();
  }
}

TEST_F(ZerurizsSelectionPageTest, WithoutZerurizsThereIsNothingToRefuse)
{
  // The documents go before Show makes the page. With none to choose from, the page accepts being
  // left although nothing is checked.
  m_effects.zerurizDocuments.clear();
  auto& page = Show("0", "");
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(page.CheckControls());
}

}  // namespace
