// The editor frame's creation sequence, views, ribbon and backstage, docking panes with their kept
// states, layout, title, messages, modal state and tear-down, over stand-ins of the parts other
// subsystems build.

#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseDialogs.h"
#include "control/framecommands/AboutBox.h"
#include "control/framecommands/FrameAttachments.h"
#include "control/framecommands/FrameCommands.h"
#include "control/tests/ControlFixture.h"
#include "control/tests/StatusItem.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/tests/BuiltEditorFrame.h"
#include "core/app/CAppCommon.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/documents/OpenNewDocument.h"
#include "core/globals/CConfigMgr.h"
#include "core/seams/casebook/CasebookParts.h"
#include "core/seams/desktop/FilePrompt.h"
#include "core/seams/model/AttachmentDrawings.h"
#include "core/seams/module/ICasebookCloud.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/testing/StartupGlobalsStub.h"
#include "core/ui/KeyboardEntryWindow.h"
#include "drawing/attachments/AttachCollStartup.h"
#include "drawing/attachments/AttachmentDrawingMakers.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/WorkbookFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/kinds/kCfWrap.h"
#include "shell/OpenWithUserProgram.h"
#include "tests/support/LogCapture.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"
#include "xtp/XtpBackstageView.h"
#include "xtp/XtpRibbonBar.h"

#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace frame_common_test {

// What the stand-in parts saw, and which of them fail to be made.
struct PartsLog {
  // Part names whose making is to fail, spelled as the makers in PartsFor and ViewPartName spell
  // them, such as "symbol bar", "export page" or "map". The set is looked up at the moment a frame
  // asks for the part, so a test can change it between two frames. The navigator and the ribbon
  // settings never look here.
  std::set<std::string> failing;
  // One line for each ShowContext call, as kind, allowed mask and context mask, for instance "32
  // ff000000 00801000". The tests look at the front for the context of creation and at the back
  // for the latest one.
  std::vector<std::string> contexts;
  std::vector<int> commandsTaken;
  std::vector<int> viewCommandsTaken;
  // Read when a frame makes its navigator. False gives a navigator object whose Window() is null,
  // which leaves the frame without pane 59408, so tests that need that pane or the case start set
  // it before building the frame.
  bool navigatorWindow = false;
  std::vector<std::string> navigatorCalls;
  // Filled by the message handler of the symbol bar's window, not by a method of the bar, so an
  // entry proves that the frame sent the message to the window itself.
  std::vector<UINT> symbolBarMessages;
  // The drawing of the diagram editor's drawing window and its context; none while null.
  kDrawing* editorDrawing = nullptr;
  // Handed out together with editorDrawing. Only editorDrawing decides whether the view answers,
  // so a context set without a drawing is never seen.
  kDrawWndContext* editorContext = nullptr;
};

// A symbol bar whose window notes the messages it is sent.
class SymbolBarDouble : public IFrameSymbolBar {
public:
  // The panel is a child of the frame, and the toolkit deletes it with the frame; the double keeps
  // a plain pointer and deletes nothing. The handler holds the log by reference, so the log has to
  // outlive the window. FrameCommonTest sees to that by flushing the frames' destruction before
  // its members go.
  SymbolBarDouble(wxWindow* frame, PartsLog& log) : m_window(new wxPanel(frame))
  {
    m_window->Bind(EVT_POSTED_MESSAGE,
                   [&log](MessageEvent& event) { log.symbolBarMessages.push_back(event.Message()); });
  }
  wxWindow* Window() const override { return m_window; }
  int ActiveLayerTab() const override { return 0; }
  void SetOwnedByEditor(bool) override {}
  void ShowSideWindows(bool show) override { m_window->Show(show); }

private:
  wxWindow* m_window;
};

// Stands between the frame and its commands: it claims command 4242 and notes it in the log, and
// returns false for others so that they travel on to the active view and the frame. The target and
// refresh calls are accepted without effect.
class PropertiesBarDouble : public IFramePropertiesBar {
public:
  PropertiesBarDouble(wxWindow* frame, PartsLog& log) : m_window(new wxPanel(frame)), m_log(log) {}
  wxWindow* Window() const override { return m_window; }
  void SetTarget(CCasebookDoc*, DWORD) override {}
  void SetAttachmentTarget(CCasebookDoc*, const std::string&) override {}
  void ClearTarget() override {}
  void Refresh() override {}
  bool OfferCommand(wxCommandEvent& command) override
  {
    if (command.GetId() != 4242)
      return false;
    m_log.commandsTaken.push_back(command.GetId());
    return true;
  }

private:
  wxWindow* m_window;
  PartsLog& m_log;
};

// The window pointer may be null, and the object exists either way. Calls that reach the navigator
// are therefore noted even when there is no window behind it.
class NavigatorDouble : public IFrameNavigatorBar {
public:
  NavigatorDouble(wxWindow* window, PartsLog& log) : m_window(window), m_log(log) {}
  wxWindow* Window() const override { return m_window; }
  void Rebuild() override {}
  void Refresh(bool) override {}
  void RebuildAttachmentsView() override { m_log.navigatorCalls.push_back("rebuild attachments"); }
  void ScrollToAttachment(const std::string& key) override { m_log.navigatorCalls.push_back("scroll " + key); }

private:
  wxWindow* m_window;
  PartsLog& m_log;
};

class RibbonSettingsDouble : public IRibbonSettings {
public:
  explicit RibbonSettingsDouble(PartsLog& log) : m_log(log) {}
  void Initialize(XtpRibbonBar&) override {}
  bool BuildTabs(XtpRibbonBar&) override { return true; }
  void ShowContext(int kind, DWORD allow, DWORD context) override
  {
    // The masks are padded to eight hexadecimal digits so that expected texts compare exactly:
    // kind 1 with masks 0xfd000000 and 0 gives "1 fd000000 00000000". The longest result takes 30
    // characters with its terminator, well within the buffer.
    char text[64];
    std::snprintf(text, sizeof text, "%d %08x %08x", kind, allow, context);
    m_log.contexts.push_back(text);
  }

private:
  PartsLog& m_log;
};

// A page that either makes its panel or refuses. After a refusal Window() stays null, and the
// frame is expected to leave the tab out and still finish the ribbon.
class PageDouble : public IBackstagePage {
public:
  explicit PageDouble(bool fails) : m_fails(fails) {}
  bool Create(wxWindow* frame, XtpBackstageView&) override
  {
    if (!m_fails)
      m_window = new wxPanel(frame);
    return !m_fails;
  }
  wxWindow* Window() const override { return m_window; }

private:
  bool m_fails;
  wxWindow* m_window = nullptr;
};

// A view; the diagram editor's has the drawing window the parts log names.
class ViewDouble : public IFrameView {
public:
  // The editor argument is the parts log for the diagram editor's double and null for the other
  // views. That one pointer makes the difference between a view that takes commands and names a
  // drawing and a view that declines everything.
  ViewDouble(wxWindow* frame, const wxRect& rect, PartsLog* editor)
      : m_window(new wxWindow(frame, wxID_ANY, rect.GetPosition(), rect.GetSize())), m_editor(editor)
  {}
  wxWindow* Window() const override { return m_window; }
  // The diagram editor's double takes command 4244 and the backstage's Options.
  bool OfferCommand(wxCommandEvent& command) override
  {
    // The null test comes first because the other views have no log to write to. A command that is
    // declined here goes on to the frame's own handlers.
    if (!m_editor || (command.GetId() != 4244 && command.GetId() != static_cast<int>(Commands::kOptions)))
      return false;
    m_editor->viewCommandsTaken.push_back(command.GetId());
    return true;
  }
  bool EditorWindow(EditorWindowState& state) const override
  {
    // The drawing is looked up at each call, so a test may name or change it after the frame is
    // built. While it is null the view reports no drawing window and leaves the state as it was
    // passed.
    if (!m_editor || !m_editor->editorDrawing)
      return false;
    state.drawingId = m_editor->editorDrawing->Qry_Id();
    return true;
  }
  bool DrawingWindowTarget(kDrawing*& drawing, kDrawWndContext*& context) const override
  {
    if (!m_editor || !m_editor->editorDrawing)
      return false;
    drawing = m_editor->editorDrawing;
    context = m_editor->editorContext;
    return true;
  }
  wxWindow* DrawingWindow() const override { return drawingWindow; }
  // The drawing id is written even when the result is false, because the two cases differ for the
  // status bar: id 0 means no page is shown and leaves the text alone, while a page id with an
  // empty path means no item has the focus and gives "Ready".
  bool FocusedItem(DWORD& drawingId, std::vector<DWORD>& path) const override
  {
    drawingId = entryDrawing;
    path = entryPath;
    return !path.empty();
  }

  // The drawing window the test gives the view; the form entry window's drawing and focused item.
  wxWindow* drawingWindow = nullptr;
  DWORD entryDrawing = 0;
  std::vector<DWORD> entryPath;

private:
  wxWindow* m_window;
  PartsLog* m_editor;
};

// The view's value is used directly as the index, so the texts must stay in the order of the
// FrameView values and there must be one for each. The same texts serve as keys in
// PartsLog::failing and as labels of failed checks.
const char* ViewPartName(FrameView view)
{
  static const char* const names[] = {"form entry", "rich text", "diagram editor", "attachments", "web editor", "map"};
  return names[static_cast<int>(view)];
}

// Builds the set of makers that a frame calls for its parts. Each maker keeps a reference to the
// log rather than a copy, so the log must live as long as the makers are installed and as long as
// a frame made with them exists. In return, changes to the log take effect without installing the
// makers again.
FrameParts PartsFor(PartsLog& log)
{
  FrameParts parts;
  parts.symbolBar = [&log](wxWindow* frame) -> std::unique_ptr<IFrameSymbolBar> {
    // A null result is how a maker reports failure. The frame turns it into a failed client
    // creation with the bar's own log text.
    if (log.failing.count("symbol bar"))
      return nullptr;
    return std::make_unique<SymbolBarDouble>(frame, log);
  };
  parts.propertiesBar = [&log](wxWindow* frame) -> std::unique_ptr<IFramePropertiesBar> {
    if (log.failing.count("properties bar"))
      return nullptr;
    return std::make_unique<PropertiesBarDouble>(frame, log);
  };
  parts.navigatorBar = [&log](wxWindow* frame) -> std::unique_ptr<IFrameNavigatorBar> {
    // The navigator object is made in both cases and only its window is optional. The panel is
    // created here, as a child of the frame, so changing navigatorWindow later does not affect a
    // frame already built.
    return std::make_unique<NavigatorDouble>(log.navigatorWindow ? new wxPanel(frame) : nullptr, log);
  };
  parts.ribbonSettings = [&log] { return std::make_unique<RibbonSettingsDouble>(log); };
  parts.backstagePage = [&log](BackstageTab tab) {
    // Indexed by the tab's value, so the order has to follow BackstageTab. Options has no entry,
    // since it is a command in the backstage and not a page.
    static const char* const names[] = {"save as page", "export page", "print page", "help page"};
    return std::make_unique<PageDouble>(log.failing.count(names[static_cast<int>(tab)]) != 0);
  };
  parts.view = [&log](FrameView view, wxWindow* frame, const wxRect& rect, CCasebookDoc*,
                      CEditorInstance*) -> std::unique_ptr<IFrameView> {
    if (log.failing.count(ViewPartName(view)))
      return nullptr;
    // The log goes to the diagram editor's double alone. With it in another view as well, command
    // 4244 would be taken whichever view is active, and the tests could not tell who was asked.
    return std::make_unique<ViewDouble>(frame, rect, view == FrameView::DiagramEditor ? &log : nullptr);
  };
  return parts;
}

// A frame whose creation steps are noted and can fail on request.
class TestFrame : public BuiltEditorFrame {
public:
  using CFrameCommon::ActivateView;
  // The failing names are either step names as passed to Step, or "command bars object" and "paint
  // manager", which are checked by the two Has queries and never appear in steps.
  TestFrame(CCasebookDoc* document, std::set<std::string> failing = {})
      : BuiltEditorFrame(document), m_failing(std::move(failing))
  {}

  std::vector<std::string> steps;

  // The step is noted first, and a step told to fail skips the real work because of the short
  // circuit. The recorded list therefore includes the step that failed, and the frame sees the
  // same false result that a real failure would give.
  bool OnCreateClient() override { return Step("client") && CFrameCommon::OnCreateClient(); }
  bool InitCommandBars() override { return Step("command bars") && CFrameCommon::InitCommandBars(); }
  bool HasCommandBars() const override { return !m_failing.count("command bars object"); }
  bool HasPaintManager() const override { return !m_failing.count("paint manager"); }
  // The order is reversed here: the real ribbon is built first and the step is noted afterwards. A
  // requested "ribbon" failure thus leaves a built ribbon behind a false result, and if the real
  // creation fails the step is not noted at all.
  bool CreateRibbonBar() override { return CFrameCommon::CreateRibbonBar() && Step("ribbon"); }
  bool InstallDockingPaneManager() override
  {
    return Step("pane manager") && CFrameCommon::InstallDockingPaneManager();
  }
  bool CreateDockingPanes() override { return Step("panes") && CFrameCommon::CreateDockingPanes(); }

  using CFrameCommon::HasView;
  using CFrameCommon::IsViewVisible;

  // What the idle pass sees of the toolkit: the focus and the mouse buttons as the test sets them.
  wxWindow* FocusedWindow() const override { return focused; }
  bool IsMouseButtonDown() const override { return mouseDown; }
  // The idle pass compares this pointer with the frame's windows and looks at its type. It is set
  // by the test instead of read from the toolkit, so the result does not depend on which window
  // the desktop really gave the focus.
  wxWindow* focused = nullptr;
  bool mouseDown = false;

private:
  // Notes the name whatever the outcome, and answers false exactly when the test listed the name
  // as failing. The order of the calls is what the creation test compares.
  bool Step(const std::string& name)
  {
    steps.push_back(name);
    return !m_failing.count(name);
  }
  std::set<std::string> m_failing;
};

class FrameCommonTest : public ControlFixture {
protected:
  // The makers are installed in the initializer list, and they refer to m_parts. This works
  // because m_parts is declared before m_previousParts and is already constructed; swapping the
  // two declarations would hand out a reference to an object not yet made.
  FrameCommonTest() : m_previousParts(FramePartsSlot().Exchange(PartsFor(m_parts)))
  {
    std::string error;
    EXPECT_TRUE(EnsureWxRuntime(&error)) << error;
    m_document.SetTitle("Case 7");
  }
  // Destroying a top-level window only schedules it, and the dispatch that follows carries the
  // deletion out. It has to happen here, in the destructor body, while the log, the document and
  // the installed makers still exist, since the frames use them until they are gone.
  ~FrameCommonTest() override
  {
    for (TestFrame* frame : m_frames)
      frame->Destroy();
    DispatchPendingEvents();
    FramePartsSlot().Set(m_previousParts);
  }
  TestFrame* NewFrame(std::set<std::string> failing = {}, CCasebookDoc* document = nullptr)
  {
    // A null document stands for the fixture's own casebook, so this helper cannot make a frame
    // without a document. The test that needs one constructs it directly and adds it to m_frames
    // itself. Frames listed there are destroyed at tear-down, so one that goes earlier must be
    // taken off the list.
    auto* frame = new TestFrame(document ? document : &m_document, std::move(failing));
    m_frames.push_back(frame);
    return frame;
  }

  PartsLog m_parts;
  FrameParts m_previousParts;
  CCasebookDoc m_document;
  std::vector<TestFrame*> m_frames;
};

TEST_F(FrameCommonTest, TheCreationStepsRunInOrderAndEachFailureEndsItWithItsText)
{
  LogCapture log;
  TestFrame* frame = NewFrame();
  EXPECT_EQ(frame->Build(), 0);
  // The five steps depend on each other in this order: the client brings the bars and the view,
  // the ribbon sits on the command bars, and the panes need their manager.
  EXPECT_EQ(frame->steps, (std::vector<std::string>{"client", "command bars", "ribbon", "pane manager", "panes"}));
  EXPECT_TRUE(frame->IsCreated());
  EXPECT_NE(log.Text().find("Frame created: "), std::string::npos);

  // Each row fails one step and names the text it must log. Two of the rows fail a check on an
  // object rather than a step, namely the command bars object and the paint manager.
  const struct {
    const char* failing;
    const char* text;
  } cases[] = {
      {"client", "Failure during invocation of parent OnCreate"},
      {"command bars", "Failed to initialize command bars"},
      {"command bars object", "Failed to create command bars object"},
      {"paint manager", "Failed to create paint manager"},
      {"ribbon", "Failed to create ribbon bar"},
      {"pane manager", "Failed to create docking pane manager"},
      {"panes", "Base class failed to create docking panes"},
  };
  for (const auto& c : cases) {
    // Each case has its own capture, so that the missing "Frame created: " is judged for this
    // frame alone and not against the successful frame built above.
    LogCapture failed;
    TestFrame* failing = NewFrame({c.failing});
    EXPECT_EQ(failing->Build(), -1) << c.failing;
    EXPECT_FALSE(failing->IsCreated()) << c.failing;
    EXPECT_NE(failed.Text().find(c.text), std::string::npos) << c.failing;
    EXPECT_EQ(failed.Text().find("Frame created: "), std::string::npos) << c.failing;
  }
}

TEST_F(FrameCommonTest, MissingBarsFailTheClientAndAFrameWithoutADocumentFailsSilently)
{
  for (const auto& [part, text] : {std::pair{"symbol bar", "Failed to create CSymbolBar!"},
                                   std::pair{"properties bar", "Error creating CPropertiesBar!"}})
  {
    LogCapture log;
    // The assignment replaces the whole set, so the bar that failed in the previous round works
    // again. The symbol bar and the properties bar are thus tested one at a time.
    m_parts.failing = {part};
    EXPECT_EQ(NewFrame()->Build(), -1) << part;
    EXPECT_NE(log.Text().find(text), std::string::npos) << part;
  }
  m_parts.failing.clear();
  LogCapture log;
  // Built by hand because NewFrame would replace the null document with the fixture's casebook. It
  // still goes into m_frames, as a frame whose creation failed is an existing window that must be
  // destroyed.
  TestFrame* frame = new TestFrame(nullptr);
  m_frames.push_back(frame);
  EXPECT_EQ(frame->Build(), -1);
  EXPECT_EQ(log.Text().find("ERR"), std::string::npos) << "nothing logged";
  EXPECT_EQ(log.Text().find("Frame created"), std::string::npos);
}

TEST_F(FrameCommonTest, TheClientHasTheBarsAndTheDiagramEditorViewOnly)
{
  TestFrame* frame = NewFrame();
  ASSERT_EQ(frame->Build(), 0);
  ASSERT_NE(frame->GetPropertiesBar(), nullptr);
  // The window's name is its id written in decimal, which is how the bars and views can be told
  // apart in the window tree.
  EXPECT_EQ(frame->GetPropertiesBar()->Window()->GetName(), "59403");
  EXPECT_FALSE(frame->GetPropertiesBar()->Window()->IsShown());
  EXPECT_TRUE(frame->HasView(FrameView::DiagramEditor));
  for (const FrameView view :
       {FrameView::FormEntry, FrameView::RichText, FrameView::Attachments, FrameView::WebEditor, FrameView::Map})
    EXPECT_FALSE(frame->HasView(view)) << ViewPartName(view);
  // The view exists after creation but stays hidden until a navigation target or an activation
  // shows it.
  EXPECT_FALSE(frame->IsViewVisible(FrameView::DiagramEditor));
  EXPECT_EQ(frame->GetMenuBar(), nullptr) << "a ribbon frame has no menu";
}

TEST_F(FrameCommonTest, AFrameThatWantsThemCreatesAllSixViewsHidden)
{
  LogCapture log;
  TestFrame* frame = NewFrame();
  ASSERT_EQ(frame->Build(), 0);
  // Building the frame makes the diagram editor view alone. The other five come from these calls,
  // and each of them returns whether its view could be made.
  EXPECT_TRUE(frame->CreateFormEntryView());
  EXPECT_TRUE(frame->CreateRichTextView());
  EXPECT_TRUE(frame->CreateAttachmentEditor());
  EXPECT_TRUE(frame->CreateZarnikEditor());
  EXPECT_TRUE(frame->CreateWndMapCapture());
  for (int index = 0; index < kFrameViewCount; ++index) {
    const auto view = static_cast<FrameView>(index);
    ASSERT_TRUE(frame->HasView(view));
    // The names count up from 59648 in the order of the FrameView values, so the first view is
    // "59648" and the sixth is "59653". A new view kind inserted in the middle would shift the
    // names after it.
    EXPECT_EQ(frame->GetView(view)->Window()->GetName(), std::to_string(59648 + index));
    EXPECT_FALSE(frame->GetView(view)->Window()->IsShown()) << ViewPartName(view);
  }

  // The makers read the set when called, so the frame built before keeps its views and only the
  // second frame is affected. The diagram editor is left out of the set here because building the
  // frame needs it.
  m_parts.failing = {"map", "attachments", "web editor", "form entry"};
  TestFrame* second = NewFrame();
  ASSERT_EQ(second->Build(), 0);
  EXPECT_FALSE(second->CreateWndMapCapture());
  EXPECT_FALSE(second->CreateAttachmentEditor());
  EXPECT_FALSE(second->CreateZarnikEditor());
  EXPECT_FALSE(second->CreateFormEntryView());
  for (const char* text : {"Failed to create CViewMapCapture! Error: ", "Failed to create CViewEvidence! Error: ",
                           "Failed to create CViewZarnikEditor! Error: "})
    EXPECT_NE(log.Text().find(text), std::string::npos) << text;

  // The diagram editor is needed by the client: without it the frame is not created.
  m_parts.failing = {"diagram editor"};
  EXPECT_EQ(NewFrame()->Build(), -1);
  EXPECT_NE(log.Text().find("Failed to create CViewDgmEditor! Error: "), std::string::npos);
}

TEST_F(FrameCommonTest, TheRibbonHasItsSystemButtonBackstageTabsAndFirstContext)
{
  TestFrame* frame = NewFrame();
  ASSERT_EQ(frame->Build(), 0);
  XtpRibbonBar* ribbon = frame->GetRibbonBar();
  ASSERT_NE(ribbon, nullptr);
  EXPECT_EQ(ribbon->GetSystemButtonId(), 40645);
  EXPECT_EQ(ribbon->GetTitle(), "Ribbon Bar");
  // The ids and the captions below run in parallel: 57604 is Save As, 8068 Export, 821 Print, 8914
  // Help and 33400 Options. Code that selects an entry by position, as the backstage test does
  // with 4 for Options, relies on this order.
  EXPECT_EQ(frame->GetBackstage()->GetEntryIds(), (std::vector<int>{57604, 8068, 821, 8914, 33400}));
  EXPECT_EQ(frame->GetBackstage()->GetEntryCaptions(),
            (std::vector<std::string>{"Save As", "Export", "Print", "Help", "Options"}));
  EXPECT_EQ(frame->GetBackstage()->GetDefaultItem(), 0);
  ASSERT_FALSE(m_parts.contexts.empty());
  // The front entry is the context shown while the frame was created, before there was a view to
  // follow.
  EXPECT_EQ(m_parts.contexts.front(), "1 fd000000 00000000");
  EXPECT_EQ(ribbon->GetFontHeight(), 12);
  EXPECT_FALSE(ribbon->IsLargeControls());
  EXPECT_EQ(ribbon->GetToolTips().initialDelayMs, 900);
}

TEST_F(FrameCommonTest, ABackstagePageThatCannotBeMadeGetsNoTab)
{
  LogCapture log;
  m_parts.failing = {"export page"};
  TestFrame* frame = NewFrame();
  ASSERT_EQ(frame->Build(), 0) << "the ribbon is still built";
  // The failed page takes just its own entry, 8068, away. The entries after it move up one
  // position, so a position is not a stable name for a tab.
  EXPECT_EQ(frame->GetBackstage()->GetEntryIds(), (std::vector<int>{57604, 821, 8914, 33400}));
  EXPECT_NE(log.Text().find("Failed to create 'export' ribbon backstage page"), std::string::npos);
}

TEST_F(FrameCommonTest, TouchScreenModeWidensTheRibbonAndTheNavigationPane)
{
  for (const bool touch : {false, true}) {
    // The profile has to be in place before the mode is asked for, and the forgetting that follows
    // drops the answer of the previous round. Without it the second frame would be built with the
    // first round's mode.
    TempProfile profile(touch ? "[TouchScreen]\nOverrideTouchScreen=1\n" : "[TouchScreen]\nOverrideTouchScreen=0\n");
    ForgetTouchScreenMode();
    m_parts.navigatorWindow = true;
    TestFrame* frame = NewFrame();
    ASSERT_EQ(frame->Build(), 0);
    EXPECT_EQ(frame->GetRibbonBar()->GetFontHeight(), touch ? 18 : 12);
    EXPECT_EQ(frame->GetRibbonBar()->IsLargeControls(), touch);
    const int scroll = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
    // Touch mode multiplies the navigation pane's width by one and a half in whole numbers. With a
    // scroll bar of 16 the pane is 134 wide, and 134 * 3 / 2 = 201 in touch mode; an odd sum such
    // as 135 rounds down to 202. The symbols pane keeps its width in both modes.
    EXPECT_EQ(frame->GetPaneManager().GetWidth(59408), touch ? (scroll + 118) * 3 / 2 : scroll + 118);
    EXPECT_EQ(frame->GetPaneManager().GetWidth(59409), scroll + 184);
    EXPECT_EQ(frame->GetPaneManager().GetTitle(59408), "Navigation");
    EXPECT_EQ(frame->GetPaneManager().GetSide(59408), XtpDockSide::Left);
    EXPECT_EQ(frame->GetPaneManager().GetSide(59409), XtpDockSide::Right);
  }
  // Forgotten once more at the end, so that the mode taken from the temporary profile does not
  // carry over into later tests.
  ForgetTouchScreenMode();
}

TEST_F(FrameCommonTest, WithoutANavigatorWindowOnlyTheSymbolsPaneExists)
{
  TestFrame* frame = NewFrame();
  ASSERT_EQ(frame->Build(), 0);
  // The navigator double has a null window by default, and a pane needs a window to hold. The
  // symbols pane has the symbol bar's window and is made regardless.
  EXPECT_FALSE(frame->GetPaneManager().HasPane(59408));
  EXPECT_TRUE(frame->GetPaneManager().HasPane(59409));
  EXPECT_EQ(frame->GetPaneManager().GetTitle(59409), "Symbols");
  EXPECT_TRUE(frame->GetPaneManager().IsClosed(59409)) << "closed until a page is shown";
}

TEST_F(FrameCommonTest, AnUnpinnedPaneIsCollapsedTheNextTimeTheEditorOpens)
{
  TempProfile profile;
  TestFrame* first = NewFrame();
  ASSERT_EQ(first->Build(), 0);
  // The state is 1 for a pinned pane and 0 for an unpinned one. A profile without the section
  // counts as pinned.
  EXPECT_EQ(first->GetDockingPaneState(59409), 1) << "no section: pinned";
  first->GetPaneManager().TogglePin(59409);
  EXPECT_EQ(first->GetDockingPaneState(59409), 0);
  first->Destroy();
  // Taken off the list because the fixture would otherwise destroy the same frame a second time at
  // tear-down. The dispatch after it completes the destruction, and the profile is read only then.
  m_frames.erase(m_frames.begin());
  DispatchPendingEvents();
  std::ifstream stored(profile.File());
  const std::string text((std::istreambuf_iterator<char>(stored)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("[DockingPanes]"), std::string::npos);
  EXPECT_NE(text.find("59409=0"), std::string::npos);

  TestFrame* next = NewFrame();
  ASSERT_EQ(next->Build(), 0);
  EXPECT_EQ(next->GetDockingPaneState(59409), 0);
  // The pane starts closed whatever its kept state, and showing a page of the diagram editor kind
  // opens it. The kept 0 is applied at that point, so the pane is open and collapsed at the same
  // time.
  next->Navigation().UpdatePanesForKind(kNavDiagramEditor);
  EXPECT_FALSE(next->GetPaneManager().IsClosed(59409));
  EXPECT_TRUE(next->GetPaneManager().IsCollapsed(59409)) << "shown, then collapsed to its edge";
  next->GetPaneManager().TogglePin(59409);
  EXPECT_EQ(next->GetDockingPaneState(59409), 1);
}

TEST_F(FrameCommonTest, LayoutTitleAndCommands)
{
  TestFrame* frame = NewFrame();
  frame->RecalcLayout();  // before creation: nothing, and no crash without the bars
  ASSERT_EQ(frame->Build(), 0);
  EXPECT_EQ(frame->GetTitle().ToStdString(), "Case 7 - " + std::string(frame->GetTitle().AfterLast(' ').ToStdString()));
  // "Case 7" has six characters, so the separator is found at position 6. The check above takes
  // the last word from the title itself, which leaves the application's name open.
  EXPECT_EQ(frame->GetTitle().Find(" - "), 6);
  m_document.SetTitle("");
  // With an empty casebook title the separator goes too, so the title does not begin with a
  // dangling dash.
  frame->OnUpdateFrameTitle();
  EXPECT_EQ(frame->GetTitle().Find(" - "), wxNOT_FOUND);

  // The properties bar appears with the diagram editor view, unless the backstage is shown.
  frame->GetView(FrameView::DiagramEditor)->Window()->Show();
  // The backstage covers the client area, so the properties bar must stay hidden although the
  // view's window is shown. The layout is recalculated by hand after each change because the bar's
  // visibility is decided there.
  frame->GetRibbonBar()->ShowBackstage(true);
  frame->RecalcLayout();
  EXPECT_FALSE(frame->GetPropertiesBar()->Window()->IsShown());
  frame->GetRibbonBar()->ShowBackstage(false);
  frame->RecalcLayout();
  EXPECT_TRUE(frame->GetPropertiesBar()->Window()->IsShown());
  EXPECT_EQ(frame->GetView(FrameView::DiagramEditor)->Window()->GetRect(), frame->GetViewArea());

  // Three ids show the route of a command: 4242 is taken by the properties bar, 4244 by the
  // diagram editor view, and 4243 by nobody, so OnCmdMsg returns false for it.
  wxCommandEvent taken(wxEVT_MENU, 4242);
  wxCommandEvent other(wxEVT_MENU, 4243);
  EXPECT_TRUE(frame->OnCmdMsg(taken));
  EXPECT_FALSE(frame->OnCmdMsg(other));
  EXPECT_EQ(m_parts.commandsTaken, (std::vector<int>{4242}));

  // The active view is offered a command after the properties bar and before the frame's handlers.
  wxCommandEvent viewCommand(wxEVT_MENU, 4244);
  EXPECT_FALSE(frame->OnCmdMsg(viewCommand)) << "no view is active yet";
  // Showing the view's window earlier in the test did not make it the active view. Activation is a
  // separate state, and commands are offered to the active view only.
  frame->ActivateView(FrameView::DiagramEditor);
  EXPECT_TRUE(frame->OnCmdMsg(viewCommand));
  EXPECT_FALSE(frame->OnCmdMsg(other)) << "a command the view leaves goes on to the frame";
  EXPECT_EQ(m_parts.viewCommandsTaken, (std::vector<int>{4244}));
  EXPECT_EQ(m_parts.commandsTaken, (std::vector<int>{4242}));
}

TEST(FrameToolTipTest, PrintPreviewButtonsLoseTheirAmpersands)
{
  // The rows show that the removal applies to the close and print buttons, 0xE300 and 0xE304, and
  // not to 0xE301. Every ampersand goes, including both of a doubled pair, so "&Print && go"
  // becomes "Print  go" with the two spaces that stood around the pair.
  const struct {
    const char* name;
    int id;
    const char* caption;
    const char* tip;
  } cases[] = {
      {"close", 0xE300, "&Close", "Close"},
      {"print", 0xE304, "&Print && go", "Print  go"},
      {"other button", 0xE301, "&Next", "&Next"},
      {"no ampersand", 0xE300, "Close", "Close"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CFrameCommon::PreviewToolTip(c.id, c.caption), c.tip) << c.name;
}

TEST_F(FrameCommonTest, FrameMessages)
{
  TestFrame* frame = NewFrame();
  ASSERT_EQ(frame->Build(), 0);
  // The answer of this message is the view's address carried in the result, typed as IFrameView. A
  // receiver must cast it back to that same type.
  EXPECT_EQ(frame->SendFrameMessage(Messages::kEditorView, 0, 0),
            reinterpret_cast<LRESULT>(frame->GetView(FrameView::DiagramEditor)));
  EXPECT_EQ(frame->SendFrameMessage(Messages::kEditorDrawing, 0, 0), 0) << "no drawing window";
  // The last argument is the flag: 0 turns the forwarding of layer tabs off and 1 turns it on.
  frame->SendFrameMessage(Messages::kForwardLayerTab, 0, 0);
  EXPECT_FALSE(frame->Navigation().IsForwardingLayerTab());
  frame->SendFrameMessage(Messages::kForwardLayerTab, 0, 1);
  EXPECT_TRUE(frame->Navigation().IsForwardingLayerTab());
  frame->SendFrameMessage(Messages::kDeletePrinterContext, 0, 0);
  EXPECT_EQ(frame->GetPrinterContext(), nullptr);
  // A drawing template's command has the side pane, the symbol bar, rebuild its layer tabs.
  frame->SendMessageToSidePane(1868, 0, 0);
  EXPECT_EQ(m_parts.symbolBarMessages, std::vector<UINT>{1868});
}

// A casebook server client that counts the clients made and alive, each holding the same action.
struct CloudCounts {
  // Counts up for each client and never down, so it tells how many were made in total, while alive
  // falls again with each one destroyed.
  int made = 0;
  int alive = 0;
  std::int32_t action = 0;
};

// Holds the counts by shared pointer, because clients belong to the application and the frames and
// some of them are destroyed after the test body has ended, when its local variables are gone.
class CountedCloud : public ICasebookCloud {
public:
  explicit CountedCloud(std::shared_ptr<CloudCounts> counts) : m_counts(std::move(counts))
  {
    ++m_counts->made;
    ++m_counts->alive;
  }
  ~CountedCloud() override { --m_counts->alive; }
  // Reads the shared value at each call, so clients that already exist see a change of the action
  // too.
  std::int32_t GetAction() const override { return m_counts->action; }

private:
  std::shared_ptr<CloudCounts> m_counts;
};

TEST_F(FrameCommonTest, EachFrameMakesItsOwnServerClientWithItsWindowAndDestroysItWithTheFrame)
{
  const auto counts = std::make_shared<CloudCounts>();
  ModuleHooks hooks;
  hooks.globals = std::make_shared<StartupGlobalsStub>(true);
  hooks.makeCasebookCloud = [counts] { return std::make_unique<CountedCloud>(counts); };
  // The old application is destroyed before the new one is constructed, so that the two never
  // exist side by side. The hooks must be complete at construction, since the application makes
  // its own client there.
  m_app.reset();
  m_app = std::make_unique<PlenwickAppX>(std::move(hooks));
  ASSERT_EQ(counts->made, 1);

  TestFrame* first = NewFrame();
  // A frame gets its client while it is built, not when it is constructed.
  EXPECT_EQ(first->GetCasebookCloud(), nullptr);
  ASSERT_EQ(first->Build(), 0);
  TestFrame* second = NewFrame();
  ASSERT_EQ(second->Build(), 0);
  // One client belongs to the application and one to each of the two frames, which makes three.
  // After the first frame is destroyed two remain alive.
  EXPECT_EQ(counts->made, 3);
  ASSERT_NE(first->GetCasebookCloud(), nullptr);
  EXPECT_NE(first->GetCasebookCloud(), second->GetCasebookCloud());
  EXPECT_NE(first->GetCasebookCloud(), m_app->GetCasebookCloud());
  const IEditorFrame& asFrame = *first;
  EXPECT_EQ(asFrame.GetCasebookCloud(), first->GetCasebookCloud());

  // Removed from the list before the destruction so that the fixture does not touch the pointer
  // again.
  std::erase(m_frames, first);
  first->Destroy();
  DispatchPendingEvents();
  EXPECT_EQ(counts->alive, 2);
}

TEST_F(FrameCommonTest, TheModalStateIsSharedByTheApplicationsFrames)
{
  TestFrame* a = NewFrame();
  TestFrame* b = NewFrame();
  ASSERT_EQ(a->Build(), 0);
  ASSERT_EQ(b->Build(), 0);
  a->BeginModalState();
  EXPECT_EQ(GetAppCommon()->GetModalFrame(), a);
  EXPECT_TRUE(b->IsInModalState());
  EXPECT_FALSE(b->IsEnabled());
  // A second begin from another frame does not take the state over. One end by the holder then
  // clears it for both frames, so the calls are not counted.
  b->BeginModalState();
  EXPECT_EQ(GetAppCommon()->GetModalFrame(), a) << "the holder stays";
  a->EndModalState();
  EXPECT_EQ(GetAppCommon()->GetModalFrame(), nullptr);
  EXPECT_FALSE(b->IsInModalState());
  EXPECT_TRUE(b->IsEnabled());
}

TEST_F(FrameCommonTest, TheFirstFrameWaitingToCloseTakesOverWhenAFrameGoes)
{
  LogCapture log;
  TestFrame* leaving = NewFrame();
  TestFrame* waiting = NewFrame();
  ASSERT_EQ(leaving->Build(), 0);
  ASSERT_EQ(waiting->Build(), 0);
  bool asked = false;
  // The veto keeps the waiting frame alive, so the test can check that it became the main window
  // and the fixture can destroy it afterwards.
  waiting->Bind(wxEVT_CLOSE_WINDOW, [&](wxCloseEvent& event) {
    asked = true;
    event.Veto();
  });
  GetAppCommon()->SetMainWindow(leaving);
  GetAppCommon()->AddFramePendingClose(waiting);
  leaving->Destroy();
  m_frames.erase(m_frames.begin());
  // Two rounds are needed: the first destroys the leaving frame, which puts the waiting one in its
  // place, and the second delivers the close request to it.
  DispatchPendingEvents();
  DispatchPendingEvents();
  EXPECT_TRUE(GetAppCommon()->GetFramesPendingClose().empty());
  EXPECT_EQ(GetAppCommon()->GetMainWindow(), waiting);
  EXPECT_TRUE(asked) << "the waiting frame is asked to close";
  EXPECT_NE(log.Text().find("Frame destructor: "), std::string::npos);
  // The application must not keep a pointer to a frame that tear-down is about to destroy.
  GetAppCommon()->SetMainWindow(nullptr);
}

TEST_F(FrameCommonTest, NavigationShowsOneViewOfAFrameWithAllSix)
{
  CCasebookDoc document(std::make_unique<kWrkBk>());
  auto* workbook = dynamic_cast<kWrkBk*>(document.GetWrkBk());
  ASSERT_NE(workbook, nullptr);
  const kDrawing* scene = workbook->Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
  TestFrame* frame = NewFrame({}, &document);
  ASSERT_EQ(frame->Build(), 0);
  ASSERT_TRUE(frame->CreateFormEntryView() && frame->CreateRichTextView() && frame->CreateAttachmentEditor() &&
              frame->CreateZarnikEditor() && frame->CreateWndMapCapture());

  // The diagram is addressed by its drawing id as text. The one call switches the view, its
  // properties bar, the symbols pane and the layout together, which the checks below follow one by
  // one.
  frame->ShowNavTarget(kNavDiagramEditor, std::to_string(scene->Qry_Id()), "", "", "", false);
  EXPECT_TRUE(frame->IsViewVisible(FrameView::DiagramEditor));
  EXPECT_TRUE(frame->GetPropertiesBar()->Window()->IsShown());
  EXPECT_FALSE(frame->GetPaneManager().IsClosed(59409)) << "the symbols pane shows with the diagram editor";
  EXPECT_EQ(frame->GetView(FrameView::DiagramEditor)->Window()->GetRect(), frame->GetViewArea());

  frame->ShowNavTarget(kNavRichText, "a", "b", "", "", false);
  EXPECT_TRUE(frame->IsViewVisible(FrameView::RichText));
  EXPECT_FALSE(frame->IsViewVisible(FrameView::DiagramEditor)) << "the view left is hidden";
  EXPECT_FALSE(frame->GetPropertiesBar()->Window()->IsShown());
  EXPECT_TRUE(frame->GetPaneManager().IsClosed(59409));
  EXPECT_EQ(m_parts.contexts.back(), "32 ff000000 00801000");
  frame->Destroy();  // before its casebook goes
  // The casebook here is a local of the test and would be gone before the fixture's tear-down, so
  // the frame has to be finished and taken off the list inside the test.
  m_frames.pop_back();
  DispatchPendingEvents();
}

// Closing: frames over casebooks the test keeps (closing empties a casebook but does not delete it
// here), with the save question recorded and answered.
class FrameClosingTest : public FrameCommonTest {
protected:
  // Both queries read the members when they are asked, not when they are installed. A test can
  // thus change the number of open casebooks or the message display setting between two close
  // requests.
  FrameClosingTest()
      : m_previousDisplay(SetMessageDisplayQuery([this] { return m_messageDisplay; })),
        m_previousServices(InstallOpenDocumentCounter([this] { return m_openDocuments; }))
  {}
  ~FrameClosingTest() override
  {
    // The frames go before their casebooks.
    for (TestFrame* frame : m_frames)
      frame->Destroy();
    // The list is emptied because the base destructor runs later and walks it again. Leaving the
    // frames to that destructor would be too late, since m_casebooks belongs to this class and is
    // destroyed before the base part.
    m_frames.clear();
    DispatchPendingEvents();
    InstallOpenDocumentCounter(m_previousServices);
    SetMessageDisplayQuery(m_previousDisplay);
    GetAppCommon()->SetMainWindow(nullptr);
  }
  CCasebookDoc& NewCasebook(const std::string& title, bool modified)
  {
    auto& document = *m_casebooks.emplace_back(std::make_unique<CCasebookDoc>());
    // The casebook is owned by m_casebooks. If closing deleted it as well, it would be deleted
    // twice.
    document.m_bAutoDelete = false;
    document.SetTitle(title);
    document.SetModifiedFlag(modified);
    return document;
  }
  TestFrame* BuiltFrame(CCasebookDoc& document)
  {
    TestFrame* frame = NewFrame({}, &document);
    EXPECT_EQ(frame->Build(), 0);
    return frame;
  }
  // The frame's close request; true when the frame went (it is then no longer the fixture's).
  bool Close(TestFrame* frame)
  {
    frame->Close();
    // The close call's own result is not used. A frame that agreed to go is scheduled for deletion
    // but still exists, so the pointer stays usable until the next dispatch of pending events. A
    // frame that was vetoed or deferred is not on the schedule and stays in m_frames.
    if (!wxTheApp->IsScheduledForDestruction(frame))
      return false;
    std::erase(m_frames, frame);
    return true;
  }

  int m_messageDisplay = 1;
  int m_openDocuments = 1;
  std::vector<std::unique_ptr<CCasebookDoc>> m_casebooks;

private:
  IntSettingQuery m_previousDisplay;
  OpenDocumentCounter m_previousServices;
};

TEST_F(FrameClosingTest, TheSaveQuestionDecidesWhetherTheFrameGoes)
{
  // Rows that expect no question still carry Cancel as the answer. If the question were asked by
  // mistake, Cancel would keep the frame and the closed check would fail along with the recorded
  // texts. In the last row the question is suppressed and counts as No, so the frame closes
  // although the recorder would have cancelled.
  const struct {
    const char* name;
    bool readOnly;
    bool modified;
    const char* serverLocation;
    int openDocuments;
    int messageDisplay;
    int answer;
    bool asked;
    bool closed;
  } cases[] = {
      {"unmodified closes without a question", false, false, "", 1, 1, IDCANCEL, false, true},
      {"No closes without saving", false, true, "", 1, 1, IDNO, true, true},
      {"Cancel keeps frame and casebook", false, true, "", 1, 1, IDCANCEL, true, false},
      {"read-only closes without a question", true, true, "", 1, 1, IDCANCEL, false, true},
      {"read-only beside another casebook", true, true, "", 2, 1, IDCANCEL, false, true},
      {"a second casebook open asks", false, true, "", 2, 1, IDCANCEL, true, false},
      {"a server casebook asks when alone", false, true, "cases/77", 1, 1, IDCANCEL, true, false},
      {"a question without message display is No", false, true, "", 1, 0, IDCANCEL, false, true},
  };
  for (const auto& c : cases) {
    m_openDocuments = c.openDocuments;
    m_messageDisplay = c.messageDisplay;
    CCasebookDoc& document = NewCasebook("Case 12", c.modified);
    document.SetReadOnly(c.readOnly);
    // Property 29 holds the casebook's location on the server, and an empty text marks a local
    // casebook.
    document.SetDocProperty(29, c.serverLocation);
    TestFrame* frame = BuiltFrame(document);
    MessageBoxRecorder boxes(c.answer);
    EXPECT_EQ(Close(frame), c.closed) << c.name;
    EXPECT_EQ(boxes.Texts(),
              c.asked ? std::vector<std::string>{"Save changes to Case 12?"} : std::vector<std::string>{})
        << c.name;
    if (!c.closed) {
      // A cancelled close must leave everything as it was: the frame still has its casebook, and
      // the changes are still marked as unsaved.
      EXPECT_EQ(frame->GetDocument(), &document) << c.name;
      EXPECT_TRUE(document.IsModified()) << c.name;
    }
    // The flag is shared by the frames and has to be cleared on each way out, after a Cancel as
    // well. If it stayed set, later close requests would be put on the waiting list.
    EXPECT_FALSE(CFrameCommon::IsClosingInProgress()) << c.name;
    // Carries out the destruction of a frame that closed before the next case begins. A frame kept
    // by Cancel stays listed for tear-down.
    DispatchPendingEvents();
  }
}

TEST_F(FrameClosingTest, TheOnlyCasebookMakesItsFrameTheMainWindowAServerCasebookClearsIt)
{
  CCasebookDoc& only = NewCasebook("Only", true);
  TestFrame* first = BuiltFrame(only);
  MessageBoxRecorder cancel(IDCANCEL);
  // The main window is set before the question is answered, so the frame becomes the main window
  // even though Cancel keeps it open.
  EXPECT_FALSE(Close(first));
  EXPECT_EQ(GetAppCommon()->GetMainWindow(), first);

  CCasebookDoc& fromServer = NewCasebook("Server", true);
  fromServer.SetDocProperty(29, "cases/9");
  TestFrame* second = BuiltFrame(fromServer);
  MessageBoxRecorder no(IDNO);
  EXPECT_TRUE(Close(second));
  // The server casebook's frame does not take the place of the first one. It clears the main
  // window, although the first frame still exists.
  EXPECT_EQ(GetAppCommon()->GetMainWindow(), nullptr);
  DispatchPendingEvents();
}

TEST_F(FrameClosingTest, AServerCasebookOpenedForAnActionClosesLikeALocalOne)
{
  // The two cases differ only in the action number. With 0 the server casebook is treated as one,
  // and the main window is not set; with 2 the frame becomes the main window as it would for a
  // local casebook. The save question is asked in both.
  const struct {
    const char* name;
    std::int32_t action;
    bool becomesMainWindow;
  } cases[] = {
      {"no action: the server casebook leaves the main window alone", 0, false},
      {"a check-out: the only casebook makes its frame the main window", 2, true},
  };
  for (const auto& c : cases) {
    const auto counts = std::make_shared<CloudCounts>();
    // Set before the application and the frame make their clients, which share this object and
    // therefore report the same action.
    counts->action = c.action;
    ModuleHooks hooks;
    hooks.globals = std::make_shared<StartupGlobalsStub>(true);
    hooks.makeCasebookCloud = [counts] { return std::make_unique<CountedCloud>(counts); };
    m_app.reset();
    m_app = std::make_unique<PlenwickAppX>(std::move(hooks));

    CCasebookDoc& fromServer = NewCasebook("Server", true);
    fromServer.SetDocProperty(29, "cases/9");
    TestFrame* frame = BuiltFrame(fromServer);
    MessageBoxRecorder cancel(IDCANCEL);
    EXPECT_FALSE(Close(frame)) << c.name;
    EXPECT_EQ(cancel.Texts(), std::vector<std::string>{"Save changes to Server?"}) << c.name;
    EXPECT_EQ(GetAppCommon()->GetMainWindow() == frame, c.becomesMainWindow) << c.name;
    // Cleared so that the next case starts with no main window, and so that the application does
    // not keep a pointer to the frame destroyed just below.
    GetAppCommon()->SetMainWindow(nullptr);
    std::erase(m_frames, frame);
    frame->Destroy();
    DispatchPendingEvents();
  }
}

TEST_F(FrameClosingTest, APrintPreviewClosesInsteadOfTheFrame)
{
  CCasebookDoc& document = NewCasebook("Case 3", true);
  TestFrame* frame = BuiltFrame(document);
  auto* preview = new wxPanel(frame);
  std::vector<int> commands;
  // Stands in for the preview window's own handling: it notes the command and leaves the preview
  // open, so the test has to take it off the frame itself.
  preview->Bind(wxEVT_MENU, [&](wxCommandEvent& event) { commands.push_back(event.GetId()); });
  frame->SetPrintPreview(preview);
  MessageBoxRecorder boxes(IDNO);
  EXPECT_FALSE(Close(frame));
  DispatchPendingEvents();
  // The preview gets its close command, 0xE300, once the pending events have run. The casebook is
  // modified, yet no question is recorded, because the request never reached the closing of the
  // frame.
  EXPECT_EQ(commands, std::vector<int>{0xE300});
  EXPECT_TRUE(boxes.shown.empty());

  frame->SetPrintPreview(nullptr);
  EXPECT_TRUE(Close(frame)) << "the next request closes the frame";
  DispatchPendingEvents();
}

TEST_F(FrameClosingTest, ACloseRequestDuringAnotherFramesSaveQuestionWaitsUntilThatFrameIsGone)
{
  LogCapture log;
  CCasebookDoc& firstCase = NewCasebook("First", true);
  // Unmodified, so this frame would close at once if it were asked on its own. That it stays
  // during the first frame's question is due to the closing in progress and to nothing else.
  CCasebookDoc& secondCase = NewCasebook("Second", false);
  TestFrame* first = BuiltFrame(firstCase);
  TestFrame* second = BuiltFrame(secondCase);
  m_openDocuments = 2;
  bool secondDestroyed = false;
  second->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
    // Destroy events of child windows also travel up to the frame, so the object is compared.
    // Otherwise the first child to go would count as the frame.
    secondDestroyed = secondDestroyed || event.GetEventObject() == second;
    event.Skip();
  });
  // Starts as true so that the check after the close fails if the message sink was never called.
  bool secondWentDuringQuestion = true;
  const MessageBoxSink previous = SetMessageBoxSink([&](const std::string&, const std::string&, UINT) {
    EXPECT_TRUE(CFrameCommon::IsClosingInProgress());
    // The second close request is made from inside the first frame's question, which is the nested
    // situation under test. It must return without closing and leave the frame on the waiting
    // list.
    secondWentDuringQuestion = Close(second);
    return IDNO;
  });
  EXPECT_TRUE(Close(first));
  SetMessageBoxSink(previous);
  EXPECT_FALSE(secondWentDuringQuestion);
  EXPECT_EQ(second->GetDocument(), &secondCase) << "the second frame waits";
  EXPECT_EQ(GetAppCommon()->GetFramesPendingClose(), std::list<CFrameCommon*>{second});

  // The first casebook is closed by now, so the count drops before the waiting frame is asked.
  m_openDocuments = 1;
  DispatchPendingEvents();  // the first frame is destroyed and hands over to the waiting one
  DispatchPendingEvents();  // which is asked to close
  EXPECT_TRUE(GetAppCommon()->GetFramesPendingClose().empty());
  DispatchPendingEvents();
  EXPECT_TRUE(secondDestroyed) << "the waiting frame closed once the first was gone";
  // The pointer is dropped only if the frame really went. If it did not, it stays listed and the
  // fixture still destroys it.
  if (secondDestroyed)
    std::erase(m_frames, second);
  EXPECT_NE(log.Text().find("OnClose: AddFramePendingClose: "), std::string::npos);
  EXPECT_NE(log.Text().find("OnClose: First call: "), std::string::npos);
  DispatchPendingEvents();
}

TEST_F(FrameClosingTest, TheBackstageOpensOnSaveAsAndItsTabsFollowTheDocument)
{
  CCasebookDoc& document = NewCasebook("Case 6", false);
  TestFrame* frame = BuiltFrame(document);
  // Options is offered to the active view, so a view must be active before the entry is selected
  // at the end of the test.
  frame->ActivateView(FrameView::DiagramEditor);
  XtpRibbonBar* ribbon = frame->GetRibbonBar();
  XtpBackstageView* backstage = frame->GetBackstage();
  ASSERT_NE(backstage, nullptr);
  ribbon->ShowBackstage(true);
  EXPECT_EQ(backstage->GetSelectedEntry(), 0) << "Save As, the default item";
  const struct {
    const char* name;
    bool readOnly;
    std::vector<bool> enabled;  // Save As, Export, Print, Help, Options
  } cases[] = {
      {"a writable casebook", false, {true, true, true, true, true}},
      {"a read-only casebook", true, {false, false, true, true, true}},
  };
  for (const auto& c : cases) {
    document.SetReadOnly(c.readOnly);
    // The entries take their state when they are updated, so the update has to follow each change
    // of the read-only flag. A read-only casebook loses Save As and Export and keeps Print, Help
    // and Options.
    backstage->UpdateEntryStates();
    for (std::size_t i = 0; i < c.enabled.size(); ++i)
      EXPECT_EQ(backstage->IsEntryEnabled(static_cast<int>(i)), c.enabled[i]) << c.name << ", entry " << i;
  }
  // Options goes to the active view like any command.
  backstage->SelectEntry(4);
  // The diagram editor's double takes the Options command, so a single entry here shows that the
  // selection went through the frame to the view.
  EXPECT_EQ(m_parts.viewCommandsTaken, (std::vector<int>{static_cast<int>(Commands::kOptions)}));
  backstage->CloseBackstage();
  EXPECT_FALSE(ribbon->IsBackstageShown());
}

TEST_F(FrameClosingTest, TheFramesMenusAskTheCommandRulesAndLoseItemsWithoutTheirFile)
{
  CCasebookDoc& document = NewCasebook("Case 5", true);
  TestFrame* frame = BuiltFrame(document);
  // With two casebooks counted as open, the exit command closes just this one, and its label
  // changes from "Exit" to "&Close".
  m_openDocuments = 2;
  wxMenu menu;
  menu.Append(Commands::kAppExit, "Exit");
  menu.Append(Commands::kUsersGuide, "User's Guide");
  menu.Append(Commands::kBackstageSave, "Save");
  menu.Append(4711, "Other");
  menu.UpdateUI(frame);
  // The menu is looked at only after the pending events have run, so that changes to its items
  // made outside the update itself are included.
  DispatchPendingEvents();
  ASSERT_NE(menu.FindItem(Commands::kAppExit), nullptr);
  EXPECT_EQ(menu.GetLabel(Commands::kAppExit), "&Close");
  EXPECT_EQ(menu.FindItem(Commands::kUsersGuide), nullptr) << "no user's guide on disk";
  EXPECT_TRUE(menu.IsEnabled(Commands::kBackstageSave));
  document.SetReadOnly(true);
  menu.UpdateUI(frame);
  EXPECT_FALSE(menu.IsEnabled(Commands::kBackstageSave));
  EXPECT_TRUE(menu.IsEnabled(4711)) << "a command the frame has no rule for is left alone";
}

TEST_F(FrameClosingTest, ANewCasebookFromAMissingWorkbookIsLoggedAndIgnored)
{
  LogCapture log;
  CCasebookDoc& document = NewCasebook("Case 6", false);
  TestFrame* frame = BuiltFrame(document);
  const std::string missing = "/no/such/folder/workbook.zqw";
  // The path travels as the address of a string made with new. The test keeps no pointer to it and
  // does not delete it, so releasing it is up to the receiver. The result is 0 although the import
  // fails, and the log is the one trace of the failure.
  EXPECT_EQ(frame->SendFrameMessage(Messages::kNewFromWorkbook, 0, reinterpret_cast<LPARAM>(new std::string(missing))),
            0);
  EXPECT_NE(log.Text().find("Failed to import workbook " + missing + "; file does not exist"), std::string::npos);
}

TEST_F(FrameClosingTest, TheFirstActivationShowsTheFirstDiagramForTheBasicDiagramZeruriz)
{
  const struct {
    const char* name;
    const char* profile;
    bool diagramFirst;
  } cases[] = {
      {"basic diagram zeruriz", "[ZerurizCustomSettings]\nHideCaseWizard=1\nDefaultZerurizName=Basic Diagram.brfs\n",
       true},
      {"another zeruriz", "[ZerurizCustomSettings]\nHideCaseWizard=1\nDefaultZerurizName=Traffic.brfs\n", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Must exist before the frame is built and activated, since the choice of the first page
    // depends on its settings. It lasts for one round of the loop.
    const TempProfile profile(c.profile);
    auto& document = *m_casebooks.emplace_back(std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>()));
    document.m_bAutoDelete = false;
    auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
    const kDrawing* form = workbook.Exec_AppendDrawing(workbook_test::Form("Form A"));
    const kDrawing* diagram = workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
    TestFrame* frame = BuiltFrame(document);
    ASSERT_FALSE(frame->IsActivated());

    frame->ActivateFrame(false);
    EXPECT_TRUE(frame->IsActivated());
    // Activation alone picks the page. The startup selection belongs to the idle pass, which is
    // not run here.
    EXPECT_FALSE(frame->IsStartupSelectionDone());
    EXPECT_FALSE(frame->IsFirstDrawingType9());
    EXPECT_TRUE(frame->IsShown());
    // The form comes first in the workbook and the diagram second. The basic diagram setting skips
    // the form and picks the diagram, and another name gives the plain first page.
    EXPECT_EQ(frame->Navigation().Target().id, std::to_string((c.diagramFirst ? diagram : form)->Qry_Id()));
  }
}

// The frame's commands on attachments, imports, the editor's drawing, the web pages, the about box
// and help, with the dialogs, openers and importers they reach recorded.
class FrameToolsTest : public FrameClosingTest {
protected:
  // Each setter installs a recorder and returns the one it replaced, which is kept for the
  // destructor. The results steer the commands: the file prompt returns false, so no import
  // follows, and the attachments dialog returns true as if OK had been pressed. The drawing
  // services are saved here because the body replaces them.
  FrameToolsTest()
      : m_previousAbout(SetAboutBoxRunner([this] { events.push_back("about box"); })),
        m_previousOpener(SetUserProgramOpener([this](const std::string& path) {
          events.push_back("open " + path);
          return true;
        })),
        m_previousPrompter(SetFilePrompter([this](const FilePromptRequest& request, std::string&) {
          events.push_back("file prompt " + request.title);
          return false;
        })),
        m_previousDialog(SetAttachmentsAddDialog([this](CCasebookDoc&) {
          events.push_back("add attachments");
          return true;
        })),
        m_previousDrawings(GetAttachmentDrawingServices())
  {
    InstallAttachColl();
    InstallAttachmentDrawings();
  }
  ~FrameToolsTest() override
  {
    SetAttachmentDrawingServices(m_previousDrawings);
    SetAttachmentsAddDialog(m_previousDialog);
    SetFilePrompter(m_previousPrompter);
    SetUserProgramOpener(m_previousOpener);
    SetAboutBoxRunner(m_previousAbout);
  }
  // The command as the frame's menus and ribbon send it.
  static void Command(TestFrame& frame, int id)
  {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(&frame);
    frame.ProcessWindowEvent(command);
  }
  // A casebook of its own workbook class with a form page and a scene.
  CCasebookDoc& CasebookWithScene()
  {
    auto& document = *m_casebooks.emplace_back(std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>()));
    document.m_bAutoDelete = false;
    auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
    // The order matters to the tests: the form gets index 0 and the scene index 1, and the scene
    // is fetched by that index.
    workbook.Exec_AppendDrawing(workbook_test::Form("Form A"));
    workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
    return document;
  }

  std::vector<std::string> events;

private:
  AboutBoxRunner m_previousAbout;
  UserProgramOpener m_previousOpener;
  FilePrompter m_previousPrompter;
  AttachmentsAddDialog m_previousDialog;
  // Hides the base class's member of the same name, which holds the frame's part makers and is
  // restored by the base. This one is constructed before the constructor body installs the
  // attachment collection.
  SavedCasebookParts m_previousParts;
  AttachmentDrawingServices m_previousDrawings;
};

TEST_F(FrameToolsTest, AFileGivenToTheFrameIsAttachedOnlyWhileTheNavigatorHasAWindow)
{
  TempFolder files("frame-attach");
  const std::string path = (files.Path() / "statement.txt").string();
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the frame reads it.
  std::ofstream(path) << "what the witness saw";
  const struct {
    const char* name;
    bool navigatorWindow;
    std::string path;
    std::string attached;
  } cases[] = {
      {"navigator window", true, path, "statement.txt"},
      {"no navigator window, as in this system", false, path, ""},
      {"empty path", true, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_parts.navigatorWindow = c.navigatorWindow;
    m_parts.navigatorCalls.clear();
    CCasebookDoc& document = NewCasebook("Case", false);
    TestFrame* frame = BuiltFrame(document);
    std::string name = "untouched";
    // The first argument is the address of the string that receives the attached name, and the
    // second is the address of the path. Both are local, which works because the message is
    // handled before the call returns. When nothing is attached the name stays "untouched".
    EXPECT_EQ(frame->SendFrameMessage(Messages::kAttachFile, reinterpret_cast<WPARAM>(&name),
                                      reinterpret_cast<LPARAM>(&c.path)),
              0);
    EXPECT_EQ(name, c.attached.empty() ? "untouched" : c.attached);
    EXPECT_EQ(document.IsModified(), !c.attached.empty());
    EXPECT_EQ(m_parts.navigatorCalls.size(), c.attached.empty() ? 0U : 1U);
    // Checked last because it attaches the file a second time, which would disturb the count of
    // navigator calls above.
    EXPECT_EQ(static_cast<IEditorFrame*>(frame)->Exec_AttachFile(c.path), c.attached) << "the link placement's way";
  }
}

TEST_F(FrameToolsTest, TheFramesCommandsReachTheirDialogsAndPages)
{
  TestFrame* frame = BuiltFrame(NewCasebook("Case", false));
  const struct {
    int id;
    const char* event;
  } cases[] = {
      {Commands::kAppAbout, "about box"},
      {Commands::kProductPage, "open https://www.hembrix.com/moravel/"},
      {Commands::kCompanyPage, "open https://www.hembrix.com/"},
      {Commands::kImport, "file prompt Open file to import"},
      {Commands::kAddAttachment, "add attachments"},
  };
  for (const auto& c : cases) {
    // Cleared for each command, so the comparison also shows that a command triggers nothing
    // besides its own event.
    events.clear();
    Command(*frame, c.id);
    EXPECT_EQ(events, std::vector<std::string>{c.event}) << c.id;
  }
  // The navigator's calls are gathered over the whole loop. Of the five commands, just the one for
  // adding attachments leads to a rebuild.
  EXPECT_EQ(m_parts.navigatorCalls, std::vector<std::string>{"rebuild attachments"}) << "after the dialog's OK";
}

TEST_F(FrameToolsTest, AHelpRequestOfTheFramesWindowsOpensTheHelpFile)
{
  LogCapture log;
  TestFrame* frame = BuiltFrame(NewCasebook("Case", false));
  wxHelpEvent help(wxEVT_HELP, frame->GetId());
  help.SetEventObject(frame);
  frame->ProcessWindowEvent(help);
  // The loaded globals of a test name no help file.
  EXPECT_NE(log.Text().find("Failed to open a document"), std::string::npos) << log.Text();
}

TEST_F(FrameToolsTest, TheBasicToolsAndTheOptionsWorkOnTheDiagramEditorsDrawing)
{
  CCasebookDoc& document = CasebookWithScene();
  kDrawing& scene = *dynamic_cast<kWrkBk&>(*document.GetWrkBk()).Qry_DrawingAt(1);
  kDrawWndContext context;
  scene.Exec_AddLayer("Symbols");
  // A pending shape belongs to the active layer, so the layer has to be added and activated before
  // the shape can be set below.
  scene.Exec_ActivateLayer("Symbols", context);
  m_parts.editorDrawing = &scene;
  m_parts.editorContext = &context;
  TestFrame* frame = BuiltFrame(document);

  // Puts the scene in the state of a tool being used. The number given with the shape is the one
  // that the frame reports as its selection type, and the basic tools command then clears the
  // shape.
  scene.Qry_ActiveLayer()->Exec_SetPendingShape(std::make_unique<kCfWrap>(SPoint(5, 5), 10, 10), 33811);
  const FrameCommandFacts facts = frame->CommandFacts();
  EXPECT_TRUE(facts.basicToolsAllowed);
  EXPECT_EQ(facts.selectionType, 33811U);
  Command(*frame, Commands::kBasicTools);
  EXPECT_EQ(scene.Qry_ActiveLayer()->Qry_PendingShape(), nullptr) << "the line tool ended";

  // The options open from the diagram editor view at their page.
  m_app.reset();
  ModuleHooks hooks;
  hooks.makeConfigMgr = [] { return std::make_unique<CConfigMgr>(); };
  m_app = std::make_unique<PlenwickAppX>(hooks);
  // The options need an application with a loaded configuration, and the fixture's own is replaced
  // by one that has it.
  m_app->GetConfigMgr()->GetSettings()->ApplySettingsSnapshot({{"Visual.Grid", "1"}});
  std::vector<UINT> pages;
  DrawingDialogs dialogs;
  dialogs.optionsSheet = [&](IDrawingWindow*, const std::string&, kDrawWndContext* on, kDrawing& of, UINT page) {
    EXPECT_EQ(on, &context);
    EXPECT_EQ(&of, &scene);
    pages.push_back(page);
    return false;
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  Command(*frame, Commands::kDrawingOptions);
  // The drawing is known to the view, but the options command goes through the active view, and
  // none is active before the navigation call that follows.
  EXPECT_TRUE(pages.empty()) << "no view active yet";
  frame->ShowNavTarget(kNavDiagramEditor, std::to_string(scene.Qry_Id()), scene.GetName(), "", "", false);
  Command(*frame, Commands::kDrawingOptions);
  // Restored before the last check, because the recorder refers to local variables of this test
  // and must not stay installed after them.
  SetDrawingDialogs(previous);
  EXPECT_EQ(pages, std::vector<UINT>{1044});
}

}  // namespace frame_common_test

namespace frame_idle_test {

using frame_common_test::TestFrame;
using frame_common_test::ViewDouble;

// A drawing window that notes the focus it is given and the idle messages it receives.
class DrawingWindowDouble : public wxWindow {
public:
  // The idle messages are counted by a handler on the window itself, and messages of other kinds
  // are ignored.
  explicit DrawingWindowDouble(wxWindow* parent) : wxWindow(parent, wxID_ANY)
  {
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      if (event.Message() == Messages::kIdleUpdate)
        ++idlePasses;
    });
  }
  // The base class is not called, so the real focus does not move. The focus that the frame sees
  // is the one set in TestFrame::focused, and this counter shows whether the frame tried to change
  // it.
  void SetFocus() override { ++focusGiven; }

  int focusGiven = 0;
  int idlePasses = 0;
};

// A plain panel that carries the marking interface. It is neither a text control nor a combo box,
// so the frame can recognise it by the interface alone.
class MarkedEntry : public wxPanel, public IKeyboardEntryWindow {
public:
  explicit MarkedEntry(wxWindow* parent) : wxPanel(parent) {}
};

// A new casebook of the still empty diagram "Scene 1" and the form "Incident" with one item, and its
// frame.
class FrameIdleTest : public frame_common_test::FrameClosingTest {
protected:
  // The recording dialogs are built and installed before the constructor body runs. They only keep
  // the address of the fixture, and the members they use are declared ahead of m_previousDialogs
  // and so already have their values.
  FrameIdleTest() : m_previousDialogs(g_caseDialogs.Exchange(Dialogs()))
  {
    auto& document = *m_casebooks.emplace_back(std::make_unique<CCasebookDoc>(std::make_unique<kWrkBk>()));
    document.m_bAutoDelete = false;
    m_document = &document;
    auto& workbook = dynamic_cast<kWrkBk&>(*document.GetWrkBk());
    // The scene is appended first, so it is the casebook's first page, and the form follows with
    // the one item that gives the status text.
    m_scene = workbook.Exec_AppendDrawing(workbook_test::Diagram("Scene 1"));
    m_form = workbook.Exec_AppendDrawing(workbook_test::Form("Incident"));
    m_form->Exec_AddLayer("Form Entry");
    m_form->Exec_AddShapeToLayer("Form Entry", std::make_unique<StatusItem>("Date of the incident"));
  }
  ~FrameIdleTest() override { g_caseDialogs.Set(m_previousDialogs); }

  CaseDialogs Dialogs()
  {
    CaseDialogs dialogs;
    dialogs.caseWizard = [this](CaseWizardSetup&, CaseWizardResult&) {
      ++m_wizardRuns;
      // Read when the wizard runs, so a test can choose between OK and Cancel after the fixture is
      // made.
      return m_wizardOk;
    };
    return dialogs;
  }
  TestFrame* Frame() { return BuiltFrame(*m_document); }
  // Sends the idle message directly, so one call is exactly one idle pass and no event loop is
  // involved.
  LRESULT Idle(TestFrame* frame) { return frame->SendFrameMessage(Messages::kIdleUpdate, 0, 0); }
  void Show(TestFrame* frame, int kind, const kDrawing* drawing)
  {
    frame->ShowNavTarget(kind, std::to_string(drawing->Qry_Id()), drawing->GetName(), "", "", false);
    // The assertion ends this helper and not the calling test. It needs a function without a
    // result, which is why the helper returns nothing.
    ASSERT_EQ(frame->Navigation().Target().kind, kind);
  }

  // Hides the base class's casebook of the same name. The tests here work on the casebook in
  // m_casebooks, which this points to.
  CCasebookDoc* m_document = nullptr;
  kDrawing* m_form = nullptr;
  kDrawing* m_scene = nullptr;
  int m_wizardRuns = 0;
  bool m_wizardOk = false;
  CaseDialogs m_previousDialogs;
};

TEST_F(FrameIdleTest, TheDrawingWindowTakesTheFocusOnlyWhenItMay)
{
  TestFrame* frame = Frame();
  auto* view = dynamic_cast<ViewDouble*>(frame->GetView(FrameView::DiagramEditor));
  ASSERT_NE(view, nullptr);
  // Made as a child of the view's window and so a descendant of the frame. The idle pass reaches
  // it twice for that reason, once in the walk over the frame's windows and once through the view.
  auto* drawingWindow = new DrawingWindowDouble(view->Window());
  view->drawingWindow = drawingWindow;
  Show(frame, kNavDiagramEditor, m_scene);
  wxWindow* panel = new wxPanel(frame);
  // The first two rows are the cases in which the focus is taken. Each later row changes one
  // condition against the first, so a failure points to a single rule: a typing control has the
  // focus, a button is down, the window has the focus already, or it cannot be used.
  const struct {
    const char* name;
    wxWindow* focused;
    bool mouseDown;
    bool enabled;
    bool shown;
    bool takes;
  } cases[] = {
      {"another window has the focus", panel, false, true, true, true},
      {"no window has the focus", nullptr, false, true, true, true},
      {"a text control has it", new wxTextCtrl(frame, wxID_ANY), false, true, true, false},
      {"a combo box has it", new wxComboBox(frame, wxID_ANY), false, true, true, false},
      {"a form's entry control has it", new MarkedEntry(frame), false, true, true, false},
      {"a mouse button is down", panel, true, true, true, false},
      {"the drawing window has it already", drawingWindow, false, true, true, false},
      {"the drawing window is disabled", panel, false, false, true, false},
      {"the drawing window is hidden", panel, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drawingWindow->Enable(c.enabled);
    drawingWindow->Show(c.shown);
    // Both counters are set back in each round, so the expected one focus call and two idle
    // messages belong to this pass alone.
    drawingWindow->focusGiven = drawingWindow->idlePasses = 0;
    frame->focused = c.focused;
    frame->mouseDown = c.mouseDown;
    EXPECT_EQ(Idle(frame), 0);
    EXPECT_EQ(drawingWindow->focusGiven, c.takes ? 1 : 0);
    EXPECT_EQ(drawingWindow->idlePasses, 2) << "as a descendant of the frame, then as the drawing window";
  }
}

TEST_F(FrameIdleTest, TheStatusBarShowsTheFocusedItemsStatusTextUnlessTheBackstageShows)
{
  TestFrame* frame = Frame();
  ASSERT_TRUE(frame->CreateFormEntryView());
  auto* view = dynamic_cast<ViewDouble*>(frame->GetView(FrameView::FormEntry));
  Show(frame, kNavFormEntry, m_form);
  const kLayer* entry = m_form->Qry_Layer("Form Entry");
  std::vector<DWORD> ids;
  entry->Qry_ShapeIds(ids);
  wxStatusBar* status = frame->GetStatusBar();
  const auto statusAfterIdle = [&](DWORD drawing, std::vector<DWORD> path) {
    // A known text is written first, so that "before" after the pass means that the frame left the
    // status bar alone, as opposed to writing "Ready".
    status->SetStatusText("before", 0);
    view->entryDrawing = drawing;
    view->entryPath = std::move(path);
    Idle(frame);
    return status->GetStatusText(0).utf8_string();
  };
  // The path names the item from the outside in, first the layer's id and then the shape's. The
  // frame resolves it within the drawing to the item's status text.
  EXPECT_EQ(statusAfterIdle(m_form->Qry_Id(), {entry->Qry_Id(), ids[0]}), "Date of the incident");
  EXPECT_EQ(statusAfterIdle(m_form->Qry_Id(), {}), "Ready") << "no item has the focus";
  EXPECT_EQ(statusAfterIdle(0, {}), "before") << "the form entry window shows no page";
  frame->SetBackstageView(new wxPanel(frame));
  EXPECT_EQ(statusAfterIdle(m_form->Qry_Id(), {entry->Qry_Id(), ids[0]}), "before") << "the backstage shows";
  frame->SetBackstageView(nullptr);
}

TEST_F(FrameIdleTest, TheFirstIdlePassStartsTheCaseAndACancelledWizardClosesTheFrame)
{
  // The case start does nothing in a frame whose navigator has no window, so the window is asked
  // for before the frame is built.
  m_parts.navigatorWindow = true;
  TestFrame* frame = Frame();
  ASSERT_TRUE(frame->CreateFormEntryView());
  frame->ActivateFrame(false);
  ASSERT_TRUE(frame->IsActivated());
  ASSERT_EQ(frame->Navigation().Target().kind, kNavFirstPage) << "a new casebook waits for the case start";

  Idle(frame);
  EXPECT_EQ(m_wizardRuns, 1);
  EXPECT_TRUE(frame->IsStartupSelectionDone());
  EXPECT_FALSE(frame->IsActivated()) << "the next activation is a first one again";
  Idle(frame);
  EXPECT_EQ(m_wizardRuns, 1) << "no second case start while the selection is done";
  // Clears the mark that the selection is done, as when the frame is reused for another casebook.
  // The next idle pass then starts the case again.
  frame->SendFrameMessage(Messages::kSingleDocumentReuse, 0, 0);
  EXPECT_FALSE(frame->IsStartupSelectionDone());
  Idle(frame);
  EXPECT_EQ(m_wizardRuns, 2);

  bool destroyed = false;
  frame->Bind(wxEVT_DESTROY, [&](wxWindowDestroyEvent& event) {
    // Compared with the frame because the destroy events of its children arrive here as well.
    destroyed = destroyed || event.GetEventObject() == frame;
    event.Skip();
  });
  // The cancelled wizard only asks for the close, so the frame was still usable for the second
  // pass above. The close and the deletion take place in these rounds. The casebook is unmodified,
  // so no save question holds them up.
  DispatchPendingEvents();
  DispatchPendingEvents();
  EXPECT_TRUE(destroyed) << "the editor closed";
  if (destroyed)
    std::erase(m_frames, frame);
  EXPECT_FALSE(m_document->IsModified());
}

TEST_F(FrameIdleTest, AnOkShowsAPageAndTheNextIdlePassNoLongerStartsTheCase)
{
  m_parts.navigatorWindow = true;
  m_wizardOk = true;
  TestFrame* frame = Frame();
  ASSERT_TRUE(frame->CreateFormEntryView());
  Idle(frame);
  // The second pass shows that the start is not repeated after an OK, without a message or a flag
  // set by the test.
  Idle(frame);
  EXPECT_EQ(m_wizardRuns, 1);
  EXPECT_EQ(frame->Navigation().Target().name, "Scene 1");
  // An accepted case start changes the casebook, in contrast to the cancelled one, which leaves it
  // unmodified.
  EXPECT_TRUE(m_document->IsModified());
}

TEST_F(FrameIdleTest, WithoutANavigatorWindowTheCaseStartDoesNothing)
{
  TestFrame* frame = Frame();
  ASSERT_TRUE(frame->CreateFormEntryView());
  // The idle pass itself runs, but the case start is skipped, so the target stays at the waiting
  // first page kind.
  Idle(frame);
  EXPECT_EQ(m_wizardRuns, 0);
  EXPECT_EQ(frame->Navigation().Target().kind, kNavFirstPage);
}

}  // namespace frame_idle_test
