// The editor frame's windows as its navigation works them: views, docking panes, bars and the map.

#include "casebook/document/CCasebookDoc.h"
#include "control/ui/frame/CFrameCommon.h"
#include "control/ui/frame/SymbolsPaneWindow.h"
#include "core/app/CAppCommon.h"
#include "wx/MessageEvent.h"
#include "xtp/XtpRibbonBar.h"

namespace {

// Every value other than Navigation maps to the symbols pane, so a new FramePane value needs its
// own case here.
int PaneIdOf(FramePane pane)
{
  return pane == FramePane::Navigation ? CFrameCommon::kNavigationPaneId : CFrameCommon::kSymbolsPaneId;
}
}  // namespace

// A part can outlive its window, as the diagram editor's does with its weak reference, so both are
// tested. The methods below rely on this test and then use GetView and Window without checking
// again.
bool CFrameCommon::HasView(FrameView view) const
{
  const IFrameView* made = GetView(view);
  return made && made->Window();
}

bool CFrameCommon::IsViewVisible(FrameView view) const
{
  return HasView(view) && GetView(view)->Window()->IsShown();
}

// Raises and shows the view, then tells the old and the new one about the change. Going from the
// diagram editor to the attachments, the editor gets Activate(false) and then the attachments get
// Activate(true). The old window is not hidden here; that takes a call of HideView.
void CFrameCommon::ActivateView(FrameView view)
{
  if (!HasView(view))
    return;
  // Copied before m_activeView changes, since the notifications below need the old value while
  // handlers reached from Show or Activate should already find the new one.
  const std::optional<FrameView> previous = m_activeView;
  m_activeView = view;
  wxWindow* window = GetView(view)->Window();
  window->Raise();
  window->Show();
  if (previous == view)
    return;
  // The view that gave way hears it first, so that a record it keeps is free for the new one.
  if (previous && HasView(*previous))
    GetView(*previous)->Activate(false);
  GetView(view)->Activate(true);
}

void CFrameCommon::ShowView(FrameView view)
{
  if (HasView(view))
    GetView(view)->Window()->Show();
}

void CFrameCommon::HideView(FrameView view)
{
  if (HasView(view))
    GetView(view)->Window()->Hide();
}

// The event is handled before the call returns, so lParam may point to a local of the caller. A
// message for a view that is not there is dropped, not kept for later.
void CFrameCommon::SendToView(FrameView view, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (!HasView(view))
    return;
  MessageEvent event(msg, wParam, lParam);
  GetView(view)->Window()->GetEventHandler()->ProcessEvent(event);
}

bool CFrameCommon::HasPane(FramePane pane) const
{
  return m_panes.HasPane(PaneIdOf(pane));
}

bool CFrameCommon::IsPaneClosed(FramePane pane) const
{
  return m_panes.IsClosed(PaneIdOf(pane));
}

void CFrameCommon::ShowPane(FramePane pane)
{
  m_panes.ShowPane(PaneIdOf(pane));
}

void CFrameCommon::CollapsePane(FramePane pane)
{
  m_panes.CollapsePane(PaneIdOf(pane));
}

void CFrameCommon::ClosePane(FramePane pane)
{
  m_panes.ClosePane(PaneIdOf(pane));
}

int CFrameCommon::PaneState(FramePane pane) const
{
  return GetDockingPaneState(PaneIdOf(pane));
}

void CFrameCommon::ShowEditorSideWindows(bool show)
{
  if (m_symbolBar)
    m_symbolBar->ShowSideWindows(show);
}

void CFrameCommon::ShowToolsPane(bool show)
{
  if (m_symbolsPane)
    m_symbolsPane->ShowToolsPane(show);
}

wxWindow* CFrameCommon::GetToolsPane() const
{
  return m_symbolsPane ? m_symbolsPane->ToolsPane() : nullptr;
}

// On false the caller's state may be unchanged, so it must not be read.
bool CFrameCommon::EditorWindow(EditorWindowState& state) const
{
  return HasView(FrameView::DiagramEditor) && GetView(FrameView::DiagramEditor)->EditorWindow(state);
}

void CFrameCommon::EditorWindowLeaving()
{
  if (HasView(FrameView::DiagramEditor))
    GetView(FrameView::DiagramEditor)->EditorWindowLeaving();
}

// The editor gets a plain pointer while the frame keeps ownership. A null bar is handed on too;
// the editor then makes no tool dialogs. The bar is marked as the editor's only when there is an
// editor to take it.
void CFrameCommon::GiveSymbolBarToEditor()
{
  if (!HasView(FrameView::DiagramEditor))
    return;
  GetView(FrameView::DiagramEditor)->SetSymbolBar(m_symbolBar.get());
  if (m_symbolBar)
    m_symbolBar->SetOwnedByEditor(true);
}

void CFrameCommon::EditorDeselectAll()
{
  if (HasView(FrameView::DiagramEditor))
    GetView(FrameView::DiagramEditor)->DeselectAll();
}

void CFrameCommon::PrepareForView(kDrawing& drawing)
{
  if (HasView(FrameView::DiagramEditor) && m_document)
    GetView(FrameView::DiagramEditor)->PrepareForView(drawing, *m_document);
}

// IsShown reads the bar's own flag, so the answer can be true while a parent window is hidden.
bool CFrameCommon::IsPropertiesBarVisible() const
{
  return m_propertiesBar && m_propertiesBar->Window() && m_propertiesBar->Window()->IsShown();
}

// When the docking layout has a bottom bar, the layout does the showing and hiding; the window is
// switched directly only when there is none.
void CFrameCommon::ShowPropertiesBar(bool show)
{
  if (m_panes.HasBottomBar())
    m_panes.ShowBottomBar(show);
  else if (m_propertiesBar && m_propertiesBar->Window())
    m_propertiesBar->Window()->Show(show);
}

void CFrameCommon::ClearPropertiesTarget()
{
  if (m_propertiesBar)
    m_propertiesBar->ClearTarget();
}

// The window state only serves to ask whether the diagram editor has a drawing window; its values
// are not used. Without that window the bar keeps its earlier target.
void CFrameCommon::SetPropertiesTarget(DWORD drawingId)
{
  EditorWindowState window;
  if (m_propertiesBar && EditorWindow(window))
    m_propertiesBar->SetTarget(m_document, drawingId);
}

void CFrameCommon::RefreshPropertiesBar()
{
  if (m_propertiesBar)
    m_propertiesBar->Refresh();
}

void CFrameCommon::SetWebEditorDrawing(DWORD drawingId)
{
  if (HasView(FrameView::WebEditor))
    GetView(FrameView::WebEditor)->SetActiveDrawing(drawingId);
}

// 0 also stands for a missing attachments view, so callers cannot tell the two apart by this
// value.
int CFrameCommon::AttachmentsViewMode() const
{
  return HasView(FrameView::Attachments) ? GetView(FrameView::Attachments)->Mode() : 0;
}

void CFrameCommon::SetAttachmentsGuid(const std::string& guid)
{
  if (!HasView(FrameView::Attachments))
    return;
  GetView(FrameView::Attachments)->SetAttachment(guid);
  // After the view, so that the bar finds the drawing window the view now shows the attachment in.
  if (m_propertiesBar)
    m_propertiesBar->SetAttachmentTarget(m_document, guid);
}

kDrawing* CFrameCommon::AttachmentsDrawing() const
{
  return HasView(FrameView::Attachments) ? GetView(FrameView::Attachments)->Drawing() : nullptr;
}

void CFrameCommon::PostToFormEntryWindow(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (HasView(FrameView::FormEntry))
    GetView(FrameView::FormEntry)->PostToEntryWindow(msg, wParam, lParam);
}

void CFrameCommon::UpdateAllViews(int hint)
{
  if (m_document)
    m_document->UpdateAllViews(hint);
}

// The application's main window can be a frame other than this one, or none, as after a close
// request has set it to null; then nothing is sent.
void CFrameCommon::SendToMainWindowDescendants(UINT msg, WPARAM wParam, LPARAM lParam)
{
  CAppCommon* app = GetAppCommon();
  IEditorFrame* main = app ? app->GetMainWindow() : nullptr;
  if (main)
    main->SendMessageToDescendants(msg, wParam, lParam);
}

void CFrameCommon::RefreshNavigator(bool rebuildFirst)
{
  if (m_navigatorBar)
    m_navigatorBar->Refresh(rebuildFirst);
}

void CFrameCommon::RebuildNavigator()
{
  if (m_navigatorBar)
    m_navigatorBar->Rebuild();
}

// A hidden navigator is not repainted; showing a window paints it anyway.
void CFrameCommon::InvalidateNavigator()
{
  if (m_navigatorBar && m_navigatorBar->Window() && m_navigatorBar->Window()->IsShown())
    m_navigatorBar->Window()->Refresh();
}

// -1 stands for no symbol bar and cannot be mistaken for a tab, as tabs count from 0.
int CFrameCommon::ActiveLayerTab() const
{
  return m_symbolBar ? m_symbolBar->ActiveLayerTab() : -1;
}

// The leading colons pick the free function, which starts at the bar's window. The frame's member
// of the same name would send to the descendants of the whole frame.
void CFrameCommon::SendToSymbolBarDescendants(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (m_symbolBar && m_symbolBar->Window())
    ::SendMessageToDescendants(*m_symbolBar->Window(), msg, wParam, lParam);
}

void CFrameCommon::ShowRibbonContext(int kind, DWORD allowMask, DWORD contextMask)
{
  if (m_ribbonSettings)
    m_ribbonSettings->ShowContext(kind, allowMask, contextMask);
}

// The three map calls below test this first: a request that comes before the map has its browser
// is dropped, not queued.
bool CFrameCommon::MapHasBrowser() const
{
  return HasView(FrameView::Map) && GetView(FrameView::Map)->HasBrowser();
}

void CFrameCommon::MapPassRequest(WPARAM request)
{
  if (MapHasBrowser())
    GetView(FrameView::Map)->PassRequest(request);
}

void CFrameCommon::MapLoadProgramPage(const std::string& relativePath)
{
  if (MapHasBrowser())
    GetView(FrameView::Map)->LoadProgramPage(relativePath);
}

void CFrameCommon::MapRunScript(const std::string& script)
{
  if (MapHasBrowser())
    GetView(FrameView::Map)->RunScript(script);
}
