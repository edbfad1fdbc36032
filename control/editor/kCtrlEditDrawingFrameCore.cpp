/*
 * Decides how an editing run ends and whether its edits are kept. The close, save and discard
 * handlers settle the editor's keep flag where needed and then share one ending step. That step
 * only requests the end: the modal loop notices it after the current event, and a modeless run
 * when it reaches the posted quit message.
 */
#include "control/editor/kCtrlEditDrawingFrameCore.h"

#include "afx/MessageBox.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/editor/IEditFrameWindow.h"
#include "control/editor/IModalEventSource.h"
#include "core/app/CEditorInstance.h"
#include "core/language/LoadResString.h"

namespace {

constexpr UINT kSysCommandMask = 0xFFF0;
constexpr UINT kScClose = 0xF060;
constexpr UINT kQuitMessage = 0x0012;  // WM_QUIT: ends the modeless run
constexpr int kEndedByHandler = 1;
constexpr int kQuitRequested = -1;

}  // namespace

kCtrlEditDrawingFrameCore::kCtrlEditDrawingFrameCore(IEditFrameWindow& window, CEditorInstance* editor,
                                                     CCasebookDoc* document)
    : m_window(window), m_editor(editor), m_document(document)
{}

bool kCtrlEditDrawingFrameCore::AskCloseQuestion()
{
  // A keep flag already set counts as an answer. After Yes to a system close the document is still
  // marked modified, yet a following WM_CLOSE does not ask again.
  if (!m_document || !m_document->IsModified() || !m_editor || m_editor->GetKeepFlag())
    return true;
  // Asked whatever [Visual] MessageDisplay says: the user's edits depend on the answer.
  switch (AfxMessageBox(LoadResString(kCloseQuestion), MB_YESNOCANCEL | MB_ICONQUESTION)) {
  case IDYES:
    m_editor->SetKeepFlag(true);
    return true;
  case IDNO:
    m_editor->SetKeepFlag(false);
    return true;
  // Cancel leaves the keep flag as it was.
  default:
    return false;
  }
}

void kCtrlEditDrawingFrameCore::ClearModified()
{
  if (m_document)
    m_document->SetModifiedFlag(false);
}

void kCtrlEditDrawingFrameCore::EndEditor()
{
  if (m_editorRunId != 0)
    PostMessage(m_editorRunId, kQuitMessage, 0, 0);
  else
    EndModalLoop(kEndedByHandler);
}

void kCtrlEditDrawingFrameCore::OnClose()
{
  if (m_document) {
    if (!AskCloseQuestion())
      return;
    ClearModified();
  }
  EndEditor();
}

void kCtrlEditDrawingFrameCore::OnSysCommand(UINT id, LPARAM lParam)
{
  // The low four bits do not count: 0xF063 masked gives 0xF060 and is a close.
  if ((id & kSysCommandMask) != kScClose) {
    m_window.DefaultSysCommand(id, lParam);
    return;
  }
  if (!AskCloseQuestion())
    return;
  // Done after the question, so a cancelled close leaves the backstage view open.
  m_window.CancelBackstage();
  EndEditor();
}

void kCtrlEditDrawingFrameCore::OnSaveAndClose()
{
  if (m_editor)
    m_editor->SetKeepFlag(true);
  ClearModified();
  EndEditor();
}

void kCtrlEditDrawingFrameCore::OnDiscardChanges()
{
  if (m_editor)
    m_editor->SetKeepFlag(false);
  ClearModified();
  EndEditor();
}

bool kCtrlEditDrawingFrameCore::OnCreateClient(bool created)
{
  // A later failed creation does not take the flag back.
  if (created)
    m_clientCreated = true;
  return created;
}

void kCtrlEditDrawingFrameCore::OnSize(UINT type, int width, int height)
{
  if (m_clientCreated)
    m_window.BaseSize(type, width, height);
}

void kCtrlEditDrawingFrameCore::EndModalLoop(int result)
{
  m_modalResult = result;
  m_continueModal = false;
}

int kCtrlEditDrawingFrameCore::RunEditorModalLoop(IModalEventSource& events)
{
  m_window.ShowSplashScreen();
  m_inModalLoop = true;
  m_continueModal = true;
  // Starting as true gives the frame one idle update before the first event.
  bool idle = true;
  for (;;) {
    if (idle && !events.HasPending()) {
      if (m_window.IsWindowVisible()) {
        m_window.UpdateCommandUI();
        m_window.SendIdleUpdate();
      }
      idle = false;
    }
    // Pumps at least once, so with nothing pending the loop waits inside PumpOne instead of
    // spinning.
    do {
      const IModalEventSource::Pumped pumped = events.PumpOne();
      if (pumped == IModalEventSource::Pumped::Quit) {
        events.RepostQuit();
        m_inModalLoop = false;
        return kQuitRequested;
      }
      // Tested after pumping, because handlers run during PumpOne. A quit request is handled first
      // and wins over an ending.
      if (!m_continueModal) {
        m_inModalLoop = false;
        return m_modalResult;
      }
      if (pumped == IModalEventSource::Pumped::IdleTrigger)
        idle = true;
    } while (events.HasPending());
  }
}
