/*
 * Builds the editor's main frame from parts made by factories and routes layout, commands and
 * messages between them. OnCreate makes the bars and diagram view first, then the ribbon, then the
 * docking panes around them, and sets m_created last; layout and the saving of pane states wait
 * for that flag. Menu commands go to the properties bar, the active view and then the frame
 * commands, while sent and posted messages share HandleFrameMessage and fall through to
 * m_navigation. The frames share one list and the application's modal frame, through which one
 * frame disables the others.
 */
#include "control/ui/frame/CFrameCommon.h"

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/SymbolsPaneWindow.h"
#include "core/app/CAppCommon.h"
#include "core/app/CEditorInstance.h"
#include "core/base/Log.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/StandardCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "core/language/LoadResString.h"
#include "core/seams/module/ICasebookCloud.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "print/PrinterDC.h"
#include "print/PrinterHelpers.h"
#include "shapes/dc/DCPrintDevice.h"
#include "wx/MessageEvent.h"
#include "wx/WxResources.h"
#include "xtp/XtpBackstageView.h"
#include "xtp/XtpRibbonBar.h"

#include <algorithm>
#include <memory>
#include <string>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

namespace {

constexpr int kOffice2013Theme = 12;
constexpr int kDockingTheme = 19;
constexpr UINT kRibbonTitle = 10053;
constexpr UINT kNavigationTitle = 8911;
constexpr UINT kSymbolsTitle = 40661;
constexpr UINT kIdleMessage = 57345;
constexpr int kSystemButtonStyle = 1;
constexpr int kRibbonFontHeight = 12;
constexpr int kTouchRibbonFontHeight = 18;
// Widths of the docking panes beyond a vertical scroll bar's.
constexpr int kNavigationPaneExtra = 118;
constexpr int kSymbolsPaneExtra = 184;

// The views in the order the layout repositions them.
constexpr FrameView kLayoutOrder[] = {FrameView::FormEntry, FrameView::DiagramEditor, FrameView::Map,
                                      FrameView::WebEditor, FrameView::Attachments,   FrameView::RichText};

struct BackstageEntry {
  BackstageTab tab;
  int commandId;
  const char* caption;
  const char* logName;
};
// Pages are made and their tabs added in this order; the log name appears only in the failure
// message.
constexpr BackstageEntry kBackstageTabs[] = {
    {BackstageTab::SaveAs, Commands::kFileSaveAs, "Save As", "save as"},
    {BackstageTab::Export, 8068, "Export", "export"},
    {BackstageTab::Print, 821, "Print", "print"},
    {BackstageTab::Help, 8914, "Help", "help"},
};

// The string, or the text the frame uses when the language library lacks it.
std::string StringOr(UINT number, const char* fallback)
{
  std::string text = LoadResString(number);
  return text.empty() ? fallback : text;
}

int ScrollBarWidth()
{
  return wxSystemSettings::GetMetric(wxSYS_VSCROLL_X);
}

}  // namespace

// The list is built on first use. It holds plain pointers: the constructor adds the frame and the
// destructor removes it, so an entry is a frame not yet destroyed.
std::vector<CFrameCommon*>& CFrameCommon::Frames()
{
  static std::vector<CFrameCommon*> frames;
  return frames;
}

CFrameCommon::CFrameCommon() : m_parts(FramePartsSlot().Get())
{
  m_ribbonSettings = m_parts.ribbonSettings ? m_parts.ribbonSettings() : nullptr;
  Frames().push_back(this);
  Bind(EVT_POSTED_MESSAGE, &CFrameCommon::OnMessageEvent, this);
  Bind(wxEVT_ERASE_BACKGROUND, &CFrameCommon::OnEraseBackground, this);
  Bind(wxEVT_MOVING, &CFrameCommon::OnMoving, this);
  Bind(wxEVT_ACTIVATE, &CFrameCommon::OnActivate, this);
  Bind(wxEVT_CLOSE_WINDOW, &CFrameCommon::OnCloseEvent, this);
  Bind(wxEVT_UPDATE_UI, &CFrameCommon::OnUpdateFrameCommand, this);
  Bind(wxEVT_MENU, &CFrameCommon::OnMenuCommand, this);
  Bind(wxEVT_HELP, &CFrameCommon::OnHelpRequest, this);
  m_panes.SetPaneAction([this](int paneId, bool pinned) { OnPaneAction(paneId, pinned); });
}

CFrameCommon::~CFrameCommon()
{
  // Does nothing when Destroy has already saved; it covers a frame deleted without Destroy.
  SaveStatesOnce();
  // Runs while the frame is still the application's modal frame, so that a holder going away
  // enables the other frames again. Once the holder is cleared below, nothing would do that.
  if (m_inModalState)
    EndModalState();
  std::erase(Frames(), this);
  CAppCommon* app = GetAppCommon();
  if (app) {
    // The next frame waiting to close takes over and is asked to close.
    if (CFrameCommon* next = app->TakeFramePendingClose()) {
      app->SetMainWindow(next);
      // The close is queued on the next frame, so it runs from the event loop after this
      // destructor instead of inside it.
      next->CallAfter([next] { next->Close(); });
    }
    // After a takeover the main window is already the next frame, and this test leaves it alone.
    if (app->GetMainWindow() == this)
      app->SetMainWindow(nullptr);
    if (app->GetModalFrame() == this)
      app->SetModalFrame(nullptr);
  }
  QLOG(kLogInfo) << "Frame destructor: " << static_cast<const void*>(this);
  m_panes.Uninstall();
}

// The style stays the derived frame's: its placement decides whether the window opens maximised.
bool CFrameCommon::PreCreateWindow(long&)
{
  // Only the page objects are made here, stored at the index of their tab. Their windows need the
  // frame and the backstage view and follow in CreateRibbonBackstageControls.
  for (const BackstageEntry& entry : kBackstageTabs)
    m_backstagePages[static_cast<std::size_t>(entry.tab)] =
        m_parts.backstagePage ? m_parts.backstagePage(entry.tab) : nullptr;
  return true;
}

void CFrameCommon::LoadFrame()
{
  const wxAcceleratorTable accelerators = LoadAccelerators(kAcceleratorTable);
  if (accelerators.IsOk())
    SetAcceleratorTable(accelerators);
}

// Returns 0 on success and -1 at the first step that fails. The order matters: the pane manager
// takes the client panel and the ribbon, and the symbols pane wraps the symbol bar's window, so
// each must exist by then. Nothing made earlier is undone here on failure.
int CFrameCommon::OnCreate()
{
  // Each frame talks to the casebook server through a client of its own, so a sign-in in one frame
  // is not another's; a window made again gets a fresh client.
  const CAppCommon* app = GetAppCommon();
  m_casebookCloud = app && app->GetHooks().makeCasebookCloud ? app->GetHooks().makeCasebookCloud() : nullptr;
  if (!OnCreateClient()) {
    QLOG(kLogError) << "Failure during invocation of parent OnCreate";
    return -1;
  }
  wxStatusBar* status = CreateStatusBar(4, wxSTB_DEFAULT_STYLE);
  if (!status) {
    QLOG(kLogError) << "Failed to create status bar";
    return -1;
  }
  status->SetName(std::to_string(kStatusBarId));
  UpdateStatusIndicators();
  if (!InitCommandBars()) {
    QLOG(kLogError) << "Failed to initialize command bars";
    return -1;
  }
  if (!HasCommandBars()) {
    QLOG(kLogError) << "Failed to create command bars object";
    return -1;
  }
  if (!HasPaintManager()) {
    QLOG(kLogError) << "Failed to create paint manager";
    return -1;
  }
  m_paintTheme = kOffice2013Theme;
  if (!CreateRibbonBar()) {
    QLOG(kLogError) << "Failed to create ribbon bar";
    return -1;
  }
  if (!InstallDockingPaneManager()) {
    QLOG(kLogError) << "Failed to create docking pane manager";
    return -1;
  }
  if (!CreateDockingPanes()) {
    QLOG(kLogError) << "Base class failed to create docking panes";
    return -1;
  }
  // The saved states are applied to panes that now exist, over the pinned default that
  // CreateDockingPanes gives them.
  LoadDockingPaneStates();
  if (!m_document)
    return -1;
  // From here on sizing and RecalcLayout do real work, and the pane states are saved when the
  // frame goes.
  m_created = true;
  Refresh();
  QLOG(kLogInfo) << "Frame created: " << static_cast<const void*>(this);
  return 0;
}

bool CFrameCommon::OnCreateClient()
{
  // The navigator may be missing, and its pane is then left out. The symbol and properties bars
  // are required, since later steps use their windows.
  m_navigatorBar = m_parts.navigatorBar ? m_parts.navigatorBar(this) : nullptr;
  m_symbolBar = m_parts.symbolBar ? m_parts.symbolBar(this) : nullptr;
  if (!m_symbolBar || !m_symbolBar->Window()) {
    QLOG(kLogError) << "Failed to create CSymbolBar!";
    return false;
  }
  m_propertiesBar = m_parts.propertiesBar ? m_parts.propertiesBar(this) : nullptr;
  if (!m_propertiesBar || !m_propertiesBar->Window()) {
    QLOG(kLogError) << "Error creating CPropertiesBar!";
    return false;
  }
  m_propertiesBar->Window()->SetName(std::to_string(kPropertiesBarId));
  m_propertiesBar->Window()->Hide();
  m_client = new wxPanel(this, wxID_ANY);
  // The diagram editor is the one view made at creation; the other kinds have their own Create
  // functions.
  m_clientCreated = CreateDrawingEditor();
  // Raised after the view is made, so the bars stay above it where they overlap.
  m_symbolBar->Window()->Raise();
  m_propertiesBar->Window()->Raise();
  OnUpdateFrameTitle();
  return m_clientCreated;
}

void CFrameCommon::OnSizeBase(int, int)
{
  // A size event can come during creation, before the panes and the ribbon are in place; plain
  // sizer layout is enough then.
  if (!m_created) {
    Layout();
    return;
  }
  // The panes come first because they decide the client panel's rectangle, which the views are
  // then sized to.
  m_panes.Update();
  RepositionViews();
  RecalcLayout();
}

// --- Views ---

bool CFrameCommon::CreateView(FrameView view, const char* failure)
{
  // Asking again for a view that has a window is a success and makes nothing new. A slot left
  // without a window is filled afresh.
  auto& slot = m_views[static_cast<std::size_t>(view)];
  if (slot && slot->Window())
    return true;
  // The diagram editor starts over the frame's window rectangle, the others over its client area.
  const wxRect rect = view == FrameView::DiagramEditor ? wxRect(GetRect().GetSize()) : GetClientRect();
  CEditorInstance* editor = GetEditorInstance();
  slot = m_parts.view ? m_parts.view(view, this, rect, m_document, editor) : nullptr;
  if (!slot || !slot->Window()) {
    // A view object without a window is dropped, so the slot does not pass for a usable view. A
    // null `failure` text means that the caller wants no log entry.
    slot.reset();
    if (failure)
      QLOG(kLogFatal) << failure << errno;
    return false;
  }
  slot->Window()->SetName(std::to_string(ViewChildId(view)));
  if (view == FrameView::DiagramEditor)
    slot->SetSymbolBar(m_symbolBar.get());
  // A new view stays hidden until it is shown explicitly.
  slot->Window()->Hide();
  return true;
}

bool CFrameCommon::CreateDrawingEditor()
{
  return CreateView(FrameView::DiagramEditor, "Failed to create CViewDgmEditor! Error: ");
}

bool CFrameCommon::CreateFormEntryView()
{
  return CreateView(FrameView::FormEntry, nullptr);
}

bool CFrameCommon::CreateRichTextView()
{
  return CreateView(FrameView::RichText, nullptr);
}

bool CFrameCommon::CreateAttachmentEditor()
{
  return CreateView(FrameView::Attachments, "Failed to create CViewEvidence! Error: ");
}

bool CFrameCommon::CreateZarnikEditor()
{
  return CreateView(FrameView::WebEditor, "Failed to create CViewZarnikEditor! Error: ");
}

bool CFrameCommon::CreateWndMapCapture()
{
  return CreateView(FrameView::Map, "Failed to create CViewMapCapture! Error: ");
}

// --- Command bars, ribbon and backstage ---

bool CFrameCommon::InitCommandBars()
{
  m_commandBarsReady = true;
  return true;
}

bool CFrameCommon::CreateRibbonBar()
{
  // The ribbon takes the menu bar's place. Detaching the bar does not delete it, so it is deleted
  // here.
  if (wxMenuBar* menu = GetMenuBar()) {
    SetMenuBar(nullptr);
    delete menu;
  }
  m_ribbonBar = new XtpRibbonBar(this, StringOr(kRibbonTitle, "Ribbon Bar"), m_paintTheme);
  if (m_ribbonSettings)
    m_ribbonSettings->Initialize(*m_ribbonBar);
  m_ribbonBar->SetSystemButton(kSystemButtonId, kSystemButtonStyle);
  // All three run; the ribbon is usable whichever of them failed.
  const bool backstage = CreateBackstageView();
  const bool tabs = m_ribbonSettings && m_ribbonSettings->BuildTabs(*m_ribbonBar);
  const bool theme = ConfigureRibbonTheme();
  m_ribbonBar->SetToolTips(XtpToolTipSettings{8, true, true, 2, 500, 900});
  if (IsTouchScreenMode()) {
    m_ribbonBar->SetFontHeight(kTouchRibbonFontHeight);
    m_ribbonBar->SetLargeControls(true);
  } else {
    m_ribbonBar->SetFontHeight(kRibbonFontHeight);
  }
  if (m_ribbonSettings)
    m_ribbonSettings->ShowContext(kNavFirstPage, 0xFD000000, 0);
  return backstage && tabs && theme;
}

bool CFrameCommon::CreateBackstageView()
{
  m_backstageView = new XtpBackstageView(this, m_paintTheme, true);
  const bool filled = CreateRibbonBackstageControls(*m_backstageView);
  m_ribbonBar->SetBackstage(m_backstageView);
  return filled;
}

bool CFrameCommon::CreateRibbonBackstageControls(XtpBackstageView& backstage)
{
  for (const BackstageEntry& entry : kBackstageTabs) {
    // A page that already has a window keeps it. One that cannot be made is logged and skipped, so
    // the ribbon is still created with the remaining tabs and the function returns true.
    IBackstagePage* page = m_backstagePages[static_cast<std::size_t>(entry.tab)].get();
    if (page && !page->Window())
      page->Create(this, backstage);
    if (!page || !page->Window()) {
      QLOG(kLogError) << "Failed to create '" << entry.logName << "' ribbon backstage page";
      continue;
    }
    backstage.AddTab(page->Window(), entry.commandId, entry.caption);
  }
  backstage.AddCommand(Commands::kOptions, "Options");
  backstage.SetDefaultItem(0);
  return true;
}

bool CFrameCommon::ConfigureRibbonTheme()
{
  m_ribbonBar->SetFrameTheme(true);
  m_ribbonBar->Refresh();
  return true;
}

// --- Docking panes ---

bool CFrameCommon::InstallDockingPaneManager()
{
  if (!m_panes.Install(this, m_client, m_ribbonBar, kDockingTheme))
    return false;
  // The properties bar is docked along the bottom edge, below the views and the side panes.
  if (m_propertiesBar && m_propertiesBar->Window())
    m_panes.AddBottomBar(m_propertiesBar->Window());
  return true;
}

bool CFrameCommon::CreateDockingPanes()
{
  if (m_navigatorBar && m_navigatorBar->Window()) {
    // With a scroll bar 17 pixels wide the pane gets 17 + 118 = 135; in touch mode 135 * 3 / 2
    // gives 202 in whole numbers.
    int width = ScrollBarWidth() + kNavigationPaneExtra;
    if (IsTouchScreenMode())
      width = width * 3 / 2;
    if (!m_panes.CreatePane(kNavigationPaneId, XtpDockSide::Left, width, StringOr(kNavigationTitle, "Navigation"),
                            m_navigatorBar->Window()))
    {
      QLOG(kLogError) << "Failed to create docking pane (navigator)! Error: " << errno;
      return false;
    }
    // State 1 is pinned, the same value OnPaneAction stores for a pinned pane.
    SetDockingPaneState(kNavigationPaneId, 1);
  }
  // The symbol bar is used unchecked because OnCreateClient fails without it.
  m_symbolsPane = new SymbolsPaneWindow(this, *m_symbolBar->Window());
  if (!m_panes.CreatePane(kSymbolsPaneId, XtpDockSide::Right, ScrollBarWidth() + kSymbolsPaneExtra,
                          StringOr(kSymbolsTitle, "Symbols"), m_symbolsPane))
  {
    QLOG(kLogError) << "Failed to create docking pane (symbols)! Error: " << errno;
    return false;
  }
  SetDockingPaneState(kSymbolsPaneId, 1);
  m_navigation.UpdatePanesForKind(kNavFirstPage);
  return true;
}

void CFrameCommon::OnPaneAction(int paneId, bool pinned)
{
  // The state is stored first; the layout that follows gives the views the space the pane took or
  // freed.
  SetDockingPaneState(paneId, pinned ? 1 : 0);
  RecalcLayout();
}

// --- Layout, painting and title ---

wxRect CFrameCommon::GetViewArea() const
{
  // The client panel is what the docking panes leave over; before it exists the whole client area
  // stands in.
  return m_client ? m_client->GetRect() : GetClientRect();
}

void CFrameCommon::RepositionBars(int childId)
{
  m_panes.Update();
  const wxRect area = GetViewArea();
  // The view's index is its child id less kFirstViewChildId, so the first id gives 0. An id
  // outside the range, or one whose view is not there, still updates the panes but moves nothing.
  const int index = childId - kFirstViewChildId;
  if (index < 0 || index >= kFrameViewCount || !HasView(static_cast<FrameView>(index)))
    return;
  wxWindow* window = GetView(static_cast<FrameView>(index))->Window();
  window->SetSize(area);
  window->Raise();
}

void CFrameCommon::RecalcLayout()
{
  // Showing or raising windows below can ask for a layout again; the flag turns such a nested call
  // into nothing and prevents endless recursion.
  if (m_inLayout || !m_created)
    return;
  m_inLayout = true;
  // While the backstage is open, the properties bar is not brought back and the ribbon is not
  // raised over it.
  const bool backstageShown = m_ribbonBar && m_ribbonBar->IsBackstageShown();
  if (IsViewVisible(FrameView::DiagramEditor) && !IsPropertiesBarVisible() && !backstageShown)
    ShowPropertiesBar(true);
  if (IsPropertiesBarVisible())
    m_propertiesBar->Window()->Raise();
  if (m_ribbonBar && !backstageShown)
    m_ribbonBar->Raise();
  RepositionBars(kFirstViewChildId);
  InvalidateNavigator();
  // RepositionBars raises what it places, so the last visible view in kLayoutOrder ends on top:
  // with form entry and rich text both visible, rich text does.
  for (const FrameView view : kLayoutOrder) {
    if (IsViewVisible(view))
      RepositionBars(ViewChildId(view));
  }
  m_inLayout = false;
}

void CFrameCommon::RepositionViews()
{
  // Sizes hidden views too, so that they fit already when shown. This also raises them in id
  // order, which RecalcLayout then corrects for the visible ones.
  for (int id = kFirstViewChildId; id < kFirstViewChildId + kFrameViewCount; ++id)
    RepositionBars(id);
}

void CFrameCommon::OnEraseBackground(wxEraseEvent& event)
{
  // The rich text view's area is painted white before the general rule below, which returns
  // without painting for this view.
  if (IsViewVisible(FrameView::RichText)) {
    if (wxDC* dc = event.GetDC()) {
      dc->SetBrush(*wxWHITE_BRUSH);
      dc->SetPen(*wxTRANSPARENT_PEN);
      dc->DrawRectangle(GetView(FrameView::RichText)->Window()->GetRect());
    }
  }
  for (const FrameView view : kLayoutOrder) {
    // A visible view other than the map ends the handler here. The workspace colour is painted
    // only when no view, or just the map, is visible.
    if (view != FrameView::Map && IsViewVisible(view))
      return;
  }
  wxDC* dc = event.GetDC();
  if (!dc)
    return;
  wxCoord x = 0, y = 0, width = 0, height = 0;
  dc->GetClippingBox(&x, &y, &width, &height);
  // An empty clipping box means that no region was set, so the whole surface is painted.
  if (width == 0 || height == 0)
    dc->GetSize(&width, &height);
  dc->SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE)));
  dc->SetPen(*wxTRANSPARENT_PEN);
  dc->DrawRectangle(x, y, width, height);
}

void CFrameCommon::OnUpdateFrameTitle()
{
  const std::string title = m_document ? m_document->GetTitle() : std::string();
  const kGlobals* globals = GetCurrentGlobals();
  const std::string application = globals ? globals->GetProductName() : std::string();
  // A document titled "Plan" gives "Plan - " followed by the product name; without a title the
  // product name stands alone.
  SetTitle(wxString::FromUTF8(title.empty() ? application : title + " - " + application));
}

std::string CFrameCommon::PreviewToolTip(int id, const std::string& caption)
{
  const auto command = static_cast<UINT>(id);
  // Only the two preview commands lose their ampersands, so "&Print" reads "Print" there; other
  // captions come back as they are.
  if ((command != Commands::kPreviewClose && command != Commands::kPreviewPrint) ||
      caption.find('&') == std::string::npos)
    return caption;
  std::string text = caption;
  std::erase(text, '&');
  return text;
}

bool CFrameCommon::OnCmdMsg(wxCommandEvent& command)
{
  // The properties bar is asked first; a command it takes does not reach the view.
  if (m_propertiesBar && m_propertiesBar->Window() && m_propertiesBar->OfferCommand(command))
    return true;
  // The active view before the frame's own handlers, so that a view's commands from the ribbon and
  // the backstage reach it.
  IFrameView* view = m_activeView ? GetView(*m_activeView) : nullptr;
  return view && view->Window() && view->OfferCommand(command);
}

void CFrameCommon::OnMenuCommand(wxCommandEvent& event)
{
  // The frame's own command runs only when neither the bar nor the active view took it. Skip
  // passes an unhandled command on to other handlers.
  if (!OnCmdMsg(event) && !ExecuteFrameCommand(static_cast<UINT>(event.GetId())))
    event.Skip();
}

void CFrameCommon::UpdateStatusIndicators()
{
  wxStatusBar* status = GetStatusBar();
  if (!status)
    return;
  status->SetStatusText(wxString::FromUTF8(StringOr(kIdleMessage, "Ready")), 0);
  // The lock keys' states, where the toolkit can read them.
  const struct {
    wxKeyCode key;
    const char* text;
  } locks[] = {{WXK_CAPITAL, "CAP"}, {WXK_NUMLOCK, "NUM"}, {WXK_SCROLL, "SCRL"}};
  for (int i = 0; i < 3; ++i) {
    // Field 0 holds the idle text, so lock i goes to field i + 1: NUM, at index 1, is shown in
    // field 2 of the four.
    status->SetStatusText(wxGetKeyState(locks[i].key) ? locks[i].text : "", i + 1);
  }
}

// --- Modal state ---

void CFrameCommon::BeginModalState()
{
  CAppCommon* app = GetAppCommon();
  // The first frame to enter becomes the holder and takes the others along. The holder is set
  // before the loop, so the nested calls skip this block and just disable their own frame. With
  // three frames, one holds and three are disabled.
  if (app && !app->GetModalFrame()) {
    app->SetModalFrame(this);
    for (CFrameCommon* frame : Frames()) {
      if (frame != this && !frame->m_inModalState)
        frame->BeginModalState();
    }
  }
  m_inModalState = true;
  Enable(false);
}

void CFrameCommon::EndModalState()
{
  // A frame that is not in the modal state is left alone, so a call without a matching begin has
  // no effect.
  if (!m_inModalState)
    return;
  m_inModalState = false;
  Enable(true);
  CAppCommon* app = GetAppCommon();
  // Only the holder releases the others. They are not the holder, so their nested calls enable
  // just themselves, and the holder is cleared after the loop.
  if (app && app->GetModalFrame() == this) {
    for (CFrameCommon* frame : Frames()) {
      if (frame != this)
        frame->EndModalState();
    }
    app->SetModalFrame(nullptr);
  }
}

void CFrameCommon::OnActivate(wxActivateEvent& event)
{
  event.Skip();
  CAppCommon* app = GetAppCommon();
  // Another frame holds the modal state, so its popup should come to the front. The message is
  // posted, so that raising happens after this activation has been dealt with.
  if (event.GetActive() && app && app->GetModalFrame() && app->GetModalFrame() != this)
    PostMessage(Messages::kActivateModalHolder, 0, 0);
}

// --- Messages ---

LRESULT CFrameCommon::SendFrameMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  LRESULT result = 0;
  // The answer comes from HandleFrameMessage alone. OnPostedMessage is called as well, as for a
  // posted message, whether or not the message was handled.
  HandleFrameMessage(msg, wParam, lParam, result);
  MessageEvent event(msg, wParam, lParam);
  OnPostedMessage(event);
  return result;
}

bool CFrameCommon::HandleFrameMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
  result = 0;
  switch (msg) {
  case Messages::kPrinterContext:
    // Answers that are objects travel as pointer values, 0 for none. The device stays the frame's
    // and is gone after kDeletePrinterContext or SetPrinterContext.
    result = reinterpret_cast<LRESULT>(Qry_Printer());
    return true;
  case Messages::kDeletePrinterContext:
    // The device draws on the printer's context, so it goes before the printer.
    m_printDevice.reset();
    m_printer.reset();
    return true;
  case Messages::kEditorDrawing:
    result = reinterpret_cast<LRESULT>(EditorDrawing());
    return true;
  case Messages::kEditorView:
    result = reinterpret_cast<LRESULT>(GetView(FrameView::DiagramEditor));
    return true;
  case Messages::kActivateModalHolder: {
    CAppCommon* app = GetAppCommon();
    CFrameCommon* holder = app ? app->GetModalFrame() : nullptr;
    if (holder && holder != this) {
      // The holder's last active popup: its newest shown, enabled top-level child.
      for (auto it = holder->GetChildren().rbegin(); it != holder->GetChildren().rend(); ++it) {
        if ((*it)->IsTopLevel() && (*it)->IsShown() && (*it)->IsEnabled()) {
          (*it)->Raise();
          break;
        }
      }
    }
    return true;
  }
  case Messages::kDrawingChanged:
    // A hidden properties bar is neither refreshed nor told of the change.
    if (IsPropertiesBarVisible()) {
      m_propertiesBar->Refresh();
      MessageEvent forward(msg, wParam, lParam);
      m_propertiesBar->Window()->GetEventHandler()->ProcessEvent(forward);
    }
    return true;
  case Messages::kLinkEdited: {
    // A link symbol's target text comes as a copy on the heap, which is the frame's once delivered.
    const std::unique_ptr<std::string> target(reinterpret_cast<std::string*>(lParam));
    if (m_navigatorBar && m_navigatorBar->Window()) {
      MessageEvent forward(msg, wParam, lParam);
      m_navigatorBar->Window()->GetEventHandler()->ProcessEvent(forward);
    }
    return true;
  }
  case Messages::kNavigatorChanged:
    if (m_navigatorBar && m_navigatorBar->Window()) {
      MessageEvent forward(msg, wParam, lParam);
      m_navigatorBar->Window()->GetEventHandler()->ProcessEvent(forward);
    }
    return true;
  case Messages::kNewFromWorkbook:
    result = OnNewFromWorkbook(lParam);
    return true;
  case Messages::kAttachFile:
    result = OnAttachFile(wParam, lParam);
    return true;
  case Messages::kSettingsApplied:
    OnLoadCustomizations();
    return true;
  case Messages::kRefreshNavigator:
    if (m_navigatorBar)
      m_navigatorBar->Refresh(true);
    return true;
  case Messages::kIdleUpdate:
    OnIdleUpdate();
    return true;
  case Messages::kSingleDocumentReuse:
    // Clears the flag so that the startup selection counts as still to be done.
    m_startupSelectionDone = false;
    return true;
  default:
    // Messages not listed here are the navigation's; its return value says whether it knew them.
    return m_navigation.HandleMessage(msg, wParam, lParam, result);
  }
}

// Empty here; both ways of delivery call it after HandleFrameMessage has finished.
void CFrameCommon::OnPostedMessage(const MessageEvent&) {}

void CFrameCommon::OnMessageEvent(MessageEvent& event)
{
  LRESULT result = 0;
  // A posted message has no waiting sender, so its result is dropped.
  HandleFrameMessage(event.Message(), event.WParam(), event.LParam(), result);
  OnPostedMessage(event);
}

void CFrameCommon::OnMoving(wxMoveEvent& event)
{
  event.Skip();
  QLOG(kLogDebug2) << "WM_MOVING || WM_SIZING";
  // Open drop-down lists of the form entry view close.
  if (IsViewVisible(FrameView::FormEntry))
    ::SendMessageToDescendants(*GetView(FrameView::FormEntry)->Window(), Messages::kViewMoved, 0, 0);
}

bool CFrameCommon::Destroy()
{
  // Saved while the panes are still installed; the destructor's later call then finds
  // m_statesSaved set.
  SaveStatesOnce();
  // The backstage's page lets go of what it holds of the views (the print preview of the active one)
  // while the frame is whole: the frame's members, the views among them, go before its child windows.
  if (m_ribbonBar)
    m_ribbonBar->ShowBackstage(false);
  return wxFrame::Destroy();
}

void CFrameCommon::SaveStatesOnce()
{
  // A frame whose creation did not finish saves nothing, so its partial layout does not replace
  // the stored one. The flag is set before saving, so a second call does nothing.
  if (m_statesSaved || !m_created)
    return;
  m_statesSaved = true;
  SaveDockingPaneStates();
}

void CFrameCommon::SetPrinterContext(std::unique_ptr<PrinterDC> printer)
{
  // The old device refers to the old printer's context and must go first. Qry_Printer makes a
  // device for the new printer when next asked.
  m_printDevice.reset();
  m_printer = std::move(printer);
}

PrintDevice* CFrameCommon::Qry_Printer()
{
  // Printer and device are made on first request and kept. Without a printer the answer is null,
  // and the next call tries the default printer again.
  if (!m_printer)
    m_printer = CreateDefaultPrinterDC();
  if (m_printer && !m_printDevice)
    m_printDevice = std::make_unique<DCPrintDevice>(m_printer->Dc());
  return m_printDevice.get();
}

wxWindow* CFrameCommon::GetBackstageView() const
{
  // An explicitly set backstage window wins over the ribbon's, which counts only while it is
  // shown.
  if (m_openBackstage)
    return m_openBackstage;
  return m_ribbonBar && m_ribbonBar->IsBackstageShown() ? m_backstageView : nullptr;
}

ICasebookDocument* CFrameCommon::GetActiveDocument()
{
  return m_document;
}

void CFrameCommon::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  // The result is dropped; callers that need the answer use SendFrameMessage.
  SendFrameMessage(msg, wParam, lParam);
}

// Queued under m_target's id and returns before the message is handled; SendMessage is for effects
// needed at once.
void CFrameCommon::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  ::PostMessage(m_target.Id(), msg, wParam, lParam);
}

void CFrameCommon::SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam)
{
  ::SendMessageToDescendants(*this, msg, wParam, lParam);
}

void CFrameCommon::SendMessageToSidePane(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (!m_symbolBar || !m_symbolBar->Window())
    return;
  // Delivered at once to the symbol bar's window, not to the pane window around it; without a bar
  // the message is dropped.
  MessageEvent event(msg, wParam, lParam);
  m_symbolBar->Window()->GetEventHandler()->ProcessEvent(event);
}
