/*
 * Tests the symbols side bar alone and joined to the editor view. SymbolBarTest gives a CSymbolBar
 * a callback that plays the editor frame, answering which drawing is edited and noting tab
 * changes. A rebuild asks for that drawing, makes a tab per layer and posts the resulting tab
 * change, so tests dispatch events before checking what the frame heard. SymbolPaneTest passes tab
 * changes on to a CViewDgmEditor, which puts the layer's tool window back into the bar. Both
 * fixtures must destroy their frame and dispatch events while their members live, since the
 * callbacks capture them.
 */
#include "control/ui/dialogs/SymbolToolDialogs.h"
#include "control/ui/frame/CViewDgmEditor.h"
#include "control/ui/frame/FrameParts.h"
#include "core/commands/WindowMessages.h"
#include "core/ui/CColorStatic.h"
#include "core/ui/SearchEdit.h"
#include "core/ui/SearchEditEdit.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "symbols/library/CSymbolContext.h"
#include "symbols/tests/SymbolBrowserCaptions.h"
#include "symbols/tests/SymbolDrawingFixtures.h"
#include "symbols/ui/CSymbolBarTab.h"
#include "symbols/ui/CSymbolDialog.h"
#include "symbols/ui/CSymbolTreeCtrl.h"
#include "symbols/ui/SymbolBrowserInstall.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManualSearchTimer.h"
#include "tests/support/WxResourceEnvironment.h"
#include "ui/sidebars/AttachmentToolsHostInstall.h"
#include "ui/sidebars/CSymbolBar.h"
#include "ui/sidebars/SymbolBarInstall.h"
#include "ui/sidebars/kAttachmentToolsHostDlg.h"
#include "ui/sidebars/kButtonListEx.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace symbol_bar_test {

// Registered while the program's globals are initialised, before the tests run. GoogleTest owns
// the object and deletes it.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

namespace {

using namespace symbol_drawing_fixtures;
using Labels = std::vector<std::string>;

// A group and a symbol name are appended to this, as in "Vehicles\\Sedan". The group is what
// appears as a root of the browser's tree, there as " Vehicles ".
constexpr char kSymbolsPath[] = "FDX\\Coll\\Incident\\Symbols\\";

// A window that notes the messages it is sent: wParam and lParam of each.
class MessageRecorder : public wxPanel {
public:
  explicit MessageRecorder(wxWindow* parent) : wxPanel(parent, wxID_ANY)
  {
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      // The message is noted before the callback runs, so messages that arrive through a nested
      // call are listed after the one that caused them.
      messages.push_back({event.Message(), event.LParam()});
      if (onMessage)
        onMessage(event);
    });
  }
  struct Message {
    UINT number;
    LPARAM lParam;
    // Lets whole vectors of messages be compared, so both the order and the absence of extra
    // messages are checked.
    bool operator==(const Message&) const = default;
  };
  std::vector<Message> messages;
  // Lets a test call back into the bar in the middle of a rebuild. Tests set it to null again
  // afterwards, so that later messages do not trigger it.
  std::function<void(MessageEvent&)> onMessage;
};

// Reads only the level directly below the tree's root item. The labels keep the blanks around
// them, so expected texts need them as well.
Labels TreeRoots(const CSymbolDialog& browser)
{
  const CSymbolTreeCtrl& tree = browser.GetTree();
  Labels labels;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree.GetFirstChild(tree.GetRootItem(), cookie); child.IsOk();
       child = tree.GetNextChild(tree.GetRootItem(), cookie))
    labels.push_back(tree.GetItemText(child).utf8_string());
  return labels;
}

Labels TabLabels(const CSymbolBarTab& tabs)
{
  Labels labels;
  for (int tab = 0; tab < tabs.GetTabCount(); ++tab)
    labels.push_back(tabs.GetTabLabel(tab));
  return labels;
}

// Clicks the tab as the user does.
void ClickTab(CSymbolBarTab& tabs, int tab)
{
  wxMouseEvent click(wxEVT_LEFT_DOWN);
  // Four pixels in from the tab's corner, to land inside it: a tab whose corner is at (0, 40) is
  // clicked at (4, 44).
  click.SetPosition(tabs.GetTabRect(tab).GetPosition() + wxPoint(4, 4));
  click.SetEventObject(&tabs);
  tabs.ProcessWindowEvent(click);
  // The mouse event is handled at once, but what it posts waits in the queue; this runs it before
  // the caller looks at the result.
  DispatchPendingEvents();
}

// The bar in a frame that stands in for the editor frame: it answers the drawing of its drawing editor
// (1867) and notes the tab changes it hears of (1854); a recorder below it hears the notices around
// a rebuild (1876).
class SymbolBarTest : public SymbolLibraryTest {
protected:
  SymbolBarTest()
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "editor", wxDefaultPosition, wxSize(240, 600));
    m_recorder = new MessageRecorder(m_frame);
    m_drawing.SetProperty(82, "3");
    // The order of adding gives the tab numbers used below: Streets is 0, Symbols 1 and Map 2.
    for (const char* layer : {"Streets", "Symbols", "Map"})
      m_drawing.Exec_AddLayer(layer);
    Add(std::string(kSymbolsPath) + "Vehicles\\Sedan", "Sedan.zqt");
    Add(std::string(kSymbolsPath) + "Trees\\Oak", "Oak.zqt");
    CSymbolBar::MainWindow main;
    main.window = m_frame;
    main.send = [this](UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
      // Noted before it is answered, so the list also shows requests for the drawing and not just
      // tab changes.
      sentToMain.push_back({msg, lParam});
      if (msg == Messages::kEditorDrawing)
        return reinterpret_cast<LRESULT>(m_editorDrawing);
      if (msg == Messages::kLayerTab)
        tabChanges.push_back(static_cast<int>(lParam));
      return 0;
    };
    m_bar = new CSymbolBar(m_frame, std::move(main));
    m_bar->SetSize(0, 0, 240, 560);
    // The test's own timer takes the place of the search delay: RunOut() ends it at once, so no
    // test has to wait for real time to pass.
    m_bar->GetSearchBox()->SetTimer(m_searchTimer.Maker());
    m_frame->Show();
  }
  ~SymbolBarTest() override
  {
    // The frame is deleted by the event loop, together with the bar and recorder below it.
    // Dispatching here makes that happen before the drawing and the lists used by the callback are
    // gone.
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  // The browser of the layer as the bar's content window, shown as the view shows it.
  CSymbolDialog& Browser(const std::string& layer)
  {
    CSymbolDialog::Editor editor;
    editor.drawing = [this] { return &m_drawing; };
    // The bar is the browser's parent window and is passed a second time as an argument of its
    // own. The toolkit deletes the browser along with its parent, so the reference returned is
    // good only while the window lives.
    auto* browser = new CSymbolDialog(m_bar, *m_bar, m_symbols, editor, layer);
    m_bar->SetContentWindow(browser);
    MessageEvent resume(Messages::kActivateTool, 0, 0);
    browser->ProcessWindowEvent(resume);
    return *browser;
  }

  SymbolBrowserCaptions m_captions;
  wxFrame* m_frame = nullptr;
  MessageRecorder* m_recorder = nullptr;
  kDrawing m_drawing{"Scene", kDgmScale()};
  // Read anew at each request, so a test can switch the drawing, or set null for none, between two
  // rebuilds.
  kDrawing* m_editorDrawing = &m_drawing;
  CSymbolBar* m_bar = nullptr;
  ManualSearchTimer m_searchTimer;
  std::vector<int> tabChanges;
  std::vector<MessageRecorder::Message> sentToMain;
};

TEST_F(SymbolBarTest, ARebuildMakesATabPerLayerAndSelectsTheLayerOfItsBrowser)
{
  Browser("Symbols");
  m_bar->PopulateLayerTab();
  EXPECT_EQ(TabLabels(m_bar->GetTabs()), (Labels{"Streets", "Symbols", "Map"}));
  EXPECT_EQ(m_bar->GetTabs().GetActiveTab(), 1) << "the browser's layer";
  EXPECT_EQ(m_bar->GetCurrentLayer(), "Symbols");
  using Message = MessageRecorder::Message;
  // lParam 0 opens a rebuild and 1 closes it. Both have arrived by the time PopulateLayerTab
  // returns.
  EXPECT_EQ(m_recorder->messages,
            (std::vector<Message>{{Messages::kForwardLayerTab, 0}, {Messages::kForwardLayerTab, 1}}));
  EXPECT_TRUE(tabChanges.empty()) << "the frame hears of the selection once the rebuild is over";
  DispatchPendingEvents();
  EXPECT_EQ(tabChanges, std::vector<int>{1});

  // A second rebuild replaces the tabs, and a browser whose layer has no tab selects the first.
  m_drawing.Exec_AddLayer("Labels");
  // No layer is called "Person", so the rebuild has no tab to match and falls back to tab 0.
  Browser("Person");
  m_bar->PopulateLayerTab();
  EXPECT_EQ(TabLabels(m_bar->GetTabs()), (Labels{"Streets", "Symbols", "Map", "Labels"}));
  EXPECT_EQ(m_bar->GetTabs().GetActiveTab(), 0);
  // Each tab has one page as a child window. Pages left over from the first rebuild would make
  // this 3 + 4 = 7.
  EXPECT_EQ(m_bar->GetTabs().GetChildren().size(), 4u) << "the old tabs' pages are gone";
}

TEST_F(SymbolBarTest, ARebuildWithoutDrawingOrMainWindowKeepsTheTabs)
{
  m_bar->PopulateLayerTab();
  // Drops the notices of the first rebuild, which was only there to give the bar three tabs to
  // keep.
  m_recorder->messages.clear();
  m_editorDrawing = nullptr;
  m_bar->PopulateLayerTab();
  EXPECT_EQ(m_bar->GetTabs().GetTabCount(), 3) << "no drawing: the tabs stay";
  EXPECT_EQ(m_recorder->messages.size(), 2u) << "the notices are still sent";

  // A rebuild asked for while one runs adds nothing and only repeats the closing notice.
  m_editorDrawing = &m_drawing;
  m_recorder->messages.clear();
  m_recorder->onMessage = [this](MessageEvent& event) {
    // Reacts only to the opening notice, at which point the outer rebuild is under way. The nested
    // call sends its closing notice and returns, then the outer one finishes: 0, 1, 1.
    if (event.LParam() == 0)
      m_bar->PopulateLayerTab();
  };
  m_bar->PopulateLayerTab();
  m_recorder->onMessage = nullptr;
  using Message = MessageRecorder::Message;
  EXPECT_EQ(m_recorder->messages,
            (std::vector<Message>{
                {Messages::kForwardLayerTab, 0}, {Messages::kForwardLayerTab, 1}, {Messages::kForwardLayerTab, 1}}));
  EXPECT_EQ(m_bar->GetTabs().GetTabCount(), 3);

  LogCapture log;
  // Neither window nor callback is set, so there is nobody to ask for a drawing. The bar is a
  // local object and leaves the frame's children when it goes out of scope.
  CSymbolBar orphan(m_frame, CSymbolBar::MainWindow{});
  orphan.PopulateLayerTab();
  EXPECT_EQ(orphan.GetTabs().GetTabCount(), 0);
  EXPECT_NE(log.Text().find("Application main window pointer is null."), std::string::npos);
}

TEST_F(SymbolBarTest, OnlyTheSymbolsLayerShowsTheSearchBoxAboveTheContent)
{
  CSymbolDialog& browser = Browser("Symbols");
  m_bar->PopulateLayerTab();
  DispatchPendingEvents();
  // The three tabs lie one below the other. With a tab height of 20 this gives 62, and the strip
  // covers y 1 to 61, a height of 61.
  const int tabsBottom = 3 * m_bar->GetTabs().GetTabHeight() + 2;
  EXPECT_EQ(m_bar->GetTabs().GetRect(), wxRect(0, 1, 240, tabsBottom - 1));

  struct Case {
    const char* layer;
    bool searchBox;
    int contentTop;
  };
  // With the search box the content starts 3 + 22 + 3 = 28 pixels below the tabs, without it 3.
  // The lower-case "symbols" shows that the layer's name is compared with its case.
  for (const Case& c : {Case{"Symbols", true, tabsBottom + 3 + 22 + 3}, Case{"Streets", false, tabsBottom + 3},
                        Case{"symbols", false, tabsBottom + 3}})
  {
    SCOPED_TRACE(c.layer);
    m_bar->SetCurrentLayer(c.layer);
    m_bar->RecalcLayout();
    ASSERT_NE(m_bar->GetSearchBox(), nullptr);
    EXPECT_EQ(m_bar->GetSearchBox()->IsShown(), c.searchBox);
    if (c.searchBox) {
      // Starts 3 pixels from the left and is 240 - 2 - 3 = 235 wide, so its last column is 237.
      EXPECT_EQ(m_bar->GetSearchBox()->GetRect(), wxRect(3, tabsBottom + 3, 240 - 2 - 3, 22));
    }
    // The content leaves out column 0 and takes the rest of the width, and its height shrinks by
    // as much as its top moves down, so it always ends at y 560.
    EXPECT_EQ(browser.GetRect(), wxRect(1, c.contentTop, 239, 560 - c.contentTop));
    EXPECT_TRUE(browser.IsShown());
  }
}

TEST_F(SymbolBarTest, AClickedTabBecomesTheCurrentLayerAndTheFrameHearsOfIt)
{
  Browser("Streets");
  m_bar->PopulateLayerTab();
  DispatchPendingEvents();
  // Removes the change that the rebuild itself posted, leaving only the one from the click.
  tabChanges.clear();
  ClickTab(m_bar->GetTabs(), 2);
  EXPECT_EQ(m_bar->GetCurrentLayer(), "Map");
  EXPECT_EQ(tabChanges, std::vector<int>{2});
}

TEST_F(SymbolBarTest, TypingInTheSearchBoxFiltersTheBrowser)
{
  CSymbolDialog& browser = Browser("Symbols");
  m_bar->SetCurrentLayer("Symbols");
  m_bar->RecalcLayout();
  EXPECT_EQ(TreeRoots(browser), (Labels{" Favorites ", " Trees ", " Vehicles "}));
  m_bar->GetSearchBox()->GetEdit()->SetValue("Oak");
  // The typed text reaches the bar only when the delay ends. The browser is then told to search
  // directly, without waiting for a delay of its own.
  m_searchTimer.RunOut();
  EXPECT_EQ(m_bar->GetSearchText(), "Oak");
  browser.RunSearch();
  EXPECT_EQ(browser.GetViewMode(), SymbolViewMode::kSearch);
  EXPECT_EQ(TreeRoots(browser), Labels{" Search Results (1) "}) << "the oak alone";

  m_bar->ClearSearchText();
  // Clearing takes the same way as typing: the bar's text is empty after the delay, and the next
  // search puts the browser back into browse mode.
  m_searchTimer.RunOut();
  EXPECT_EQ(m_bar->GetSearchText(), "");
  browser.RunSearch();
  EXPECT_EQ(browser.GetViewMode(), SymbolViewMode::kBrowse);
}

TEST_F(SymbolBarTest, EachTabShowsThePictureOfItsLayerWhateverTheCaseOfItsName)
{
  kDrawing drawing{"Other", kDgmScale()};
  for (const char* layer : {"Streets", "Symbols", "Map", "mAP", "Labels", "Custom"})
    drawing.Exec_AddLayer(layer);
  m_editorDrawing = &drawing;
  m_bar->PopulateLayerTab();
  const CSymbolBarTab& tabs = m_bar->GetTabs();
  std::vector<int> images;
  for (int tab = 0; tab < tabs.GetTabCount(); ++tab)
    images.push_back(tabs.GetTabImage(tab));
  // "Map" and "mAP" both get picture 8, so here the case of the name does not matter. "Custom" has
  // no picture of its own and gets 0.
  EXPECT_EQ(images, (std::vector<int>{1, 2, 8, 8, 5, 0}));
  ASSERT_NE(tabs.GetImageList(), nullptr);
  EXPECT_EQ(tabs.GetImageList()->GetImageCount(), 9) << "the strip cut into its nine pictures";
  EXPECT_EQ(tabs.GetImageList()->GetSize(), wxSize(26, 23));
}

TEST_F(SymbolBarTest, TheTabPagesAreSelfDeletingWhiteStaticsNumberedFromOne)
{
  m_bar->PopulateLayerTab();
  std::vector<int> ids;
  for (wxWindow* child : m_bar->GetTabs().GetChildren()) {
    const auto* page = dynamic_cast<const CColorStatic*>(child);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsSelfDelete());
    EXPECT_EQ(page->GetBackColor(), 0xFFFFFFu);
    EXPECT_EQ(page->GetText(), "");
    ids.push_back(page->GetId());
  }
  // A page's id is its tab number plus one: tab 0 has id 1.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(m_bar->HasFlag(wxCLIP_SIBLINGS));
}

TEST_F(SymbolBarTest, TheFrameLearnsTheRebuiltSelectionThroughThePostedTabChange)
{
  Browser("Map");
  // A child of the recorder and so two levels below the frame, to show that the notices go further
  // down than the direct children.
  auto* grandchild = new MessageRecorder(m_recorder);
  m_bar->PopulateLayerTab();
  using Message = MessageRecorder::Message;
  const std::vector<Message> notices{{Messages::kForwardLayerTab, 0}, {Messages::kForwardLayerTab, 1}};
  EXPECT_EQ(grandchild->messages, notices) << "the children's children hear the notices too";
  EXPECT_EQ(sentToMain, (std::vector<Message>{{Messages::kEditorDrawing, 0}}));
  DispatchPendingEvents();
  // The posted change asks for the drawing a second time before it reports tab 2, the tab of the
  // "Map" browser.
  EXPECT_EQ(sentToMain, (std::vector<Message>{
                            {Messages::kEditorDrawing, 0}, {Messages::kEditorDrawing, 0}, {Messages::kLayerTab, 2}}))
      << "the browser's layer, once the rebuild is over";
  EXPECT_EQ(m_bar->GetCurrentLayer(), "Map");

  // A tab change that arrives while a rebuild runs is dropped.
  sentToMain.clear();
  // Calls the tab change handler at the opening notice, when the rebuild has begun but not ended.
  m_recorder->onMessage = [this](MessageEvent& event) {
    if (event.LParam() == 0)
      m_bar->OnChangeActiveTab();
  };
  m_bar->SetContentWindow(nullptr);
  m_bar->PopulateLayerTab();
  m_recorder->onMessage = nullptr;
  // The single request is the rebuild's own. A handled tab change would have added a second
  // request and a kLayerTab message.
  EXPECT_EQ(sentToMain, (std::vector<Message>{{Messages::kEditorDrawing, 0}}));
  DispatchPendingEvents();
  // This list was not cleared above, so the 2 is still the one from the first rebuild.
  EXPECT_TRUE(tabChanges == std::vector<int>{2}) << "no second tab change";
}

TEST_F(SymbolBarTest, ADrawingWithoutLayersLeavesNoTabsAndOneRecord)
{
  // Makes three tabs first, so that a count of zero afterwards proves they were removed. This
  // differs from having no drawing at all, when the tabs stay.
  m_bar->PopulateLayerTab();
  kDrawing empty{"Empty", kDgmScale()};
  empty.Exec_RemoveAllLayers();
  m_editorDrawing = &empty;
  LogCapture log;
  m_bar->PopulateLayerTab();
  EXPECT_EQ(m_bar->GetTabs().GetTabCount(), 0);
  EXPECT_NE(log.Text().find("Error populating symbol layer tab - No layers returned from drawing"), std::string::npos);
}

TEST_F(SymbolBarTest, EveryReportedSearchTextIsKeptAndPostedToTheContentWindow)
{
  auto* content = new MessageRecorder(m_bar);
  m_bar->SetContentWindow(content);
  Ribbon::SearchEditEdit& edit = *m_bar->GetSearchBox()->GetEdit();
  edit.AppendText("O");
  m_searchTimer.RunOut();
  EXPECT_EQ(m_bar->GetSearchText(), "O");
  edit.AppendText("a");
  // Enter reports the text without waiting for the delay that typing "a" started. That delay is
  // still pending, so the RunOut() further down gives the third report, after "O" and Enter's
  // "Oa".
  wxCommandEvent enter(wxEVT_TEXT_ENTER, edit.GetId());
  enter.SetEventObject(&edit);
  edit.ProcessWindowEvent(enter);
  EXPECT_EQ(m_bar->GetSearchText(), "Oa") << "Enter reports at once";
  m_searchTimer.RunOut();
  // The bar posts the search message to its content window, so the recorder has nothing before the
  // queue is run.
  DispatchPendingEvents();
  using Message = MessageRecorder::Message;
  const Message search{Messages::kSearchTextChanged, 0};
  EXPECT_EQ(content->messages, (std::vector<Message>{search, search, search})) << "one for every report";
  EXPECT_EQ(m_bar->GetSearchBox()->GetName(), "SymbolSearch");

  // The cue is string 8887.
  FakeStringTable strings;
  // Set before the second bar is made, so that its search box finds this text for the cue.
  strings.Set(8887, "Find");
  auto* other = new CSymbolBar(m_frame, CSymbolBar::MainWindow{});
  EXPECT_EQ(other->GetSearchBox()->GetEdit()->GetCueText(), "Find");
}

TEST_F(SymbolBarTest, OnceAttachedTheBackgroundIsWhiteWithALineUnderTheTabsWhileTheSearchBoxIsHidden)
{
  m_bar->PopulateLayerTab();
  m_bar->SetCurrentLayer("Streets");
  m_bar->RecalcLayout();
  const int lineY = m_bar->GetTabs().GetClientSize().GetHeight() + 3;
  const auto paint = [this] {
    wxBitmap bitmap(240, 560);
    wxMemoryDC dc(bitmap);
    // Black is a colour the bar does not paint here, so a pixel still black afterwards was left
    // untouched. The unattached case relies on this.
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    m_bar->RenderBackground(dc);
    // Takes the bitmap out of the DC, so that it can be converted while the DC still exists.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
  };
  const auto colour = [](const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y))
        .GetAsString(wxC2S_HTML_SYNTAX)
        .utf8_string();
  };
  struct Case {
    const char* name;
    bool attached;
    const char* layer;
    std::string corner;
    std::string lineStart;
    std::string lineEnd;
    std::string pastLine;
  };
  // The line needs both conditions: the bar attached and the search box hidden. Symbols shows the
  // box and so has white where Streets has the grey line.
  for (const Case& c : {Case{"not attached", false, "Streets", "#000000", "#000000", "#000000", "#000000"},
                        Case{"attached, no search box", true, "Streets", "#FFFFFF", "#A0A0A4", "#A0A0A4", "#FFFFFF"},
                        Case{"attached, search box", true, "Symbols", "#FFFFFF", "#FFFFFF", "#FFFFFF", "#FFFFFF"}})
  {
    SCOPED_TRACE(c.name);
    m_bar->SetAttached(c.attached);
    m_bar->SetCurrentLayer(c.layer);
    m_bar->RecalcLayout();
    const wxImage image = paint();
    EXPECT_EQ(colour(image, 0, 0), c.corner);
    EXPECT_EQ(colour(image, 1, lineY), c.lineStart);
    // From x 1 up to the right edge less one, that pixel not included.
    EXPECT_EQ(colour(image, 238, lineY), c.lineEnd);
    EXPECT_EQ(colour(image, 239, lineY), c.pastLine);
    // The row below has the colour of the corner in each case, which makes the line one pixel
    // high.
    EXPECT_EQ(colour(image, 1, lineY + 1), c.corner);
  }
}

// The editor's symbols pane as start-up builds it: the frame's bar, the diagram editor view, and the
// view's browsers over the symbol library. The stand-in frame answers the bar as the editor frame does.
class SymbolPaneTest : public SymbolLibraryTest {
protected:
  // Answers with a fixed target that the fixture fills in. Messages the view posts to its frame
  // are dropped, so nothing in these tests can depend on them.
  class Frame : public IDgmEditorFrame {
  public:
    NavTarget Target() const override { return target; }
    bool GetSceneEditSettings(kSceneEditSettings&) const override { return false; }
    bool IsMapViewActive() const override { return false; }
    void PostToFrame(UINT, WPARAM, LPARAM) override {}
    NavTarget target;
  };

  SymbolPaneTest()
  {
    Add(std::string(kSymbolsPath) + "Vehicles\\Sedan", "Sedan.zqt");
    Add(std::string(kSymbolsPath) + "Vehicles\\Pickup", "Pickup.zqt");
    // Installed before the view is created, with a function that hands out the fixture's library
    // on demand.
    InstallSymbolBrowser([this] { return &m_symbols; });
    InstallSymbolBar();
    auto* workbook = dynamic_cast<kWrkBk*>(m_document.GetWrkBk());
    auto scene = std::make_unique<kDrawing>("Scene 1", kDgmScale());
    scene->SetPropertyInt(82, 3);
    scene->Exec_AddLayer("Streets");
    scene->Exec_AddLayer("Symbols");
    m_scene = workbook->Exec_AppendDrawing(std::move(scene));

    m_frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(0, 0), wxSize(900, 600));
    CSymbolBar::MainWindow main;
    main.window = m_frame;
    // m_view is read when a message arrives, not when the callback is made. The view is created
    // further down, so the bar must not ask for a drawing or report a tab before then.
    main.send = [this](UINT msg, WPARAM, LPARAM lParam) -> LRESULT {
      if (msg == Messages::kEditorDrawing)
        return reinterpret_cast<LRESULT>(m_view->CurrentDrawing());
      if (msg == Messages::kLayerTab)
        m_view->SendMessage(Messages::kLayerTab, static_cast<WPARAM>(lParam), 0);
      return 0;
    };
    m_bar = new CSymbolBar(m_frame, std::move(main));
    m_bar->SetSize(660, 0, 240, 560);
    m_part = MakeSymbolBarPart(*m_bar);
    auto frame = std::make_unique<Frame>();
    frame->target.kind = kNavDiagramEditor;
    // The target names the scene by its id as text along with its name, which is what the view has
    // to find the drawing by.
    frame->target.id = std::to_string(m_scene->Qry_Id());
    frame->target.name = m_scene->GetName();
    m_view = new CViewDgmEditor(m_frame, wxRect(0, 0, 650, 560), &m_document, nullptr, std::move(frame));
    // The view gets a plain pointer while the fixture keeps ownership. m_part is a member, so it
    // is still there when the destructor runs the events that delete the view.
    m_view->SetSymbolBar(m_part.get());
    m_part->SetOwnedByEditor(true);
    m_frame->Show();
  }
  ~SymbolPaneTest() override
  {
    // The windows go first, and only then are the earlier services and frame parts put back.
    m_frame->Destroy();
    DispatchPendingEvents();
    SetSymbolToolServices(m_previousServices);
    FramePartsSlot().Set(m_previousParts);
  }

  // Null when the bar has no content and also when the content is another kind of window, such as
  // the tools host of the Map layer.
  CSymbolDialog* Content() const { return dynamic_cast<CSymbolDialog*>(m_bar->GetContentWindow()); }

  SymbolBrowserCaptions m_captions;
  // This and the frame parts below are read by member initialisers, which run before the
  // constructor's body installs the test's own. They therefore hold the state from before the
  // test.
  SymbolToolServices m_previousServices = GetSymbolToolServices();
  FrameParts m_previousParts = FramePartsSlot().Get();
  CCasebookDoc m_document{std::make_unique<kWrkBk>()};
  kDrawing* m_scene = nullptr;
  wxFrame* m_frame = nullptr;
  CSymbolBar* m_bar = nullptr;
  std::unique_ptr<IFrameSymbolBar> m_part;
  CViewDgmEditor* m_view = nullptr;
};

TEST_F(SymbolPaneTest, TheLibrarysSymbolsFillThePaneOnTheirLayersTab)
{
  EXPECT_TRUE(IsSymbolBrowserInstalled());
  EXPECT_TRUE(IsSymbolBarInstalled());
  m_view->RefreshFromFrame();
  DispatchPendingEvents();
  EXPECT_EQ(TabLabels(m_bar->GetTabs()), (Labels{"Streets", "Symbols"}));
  ASSERT_NE(Content(), nullptr) << "the browser of the active layer fills the pane";
  EXPECT_EQ(Content()->GetLayerName(), "Streets");
  EXPECT_EQ(Content()->GetParent(), m_bar);
  EXPECT_TRUE(TreeRoots(*Content()).empty()) << "no symbol of the library is drawn on streets";

  ClickTab(m_bar->GetTabs(), 1);
  // Changing the layer goes through posted messages, so events are run until the new browser is in
  // place. The null check comes first because the content can be missing on the way.
  ASSERT_TRUE(DispatchUntil([this] { return Content() != nullptr && Content()->GetLayerName() == "Symbols"; }));
  EXPECT_EQ(m_view->CurrentLayerName(), "Symbols");
  EXPECT_EQ(m_scene->Qry_ActiveLayerName(), "Symbols");
  EXPECT_EQ(m_symbols.GetContext()->GetLayer(), "Symbols");
  CSymbolDialog& browser = *Content();
  // Sedan and Pickup share the group " Vehicles ", so two symbols give one root beside the
  // favourites.
  EXPECT_EQ(TreeRoots(browser), (Labels{" Favorites ", " Vehicles "}));
  EXPECT_TRUE(browser.IsShown());
  EXPECT_TRUE(m_bar->GetSearchBox()->IsShown());
  EXPECT_GT(browser.GetSize().GetHeight(), 400) << "the browser fills the pane below the search box";
  EXPECT_EQ(m_bar->GetTabs().GetActiveTab(), 1);
}

TEST_F(SymbolPaneTest, TheMapTabBringsUpTheAttachmentToolsHostWithoutPages)
{
  // The fixture's destructor does not restore these services, so the test keeps them itself and
  // sets them back at its end.
  const DgmEditorViewServices previous = GetDgmEditorViewServices();
  InstallAttachmentToolsHost();
  EXPECT_TRUE(IsAttachmentToolsHostInstalled());
  // Added before the refresh, so that the rebuild it causes already finds the layer and gives it
  // tab 2.
  m_scene->Exec_AddLayer("Map");
  m_view->RefreshFromFrame();
  DispatchPendingEvents();
  ASSERT_EQ(TabLabels(m_bar->GetTabs()), (Labels{"Streets", "Symbols", "Map"}));

  ClickTab(m_bar->GetTabs(), 2);
  // Looks at the content window anew at each call and gives null while it is something else, which
  // makes it usable as the condition to wait for.
  const auto host = [this] { return dynamic_cast<kAttachmentToolsHostDlg*>(m_bar->GetContentWindow()); };
  ASSERT_TRUE(DispatchUntil([&host] { return host() != nullptr; }));
  EXPECT_EQ(m_view->CurrentLayerName(), "Map");
  EXPECT_EQ(m_view->CurrentToolDialog(), host());
  EXPECT_EQ(host()->GetParent(), m_bar);
  EXPECT_TRUE(host()->IsShown());
  // The view's kind of host has no tool set of pages: no tabs, the strip hidden, no page.
  EXPECT_EQ(host()->TabStrip()->GetItemCount(), 0);
  EXPECT_FALSE(host()->TabStrip()->IsShown());
  EXPECT_EQ(host()->PageShown(), nullptr);
  EXPECT_FALSE(m_bar->GetSearchBox()->IsShown());

  // Back on the Symbols layer and again on Map: the view keeps its one host.
  wxWindow* first = host();
  ClickTab(m_bar->GetTabs(), 1);
  ASSERT_TRUE(DispatchUntil([this] { return m_view->CurrentLayerName() == "Symbols"; }));
  ClickTab(m_bar->GetTabs(), 2);
  ASSERT_TRUE(DispatchUntil([this] { return m_view->CurrentLayerName() == "Map"; }));
  // The address is the same after the detour over Symbols, so the host was put aside and not made
  // again.
  EXPECT_EQ(m_bar->GetContentWindow(), first);
  SetDgmEditorViewServices(previous);
}

TEST_F(SymbolPaneTest, StartUpDocksASymbolBarInTheFrame)
{
  // Calls the installed maker as the frame would. This bar is a second one in the same frame, and
  // no view has rebuilt it, so it has no active tab.
  const std::unique_ptr<IFrameSymbolBar> docked = FramePartsSlot().Get().symbolBar(m_frame);
  ASSERT_NE(docked, nullptr);
  const auto* bar = dynamic_cast<const CSymbolBar*>(docked->Window());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetParent(), m_frame);
  EXPECT_EQ(docked->ActiveLayerTab(), CSymbolBarTab::kNoTab) << "no tabs before the view's first rebuild";
}

}  // namespace
}  // namespace symbol_bar_test
