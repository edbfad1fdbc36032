/*
 * Tests the diagram editor view inside a real wxFrame, with recording doubles for the frame's
 * target, the symbol bar and the tool dialogs. A test usually sets the target in FrameDouble,
 * calls RefreshFromFrame so that the view loads that drawing, then sends messages or commands and
 * reads what the view and the doubles noted. Dialogs, printers and services are replaced through
 * process-wide setters that return the previous value, which is put back at the end so that later
 * tests start from the same state. Results that arrive through posted messages are waited for with
 * DispatchUntil. The last tests make the view through the installed frame parts instead of the
 * fixture.
 */
#include "casebook/document/CCasebookDoc.h"
#include "control/navigation/kSceneEditSettings.h"
#include "control/ui/dialogs/SymbolToolDialogs.h"
#include "control/ui/frame/CViewDgmEditor.h"
#include "control/ui/views/PrintDialogCustom.h"
#include "control/ui/views/PrintPipelineServices.h"
#include "control/ui/views/kPrintContext.h"
#include "control/ui/views/tests/PrintJobFixture.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "control/ui/windows/kGrid.h"
#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/PrintToScaleDialogService.h"
#include "drawing/workbook/kWrkBk.h"
#include "geometry/figures/closed/cfRect.h"
#include "print/FilePrinterBackend.h"
#include "print/PrinterHelpers.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/shape/kShapePath.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/PdfFileFacts.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>

namespace diagram_editor_view_test {

// Registering during static initialisation puts the environment in place before the first test
// runs. GoogleTest takes ownership of it; the pointer is kept only so that the call has a variable
// to initialise.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// The frame's target and stored settings as a test sets them.
class FrameDouble : public IDgmEditorFrame {
public:
  NavTarget Target() const override { return target; }
  bool GetSceneEditSettings(kSceneEditSettings& out) const override
  {
    // Null settings mean that the frame has nothing stored for the drawing, which leaves the
    // choice of layer to the view's own default.
    if (!settings)
      return false;
    out = *settings;
    return true;
  }
  bool IsMapViewActive() const override { return false; }
  // Only the message number is noted; both parameters are dropped.
  void PostToFrame(UINT msg, WPARAM, LPARAM) override { posted.push_back(msg); }

  NavTarget target;
  std::unique_ptr<kSceneEditSettings> settings;
  std::vector<UINT> posted;
};

// A symbol bar that notes what the view asks of it.
class SymbolBarDouble : public IFrameSymbolBar {
public:
  // The panel is a child of the given parent, which destroys it, so the double keeps a plain
  // pointer and must not delete it.
  explicit SymbolBarDouble(wxWindow* parent) : m_window(new wxPanel(parent, wxID_ANY)) {}
  wxWindow* Window() const override { return m_window; }
  int ActiveLayerTab() const override { return 0; }
  void SetOwnedByEditor(bool) override {}
  void ShowSideWindows(bool) override {}
  void SetCurrentDialog(wxWindow* dialog) override { current = dialog; }
  void SetLayer(const std::string& name) override { layer = name; }
  void ShowSearchBox(bool show) override { searchBox = show; }
  void ClearSearchText() override { ++searchCleared; }

  wxWindow* current = nullptr;
  std::string layer;
  bool searchBox = false;
  int searchCleared = 0;

private:
  wxWindow* m_window;
};

// A tool dialog that notes the activation messages it gets (wParam of 1869) and the others.
class ToolDialogDouble : public wxPanel {
public:
  ToolDialogDouble(wxWindow* parent, std::string layer) : wxPanel(parent, wxID_ANY), layer(std::move(layer))
  {
    // An activation is noted by its wParam: the tests expect 0 when a dialog becomes the current
    // one and 1 when it is left. Other posted messages are noted by number in a separate list, so
    // an idle update does not disturb the activation sequence.
    Bind(EVT_POSTED_MESSAGE, [this](MessageEvent& event) {
      if (event.Message() == Messages::kActivateTool)
        activations.push_back(static_cast<int>(event.WParam()));
      else
        messages.push_back(event.Message());
    });
  }
  std::string layer;
  std::vector<int> activations;
  std::vector<UINT> messages;
};

// Makes a drawing whose property 82 is the scene type. The layers are added in the given order,
// and the order matters: tests pick layers by index and expect the first or the second one as the
// default.
std::unique_ptr<kDrawing> Scene(const std::string& name, int sceneType, const std::vector<std::string>& layers)
{
  auto drawing = std::make_unique<kDrawing>();
  drawing->Exec_SetName(name);
  drawing->SetPropertyInt(82, sceneType);
  for (const std::string& layer : layers)
    drawing->Exec_AddLayer(layer);
  return drawing;
}

// The document behind this fixture has two scenes of type 3, one with a Map layer and one without,
// and a form of type 1. The view starts with no target, so a test chooses the drawing with Target
// and loads it with RefreshFromFrame.
class DiagramEditorView : public ::testing::Test {
protected:
  // The profile is the first member declared, so its settings are in force before the document and
  // the view are constructed. A derived fixture passes another text to start with different
  // settings.
  explicit DiagramEditorView(const char* profile = "[Visual]\nShowGrid=0\n[Export]\nDefaultFolder=/tmp/exports\n")
      : m_profile(profile)
  {
    auto* workbook = dynamic_cast<kWrkBk*>(m_document.GetWrkBk());
    m_mapScene = workbook->Exec_AppendDrawing(Scene("Scene 1", 3, {"Map", "Symbols", "Streets"}));
    m_plainScene = workbook->Exec_AppendDrawing(Scene("Scene 2", 3, {"Streets", "Symbols"}));
    m_form = workbook->Exec_AppendDrawing(Scene("Form", 1, {"Form Entry"}));
    SymbolToolServices services;
    services.makeSymbolDialog = [this](const SymbolDialogRequest& request) -> wxWindow* {
      // The dialog becomes a child of the bar's window and is destroyed with it. m_dialogs only
      // observes, and since an entry is added whenever a dialog is made, its size shows whether
      // one was reused.
      auto* dialog = new ToolDialogDouble(request.bar.Window(), request.layer);
      m_dialogs.push_back(dialog);
      return dialog;
    };
    services.setContext = [this](const std::string& diagramType, const std::string& layer) {
      m_contexts.push_back(diagramType + "/" + layer);
    };
    m_previousServices = SetSymbolToolServices(services);

    m_frame = new wxFrame(nullptr, wxID_ANY, "Editor", wxPoint(20, 20), wxSize(620, 480));
    m_bar = std::make_unique<SymbolBarDouble>(m_frame);
    auto frame = std::make_unique<FrameDouble>();
    // The plain pointer is taken before the double is moved into the view, which owns it from then
    // on. It is valid only while the view lives.
    m_frameDouble = frame.get();
    m_view = new CViewDgmEditor(m_frame, wxRect(0, 0, 600, 440), &m_document, nullptr, std::move(frame));
    m_view->SetSymbolBar(m_bar.get());
    m_frame->Show();
    m_view->Show();
    // Showing a window can take effect only after events have been handled, so the tests start
    // once the view is really on the screen.
    DispatchUntil([this] { return m_view->IsShownOnScreen(); });
  }
  ~DiagramEditorView() override
  {
    // Destroying a top-level window is deferred, so the pending events are dispatched here. The
    // view is then gone before the services are restored and before the bar and the document,
    // which it was given by pointer, are destroyed as members.
    m_frame->Destroy();
    DispatchPendingEvents();
    SetSymbolToolServices(m_previousServices);
  }

  void Target(const kDrawing& drawing)
  {
    NavTarget& target = m_frameDouble->target;
    // Starting from an empty target keeps fields of an earlier one from leaking into this one. The
    // id travels as decimal text.
    target = NavTarget{};
    target.kind = kNavDiagramEditor;
    target.id = std::to_string(drawing.Qry_Id());
    target.name = drawing.GetName();
  }
  // SendMessage returns after the view has handled the message, so a test can check the result on
  // its next line. Whatever the view posts in turn still needs dispatching.
  void Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { m_view->SendMessage(msg, wParam, lParam); }
  void Command(int id)
  {
    // The command enters at the view's event handler, as one from a menu would. What the view
    // leaves alone can go on to its parent frame, because command events propagate upwards.
    wxCommandEvent command(wxEVT_MENU, id);
    m_view->GetEventHandler()->ProcessEvent(command);
  }
  ToolDialogDouble* DialogOf(const std::string& layer) const
  {
    for (ToolDialogDouble* dialog : m_dialogs) {
      if (dialog->layer == layer)
        return dialog;
    }
    return nullptr;
  }

  TempProfile m_profile;
  CCasebookDoc m_document{std::make_unique<kWrkBk>()};
  kDrawing* m_mapScene = nullptr;
  kDrawing* m_plainScene = nullptr;
  kDrawing* m_form = nullptr;
  SymbolToolServices m_previousServices;
  std::vector<ToolDialogDouble*> m_dialogs;
  std::vector<std::string> m_contexts;
  wxFrame* m_frame = nullptr;
  std::unique_ptr<SymbolBarDouble> m_bar;
  FrameDouble* m_frameDouble = nullptr;
  CViewDgmEditor* m_view = nullptr;
};

// The same fixture with the grid setting on from the start, because the rulers' first state is
// decided while the view is being made.
class DiagramEditorViewWithGrid : public DiagramEditorView {
protected:
  DiagramEditorViewWithGrid() : DiagramEditorView("[Visual]\nShowGrid=1\n") {}
};

TEST_F(DiagramEditorView, CreatesItsChildrenAndHidesTheRulersWhileTheGridIsOff)
{
  EXPECT_EQ(m_view->ScrollBar(false)->GetId(), CViewDgmEditor::kHorizontalScrollBarId);
  EXPECT_EQ(m_view->ScrollBar(true)->GetId(), CViewDgmEditor::kVerticalScrollBarId);
  ASSERT_NE(m_view->DrawingWindow(), nullptr);
  EXPECT_EQ(m_view->DrawingWindow()->GetId(), kDrawingEditWnd::kControlId);
  EXPECT_EQ(m_view->DrawingWindow()->GetScrollBarCtrl(false), m_view->ScrollBar(false));
  EXPECT_EQ(m_view->DrawingWindow()->GetScrollBarCtrl(true), m_view->ScrollBar(true));
  ASSERT_NE(m_view->Rulers(), nullptr);
  EXPECT_EQ(m_view->Rulers()->GetId(), IGridWindow::kControlId);
  EXPECT_FALSE(m_view->Rulers()->IsShown());

  // The profile starts with ShowGrid=0, so one command turns the grid on, shows the rulers and
  // writes 1 back to the profile.
  Command(Commands::kShowGrid);
  EXPECT_TRUE(m_view->Rulers()->IsShown()) << "Show Grid shows the rulers";
  EXPECT_EQ(IniReadString("Visual", "ShowGrid", ""), "1");
  // The drawing window starts one pixel past the rulers on both axes: a thickness of 20 would put
  // it at (21, 21).
  const int g = m_view->Rulers()->Qry_Thickness();
  EXPECT_EQ(m_view->DrawingWindow()->GetPosition(), wxPoint(g + 1, g + 1)) << "the drawing window moves inside them";
}

TEST_F(DiagramEditorViewWithGrid, ShowsTheRulersWhenTheGridIsOn)
{
  EXPECT_TRUE(m_view->Rulers()->IsShown());
}

TEST_F(DiagramEditorView, ADrawingWithAMapLayerOpensOnItsSecondLayerWithItsToolDialog)
{
  Target(*m_mapScene);
  // The layers are Map, Symbols and Streets and nothing is stored for the drawing. The Map layer
  // is passed over and the second layer opens, whereas a drawing without a Map layer opens on its
  // first.
  m_view->RefreshFromFrame();
  EXPECT_EQ(m_view->CurrentDrawingId(), m_mapScene->Qry_Id());
  EXPECT_EQ(m_view->CurrentLayerName(), "Symbols");
  EXPECT_EQ(m_mapScene->Qry_ActiveLayerName(), "Symbols");
  ASSERT_NE(DialogOf("Symbols"), nullptr);
  EXPECT_EQ(m_view->CurrentToolDialog(), DialogOf("Symbols"));
  EXPECT_EQ(DialogOf("Symbols")->activations, std::vector<int>{0});
  EXPECT_EQ(m_bar->current, DialogOf("Symbols"));
  EXPECT_EQ(m_bar->layer, "Symbols");
  EXPECT_TRUE(m_bar->searchBox) << "the search box shows for the Symbols layer";
  EXPECT_EQ(m_contexts, std::vector<std::string>{"Incident/Symbols"});
  // The activation was noted during the refresh itself, but the idle update is posted and arrives
  // only once events are dispatched.
  EXPECT_TRUE(DispatchUntil([this] { return !DialogOf("Symbols")->messages.empty(); }));
  EXPECT_EQ(DialogOf("Symbols")->messages, std::vector<UINT>{Messages::kIdleUpdate});

  // The same target again changes nothing.
  m_view->RefreshFromFrame();
  EXPECT_EQ(m_contexts.size(), 1U);
}

TEST_F(DiagramEditorView, ReturningToADrawingRestoresItsStoredLayerOnlyWhileItHasIt)
{
  struct Case {
    const char* name;
    bool storedLayerExists;
    const char* expected;
  };
  for (const Case& c : {Case{"stored layer kept", true, "Streets"}, Case{"stored layer gone", false, "Streets"}}) {
    SCOPED_TRACE(c.name);
    // The view ignores a target it already shows, so it has to leave the drawing before the second
    // case can load it again with other settings.
    Send(Messages::kViewLeaving);
    Target(*m_mapScene);
    const kLayer* streets = m_mapScene->Qry_Layer("Streets");
    // The id 999 plays a layer that the drawing does not have. The view then falls back to its
    // default for a drawing with a Map layer, which is Symbols, yet still applies the stored zoom
    // of 2.0.
    const DWORD stored = c.storedLayerExists ? streets->Qry_Id() : 999;
    m_frameDouble->settings = std::make_unique<kSceneEditSettings>(m_mapScene->Qry_Id(), stored, 2.0, SPoint(0, 0));
    m_view->RefreshFromFrame();
    EXPECT_EQ(m_view->CurrentLayerName(), c.storedLayerExists ? c.expected : "Symbols");
    EditorWindowState state;
    ASSERT_TRUE(m_view->EditorWindow(state));
    EXPECT_EQ(state.drawingId, m_mapScene->Qry_Id());
    EXPECT_DOUBLE_EQ(state.zoom, 2.0) << "the stored zoom comes back either way";
  }
}

TEST_F(DiagramEditorView, SwitchingLayersDeactivatesTheOldDialogAndMakesEachDialogOnce)
{
  Target(*m_plainScene);
  m_view->RefreshFromFrame();
  ASSERT_EQ(m_view->CurrentLayerName(), "Streets");
  EXPECT_FALSE(m_bar->searchBox);

  m_view->ActivateLayer("Symbols");
  ASSERT_NE(DialogOf("Streets"), nullptr);
  // Streets got 0 when the drawing opened on it and 1 when Symbols took over. Symbols has only its
  // 0 so far.
  EXPECT_EQ(DialogOf("Streets")->activations, (std::vector<int>{0, 1}));
  EXPECT_FALSE(DialogOf("Streets")->IsShown());
  EXPECT_EQ(DialogOf("Symbols")->activations, std::vector<int>{0});
  EXPECT_TRUE(m_bar->searchBox);

  // Back again: the first dialog is reused; the same name again changes no dialog.
  m_view->ActivateLayer("Streets");
  m_view->ActivateLayer("Streets");
  EXPECT_EQ(m_dialogs.size(), 2U);
  EXPECT_EQ(m_view->ToolDialogCount(), 2U);
  // The two calls for Streets add a single 0: the first brings its dialog back, the second finds
  // it current already. Symbols gets its closing 1 from the first call.
  EXPECT_EQ(DialogOf("Streets")->activations, (std::vector<int>{0, 1, 0}));
  EXPECT_EQ(DialogOf("Symbols")->activations, (std::vector<int>{0, 1}));

  // A name the drawing lacks is still the current one; the drawing keeps its layer.
  m_view->ActivateLayer("Nowhere");
  EXPECT_EQ(m_view->CurrentLayerName(), "Nowhere");
  EXPECT_EQ(m_plainScene->Qry_ActiveLayerName(), "Streets");
}

TEST_F(DiagramEditorView, TheLayerTabAndTheStartLayerChooseTheLayer)
{
  Target(*m_plainScene);
  m_view->RefreshFromFrame();
  // The wParam is an index from 0 in the drawing's layer order, here Streets at 0 and Symbols at
  // 1. Index 7 is past the end and leaves Symbols current.
  Send(Messages::kLayerTab, 1);
  EXPECT_EQ(m_view->CurrentLayerName(), "Symbols");
  Send(Messages::kLayerTab, 7);
  EXPECT_EQ(m_view->CurrentLayerName(), "Symbols") << "an index beyond the layers is ignored";

  // Property 27 names the start layer. Symbols is current at this point, so the move to Streets
  // can only come from handling the message.
  m_plainScene->SetProperty(27, "Streets");
  Send(Messages::kLayersChanged, 1, 1);
  EXPECT_EQ(m_view->CurrentLayerName(), "Streets");
  EXPECT_TRUE(DispatchUntil([this] { return !DialogOf("Streets")->messages.empty(); }));
  // The posted message is looked for at the back of the list, since the dialog may have got idle
  // updates earlier.
  EXPECT_EQ(DialogOf("Streets")->messages.back(), Messages::kSelectStructures);

  m_plainScene->SetProperty(27, "");
  // Symbols is made current first so that the return to Streets is visible. With property 27
  // empty, the default is the first layer, as this drawing has no Map layer.
  m_view->ActivateLayer("Symbols");
  Send(Messages::kLayersChanged, 1, 0);
  EXPECT_EQ(m_view->CurrentLayerName(), "Streets") << "without a start layer the default one";
}

TEST_F(DiagramEditorView, LeavingForgetsTheDrawingAndItsLayer)
{
  Target(*m_plainScene);
  m_view->RefreshFromFrame();
  Send(Messages::kViewLeaving);
  // Id 0 is the view's mark for no drawing. With it set, the unchanged target counts as new, and
  // the next refresh loads the drawing again.
  EXPECT_EQ(m_view->CurrentDrawingId(), 0U);
  EXPECT_EQ(m_view->CurrentLayerName(), "");
  EXPECT_EQ(m_view->DrawingWindow()->Qry_Drawing(), nullptr);
  // The same target loads again once the view left it.
  m_view->RefreshFromFrame();
  EXPECT_EQ(m_view->CurrentDrawingId(), m_plainScene->Qry_Id());
}

TEST_F(DiagramEditorView, PrintToScaleIsOfferedForPersonSiteAndVehicleDrawingsOnly)
{
  const struct {
    int sceneType;
    bool enabled;
  } cases[] = {{1, false}, {2, true}, {3, true}, {4, false}, {5, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sceneType);
    // One drawing serves all five cases by changing its type. Leaving and refreshing makes the
    // view load it anew, so no state from the previous type is carried over.
    m_plainScene->SetPropertyInt(82, c.sceneType);
    Send(Messages::kViewLeaving);
    Target(*m_plainScene);
    m_view->RefreshFromFrame();
    wxUpdateUIEvent update(Commands::kPrintToScale);
    m_view->GetEventHandler()->ProcessEvent(update);
    EXPECT_EQ(update.GetEnabled(), c.enabled);
  }
}

// Adds what a print test needs to the base fixture: the advice string, a scale dialog that answers
// at once from m_choice and m_accept, and printers that write their jobs into a temporary folder.
// The plain scene is loaded before the test body starts.
class DiagramEditorViewPrinting : public DiagramEditorView {
protected:
  DiagramEditorViewPrinting()
  {
    m_strings.Set(5047, "Before you can print, you need to install a printer.");
    m_previousDisplay = SetMessageDisplayQuery([] { return 1; });
    m_previousDialog =
        SetPrintToScaleDialog([this](kDrawing& copy, const std::string& title, PrintToScaleDialogChoice& choice) {
          m_titles.push_back(title);
          // The address tells whether the dialog was handed the drawing itself or a separate
          // object. Working on a copy is what lets Cancel leave the drawing untouched.
          m_copyWasOwnObject = &copy != m_plainScene;
          choice = m_choice;
          return m_accept;
        });
    Target(*m_plainScene);
    m_view->RefreshFromFrame();
  }
  ~DiagramEditorViewPrinting() override
  {
    SetPrintToScaleDialog(m_previousDialog);
    SetMessageDisplayQuery(m_previousDisplay);
    ClearApplicationPrinter();
    // The saved backend is null when the test never installed a printer, and then there is nothing
    // to put back.
    if (m_previousBackend)
      SetPrinterBackend(std::move(m_previousBackend));
  }
  // An empty default name gives a system without a default printer, even though the printer named
  // Letter is still added to the backend.
  void InstallPrinter(const std::string& defaultPrinter)
  {
    auto backend = std::make_unique<FilePrinterBackend>(m_jobs.Path(), defaultPrinter);
    backend->AddPrinter("Letter", PrinterPage{8.5, 11.0, 300});
    std::unique_ptr<PrinterBackend> previous = SetPrinterBackend(std::move(backend));
    // Only the first call saves what it replaced. A second call in the same test would get back
    // the test's own backend, and saving that would lose the original.
    if (!m_previousBackend)
      m_previousBackend = std::move(previous);
  }

  FakeStringTable m_strings;
  TempFolder m_jobs{"quenda-view-jobs"};
  std::unique_ptr<PrinterBackend> m_previousBackend;
  IntSettingQuery m_previousDisplay;
  PrintToScaleDialog m_previousDialog;
  PrintToScaleDialogChoice m_choice;
  bool m_accept = true;
  bool m_copyWasOwnObject = false;
  std::vector<std::string> m_titles;
};

TEST_F(DiagramEditorViewPrinting, WithoutAPrinterTheAdviceShowsAndNoDialog)
{
  InstallPrinter("");
  MessageBoxRecorder messages;
  Command(Commands::kPrintToScale);
  EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Before you can print, you need to install a printer."});
  // A title is noted whenever the dialog is called, so an empty list shows that it was never
  // opened.
  EXPECT_TRUE(m_titles.empty());
}

TEST_F(DiagramEditorViewPrinting, OkStoresTheChoiceOnTheDrawingAndThePrinterTextOnlyWhenItChanged)
{
  InstallPrinter("Letter");
  struct Case {
    const char* name;
    std::string start;
    std::string chosen;
    std::string storedBefore;
    std::string expected1006;
  };
  // Property 1006 stays empty only when the printer text is unchanged and none was stored. In the
  // third case the text is unchanged too, but the stored Old|1|1 is replaced by Letter|1|1.
  const Case cases[] = {
      {"unchanged printer, none stored", "Letter|1|1", "Letter|1|1", "", ""},
      {"changed printer", "Letter|1|1", "Letter|2|1", "", "Letter|2|1"},
      {"unchanged printer, one stored before", "Letter|1|1", "Letter|1|1", "Old|1|1", "Letter|1|1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_plainScene->SetProperty(1006, c.storedBefore);
    // Clearing the flag in each pass makes sure that the modified state checked below comes from
    // this pass's OK and not from an earlier one.
    m_document.SetModifiedFlag(false);
    m_choice = PrintToScaleDialogChoice{240, "1\" = 20'", true, false, c.chosen, c.start};
    Command(Commands::kPrintToScale);
    EXPECT_TRUE(m_copyWasOwnObject) << "the dialog works on a copy";
    EXPECT_EQ(m_plainScene->Qry_Property(45), "240");
    EXPECT_EQ(m_plainScene->Qry_Property(46), "1\" = 20'");
    // The two flags of the choice are stored as text, true as 1 and false as 0.
    EXPECT_EQ(m_plainScene->Qry_Property(47), "1");
    EXPECT_EQ(m_plainScene->Qry_Property(48), "0");
    EXPECT_EQ(m_plainScene->Qry_Property(1006), c.expected1006);
    EXPECT_TRUE(m_document.IsModified());
  }

  m_accept = false;
  m_document.SetModifiedFlag(false);
  // The scale of 999 differs from the stored 240, so a cancelled choice that was written anyway
  // would show up in property 45.
  m_choice.scale = 999;
  Command(Commands::kPrintToScale);
  EXPECT_EQ(m_plainScene->Qry_Property(45), "240") << "Cancel changes nothing";
  EXPECT_FALSE(m_document.IsModified());
}

// A print dialog that prints all pages.
class AcceptingPrintDialog : public IPrintDialogCustom {
public:
  bool DoModal() override { return true; }
  int Qry_Orientation() const override { return orientation; }
  void SetOrientation(int value) override { orientation = value; }
  int orientation = 1;
};

TEST_F(DiagramEditorViewPrinting, PrintingALassoAreaRunsTheViewsPrintJobOverTheLasso)
{
  InstallPrinter("Letter");
  std::vector<std::pair<unsigned, unsigned>> lassos;
  PrintPipelineServices services;
  // Notes which lasso the print job asks for and answers with a workbook of a single page, which
  // is why the finished PDF is expected to have one page.
  services.buildWorkbook = [&lassos](kWrkBk&, IPrintContext& context) {
    lassos.emplace_back(context.Qry_LassoDrawingId(), context.Qry_LassoId());
    auto workbook = std::make_unique<kWrkBk>();
    workbook->Exec_AppendDrawing(print_job_test::MakePage({"Lasso Print", 1, 0.5, 0.5, 6, 4, "8.5", "11"}));
    context.SetOutputWorkbook(std::move(workbook));
    return kResult(true, 0, 14, 1);
  };
  const PrintPipelineServices previousServices = SetPrintPipelineServices(services);
  const PrintDialogMaker previousDialog =
      InstallPrintDialogMaker([](kPrintContext&) { return std::make_unique<AcceptingPrintDialog>(); });
  Target(*m_plainScene);
  m_view->RefreshFromFrame();
  kLayer* layer = m_plainScene->Qry_Layer("Streets");
  const DWORD lasso =
      layer->Exec_AddShape(std::make_unique<kLasso>(std::make_unique<cfRect>(SPoint(50, -50), 100, 100, 0.0)), false);
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // The shape path is packed into the two message parameters: drawing, layer and shape ids with a
  // last value of 1. The view has to unpack them to find the lasso.
  kShapePath{m_plainScene->Qry_Id(), layer->Qry_Id(), lasso, 1}.ToMessage(wParam, lParam);
  Send(Messages::kPrintArea, wParam, lParam);
  const std::filesystem::path job = m_jobs.Path() / "Letter-1.pdf";
  EXPECT_TRUE(DispatchUntil([&] { return std::filesystem::exists(job); })) << "Print is posted to the view";
  EXPECT_EQ(lassos, (std::vector<std::pair<unsigned, unsigned>>{{m_plainScene->Qry_Id(), lasso}}));
  EXPECT_EQ(PdfInfoPageSizes(job).size(), 1U);
  EXPECT_FALSE(m_view->PrintContext()) << "the job ends with the print";
  // The replaced services hold a reference to the local list of lassos, so they must be taken out
  // before this function returns.
  InstallPrintDialogMaker(previousDialog);
  SetPrintPipelineServices(previousServices);
}

TEST_F(DiagramEditorView, ExportOfAnAreaOpensTheDialogOnlyForALasso)
{
  std::vector<ExportDialogStart> starts;
  std::vector<SRect> areas;
  DrawingDialogs dialogs;
  dialogs.exportImage = [&](kDrawing&, const ExportDialogStart& start) {
    starts.push_back(start);
    // A start without an area is noted as an empty rectangle, so both lists keep the same length
    // and index.
    areas.push_back(start.area ? *start.area : SRect());
  };
  const DrawingDialogs previous = SetDrawingDialogs(dialogs);
  Target(*m_plainScene);
  m_view->RefreshFromFrame();
  kLayer* layer = m_plainScene->Qry_Layer("Streets");
  const DWORD lasso =
      layer->Exec_AddShape(std::make_unique<kLasso>(std::make_unique<cfRect>(SPoint(50, -50), 100, 100, 0.0)), false);
  const DWORD other = layer->Exec_AddShape(std::make_unique<kCfWrap>(SRect(0, 100, 100, 0)), false);
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  // The plain shape goes first, while the list is still empty, so that any entry would have to
  // come from it. The lasso sent afterwards proves that the message itself works.
  kShapePath{m_plainScene->Qry_Id(), layer->Qry_Id(), other, 1}.ToMessage(wParam, lParam);
  Send(Messages::kExportArea, wParam, lParam);
  EXPECT_TRUE(starts.empty()) << "another shape is ignored";

  kShapePath{m_plainScene->Qry_Id(), layer->Qry_Id(), lasso, 1}.ToMessage(wParam, lParam);
  Send(Messages::kExportArea, wParam, lParam);
  ASSERT_EQ(starts.size(), 1U);
  // The folder is the DefaultFolder entry of the fixture's profile.
  EXPECT_EQ(starts[0].folder, "/tmp/exports");
  EXPECT_EQ(starts[0].filterIndex, 1) << "an unknown default format starts on the first filter";
  EXPECT_EQ(areas[0], m_plainScene->Qry_ShapeByPath(layer->Qry_Id(), lasso)->Qry_Bounds());
  SetDrawingDialogs(previous);
}

TEST_F(DiagramEditorView, CommandEightySixNinetyThreeClearsTheSearchText)
{
  Command(Commands::kClearSearch);
  EXPECT_EQ(m_bar->searchCleared, 1);
}

// Notes the menu commands that reach the window it is pushed onto and keeps them from going further.
class CommandRecorder : public wxEvtHandler {
public:
  CommandRecorder()
  {
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) { ids.push_back(event.GetId()); });
  }
  std::vector<int> ids;
};

// One row of the routing test: drawingWindow is true when the drawing window should take the
// command and false when it should reach the frame.
struct CommandRoute {
  const char* name;
  UINT command;
  bool drawingWindow;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores. The last row uses a number with no declared command to show that unknown ids go to
// the frame too.
const CommandRoute kCommandRoutes[]{
    {"ZoomIn", Commands::kZoomIn, true},
    {"ZoomActual", Commands::kZoomActual, true},
    {"ZoomMenuButton", Commands::kZoomMenu, true},
    {"Undo", Commands::kEditUndo, true},
    {"Copy", Commands::kEditCopy, true},
    {"Paste", Commands::kEditPaste, true},
    {"DrawingProperties", Commands::kDrawingProperties, true},
    {"EraseAndStartOver", Commands::kEraseAndStartOver, true},
    {"CropToANewAttachment", Commands::kCropToNewAttachment, true},
    {"RotateImage", Commands::kRotateImage180, true},
    {"CalloutTool", Commands::kCalloutTool, true},
    {"ModifyImageButton", Commands::kModifyImage, true},
    {"Save", Commands::kFileSave, false},
    {"Help", Commands::kHelp, false},
    {"CaseManager", Commands::kCaseManager, false},
    {"UndeclaredCommand", 4242, false},
};

class DiagramEditorViewRoute : public DiagramEditorView, public ::testing::WithParamInterface<CommandRoute> {};

TEST_P(DiagramEditorViewRoute, TheDrawingWindowTakesTheCommandsItKnowsAndTheFrameGetsTheRest)
{
  CommandRecorder drawingWindow;
  // A pushed handler sees events before the window does, so the recorder catches the command
  // without the drawing window acting on it. It is a local object and has to be popped before it
  // is destroyed.
  m_view->DrawingWindow()->PushEventHandler(&drawingWindow);
  std::vector<int> frame;
  m_frame->Bind(wxEVT_MENU, [&frame](wxCommandEvent& event) { frame.push_back(event.GetId()); });

  Command(static_cast<int>(GetParam().command));
  m_view->DrawingWindow()->PopEventHandler();

  const std::vector<int> sent{static_cast<int>(GetParam().command)};
  // Both lists are compared in full, so a command that reached both places, or one place twice,
  // fails as well as one that went astray.
  EXPECT_EQ(drawingWindow.ids, GetParam().drawingWindow ? sent : std::vector<int>{});
  EXPECT_EQ(frame, GetParam().drawingWindow ? std::vector<int>{} : sent);
}

INSTANTIATE_TEST_SUITE_P(Commands, DiagramEditorViewRoute, ::testing::ValuesIn(kCommandRoutes),
                         [](const ::testing::TestParamInfo<CommandRoute>& info) { return info.param.name; });

TEST(DiagramEditorViewInstall, TheViewsPartTakesTheViewsCommandsAndLeavesTheFramesToTheFrame)
{
  const FrameParts previous = FramePartsSlot().Get();
  InstallDiagramEditorView();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Editor");
  const std::unique_ptr<IFrameView> editor =
      FramePartsSlot().Get().view(FrameView::DiagramEditor, frame, wxRect(0, 0, 300, 200), nullptr, nullptr);
  auto* view = dynamic_cast<CViewDgmEditor*>(editor->Window());
  ASSERT_NE(view, nullptr);
  CommandRecorder drawingWindow;
  view->DrawingWindow()->PushEventHandler(&drawingWindow);

  wxCommandEvent zoom(wxEVT_MENU, static_cast<int>(Commands::kZoomToFit));
  wxCommandEvent help(wxEVT_MENU, static_cast<int>(Commands::kHelp));
  // OfferCommand's answer tells the frame whether the command was taken. Zoom to fit is taken and
  // reaches the drawing window; help is refused and must leave no entry in the recorder.
  EXPECT_TRUE(editor->OfferCommand(zoom));
  EXPECT_FALSE(editor->OfferCommand(help)) << "the frame's own command goes on to the frame's handlers";
  EXPECT_EQ(drawingWindow.ids, std::vector<int>{static_cast<int>(Commands::kZoomToFit)});

  // The recorder comes off while the drawing window still exists, since destroying the frame takes
  // its child windows with it.
  view->DrawingWindow()->PopEventHandler();
  frame->Destroy();
  DispatchPendingEvents();
  FramePartsSlot().Set(previous);
}

TEST(DiagramEditorViewInstall, ThePartNamesItsDrawingWindowsContextBeforeTheViewLoadsADrawing)
{
  const FrameParts previous = FramePartsSlot().Get();
  InstallDiagramEditorView();
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Editor");
  const std::unique_ptr<IFrameView> editor =
      FramePartsSlot().Get().view(FrameView::DiagramEditor, frame, wxRect(0, 0, 300, 200), nullptr, nullptr);
  auto* view = dynamic_cast<CViewDgmEditor*>(editor->Window());
  ASSERT_NE(view, nullptr);

  kDrawing* drawing = nullptr;
  kDrawWndContext* context = nullptr;
  // The answer is true even though the drawing is null: the context belongs to the drawing window
  // and can be named before anything is loaded, so callers have to check the drawing separately.
  EXPECT_TRUE(editor->DrawingWindowTarget(drawing, context));
  EXPECT_EQ(drawing, nullptr) << "no drawing loaded yet";
  EXPECT_EQ(context, &view->DrawingWindow()->Qry_Context());

  frame->Destroy();
  DispatchPendingEvents();
  FramePartsSlot().Set(previous);
}

TEST(DiagramEditorViewInstall, StartUpMakesTheViewForTheDiagramEditorAlone)
{
  const FrameParts previous = FramePartsSlot().Get();
  InstallDiagramEditorView();
  // Installing twice must be harmless: the diagram editor still gets this view, and form entry
  // still gets another.
  InstallDiagramEditorView();
  EXPECT_TRUE(IsDiagramEditorViewInstalled());
  wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Editor");
  const FrameParts parts = FramePartsSlot().Get();
  const std::unique_ptr<IFrameView> editor =
      parts.view(FrameView::DiagramEditor, frame, wxRect(0, 0, 300, 200), nullptr, nullptr);
  const std::unique_ptr<IFrameView> form =
      parts.view(FrameView::FormEntry, frame, wxRect(0, 0, 300, 200), nullptr, nullptr);
  EXPECT_NE(dynamic_cast<CViewDgmEditor*>(editor->Window()), nullptr);
  EXPECT_EQ(dynamic_cast<CViewDgmEditor*>(form->Window()), nullptr);
  EXPECT_FALSE(editor->Window()->IsShown());
  frame->Destroy();
  // The frame is deleted only when pending events are dispatched. The part outlives it here, so
  // its window pointer has to become null by itself rather than dangle.
  DispatchPendingEvents();
  EXPECT_EQ(editor->Window(), nullptr) << "the part lets go of the view its frame destroyed";
  FramePartsSlot().Set(previous);
}

}  // namespace diagram_editor_view_test
