/*
 * Runs one modeless editor from its parameter block: Start builds and shows the frame, and
 * messages sent later to the run's target raise that frame or end the run. The quit message, a
 * failed start, CloseAndWait and the destructor lead to End, which takes the frame down and then
 * frees the block. A null block marks the run as ended, so a later End does nothing.
 */
#include "control/editor/kEditorThread.h"

#include "control/editor/EditorFramePlacement.h"
#include "control/editor/EditorFrameServices.h"
#include "control/editor/IControlEditFrame.h"
#include "control/editor/kCtrlEditDrawingFrameCore.h"
#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"

kEditorThread::kEditorThread(std::unique_ptr<EditorParameterBlock> block)
    : m_block(std::move(block)), m_result(true, 0, kModule, __LINE__)
{
  const EditorFrameServices services = EditorFrameSlot().Get();
  if (services.makeTarget)
    m_target = services.makeTarget([this](UINT msg, WPARAM, LPARAM) { OnMessage(msg); });
}

kEditorThread::~kEditorThread()
{
  End(false);
}

TargetId kEditorThread::Id() const
{
  return m_target ? m_target->Id() : 0;
}

bool kEditorThread::Start()
{
  const EditorFrameServices services = EditorFrameSlot().Get();
  if (m_block && Id() != 0 && m_block->document && m_block->editor && services.makeFrame)
    m_frame = services.makeFrame(*m_block->editor, *m_block->document);
  if (!m_frame) {
    m_result = kResult(false, kFrameFailed, kModule, __LINE__);
    End(true);
    return false;
  }
  m_frame->Core().SetEditorRunId(Id());
  if (CAppCommon* app = GetAppCommon())
    app->SetMainWindow(&m_frame->MainWindow());
  const RECT requested{m_block->left, m_block->top, m_block->right, m_block->bottom};
  const RECT desktop = services.desktop ? services.desktop() : requested;
  if (!m_frame->CreateFrameWindow(EditorFrameRect(requested, desktop), false)) {
    End(true);
    return false;
  }
  m_frame->Show(m_block->maximize);
  m_frame->Raise();
  PostMessage(m_frame->FrameTarget(), Messages::kEditorShown, 1, 0);
  return true;
}

void kEditorThread::CloseAndWait()
{
  End(false);
}

void kEditorThread::OnMessage(UINT msg)
{
  if (msg == Messages::kRaiseEditor && m_frame && m_frame->WindowExists())
    m_frame->Raise();
  else if (msg == kQuitMessage)
    End(true);
}

void kEditorThread::End(bool tellOwner)
{
  if (!m_block)
    return;
  CAppCommon* app = GetAppCommon();
  // Cleared only while it is still this frame; a main window set by someone else in the meantime
  // stays.
  if (m_frame && app && app->GetMainWindow() == &m_frame->MainWindow())
    app->SetMainWindow(nullptr);
  if (m_frame && m_frame->WindowExists()) {
    m_frame->Hide();
    m_frame->DestroyWindow();
  }
  m_frame.reset();
  // The owner id is read from the block, so the post comes before the block is freed. The frame is
  // already gone by then, and an owner that handles the message finds no editor window left.
  if (tellOwner && IsTargetAlive(m_block->owner))
    PostMessage(m_block->owner, Messages::kEditorClosed, 0, 0);
  m_block.reset();
}
