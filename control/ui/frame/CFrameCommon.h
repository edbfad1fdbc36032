#pragma once
// The editor frame: the top-level window in which a casebook is edited, with its ribbon and
// backstage, status bar, the navigation and symbols docking panes, the properties and symbol bars and
// its views. It builds itself in a fixed order (OnCreate), lays out, paints, titles, routes commands,
// shares the modal state between frames, and shows pages through its navigation (FrameNavigation).
// The control's editor frame derives from it and creates the diagram editor view alone; the five
// further views are made by their creation operations for a frame that wants them.

#include "control/firstuse/IFirstUseFrame.h"
#include "control/framecommands/FrameCommands.h"
#include "control/navigation/FrameNavigation.h"
#include "control/navigation/INavigationFrame.h"
#include "control/ui/frame/FrameParts.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "wx/WindowMessageTarget.h"
#include "xtp/XtpDockingPaneManager.h"

#include <array>
#include <memory>
#include <optional>
#include <wx/frame.h>

class CCasebookDoc;
class CEditorInstance;
class DCPrintDevice;
class ICasebookCloud;
class MessageEvent;
class PrinterDC;
class SymbolsPaneWindow;
class XtpBackstageView;
class XtpRibbonBar;
class wxCloseEvent;
class wxEraseEvent;
class wxHelpEvent;
class wxPanel;
class wxUpdateUIEvent;

// The frame's record of its active form entry view: the view writes itself in on activation and takes
// itself out on deactivation; null while no form entry view is active.
struct FormViewRecord {
  wxWindow* activeView = nullptr;
};

// The same record of the active map view.
struct MapViewRecord {
  wxWindow* activeView = nullptr;
};

// The same record of the active evidence view.
struct EvidenceViewRecord {
  wxWindow* activeView = nullptr;
};

class CFrameCommon : public wxFrame, public IEditorFrame, protected INavigationFrame, protected IFirstUseFrame {
public:
  // Child ids and resources of the frame's parts.
  static constexpr int kStatusBarId = 59393;
  static constexpr int kPropertiesBarId = 59403;
  static constexpr int kNavigationPaneId = DockingPaneStates::kNavigationPaneId;
  static constexpr int kSymbolsPaneId = DockingPaneStates::kSymbolsPaneId;
  static constexpr int kSystemButtonId = 40645;
  static constexpr int kAcceleratorTable = 154;

  CFrameCommon();
  ~CFrameCommon() override;
  // Saves the docking panes' states, then destroys the window.
  bool Destroy() override;

  // The window's style before creation, and the backstage pages (not yet windows). True to create.
  virtual bool PreCreateWindow(long& style);
  // The accelerators of table 154, once the window exists.
  void LoadFrame();
  // The creation sequence: client, status bar, command bars, ribbon, docking panes and their states;
  // 0, or -1 after logging what failed (silently without a document).
  int OnCreate();
  // The symbol bar, the hidden properties bar and the diagram editor view; true when that view exists.
  virtual bool OnCreateClient();
  // The base's size handling: lays out the client area.
  void OnSizeBase(int width, int height);
  // The editor instance of the frame's editing context; the base has none.
  CEditorInstance* GetEditorInstance() const override { return nullptr; }
  // The frame's casebook server client, made with its window and destroyed with the frame.
  ICasebookCloud* GetCasebookCloud() const override { return m_casebookCloud.get(); }

  // --- Views: each creates its view once and answers whether its window exists ---
  bool CreateDrawingEditor();
  bool CreateFormEntryView();
  bool CreateRichTextView();
  bool CreateAttachmentEditor();
  bool CreateZarnikEditor();
  bool CreateWndMapCapture();
  IFrameView* GetView(FrameView view) const { return m_views[static_cast<std::size_t>(view)].get(); }
  // The window of the view the frame shows now; null while it shows none.
  wxWindow* ActiveViewWindow() const
  {
    const IFrameView* view = m_activeView ? GetView(*m_activeView) : nullptr;
    return view ? view->Window() : nullptr;
  }

  // --- Ribbon, backstage, theme and docking panes ---
  virtual bool CreateRibbonBar();
  virtual bool CreateBackstageView();
  bool CreateRibbonBackstageControls(XtpBackstageView& backstage);
  virtual bool ConfigureRibbonTheme();
  virtual bool InitCommandBars();
  virtual bool HasCommandBars() const { return m_commandBarsReady; }
  virtual bool HasPaintManager() const { return m_commandBarsReady; }
  virtual bool InstallDockingPaneManager();
  virtual bool CreateDockingPanes();
  void SetDockingPaneState(int paneId, int state) { m_navigation.PaneStates().Set(paneId, state); }
  int GetDockingPaneState(int paneId) const { return m_navigation.PaneStates().Get(paneId); }
  void LoadDockingPaneStates() { m_navigation.PaneStates().Load(); }
  void SaveDockingPaneStates() const { m_navigation.PaneStates().Save(); }
  // The user's pin (true) or unpin of a pane: its state becomes 1 or 0 and the frame lays out.
  void OnPaneAction(int paneId, bool pinned);
  XtpRibbonBar* GetRibbonBar() const { return m_ribbonBar; }
  XtpBackstageView* GetBackstage() const { return m_backstageView; }
  XtpDockingPaneManager& GetPaneManager() { return m_panes; }
  int GetPaintTheme() const { return m_paintTheme; }

  // --- Layout, title and commands ---
  void RecalcLayout();
  void RepositionViews();
  void OnUpdateFrameTitle();
  // The rectangle the bars leave for the views.
  wxRect GetViewArea() const;
  // Offers the command to the properties bar first; true when something handled it.
  bool OnCmdMsg(wxCommandEvent& command);
  // The tooltip of a print preview button: the caption without its "&"s for Close and Print.
  static std::string PreviewToolTip(int id, const std::string& caption);

  // --- Closing ---
  // The close request (WM_CLOSE, SC_CLOSE): while another frame is closing this one waits on the
  // application's list; an active print preview is closed instead of the frame; a read-only casebook
  // closes without a question; otherwise the casebook is asked to save (with a second casebook open
  // or one from the casebook server as well as for the only one), and the frame stays when the user
  // cancels.
  virtual void OnClose(wxCloseEvent& event);
  // Whether some frame of the process is in its close request now.
  static bool IsClosingInProgress();
  // The print preview shown in the frame (its Close command is 0xE300); null while none is.
  void SetPrintPreview(wxWindow* preview) { m_printPreview = preview; }
  wxWindow* GetPrintPreview() const { return m_printPreview; }

  // --- The casebook commands ---
  // What the command rules see of the frame's casebook now.
  FrameCommandFacts CommandFacts();
  // Runs a casebook command; false for a command that is not one.
  bool ExecuteFrameCommand(UINT id);
  // Refills the casebook's image thumbnail form.
  void Exec_UpdateImageThumbnailForm() override;

  // --- Modal state shared by the application's frames ---
  void BeginModalState();
  void EndModalState();
  bool IsInModalState() const { return m_inModalState; }

  // --- Navigation (kept by FrameNavigation) ---
  void ShowNavTarget(int kind, const std::string& id, const std::string& name, const std::string& key3,
                     const std::string& key4, bool force)
  {
    m_navigation.ShowNavTarget(kind, id, name, key3, key4, force);
  }
  void ShowWebEditorItem(const std::string& guid) override { m_navigation.ShowWebEditorItem(guid); }
  FrameNavigation& Navigation() override { return m_navigation; }
  // Set by the form entry view while it switches forms to reach a problem's item.
  bool IsJumpUnderway() const { return m_jumpUnderway; }
  void SetJumpUnderway(bool on) { m_jumpUnderway = on; }
  FormViewRecord& ActiveFormView() { return m_formViewRecord; }
  MapViewRecord& ActiveMapView() { return m_mapViewRecord; }
  EvidenceViewRecord& ActiveEvidenceView() { return m_evidenceViewRecord; }
  bool GetSceneEditSettings(kSceneEditSettings& settings) const { return m_navigation.GetSceneEditSettings(settings); }

  CCasebookDoc* GetDocument() const { return m_document; }
  void SetDocument(CCasebookDoc* document) { m_document = document; }
  PrinterDC* GetPrinterContext() const { return m_printer.get(); }
  void SetPrinterContext(std::unique_ptr<PrinterDC> printer);
  // The backstage (file) view while it is shown; null otherwise.
  wxWindow* GetBackstageView() const;
  void SetBackstageView(wxWindow* view) { m_openBackstage = view; }
  IFrameSymbolBar* GetSymbolBar() const { return m_symbolBar.get(); }
  // The window in the symbols pane where the attachments view keeps its tools; null before the
  // panes are made.
  wxWindow* GetToolsPane() const;
  IFramePropertiesBar* GetPropertiesBar() const { return m_propertiesBar.get(); }
  // The navigator bar's part; null while the frame has none.
  IFrameNavigatorBar* GetNavigatorBar() const { return m_navigatorBar.get(); }
  bool IsCreated() const { return m_created; }
  // Shows the frame: the first time maximised as the settings ask and, with a casebook, on its first
  // page (unless the case start decides), with the navigator refreshed.
  void ActivateFrame(bool maximised);
  bool IsActivated() const { return m_activated; }
  bool IsStartupSelectionDone() const { return m_startupSelectionDone; }
  bool IsFirstDrawingType9() const { return m_firstDrawingIsType9; }
  // The case start of the first idle pass; a cancelled case wizard closes the frame, whose next
  // activation is a first one again.
  void RunCaseStart();
  // Command 40020: the case manager over the casebook's form groups.
  void OnCaseManager();

  // The frame's message target, which receives the messages posted to the frame.
  TargetId Target() const { return m_target.Id(); }
  // Delivers a message to the frame and answers it.
  LRESULT SendFrameMessage(UINT msg, WPARAM wParam, LPARAM lParam);

  // IEditorFrame
  bool IsFrameWindow() const override { return true; }
  bool IsEditorFrame() const override { return true; }
  ICasebookDocument* GetActiveDocument() override;
  void SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam) override;
  LRESULT SendMessageForAnswer(UINT msg, WPARAM wParam, LPARAM lParam) override
  {
    return SendFrameMessage(msg, wParam, lParam);
  }
  // The side pane is the symbol bar: 1868 rebuilds its layer tabs.
  void SendMessageToSidePane(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // Queued through the frame's message target, delivered by the toolkit's event loop.
  void PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
  // 1730: made from the default printer on the first request and kept; null without a printer.
  PrintDevice* Qry_Printer() override;
  // 1775: the file attached to the casebook while the navigator bar has a window.
  std::string Exec_AttachFile(const std::string& file) override;
  void SetStatusPaneText(const std::string& text) override;
  void SetMapPageLoading(int bits) override { m_mapPageLoading = bits; }
  int Qry_MapPageLoading() const override { return m_mapPageLoading; }
  void InvalidateDrawingWindow() override;

protected:
  // A message posted or sent to the frame, after the frame's own handling.
  virtual void OnPostedMessage(const MessageEvent& message);
  // The frame's own answer to a message; false for one it does not handle.
  bool HandleFrameMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

  // INavigationFrame, over the frame's windows.
  CCasebookDoc* NavDocument() override { return m_document; }
  bool IsFrameCreated() const override { return m_created; }
  bool HasView(FrameView view) const override;
  bool IsViewVisible(FrameView view) const override;
  std::optional<FrameView> ActiveView() const override { return m_activeView; }
  void ActivateView(FrameView view) override;
  void ShowView(FrameView view) override;
  void HideView(FrameView view) override;
  void SendToView(FrameView view, UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool HasPane(FramePane pane) const override;
  bool IsPaneClosed(FramePane pane) const override;
  void ShowPane(FramePane pane) override;
  void CollapsePane(FramePane pane) override;
  void ClosePane(FramePane pane) override;
  int PaneState(FramePane pane) const override;
  void ShowEditorSideWindows(bool show) override;
  void ShowToolsPane(bool show) override;
  bool EditorWindow(EditorWindowState& state) const override;
  void EditorWindowLeaving() override;
  void GiveSymbolBarToEditor() override;
  void EditorDeselectAll() override;
  void PrepareForView(kDrawing& drawing) override;
  bool IsPropertiesBarVisible() const override;
  void ShowPropertiesBar(bool show) override;
  void ClearPropertiesTarget() override;
  void SetPropertiesTarget(DWORD drawingId) override;
  void RefreshPropertiesBar() override;
  void SetWebEditorDrawing(DWORD drawingId) override;
  int AttachmentsViewMode() const override;
  void SetAttachmentsGuid(const std::string& guid) override;
  kDrawing* AttachmentsDrawing() const override;
  void PostToFormEntryWindow(UINT msg, WPARAM wParam, LPARAM lParam) override;
  int ViewAreaWidth() const override { return GetViewArea().GetWidth(); }
  void RepositionBars(int childId) override;
  void LayOut() override { RecalcLayout(); }
  void UpdateAllViews(int hint) override;
  void UpdateTitle() override { OnUpdateFrameTitle(); }
  void SendToFrame(UINT msg, WPARAM wParam, LPARAM lParam) override { SendFrameMessage(msg, wParam, lParam); }
  void SendToMainWindowDescendants(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void RefreshNavigator(bool rebuildFirst) override;
  void RebuildNavigator() override;
  void InvalidateNavigator() override;
  int ActiveLayerTab() const override;
  void SendToSymbolBarDescendants(UINT msg, WPARAM wParam, LPARAM lParam) override;
  bool HasRibbon() const override { return m_ribbonBar != nullptr; }
  void ShowRibbonContext(int kind, DWORD allowMask, DWORD contextMask) override;
  bool MapHasBrowser() const override;
  void MapPassRequest(WPARAM request) override;
  void MapLoadProgramPage(const std::string& relativePath) override;
  void MapRunScript(const std::string& script) override;

  // IFirstUseFrame, over the frame's windows.
  CCasebookDoc* Document() override { return m_document; }
  bool HasNavigatorWindow() const override { return m_navigatorBar && m_navigatorBar->Window(); }
  kDrawWndContext* FormEntryContext() override;
  void SendToActiveView(UINT msg, WPARAM wParam, LPARAM lParam) override;

  // What the idle pass asks of the toolkit: the window with the keyboard focus and whether the left
  // or right mouse button is down.
  virtual wxWindow* FocusedWindow() const;
  virtual bool IsMouseButtonDown() const;

private:
  bool CreateView(FrameView view, const char* failure);
  void OnMessageEvent(MessageEvent& event);
  void OnEraseBackground(wxEraseEvent& event);
  void OnCloseEvent(wxCloseEvent& event) { OnClose(event); }
  void OnUpdateFrameCommand(wxUpdateUIEvent& event);
  // 1877: a new casebook from the workbook file as its template; 0.
  LRESULT OnNewFromWorkbook(LPARAM lParam);
  // 1858: a casebook with forms loads its zeruriz's customisations and the navigator refreshes.
  void OnLoadCustomizations();
  // The commands on attachments, imports, the editor's drawing, the web pages and the about box;
  // false for another command.
  bool ExecuteFrameTool(UINT id);
  // 1775 through the message: the name goes to the out text when one is given; 0.
  LRESULT OnAttachFile(WPARAM wParam, LPARAM lParam);
  // 869, the help request of a window of the frame (F1, or a click in context help mode).
  void OnHelpRequest(wxHelpEvent& event);
  // The drawing of the diagram editor view's window; null without one.
  kDrawing* EditorDrawing() const;
  // 1725: the idle pass of the navigation kind shown.
  void OnIdleUpdate();
  // Kind 2: the focused entry item's status text in the status bar's first pane.
  void ShowFormEntryStatus();
  // Kinds 4 and 64: the properties bar refreshed, the keyboard focus to the active drawing window
  // when it may take it, and the idle message to that window.
  void FocusDrawingWindow();
  // The casebook closes and the frame goes with it.
  void CloseDocumentAndFrame();
  // The panes' states go to the profile once, when the window goes (deleted or destroyed).
  void SaveStatesOnce();
  void OnMoving(wxMoveEvent& event);
  void OnActivate(wxActivateEvent& event);
  void OnMenuCommand(wxCommandEvent& event);
  void UpdateStatusIndicators();
  // The casebooks open in the module; 0 when nobody counts them.
  static int OpenDocumentCount();
  // Every frame of the application but this one.
  static std::vector<CFrameCommon*>& Frames();

  FrameParts m_parts;
  std::unique_ptr<IRibbonSettings> m_ribbonSettings;
  std::unique_ptr<IFrameSymbolBar> m_symbolBar;
  std::unique_ptr<IFrameNavigatorBar> m_navigatorBar;
  std::unique_ptr<IFramePropertiesBar> m_propertiesBar;
  CCasebookDoc* m_document = nullptr;
  FrameNavigation m_navigation{*this};
  XtpRibbonBar* m_ribbonBar = nullptr;
  XtpBackstageView* m_backstageView = nullptr;
  wxWindow* m_openBackstage = nullptr;
  wxWindow* m_printPreview = nullptr;
  std::array<std::unique_ptr<IBackstagePage>, 4> m_backstagePages;
  XtpDockingPaneManager m_panes;
  // The symbols pane's window, holding the symbol bar and the tools pane.
  SymbolsPaneWindow* m_symbolsPane = nullptr;
  wxPanel* m_client = nullptr;
  std::array<std::unique_ptr<IFrameView>, kFrameViewCount> m_views;
  std::optional<FrameView> m_activeView;
  int m_mapPageLoading = 0;
  std::unique_ptr<PrinterDC> m_printer;
  std::unique_ptr<DCPrintDevice> m_printDevice;
  std::unique_ptr<ICasebookCloud> m_casebookCloud;
  int m_paintTheme = 0;
  bool m_commandBarsReady = false;
  bool m_created = false;
  bool m_clientCreated = false;
  bool m_inLayout = false;
  bool m_inModalState = false;
  bool m_statesSaved = false;
  bool m_activated = false;
  bool m_startupSelectionDone = false;
  bool m_firstDrawingIsType9 = false;
  bool m_jumpUnderway = false;
  FormViewRecord m_formViewRecord;
  MapViewRecord m_mapViewRecord;
  EvidenceViewRecord m_evidenceViewRecord;
  WindowMessageTarget m_target{*this};
};
