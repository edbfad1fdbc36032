// The modal and the modeless editor on the control's side: the snapshot that protects the document,
// the keep flag's start, and the frame's run.

#include "casebook/document/CCasebookDoc.h"
#include "control/controls/CDrawControlBase.h"
#include "control/controls/DuzurovovTransfer.h"
#include "control/controls/IOwnerControl.h"
#include "control/editor/EditorFramePlacement.h"
#include "control/editor/EditorFrameServices.h"
#include "control/editor/IControlEditFrame.h"
#include "control/editor/kEditorThread.h"
#include "core/app/CAppCommon.h"
#include "core/commands/WindowMessages.h"
#include "core/display/LibraryIconMetrics.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

namespace {

constexpr UINT kEditorIsOpen = 5673;  // "This operation is not supported when the editor is open"
constexpr int kTypeNameSubstring = 1;

// The application's main window for the time of a modal run, given back however the run ends.
class MainWindowSwap {
public:
  explicit MainWindowSwap(IEditorFrame& frame) : m_app(GetAppCommon())
  {
    if (!m_app)
      return;
    m_saved = m_app->GetMainWindow();
    m_app->SetMainWindow(&frame);
  }
  ~MainWindowSwap()
  {
    if (m_app)
      m_app->SetMainWindow(m_saved);
  }
  MainWindowSwap(const MainWindowSwap&) = delete;
  MainWindowSwap& operator=(const MainWindowSwap&) = delete;

private:
  CAppCommon* m_app;
  IEditorFrame* m_saved = nullptr;
};

}  // namespace

void CDrawControlBase::StartKeepFlag()
{
  bool empty = false;
  m_editorInstance.SetKeepFlag(IsSceneEmpty(GetActiveSceneNbr(), empty).m_ok && empty);
}

void CDrawControlBase::EndEditorRun()
{
  if (!m_editorInstance.GetKeepFlag() && m_snapshot.vt == (VT_ARRAY | VT_UI1))
    DuzurovovFromVariant(*m_document, m_snapshot);
  m_snapshot.Clear();
  InvalidateOwner();
}

kResult CDrawControlBase::OpenDrawingEditor(bool& kept)
{
  kept = false;
  if (m_editorOpen)
    return kResult(false, kEditorIsOpen, kModule, __LINE__);
  UpdateSymbolIconTextExpansion();
  // The current directory needs no keeping: file dialogs here never change it.
  if (m_owner)
    m_owner->PreModalDialog();
  // An empty scene keeps what the user draws without a question.
  StartKeepFlag();
  DuzurovovToVariant(*m_document, VT_ARRAY | VT_UI1, m_snapshot);
  m_document->SetModifiedFlag(false);
  if (const CAppCommon* app = GetAppCommon())
    app->WaitForSymbolLoader();

  const EditorFrameServices services = EditorFrameSlot().Get();
  std::unique_ptr<IControlEditFrame> frame =
      services.makeFrame ? services.makeFrame(m_editorInstance, *m_document) : nullptr;
  if (!frame) {
    if (m_owner)
      m_owner->PostModalDialog();
    m_snapshot.Clear();
    return kResult(false, kEditorThread::kFrameFailed, kModule, __LINE__);
  }
  std::string typeName;
  if (DocumentTemplateSubstring(kTypeNameSubstring, typeName))
    m_document->SetTitle(typeName + std::to_string(GetActiveSceneNbr() + 1));
  const RECT requested{m_editorRectangle.left, m_editorRectangle.top, m_editorRectangle.right,
                       m_editorRectangle.bottom};
  const RECT rect = EditorFrameRect(requested, services.desktop ? services.desktop() : requested);
  const kGlobals* globals = GetCurrentGlobals();
  const bool rightToLeft = globals && globals->IsLayoutRTL();

  bool created = false;
  {
    MainWindowSwap mainWindow(frame->MainWindow());
    created = frame->CreateFrameWindow(rect, rightToLeft);
    if (created) {
      m_editorOpen = true;
      frame->Show(m_maximizeEditor);
      frame->RunEditorModalLoop();
      frame->Hide();
    }
  }
  m_editorOpen = false;
  if (m_owner)
    m_owner->PostModalDialog();
  if (frame->WindowExists())
    frame->DestroyWindow();
  frame.reset();
  // A frame without a window edited nothing: the host learns that the editor never opened.
  kept = created && m_editorInstance.GetKeepFlag();
  EndEditorRun();
  if (!created)
    return kResult(false, kEditorThread::kFrameFailed, kModule, __LINE__);
  return kResult(true, 0, kModule, __LINE__);
}

kResult CDrawControlBase::OpenEditorModeless()
{
  if (m_editorOpen) {
    PostMessage(m_editorRunId, Messages::kRaiseEditor, 0, 0);
    return kResult(true, 0, kModule, __LINE__);
  }
  if (!m_owner || m_owner->GetMessageTarget() == 0)
    return kResult(true, 0, kModule, __LINE__);
  auto block = std::make_unique<EditorParameterBlock>();
  block->owner = m_owner->GetMessageTarget();
  block->left = m_editorRectangle.left;
  block->top = m_editorRectangle.top;
  block->right = m_editorRectangle.right;
  block->bottom = m_editorRectangle.bottom;
  block->maximize = m_maximizeEditor;
  block->document = m_document.get();
  block->editor = &m_editorInstance;
  UpdateSymbolIconTextExpansion();
  // The keep flag starts as for the modal editor, never with what an earlier run left.
  StartKeepFlag();
  auto run = std::make_unique<kEditorThread>(std::move(block));
  const TargetId id = run->Id();
  if (id == 0)
    return kResult(true, 0, kModule, __LINE__);
  kEditorThread& started = *run;
  SetModelessEditor(std::move(run), id);
  m_editorOpen = true;
  // A run that fails to start has posted 1772 already, which ends the state on the control's side.
  started.Start();
  return kResult(true, 0, kModule, __LINE__);
}
