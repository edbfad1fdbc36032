/*
 * Shows one drawing of the document for editing, in a view made of a drawing window, two scroll
 * bars, rulers and one tool dialog per layer. Document updates drive it: while shown, it loads the
 * frame's navigation target, binds the drawing window, restores zoom and layer, and switches the
 * tool dialog to match. The view keeps the drawing's id, not a pointer, and looks the drawing up
 * for each layer change, print or export; 0 means none is loaded. The frame reaches the view
 * through a weakly bound part, made by a factory that is installed in front of the earlier one.
 */
#include "control/ui/frame/CViewDgmEditor.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "casebook/templates/TemplateSaving.h"
#include "control/ui/dialogs/SymbolToolDialogs.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/views/kPrintContext.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "control/ui/windows/kGrid.h"
#include "control/windows/IWindowDrawing.h"
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/module/ServiceSlot.h"
#include "core/settings/CachedSettingQueries.h"
#include "core/settings/ProfileAccess.h"
#include "core/tables/DiagramUtil.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/output/PrintToScaleDialogService.h"
#include "drawing/rendering/ExportFileDialog.h"
#include "drawing/workbook/kWrkBk.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/shape/kShapePath.h"
#include "wx/MessageEvent.h"

#include <algorithm>
#include <utility>
#include <vector>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace {
// One slot for the whole process: each editor view asks it for the map layer's tool dialog at the
// time it needs one.
ServiceSlot<DgmEditorViewServices> gDgmEditorViewServices;
}  // namespace

DgmEditorViewServices SetDgmEditorViewServices(DgmEditorViewServices services)
{
  return gDgmEditorViewServices.Exchange(std::move(services));
}

DgmEditorViewServices GetDgmEditorViewServices()
{
  return gDgmEditorViewServices.Get();
}

namespace {

constexpr const char* kMapLayer = "Map";
constexpr const char* kSymbolsLayer = "Symbols";
constexpr UINT kNoPrinterString = 5047;
constexpr WORD kStartLayerProperty = 27;
// Properties 45 to 48 are written together when the print-to-scale dialog is accepted; 47 and 48
// hold the text 1 or 0.
constexpr WORD kScaleProperty = 45;
constexpr WORD kChosenTextProperty = 46;
constexpr WORD kBorderProperty = 47;
constexpr WORD kDescriptionProperty = 48;
constexpr WORD kPrintSettingsProperty = 1006;
// Tool dialogs: 1869 with 1 deactivates, with 0 activates; 1740 and 1742 select a group.
constexpr WPARAM kDeactivate = 1;
constexpr WPARAM kActivate = 0;
// Scene types that print to scale: person, site and vehicle drawings.
constexpr int kPrintableSceneTypes[] = {2, 3, 5};

// The order of the names counts: OnLayerTab uses a tab's index as an index into this list, and
// DefaultLayer picks by position.
std::vector<std::string> LayerNamesOf(kDrawing& drawing)
{
  std::vector<std::string> names;
  drawing.Qry_LayerNames(names);
  return names;
}

bool HasLayer(const std::vector<std::string>& names, const std::string& name)
{
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Null without a document and also when the document's workbook is of another type, so callers
// need only one test.
kWrkBk* WorkbookOf(CCasebookDoc* document)
{
  return document ? dynamic_cast<kWrkBk*>(document->GetWrkBk()) : nullptr;
}

// The frame of the editor as the view asks it.
class FrameOfView : public IDgmEditorFrame {
public:
  // The view owns this link but the link only refers to the frame, so it must not be used once the
  // frame is gone.
  explicit FrameOfView(CFrameCommon& frame) : m_frame(frame) {}
  NavTarget Target() const override { return m_frame.Navigation().Target(); }
  bool GetSceneEditSettings(kSceneEditSettings& settings) const override
  {
    return m_frame.GetSceneEditSettings(settings);
  }
  bool IsMapViewActive() const override
  {
    // Active here means that the map's window is shown; the frame's own record of its active view
    // is not asked.
    const IFrameView* map = m_frame.GetView(FrameView::Map);
    return map && map->Window() && map->Window()->IsShown();
  }
  void PostToFrame(UINT msg, WPARAM wParam, LPARAM lParam) override { m_frame.PostMessage(msg, wParam, lParam); }

private:
  CFrameCommon& m_frame;
};

}  // namespace

// When the window cannot be created, the view stays without children, event handlers and a place
// among the document's views. m_drawingWindow is then null, which the methods below test before
// they use it.
CViewDgmEditor::CViewDgmEditor(wxWindow* parent, const wxRect& rect, CCasebookDoc* document, CEditorInstance* editor,
                               std::unique_ptr<IDgmEditorFrame> frame)
    : m_editor(editor), m_frame(std::move(frame))
{
  m_document = document;
  if (!wxWindow::Create(parent, wxID_ANY, rect.GetPosition(), rect.GetSize(), wxCLIP_CHILDREN))
    return;
  // In a right-to-left interface the view keeps a left-to-right layout for the drawing.
  SetLayoutDirection(wxLayout_LeftToRight);
  // Starting hidden keeps OnUpdate from loading a drawing until the frame shows the view.
  Hide();
  SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  Bind(wxEVT_SIZE, &CViewDgmEditor::OnSize, this);
  Bind(EVT_POSTED_MESSAGE, &CViewDgmEditor::OnMessage, this);
  // Bound for all menu ids: TakeCommand decides which ones the view handles, and OnCommand lets
  // the others climb on to the parent.
  Bind(wxEVT_MENU, &CViewDgmEditor::OnCommand, this);
  Bind(wxEVT_UPDATE_UI, &CViewDgmEditor::OnUpdateCommand, this, Commands::kPrintToScale);
  OnCreate();
  // Registered last, so that the children exist before the document can send its first update.
  if (m_document)
    m_document->AddView(this);
}

// The document must forget the view before it is gone, or a later update would reach a destroyed
// window.
CViewDgmEditor::~CViewDgmEditor()
{
  if (m_document)
    m_document->RemoveView(this);
}

void CViewDgmEditor::OnCreate()
{
  // Each child needs the ones before it: a failing step leaves the later ones out.
  const wxSize client = GetClientSize();
  // Built in two steps so that a failing Create can be noticed. The member is set only after
  // success; from then on the parent window deletes the child, while a failed one has to be
  // deleted here.
  auto* horizontal = new wxScrollBar;
  if (!horizontal->Create(this, kHorizontalScrollBarId, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL)) {
    delete horizontal;
    return;
  }
  m_horizontalBar = horizontal;
  auto* vertical = new wxScrollBar;
  if (!vertical->Create(this, kVerticalScrollBarId, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL)) {
    delete vertical;
    return;
  }
  m_verticalBar = vertical;
  // The drawing window covers the client area less the bars and one pixel more each way.
  const int barHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this);
  const int barWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
  auto* window = new kDrawingEditWnd;
  window->UseScrollBarCtrls(m_horizontalBar, m_verticalBar);
  // With a client area of 800 by 600 and bars 17 pixels thick, the window becomes 782 by 582. The
  // lower limit of 1 matters when the view starts with a tiny or empty rectangle, where the
  // subtraction would give a negative size.
  if (!window->Create(this, kDrawingEditWnd::kControlId, wxPoint(0, 0),
                      wxSize(std::max(1, client.x - barWidth - 1), std::max(1, client.y - barHeight - 1))))
  {
    delete window;
    return;
  }
  m_drawingWindow = window;
  m_drawingWindow->SetHostView(m_target.Id());
  auto* rulers = new kGrid;
  if (!rulers->Create(m_drawingWindow, wxRect(0, 0, kRulerStartSize, kRulerStartSize), this)) {
    delete rulers;
    return;
  }
  m_rulers = rulers;
  if (!m_rulers->IsGridShown())
    m_rulers->Hide();
}

void CViewDgmEditor::LayOutChildren()
{
  LayoutDiagramEditorView(*this, m_drawingWindow, m_rulers, m_horizontalBar, m_verticalBar);
}

void CViewDgmEditor::OnSize(wxSizeEvent& event)
{
  LayOutChildren();
  event.Skip();
}

// Looked up on each call, so no stale pointer is kept when the workbook changes. Callers must
// expect null: after Leave, without a workbook, or when the id is no longer found.
kDrawing* CViewDgmEditor::CurrentDrawing() const
{
  kWrkBk* workbook = WorkbookOf(m_document);
  return workbook && m_drawingId != 0 ? workbook->Qry_DrawingById(m_drawingId) : nullptr;
}

// Prefers a layer to draw on over the map: for Map and Symbols, in that order, the result is
// Symbols, for Map alone it is Map. Without layers the name is empty.
std::string CViewDgmEditor::DefaultLayer(kDrawing& drawing)
{
  const std::vector<std::string> names = LayerNamesOf(drawing);
  if (names.empty())
    return {};
  return HasLayer(names, kMapLayer) && names.size() > 1 ? names[1] : names[0];
}

// --- Loading the frame's target ---

void CViewDgmEditor::RefreshFromFrame()
{
  if (!m_drawingWindow || !m_frame)
    return;
  // The target carries its id as text, so the view's number is turned into text for the
  // comparison: 12 matches "12". After Leave the id is 0, and coming back to the same drawing
  // loads it again.
  const NavTarget target = m_frame->Target();
  // The drawing shows already.
  if (target.kind == kNavDiagramEditor && std::to_string(m_drawingId) == target.id)
    return;
  kWrkBk* workbook = WorkbookOf(m_document);
  // The search goes by name, while the test above compares ids. When no drawing has the name, the
  // view keeps what it shows.
  kDrawing* drawing = workbook ? workbook->Qry_DrawingByName(target.name) : nullptr;
  if (!drawing)
    return;
  m_drawingWindow->SetDrawing(m_document, std::string(), drawing->Qry_Id(), reinterpret_cast<std::intptr_t>(this));
  // Must be set before the layer is activated below, because ActivateLayer finds the drawing
  // through this id.
  m_drawingId = drawing->Qry_Id();
  LayOutChildren();

  // The default layer is only a fallback: a layer stored in the scene's settings replaces it if
  // the drawing still has one with that id. Without stored settings this method sets neither zoom
  // nor centre.
  std::string layer = DefaultLayer(*drawing);
  kSceneEditSettings settings;
  if (m_frame->GetSceneEditSettings(settings)) {
    m_drawingWindow->SetZoomAndCenter(settings.GetRestoredZoom(), settings.GetCentre());
    // The stored layer, when the drawing still has it.
    if (const kLayer* stored = drawing->Qry_LayerById(settings.GetActiveLayerId()))
      layer = stored->GetLayerName();
  }
  ActivateLayer(layer);

  // Both messages are handled at once, so the drawing window has finished with the change before
  // the rulers update. The tool dialog's idle message is queued instead and arrives later.
  MessageEvent bounds(Messages::kDrawingChanged, 0, 0);
  m_drawingWindow->GetEventHandler()->ProcessEvent(bounds);
  MessageEvent idle(Messages::kIdleUpdate, 0, 0);
  m_drawingWindow->GetEventHandler()->ProcessEvent(idle);
  if (m_rulers)
    m_rulers->OnUpdate(kGrid::Reason::Idle);
  PostToToolDialog(Messages::kIdleUpdate, 0, 0);
}

// --- Layers and their tool dialogs ---

void CViewDgmEditor::ActivateLayer(const std::string& name)
{
  // The messages and symbol bar calls below run handlers immediately, and one of them may ask for
  // a layer again. Such a nested call is dropped, so that the dialog and the layer name are not
  // changed halfway through a switch.
  if (m_switchingLayer)
    return;
  // Reset only at the end of the method, so an early return added in between would block all later
  // switches.
  m_switchingLayer = true;
  kDrawing* drawing = CurrentDrawing();
  // Done even when the name stays the same, since another drawing may have been loaded whose layer
  // of that name is not active yet.
  if (drawing && m_drawingWindow) {
    drawing->Exec_ActivateLayer(name, m_drawingWindow->Qry_Context());
    m_drawingWindow->Refresh();
  }
  if (name != m_layerName) {
    // The old dialog handles its deactivation and is hidden before the next one is looked up, so
    // two tools are not active together.
    if (wxWindow* previous = m_toolDialog) {
      MessageEvent deactivate(Messages::kActivateTool, kDeactivate, 0);
      previous->GetEventHandler()->ProcessEvent(deactivate);
      previous->Hide();
    }
    // From here until the new dialog is set, PostToToolDialog has no receiver and drops its
    // messages instead of sending them to the hidden dialog.
    m_toolDialog = nullptr;
    // A name the drawing lacks still becomes the current one; the drawing keeps its active layer.
    m_layerName = name;
    const int sceneType = drawing ? drawing->Qry_SceneType() : 0;
    SetSymbolToolContext(DiagramUtil::DiagramTypeToString(sceneType), name);
    // The busy cursor lasts until the end of this block, which covers the making of a dialog on
    // the first use of its layer.
    wxBusyCursor wait;
    m_toolDialog = drawing ? ToolDialogOf(name, *drawing) : nullptr;
    // The new dialog is activated only if there is a symbol bar window to hold it. It hears of its
    // activation before the bar makes it the current one.
    if (m_symbolBar && m_symbolBar->Window() && m_toolDialog) {
      MessageEvent activate(Messages::kActivateTool, kActivate, 0);
      m_toolDialog->GetEventHandler()->ProcessEvent(activate);
      m_symbolBar->SetCurrentDialog(m_toolDialog);
      m_symbolBar->SetLayer(name);
      m_symbolBar->PopulateLayerTab();
      m_symbolBar->ShowSearchBox(name == kSymbolsLayer);
      if (name == kMapLayer)
        m_symbolBar->LayOutBar();
    }
  }
  m_switchingLayer = false;
}

// Dialogs are made on first use and kept by layer name. An empty entry counts as missing, and a
// failed attempt is not stored, so the next activation of the layer tries again.
wxWindow* CViewDgmEditor::ToolDialogOf(const std::string& layer, kDrawing& drawing)
{
  if (const auto found = m_toolDialogs.find(layer); found != m_toolDialogs.end() && found->second)
    return found->second;
  if (!m_document || !m_symbolBar || !m_drawingWindow)
    return nullptr;
  wxWindow* made = nullptr;
  if (layer == kMapLayer) {
    // Without an installed maker the map layer has no tool dialog; the layer itself is still
    // activated.
    if (const auto makeHost = gDgmEditorViewServices.Get().makeAttachmentToolsHost)
      made = makeHost(*m_symbolBar, *m_drawingWindow, kMapToolsKind);
  } else {
    made = MakeSymbolToolDialog(
        SymbolDialogRequest{*m_symbolBar, *m_drawingWindow, drawing.Qry_SceneType(), layer, m_editor});
  }
  if (made)
    m_toolDialogs[layer] = made;
  return made;
}

// The event queue takes over the event and delivers it after the current handler has returned, so
// the parameters must not point to locals of the caller. Without a current dialog the message is
// dropped.
void CViewDgmEditor::PostToToolDialog(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (wxWindow* dialog = m_toolDialog)
    dialog->GetEventHandler()->QueueEvent(new MessageEvent(msg, wParam, lParam));
}

// With the layers Map and Symbols, index 1 activates Symbols, while -1 and 2 are ignored. The
// switching flag is tested here too, so that a tab message sent during a switch does not close the
// popups either.
void CViewDgmEditor::OnLayerTab(int index)
{
  kDrawing* drawing = CurrentDrawing();
  if (m_switchingLayer || !drawing)
    return;
  const std::vector<std::string> names = LayerNamesOf(*drawing);
  if (index < 0 || static_cast<std::size_t>(index) >= names.size())
    return;
  if (m_frame && m_frame->IsMapViewActive() && m_symbolBar && m_symbolBar->Window())
    ::SendMessageToDescendants(*m_symbolBar->Window(), Messages::kCloseSymbolPopups, 0, 0);
  ActivateLayer(names[static_cast<std::size_t>(index)]);
}

// Picks the layer again after the drawing's layers have changed, then has the layer's tool dialog
// select its first group when kind is 0, or the structures for other kinds.
void CViewDgmEditor::OnLayersChanged(LPARAM kind)
{
  kDrawing* drawing = CurrentDrawing();
  if (!drawing)
    return;
  // The start layer when the drawing has it; when it names none, the default layer.
  const std::string start = drawing->Qry_Property(kStartLayerProperty);
  const std::vector<std::string> names = LayerNamesOf(*drawing);
  // Stays empty when the property names a layer the drawing lacks: a wrong start name does not
  // fall back to the default layer.
  std::string layer;
  if (HasLayer(names, start))
    layer = start;
  else if (start.empty())
    layer = DefaultLayer(*drawing);
  ActivateLayer(layer);
  // Posted after ActivateLayer, so that the message goes to the dialog of the new layer and not to
  // the one just put away.
  PostToToolDialog(kind == 0 ? Messages::kSelectFirstGroup : Messages::kSelectStructures, 0, 0);
  LayOutChildren();
}

// Clearing the id makes the next RefreshFromFrame load even the same drawing, and clearing the
// name makes ActivateLayer treat even the same layer as new, so its dialog is activated again.
void CViewDgmEditor::Leave()
{
  if (m_drawingWindow)
    m_drawingWindow->ClearDrawing();
  m_drawingId = 0;
  m_layerName.clear();
}

// --- Messages ---

void CViewDgmEditor::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  MessageEvent event(msg, wParam, lParam);
  GetEventHandler()->ProcessEvent(event);
}

void CViewDgmEditor::OnMessage(MessageEvent& event)
{
  switch (event.Message()) {
  case Messages::kLayerTab:
    OnLayerTab(static_cast<int>(event.WParam()));
    break;
  case Messages::kLayersChanged:
    // Ignored when wParam is 0 or no drawing is loaded.
    if (event.WParam() != 0 && m_drawingId != 0)
      OnLayersChanged(event.LParam());
    break;
  case Messages::kViewLeaving:
    Leave();
    break;
  // Does what leaving does, and also closes open symbol popups and drops the view's settings.
  case Messages::kViewReset:
    if (m_symbolBar && m_symbolBar->Window())
      ::SendMessageToDescendants(*m_symbolBar->Window(), Messages::kCloseSymbolPopups, 0, 0);
    Leave();
    m_settings.clear();
    break;
  case Messages::kPrintArea:
    PrintArea(kShapePath::FromMessage(event.WParam(), event.LParam()));
    break;
  case Messages::kExportArea:
    ExportArea(kShapePath::FromMessage(event.WParam(), event.LParam()));
    break;
  default:
    // 1725 and 1745 among them: nothing to do.
    event.Skip();
    break;
  }
}

void CViewDgmEditor::OnUpdate(LPARAM)
{
  // The frame updates its views at the end of every navigation; only the view shown loads.
  if (IsShown())
    RefreshFromFrame();
}

// Null when the top-level window is not an editor frame.
IEditorFrame* CViewDgmEditor::GetParentFrame()
{
  return dynamic_cast<IEditorFrame*>(wxGetTopLevelParent(this));
}

// --- The frame's questions ---

bool CViewDgmEditor::EditorWindow(EditorWindowState& state) const
{
  if (!m_drawingWindow)
    return false;
  // True only says that the drawing window exists: the id is 0 while no drawing is loaded, so
  // callers that need a drawing must look at the id too.
  state.drawingId = m_drawingId;
  state.zoom = m_drawingWindow->Qry_DC().Qry_Zoom();
  const wxSize client = m_drawingWindow->GetClientSize();
  state.centre = m_drawingWindow->Core().View().Qry_ClientCentre(RECT{0, 0, client.x, client.y});
  return true;
}

void CViewDgmEditor::EditorWindowLeaving()
{
  if (m_drawingWindow)
    m_drawingWindow->Core().SendWindowState(kDrawingIntCore::kUnbinding);
}

void CViewDgmEditor::DeselectAll()
{
  IWindowDrawing* drawing = m_drawingWindow ? m_drawingWindow->Qry_Drawing() : nullptr;
  if (drawing)
    drawing->Exec_DeselectAll(m_drawingWindow->Qry_Context());
}

// --- Commands ---

void CViewDgmEditor::OnCommand(wxCommandEvent& event)
{
  if (!TakeCommand(event))
    event.Skip();
}

// True means the command needs no other handler, even if its conditions were not met and nothing
// happened. Both the view's own menu events and the frame, through OfferCommand, come this way.
bool CViewDgmEditor::TakeCommand(wxCommandEvent& event)
{
  const auto command = static_cast<UINT>(event.GetId());
  switch (command) {
  case Commands::kShowGrid:
    ShowGrid();
    return true;
  case Commands::kPrintToScale:
    // Tested again because a command can arrive without its menu item's state having been asked
    // for first.
    if (CanPrintToScale())
      PrintToScale();
    return true;
  case Commands::kTemplateProperties:
    EditTemplateProperties();
    return true;
  case Commands::kOptions:
    ShowOptions();
    return true;
  case Commands::kSaveAsTemplate:
    SaveAsTemplate();
    return true;
  case Commands::kClearSearch:
    if (m_symbolBar)
      m_symbolBar->ClearSearchText();
    return true;
  default:
    // The casebook view's own commands (print, preview, PDF, presentation) first; then the drawing
    // window's, unless the command came up from that window, which has had it.
    if (OnCmdMsg(command))
      return true;
    if (!m_drawingWindow || event.GetEventObject() == m_drawingWindow || !m_drawingWindow->KnowsCommand(command))
      return false;
    m_drawingWindow->GetEventHandler()->ProcessEvent(event);
    return true;
  }
}

void CViewDgmEditor::OnUpdateCommand(wxUpdateUIEvent& event)
{
  event.Enable(CanPrintToScale());
}

// False hands the question back to the frame, which then applies its own command rules in
// OnUpdateFrameCommand.
bool CViewDgmEditor::TakeUpdate(wxUpdateUIEvent& event)
{
  const auto command = static_cast<UINT>(event.GetId());
  if (command == Commands::kPrintToScale) {
    OnUpdateCommand(event);
    return true;
  }
  // The drawing window's own rules decide its commands' states; the event stays there, as it would
  // climb back to the frame that asked.
  if (!m_drawingWindow || event.GetEventObject() == m_drawingWindow || !m_drawingWindow->KnowsCommand(command))
    return false;
  return m_drawingWindow->GetEventHandler()->ProcessEventLocally(event);
}

void CViewDgmEditor::ShowGrid()
{
  if (!m_rulers)
    return;
  m_rulers->Toggle();
  // The layout shows the rulers by the grid's own state.
  LayOutChildren();
}

// Goes by the drawing's scene type: 2, 3 and 5 pass, 4 does not. Without a drawing the answer is
// no.
bool CViewDgmEditor::CanPrintToScale() const
{
  const kDrawing* drawing = CurrentDrawing();
  if (!drawing)
    return false;
  const int sceneType = drawing->Qry_SceneType();
  return std::find(std::begin(kPrintableSceneTypes), std::end(kPrintableSceneTypes), sceneType) !=
         std::end(kPrintableSceneTypes);
}

// Prints nothing itself: it lets the user choose in the dialog and stores the choices in the
// drawing. Until the dialog is accepted, neither the drawing's properties nor the document's
// modified flag are touched.
void CViewDgmEditor::PrintToScale()
{
  kDrawing* drawing = CurrentDrawing();
  if (!drawing || !m_document)
    return;
  // Checked before the drawing is copied, so a machine without a printer gets the message at once,
  // or silence when messages are switched off.
  if (!CreateDefaultPrinterDC()) {
    if (IsMessageDisplayOn())
      AfxMessageBox(LoadResString(kNoPrinterString), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  if (!CanShowPrintToScaleDialog())
    return;
  // The dialog rescales a copy for its preview; the copy goes however the dialog ends.
  std::unique_ptr<kShape> cloned = drawing->Clone();
  // The cast only borrows the copy; the unique pointer above still owns and deletes it.
  auto* copy = dynamic_cast<kDrawing*>(cloned.get());
  if (!copy)
    return;
  const kGlobals* globals = GetCurrentGlobals();
  const std::string title = (globals ? globals->GetShortProductName() + " " : std::string()) + m_document->GetTitle();
  PrintToScaleDialogChoice choice;
  if (!ShowPrintToScaleDialog(*copy, title, choice))
    return;
  drawing->SetProperty(kScaleProperty, std::to_string(choice.scale));
  drawing->SetProperty(kBorderProperty, choice.border ? "1" : "0");
  drawing->SetProperty(kChosenTextProperty, choice.chosenText);
  drawing->SetProperty(kDescriptionProperty, choice.scaleDescription ? "1" : "0");
  // The printer settings are stored once they differ from the ones the dialog began with.
  if (choice.printSettings != choice.startPrintSettings || !drawing->Qry_Property(kPrintSettingsProperty).empty())
    drawing->SetProperty(kPrintSettingsProperty, choice.printSettings);
  // Set on each accepted dialog, even if all choices equal the stored ones.
  m_document->SetModifiedFlag(true);
}

// Works on template documents only; for other types the command is taken but does nothing.
void CViewDgmEditor::EditTemplateProperties()
{
  kDrawing* drawing = CurrentDrawing();
  if (!drawing || !m_document || m_document->GetDocType() != CCasebookDoc::kDocTypeTemplate)
    return;
  std::string metadata = m_document->Qry_TemplateIdentity();
  // The leading colons pick the free function, since the member of the same name would hide it.
  // The identity goes in as it stands and comes back edited; it is stored only when the call
  // returns true.
  if (!::EditTemplateProperties(m_document->GetPathName(), *drawing, metadata))
    return;
  m_document->SetTemplateIdentity(metadata);
  Refresh();
  m_document->SetModifiedFlag(true);
  if (m_frame) {
    // Posted, so the frame handles both messages later, when the document already holds the new
    // identity and is marked as modified.
    m_frame->PostToFrame(Messages::kRefreshNavigator, 0, 0);
    m_frame->PostToFrame(Messages::kDrawingChanged, 0, 0);
  }
}

void CViewDgmEditor::ShowOptions()
{
  kDrawing* drawing = CurrentDrawing();
  if (!drawing)
    return;
  if (m_drawingWindow)
    drawing->Exec_PropertiesDialog(m_drawingWindow->Qry_Context().Qry_Window(), &m_drawingWindow->Qry_Context(), 0);
  // Sent whenever there is a workbook, without asking whether the dialog changed anything, so
  // receivers must cope with unchanged options.
  if (kWrkBk* workbook = WorkbookOf(m_document)) {
    kBroadcastResources resources;
    resources.document = m_document;
    workbook->Ntfy_broadcast("OPTCHANGE", "", resources);
  }
}

void CViewDgmEditor::SaveAsTemplate()
{
  const kDrawing* drawing = CurrentDrawing();
  if (!drawing || !m_editor || !m_document)
    return;
  SaveDrawingAsTemplate(*drawing, m_document->GetPathName(), std::string(), 0, true);
}

// Accepts only a lasso; a path that leads to no shape or to another kind is ignored. The job takes
// the ids of drawing and lasso, not pointers to them.
void CViewDgmEditor::PrintArea(const kShapePath& path)
{
  kDrawing* drawing = CurrentDrawing();
  const kShape* shape = drawing ? drawing->Qry_ShapeByPath(path.layer, path.shape) : nullptr;
  kWrkBk* workbook = GetWrkBk();
  if (!shape || !shape->IsKindOf(RUNTIME_CLASS(kLasso)) || !m_document || !workbook)
    return;
  // The print that follows finds this job and prints only the lasso's area of the drawing.
  HoldPrintContext(std::make_shared<kPrintContext>(this, m_document, workbook, drawing->Qry_Id(), shape->Qry_Id()));
  // Queued after the job is held, so the print cannot start without it. The command comes back
  // through TakeCommand, whose default case gives it to OnCmdMsg.
  wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, Commands::kFilePrint));
}

void CViewDgmEditor::ExportArea(const kShapePath& path)
{
  kDrawing* drawing = CurrentDrawing();
  const kShape* shape = drawing ? drawing->Qry_ShapeByPath(path.layer, path.shape) : nullptr;
  if (!shape || !shape->IsKindOf(RUNTIME_CLASS(kLasso)))
    return;
  const SRect area = shape->Qry_Bounds();
  ExportDialogStart start = ExportDialogStartFromSettings(false);
  // An unknown default format starts on the first filter.
  start.filterIndex = std::max(start.filterIndex, 1);
  // Points to a local, so the dialog has to finish with the area before this method returns; it
  // could not be run later with this start value.
  start.area = &area;
  RunExportImageDialog(*drawing, start);
}

// --- Installation ---

namespace {

// Stands between the frame and the view. The parent window owns the view and may destroy it first;
// the weak reference then turns null, and each call answers with null or false or does nothing.
class DiagramEditorPart : public IFrameView {
public:
  explicit DiagramEditorPart(CViewDgmEditor& view) : m_view(&view) {}
  wxWindow* Window() const override { return m_view.get(); }
  wxWindow* DrawingWindow() const override;
  bool EditorWindow(EditorWindowState& state) const override { return m_view && m_view->EditorWindow(state); }
  void EditorWindowLeaving() override
  {
    if (m_view)
      m_view->EditorWindowLeaving();
  }
  void DeselectAll() override
  {
    if (m_view)
      m_view->DeselectAll();
  }
  void SetSymbolBar(IFrameSymbolBar* bar) override
  {
    if (m_view)
      m_view->SetSymbolBar(bar);
  }
  bool OfferCommand(wxCommandEvent& command) override { return m_view && m_view->TakeCommand(command); }
  bool OfferUpdate(wxUpdateUIEvent& update) override { return m_view && m_view->TakeUpdate(update); }
  bool DrawingWindowTarget(kDrawing*& drawing, kDrawWndContext*& context) const override
  {
    // The window's context lives with the window: the properties bar is given it as the view is
    // shown, before the view loads its drawing at the end of the navigation.
    if (!m_view || !m_view->DrawingWindow())
      return false;
    // May be null although the call returns true, so callers that need the drawing must test it.
    drawing = m_view->CurrentDrawing();
    context = &m_view->DrawingWindow()->Qry_Context();
    return true;
  }

private:
  wxWeakRef<CViewDgmEditor> m_view;
};

wxWindow* DiagramEditorPart::DrawingWindow() const
{
  return m_view ? m_view->DrawingWindow() : nullptr;
}

// A link in a chain of view makers: it makes the diagram editor itself and passes every other kind
// to the maker that was installed before it. Null when there is no such maker.
struct MakeDiagramEditorView {
  std::function<std::unique_ptr<IFrameView>(FrameView, wxWindow*, const wxRect&, CCasebookDoc*, CEditorInstance*)>
      others;

  std::unique_ptr<IFrameView> operator()(FrameView view, wxWindow* frame, const wxRect& rect, CCasebookDoc* document,
                                         CEditorInstance* editor) const
  {
    if (view != FrameView::DiagramEditor)
      return others ? others(view, frame, rect, document, editor) : nullptr;
    // With a parent of another type the view gets no link to a frame, and RefreshFromFrame then
    // loads nothing.
    auto* editorFrame = dynamic_cast<CFrameCommon*>(frame);
    std::unique_ptr<IDgmEditorFrame> link;
    if (editorFrame)
      link = std::make_unique<FrameOfView>(*editorFrame);
    // Not a leak: the parent window owns the view and deletes it with its other children, while
    // the part holds only the weak reference.
    return MakeDiagramEditorPart(*new CViewDgmEditor(frame, rect, document, editor, std::move(link)));
  }
};

}  // namespace

std::unique_ptr<IFrameView> MakeDiagramEditorPart(CViewDgmEditor& view)
{
  return std::make_unique<DiagramEditorPart>(view);
}

// Can be called more than once: if this maker is already at the front, nothing changes, so it does
// not wrap itself. It has to run before a frame makes its views, as views are made by whatever
// maker is installed then.
void InstallDiagramEditorView()
{
  FrameParts parts = FramePartsSlot().Get();
  if (parts.view.target<MakeDiagramEditorView>() != nullptr)
    return;
  // The earlier maker is copied into the new one before it is replaced, which keeps the other
  // kinds of view available.
  parts.view = MakeDiagramEditorView{parts.view};
  FramePartsSlot().Set(std::move(parts));
}

// Looks only at the front of the chain: the answer is true while this maker is the outermost one.
bool IsDiagramEditorViewInstalled()
{
  return FramePartsSlot().Get().view.target<MakeDiagramEditorView>() != nullptr;
}
