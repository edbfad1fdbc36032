// The ribbon built in a frame: its pages, panels and buttons as the records decide, the commands its
// buttons and popups send to the frame, and the texts its controls take from the command strings.

#include "core/language/LoadResString.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/ribbon/RibbonCommandText.h"
#include "ui/ribbon/RibbonPopupMenu.h"
#include "ui/ribbon/RibbonSettings.h"
#include "xtp/XtpRibbonBar.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/statusbr.h>

namespace ribbon_bar_test {

// Registered while statics are initialised, so that it is in place before the first test runs.
// GoogleTest takes ownership of the environment, hence no delete, and the constant exists only to
// make the call happen.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

// Gives a valid bitmap for every number, so icon loading cannot fail for want of a picture
// resource.
wxBitmap AnyPicture(UINT)
{
  return wxBitmap(wxImage(16, 16));
}

// A ribbon bar that refuses its n-th tab or group (counted from 1; 0 refuses none).
class RefusingRibbonBar : public XtpRibbonBar {
public:
  RefusingRibbonBar(wxWindow* parent, int refusedTab, int refusedGroup)
      : XtpRibbonBar(parent, "Ribbon Bar", 12), m_refusedTab(refusedTab), m_refusedGroup(refusedGroup)
  {}
  wxRibbonPage* AddTab(int id, const wxString& caption) override
  {
    // The count goes up before the comparison, so the first call is 1 and a refusedTab of 0 never
    // matches. A refused call returns null without making a page.
    return ++m_tabs == m_refusedTab ? nullptr : XtpRibbonBar::AddTab(id, caption);
  }
  wxRibbonPanel* AddGroup(wxRibbonPage& tab, const wxString& caption) override
  {
    // Groups are counted across all tabs, not per tab: 2 means the second group of HOME.
    return ++m_groups == m_refusedGroup ? nullptr : XtpRibbonBar::AddGroup(tab, caption);
  }

private:
  int m_refusedTab;
  int m_refusedGroup;
  int m_tabs = 0;
  int m_groups = 0;
};

// The panels of a page by label, each with the command ids of its button blocks: "VIEW[33419 33420|33121]".
std::vector<std::string> Panels(wxRibbonPage* page)
{
  std::vector<std::string> panels;
  for (wxWindow* child : page->GetChildren()) {
    auto* panel = wxDynamicCast(child, wxRibbonPanel);
    // wx can keep a window as a child until its delayed deletion runs, so panels on their way out
    // must not be listed.
    if (!panel || panel->IsBeingDeleted())
      continue;
    std::string blocks;
    for (wxWindow* grandChild : panel->GetChildren()) {
      auto* block = wxDynamicCast(grandChild, wxRibbonButtonBar);
      if (!block)
        continue;
      std::string ids;
      for (std::size_t i = 0; i < block->GetButtonCount(); ++i)
        ids += (ids.empty() ? "" : " ") + std::to_string(block->GetItemId(block->GetItem(i)));
      // A panel without blocks gives "MANAGE[]". The bar is put only after earlier text, so an
      // empty first block leaves no trace.
      blocks += (blocks.empty() ? "" : "|") + ids;
    }
    panels.push_back(panel->GetLabel().utf8_string() + "[" + blocks + "]");
  }
  return panels;
}

class RibbonBarTest : public ::testing::Test {
protected:
  RibbonBarTest()
  {
    // Fixed so that icons are chosen for the normal mode whatever the machine has; the destructor
    // drops the setting again.
    SetTouchScreenMode(false);
    m_frame = new wxFrame(nullptr, wxID_ANY, "ribbon", wxDefaultPosition, wxSize(1024, 300));
    m_frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { commands.push_back(event.GetId()); });
  }
  ~RibbonBarTest() override
  {
    m_frame->Destroy();
    // Destroy only schedules the deletion of a frame. Idle processing carries it out here, while
    // the settings and the list its handler writes to still exist.
    wxTheApp->ProcessIdle();
    ForgetTouchScreenMode();
  }

  XtpRibbonBar& MakeBar(int refusedTab = 0, int refusedGroup = 0)
  {
    // The frame owns the bar. A second call moves m_bar on, so Page, PageShown and BlockOf then
    // look at the newer bar.
    m_bar = new RefusingRibbonBar(m_frame, refusedTab, refusedGroup);
    return *m_bar;
  }
  // A bar built whole, then shown for the diagram editor on an editable casebook.
  XtpRibbonBar& EditorBar()
  {
    XtpRibbonBar& bar = MakeBar();
    settings.Initialize(bar);
    EXPECT_TRUE(settings.BuildTabs(bar));
    settings.ShowContext(0x04, 0xFF000000, 0x801000);
    return bar;
  }
  // Pages carry the tab id as their name, in decimal. An id that was not built gives null, which
  // PageShown and BlockOf do not check.
  wxRibbonPage* Page(const char* tabId) const
  {
    wxRibbonBar* ribbon = m_bar->GetRibbon();
    for (std::size_t i = 0; i < ribbon->GetPageCount(); ++i)
      if (ribbon->GetPage(static_cast<int>(i))->GetName() == tabId)
        return ribbon->GetPage(static_cast<int>(i));
    return nullptr;
  }
  bool PageShown(const char* tabId) const
  {
    wxRibbonBar* ribbon = m_bar->GetRibbon();
    return ribbon->IsPageShown(static_cast<std::size_t>(ribbon->GetPageNumber(Page(tabId))));
  }
  // The block that holds the button of a command on a page.
  wxRibbonButtonBar* BlockOf(const char* tabId, int commandId) const
  {
    // A command can stand on several pages, as those of EDIT do, so the search keeps to one page
    // and ends at the first block that has it.
    for (wxWindow* child : Page(tabId)->GetChildren())
      for (wxWindow* grandChild : child->GetChildren())
        if (auto* block = wxDynamicCast(grandChild, wxRibbonButtonBar); block && block->GetItemById(commandId))
          return block;
    return nullptr;
  }

  TempProfile profile;
  wxFrame* m_frame;
  XtpRibbonBar* m_bar = nullptr;
  RibbonSettings settings{&AnyPicture};
  std::vector<int> commands;
};

TEST_F(RibbonBarTest, BuildsEveryTabGroupAndButtonInListOrder)
{
  XtpRibbonBar& bar = MakeBar();
  settings.Initialize(bar);
  ASSERT_TRUE(settings.BuildTabs(bar));
  wxRibbonBar* ribbon = bar.GetRibbon();
  ASSERT_EQ(ribbon->GetPageCount(), 6u);
  std::vector<std::string> names;
  std::vector<std::string> labels;
  for (std::size_t i = 0; i < ribbon->GetPageCount(); ++i) {
    names.push_back(ribbon->GetPage(static_cast<int>(i))->GetName().utf8_string());
    labels.push_back(ribbon->GetPage(static_cast<int>(i))->GetLabel().utf8_string());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"40805", "40567", "40800", "40644", "40647", "40804"}));
  EXPECT_EQ(labels, (std::vector<std::string>{"HOME", "CASEBOOK", "DRAW", "SHAPE", "MANAGE", " "}));
  // Each bar in the text starts a new block. The align button 202 has no beginGroup mark and still
  // stands in a block apart from the rotate button 211.
  EXPECT_EQ(Panels(Page("40644")),
            (std::vector<std::string>{"EDIT[57643 57644|57635 57634 57637]",
                                      "ADJUST[211|202|33112 33110|33280 33281|33351 33356|33350]"}));
  // Both groups read CASEBOOK although their caption ids differ. The second is listed because no
  // context has been applied yet.
  EXPECT_EQ(Panels(Page("40567")),
            (std::vector<std::string>{"CASEBOOK[40020 40007 40087]", "CASEBOOK[40093 40094 817 40090]"}));
}

TEST_F(RibbonBarTest, ARefusedTabOrGroupStopsTheBuildAtOnce)
{
  XtpRibbonBar& refusedTab = MakeBar(3, 0);
  settings.Initialize(refusedTab);
  EXPECT_FALSE(settings.BuildTabs(refusedTab));
  EXPECT_EQ(refusedTab.GetRibbon()->GetPageCount(), 2u) << "the tabs built so far stay";

  RibbonSettings second{&AnyPicture};
  XtpRibbonBar& refusedGroup = MakeBar(0, 2);
  second.Initialize(refusedGroup);
  EXPECT_FALSE(second.BuildTabs(refusedGroup));
  // Group 2 is EDIT on HOME. Its page was already made when the group was refused, so one page
  // remains, holding CONTROL alone.
  EXPECT_EQ(refusedGroup.GetRibbon()->GetPageCount(), 1u);
  EXPECT_EQ(Panels(Page("40805")), (std::vector<std::string>{"CONTROL[33008 33000]"}));
}

TEST_F(RibbonBarTest, ThePagesAndPanelsMirrorTheContext)
{
  XtpRibbonBar& bar = MakeBar();
  settings.Initialize(bar);
  ASSERT_TRUE(settings.BuildTabs(bar));

  // 0xFD000000 leaves only 0x02000000 clear in its top byte, and no tab mask has that bit. So even
  // the empty tab, whose mask 0x01 fits the first argument, stays hidden.
  settings.ShowContext(0x01, 0xFD000000, 0);
  for (const char* tab : {"40805", "40567", "40800", "40644", "40647", "40804"})
    EXPECT_FALSE(PageShown(tab)) << tab;

  // A view-only document in the diagram editor.
  settings.ShowContext(0x04, 0xFE000000, 0x801000);
  // 0xFE000000 leaves 0x01000000 clear, and each tab, group and button found here has that bit
  // along with 0x04. EDIT, with 0x04FFFFFF, lacks 0x01000000, so its panel is gone.
  EXPECT_TRUE(PageShown("40805"));
  EXPECT_TRUE(PageShown("40647"));
  EXPECT_FALSE(PageShown("40800"));
  EXPECT_EQ(Panels(Page("40805")), (std::vector<std::string>{"VIEW[33419 33420 33121|33422]"}));
  EXPECT_EQ(Panels(Page("40647")), (std::vector<std::string>{"MANAGE[]"}));
  EXPECT_EQ(bar.GetRibbon()->GetActivePage(), 0);

  // The drawing editor on an editable casebook: the whole of MANAGE.
  settings.ShowContext(0x04, 0xFF000000, 0x801000);
  // Nine of the group's ten items are listed. kTemplateProperties, mask 0x0804, shares no bit with
  // 0x801000, while kPrintToScale, 0x1004, shares 0x1000.
  EXPECT_EQ(Panels(Page("40647")),
            (std::vector<std::string>{"MANAGE[33144 33831 33102|40834 33100|57642 33019|33015 33135]"}));
}

TEST_F(RibbonBarTest, AButtonSendsItsCommandToTheFrame)
{
  EditorBar();
  wxRibbonButtonBar* block = BlockOf("40805", 33419);
  ASSERT_NE(block, nullptr);
  // Built by hand in place of a mouse click; the ribbon must turn it into a menu event for the
  // frame. Comparing the whole list afterwards also catches a command sent twice.
  wxRibbonButtonBarEvent pressed(wxEVT_RIBBONBUTTONBAR_CLICKED, 33419, block, block->GetItemById(33419));
  block->ProcessWindowEvent(pressed);
  EXPECT_EQ(commands, std::vector<int>{33419});
}

TEST_F(RibbonBarTest, TheStatusBarShowsThePromptOfTheButtonUnderThePointer)
{
  m_frame->CreateStatusBar();
  // Set beforehand so that the last check can tell restoring the old text from clearing it.
  m_frame->SetStatusText("Ready");
  EditorBar();
  m_frame->Show();
  m_frame->Layout();
  wxRibbonButtonBar* block = BlockOf("40805", 33419);
  ASSERT_NE(block, nullptr);
  // Realize lays the buttons out. With an empty rectangle the pointer would be over no button, so
  // that is ruled out before the move.
  block->Realize();
  const wxRect zoomIn = block->GetItemRect(33419);
  ASSERT_FALSE(zoomIn.IsEmpty());

  wxMouseEvent moved(wxEVT_MOTION);
  moved.SetPosition(zoomIn.GetPosition() + wxPoint(zoomIn.width / 2, zoomIn.height / 2));
  block->ProcessWindowEvent(moved);
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(), "Increase the zoom level by a small amount.");

  wxMouseEvent left(wxEVT_LEAVE_WINDOW);
  block->ProcessWindowEvent(left);
  EXPECT_EQ(m_frame->GetStatusBar()->GetStatusText(), "Ready");
}

TEST_F(RibbonBarTest, APopupItemSendsItsCommandToTheFrame)
{
  XtpRibbonBar& bar = EditorBar();
  wxRibbonButtonBar* rotate = BlockOf("40644", 211);
  ASSERT_NE(rotate, nullptr);

  // The menu wx pops up from the block sends its choice to the block, from where it climbs.
  const std::unique_ptr<wxMenu> menu = LoadRibbonPopupMenu(211, bar.GetImageManager(), 16);
  ASSERT_NE(menu, nullptr);
  // Showing the popup would block until a choice was made, so the test loads the menu and sends
  // the choice itself. Position 0 is "Right 10°", command 33154.
  wxCommandEvent chosen(wxEVT_MENU, menu->FindItemByPosition(0)->GetId());
  chosen.SetEventObject(menu.get());
  rotate->ProcessWindowEvent(chosen);
  EXPECT_EQ(commands, std::vector<int>{33154});
}

// The items of a popup: command ids with 0 for a separator, and the labels.
void ExpectMenu(const wxMenu& menu, const std::vector<int>& ids, const std::vector<std::string>& labels)
{
  std::vector<int> foundIds;
  std::vector<std::string> foundLabels;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    // Separators count among the ids but are left out of the labels, so in the rotate menu nine
    // ids go with seven labels.
    foundIds.push_back(item->IsSeparator() ? 0 : item->GetId());
    if (!item->IsSeparator())
      foundLabels.push_back(item->GetItemLabel().utf8_string());
  }
  EXPECT_EQ(foundIds, ids);
  EXPECT_EQ(foundLabels, labels);
}

TEST_F(RibbonBarTest, ThePopupsAreTheirMenuResourcesWithTheRegisteredIcons)
{
  XtpRibbonBar& bar = MakeBar();
  // BuildTabs is not called: Initialize alone must register the popup icons that the bitmap check
  // below looks for.
  settings.Initialize(bar);
  const std::unique_ptr<wxMenu> rotate = LoadRibbonPopupMenu(211, bar.GetImageManager(), 16);
  ASSERT_NE(rotate, nullptr);
  ExpectMenu(*rotate, {33154, 33155, 33156, 0, 33151, 33152, 33153, 0, 33150},
             {"Right 10°", "Right 45°", "Right 90°", "Left 10°", "Left 45°", "Left 90°", "180°"});
  EXPECT_TRUE(rotate->FindItemByPosition(0)->GetBitmap().IsOk());
  const std::unique_ptr<wxMenu> align = LoadRibbonPopupMenu(202, bar.GetImageManager(), 16);
  ASSERT_NE(align, nullptr);
  ExpectMenu(*align, {33265, 33263, 33266, 0, 33267, 33264, 33261},
             {"&Left", "&Center", "&Right", "&Top", "&Middle", "&Bottom"});
  EXPECT_EQ(LoadRibbonPopupMenu(9999, bar.GetImageManager(), 16), nullptr);
}

struct TextCase {
  const char* name;
  UINT commandId;
  std::string caption;
  std::string prompt;
};

class RibbonCommandTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(RibbonCommandTextTest, CaptionAndPromptComeFromTheCommandString)
{
  const TextCase& c = GetParam();
  const RibbonCommandText text = SplitRibbonCommandText(LoadResString(c.commandId));
  // Only the title goes through RibbonLabel. For 33008, which has no separate prompt, one text
  // serves as both, giving the caption "Save & Close" but the prompt "Save && Close".
  EXPECT_EQ(RibbonLabel(text.title), c.caption);
  EXPECT_EQ(text.prompt, c.prompt);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, RibbonCommandTextTest,
    ::testing::Values(TextCase{"DoubledAmpersandWithoutPrompt", 33008, "Save & Close", "Save && Close"},
                      TextCase{"Mnemonic", 33419, "Zoom In", "Increase the zoom level by a small amount."},
                      TextCase{"DoubledAmpersandAfterPrompt", 33144, "Erase & Start Over",
                               "Erase the entire drawing and select a new template."},
                      TextCase{"EmptyTitle", 33389, "", "Increase the size of the current text by a small amount."},
                      TextCase{"BlankPrompt", 40072, "Increase the text's indentation level.", " "}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

TEST(RibbonLabelTest, DropsMnemonicsAndKeepsDoubledAmpersands)
{
  EXPECT_EQ(RibbonLabel("&Lasso Export"), "Lasso Export");
  EXPECT_EQ(RibbonLabel("A && B &"), "A & B ");
  // Read from the left: the first two ampersands give one, and the third marks the x and is
  // dropped.
  EXPECT_EQ(RibbonLabel("&&&x"), "&x");
}

}  // namespace
}  // namespace ribbon_bar_test
