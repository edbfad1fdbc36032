/*
 * Holds a frame's document and printer context and routes messages through the frame. A sent
 * message is wrapped in an event and processed before the call returns, while a posted one goes to
 * the id of the frame's message target. Events reaching the frame's own handler end in the virtual
 * OnPostedMessage, where a derived frame can act on them.
 */
#include "control/ui/CFrameCommon.h"

#include "casebook/document/CCasebookDoc.h"
#include "print/PrinterDC.h"
#include "wx/MessageEvent.h"

#include <wx/window.h>

CFrameCommon::CFrameCommon()
{
  Bind(EVT_POSTED_MESSAGE, &CFrameCommon::OnMessageEvent, this);
}

CFrameCommon::~CFrameCommon() = default;

bool CFrameCommon::PreCreateWindow(long&)
{
  return true;
}

bool CFrameCommon::OnCreateClient()
{
  return true;
}

void CFrameCommon::OnSizeBase(int, int)
{
  Layout();
}

void CFrameCommon::SetPrinterContext(std::unique_ptr<PrinterDC> printer)
{
  m_printer = std::move(printer);
}

ICasebookDocument* CFrameCommon::GetActiveDocument()
{
  return m_document;
}

void CFrameCommon::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  MessageEvent event(msg, wParam, lParam);
  ProcessWindowEvent(event);
}

void CFrameCommon::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  ::PostMessage(m_target.Id(), msg, wParam, lParam);
}

void CFrameCommon::SendMessageToDescendants(UINT msg, WPARAM wParam, LPARAM lParam)
{
  // Deep, in the order of the windows' lists.
  std::vector<wxWindow*> pending(GetChildren().begin(), GetChildren().end());
  // Taking from the front and appending children at the back goes level by level: with children A
  // and B, and A1 inside A, the order is A, B, A1.
  while (!pending.empty()) {
    wxWindow* window = pending.front();
    pending.erase(pending.begin());
    MessageEvent event(msg, wParam, lParam);
    window->GetEventHandler()->ProcessEvent(event);
    pending.insert(pending.end(), window->GetChildren().begin(), window->GetChildren().end());
  }
}

void CFrameCommon::OnPostedMessage(const MessageEvent&) {}

void CFrameCommon::OnMessageEvent(MessageEvent& event)
{
  OnPostedMessage(event);
}
