// The editor frame's first use and its idle pass: the case start of a casebook that shows nothing
// yet, the status bar's text and the keyboard focus while a page is shown, and the case manager.

#include "casebook/document/CCasebookDoc.h"
#include "control/firstuse/CaseManager.h"
#include "control/firstuse/CaseStart.h"
#include "control/firstuse/FrameIdle.h"
#include "control/ui/frame/CFrameCommon.h"
#include "core/app/CEditorInstance.h"
#include "core/commands/WindowMessages.h"
#include "core/ui/KeyboardEntryWindow.h"
#include "wx/MessageEvent.h"

#include <string>
#include <vector>
#include <wx/app.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

void CFrameCommon::OnIdleUpdate()
{
  const int kind = m_navigation.Target().kind;
  if (kind != kNavFirstPage)
    SendMessageToDescendants(Messages::kIdleUpdate, 0, 0);
  if (!m_document)
    return;
  switch (kind) {
  case kNavFirstPage:
    if (HasView(FrameView::FormEntry)) {
      if (!m_startupSelectionDone) {
        FrameIdle::RunStartupZerurizSelection();
        RunCaseStart();
      }
    } else if (const CEditorInstance* editor = GetEditorInstance()) {
      // The control's editor opens on the scene the control has active.
      m_navigation.ShowActiveScene(editor->GetActiveSceneNbr());
    }
    break;
  case kNavFormEntry:
    ShowFormEntryStatus();
    break;
  case kNavDiagramEditor:
  case kNavAttachments:
    FocusDrawingWindow();
    break;
  default:
    break;
  }
}

void CFrameCommon::RunCaseStart()
{
  if (CaseStart::RunCaseStart(*this) != CaseStart::Outcome::kCancelled)
    return;
  m_startupSelectionDone = true;
  m_activated = false;
  // The close request comes after the idle pass, as a posted system close would; a frame already
  // going is not asked again.
  CallAfter([this] {
    if (!wxTheApp->IsScheduledForDestruction(this))
      Close();
  });
}

void CFrameCommon::OnCaseManager()
{
  CaseManager::OnCaseManager(*this);
}

void CFrameCommon::ShowFormEntryStatus()
{
  const IFrameView* view = GetView(FrameView::FormEntry);
  DWORD drawingId = 0;
  std::vector<DWORD> path;
  if (!view || !view->Window())
    return;
  view->FocusedItem(drawingId, path);
  wxStatusBar* status = GetStatusBar();
  if (drawingId == 0 || !status || GetBackstageView())
    return;
  status->SetStatusText(wxString::FromUTF8(FrameIdle::FormEntryStatusText(*m_document, drawingId, path)), 0);
}

void CFrameCommon::FocusDrawingWindow()
{
  if (IsPropertiesBarVisible())
    m_propertiesBar->Refresh();
  const IFrameView* view = m_activeView ? GetView(*m_activeView) : nullptr;
  wxWindow* window = view ? view->DrawingWindow() : nullptr;
  if (!window)
    return;
  // The focus stays where the user types or is about to click.
  const wxWindow* focused = FocusedWindow();
  if (window->IsEnabled() && window->IsShown() && focused != window && !IsMouseButtonDown() &&
      !IsKeyboardEntryWindow(focused))
    window->SetFocus();
  MessageEvent idle(Messages::kIdleUpdate, 0, 0);
  window->GetEventHandler()->ProcessEvent(idle);
}

wxWindow* CFrameCommon::FocusedWindow() const
{
  return wxWindow::FindFocus();
}

bool CFrameCommon::IsMouseButtonDown() const
{
  const wxMouseState mouse = wxGetMouseState();
  return mouse.LeftIsDown() || mouse.RightIsDown();
}

kDrawWndContext* CFrameCommon::FormEntryContext()
{
  const IFrameView* view = GetView(FrameView::FormEntry);
  return view && view->Window() ? view->EntryContext() : nullptr;
}

void CFrameCommon::SendToActiveView(UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (m_activeView)
    SendToView(*m_activeView, msg, wParam, lParam);
}
