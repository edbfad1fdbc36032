/*
 * Runs the commands of one user action on a drawing and takes them back. Added commands are sorted
 * into ordinary ones and recalculations; Exec_Do runs the ordinary ones in order and goes on to
 * the recalculation, refresh and notification only when none failed. Exec_Undo first loads the
 * undo snapshot if there is one, saving the current state for redo, and then reverses the
 * commands. The next Exec_Do loads that saved state instead of running them. The client views kept
 * at do and undo go with the snapshots.
 */
#include "drawing/commands/kCmdMachine.h"

#include "core/app/CAppCommon.h"
#include "core/base/Log.h"
#include "core/commands/DrawingCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "drawing/commands/ICmdDrawing.h"
#include "drawing/commands/kCmd.h"
#include "drawing/commands/kCmdKinds.h"
#include "drawing/drawings/DrawingDialogs.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/kShape.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace {
constexpr int kFormPageType = 1;
}  // namespace

kCmdMachine::kCmdMachine(ICmdDrawing* drawing) : m_drawing(drawing) {}

kCmdMachine::~kCmdMachine() = default;

void kCmdMachine::Exec_PopPath()
{
  if (!m_path.empty())
    PopId();
}

DWORD kCmdMachine::Qry_PathTop() const
{
  // The first identifier is the layer's, so it does not count as a container: {7} gives 0 and {7,
  // 20} gives 20.
  return m_path.size() >= 2 ? m_path.back() : 0;
}

IDrawing* kCmdMachine::Qry_Drawing()
{
  return m_drawing != nullptr ? m_drawing->Qry_CoreDrawing() : nullptr;
}

IEditingLayer* kCmdMachine::Qry_PathLayer()
{
  return m_drawing != nullptr && !m_path.empty() ? m_drawing->Qry_EditingLayer(m_path.front()) : nullptr;
}

void kCmdMachine::Exec_AddCmd(CmdRequest request)
{
  std::unique_ptr<kCmd> command = MakeCmd(m_drawing, request);
  if (!command) {
    QLOG(kLogError) << "No command of kind " << request.kind << " can be made";
    return;
  }
  Exec_AddCmd(std::move(command));
}

void kCmdMachine::Exec_AddCmd(std::unique_ptr<kCmd> command)
{
  if (!command)
    return;
  if (command->Qry_IsRecalc() != 0)
    m_recalc.push_back(std::move(command));
  else
    m_commands.push_back(std::move(command));
}

std::string kCmdMachine::Qry_Description() const
{
  return m_commands.empty() ? std::string() : m_commands.front()->Qry_Description();
}

bool kCmdMachine::IsFormPage() const
{
  // Property 82 read as an integer; an empty text reads as 0.
  return m_drawing != nullptr && m_drawing->Qry_Object().Qry_PropertyInt(ICmdDrawing::kPropSceneType) == kFormPageType;
}

IEditorFrame* kCmdMachine::Qry_MainWindow()
{
  CAppCommon* app = GetAppCommon();
  return app != nullptr ? app->GetMainWindow() : nullptr;
}

void kCmdMachine::NotifyFrame(const SRect* bounds)
{
  IEditorFrame* frame = Qry_MainWindow();
  if (frame == nullptr)
    return;
  if (bounds == nullptr) {
    frame->SendMessage(Messages::kDrawingChanged, 0, 0);
    return;
  }
  // The message carries the address of this local rectangle, so a receiver must copy it and not
  // keep the pointer after the call.
  const RECT changed{bounds->left, bounds->top, bounds->right, bounds->bottom};
  frame->SendMessage(Messages::kDrawingChanged, 0, reinterpret_cast<LPARAM>(&changed));
}

SRect kCmdMachine::Qry_ClientView(kDrawWndContext& context) const
{
  SDC* dc = Qry_EventDC(&context);
  return dc != nullptr ? dc->DeviceToWorld(context.Qry_ClientRect()) : SRect();
}

SRect kCmdMachine::Qry_InvalidBounds(kDrawWndContext& context) const
{
  const kShape& object = m_drawing->Qry_Object();
  SDC* dc = Qry_EventDC(&context);
  // Without a device context the plain bounds stand in, without the room for handles. The drawing
  // must not be null here.
  return dc != nullptr ? object.Qry_InvalidBounds(*dc, kCmd::kWithHandles) : object.Qry_Bounds();
}

int kCmdMachine::RunCommands(kDrawWndContext& context, bool showProgress)
{
  std::optional<kWindowUpdateLock> paintLock;
  std::unique_ptr<IProgressDialog> progress;
  // 100 commands still run without the dialog, 101 with it. Both objects end with the function,
  // also on failure, and the dialog goes before the paint lock because it was declared later.
  if (showProgress && m_commands.size() > kProgressThreshold) {
    paintLock.emplace(context.Qry_Window());
    progress = CreateProgressDialog(context.Qry_Window(), 0);
    if (progress) {
      progress->SetPos(1);
      progress->SetRange(1, static_cast<int>(m_commands.size()));
      progress->SetStep(1);
      progress->HideCancel();
    }
  }
  // Starting at 1 makes an empty list count as done, which a form page with only a recalculation
  // command relies on.
  int result = 1;
  for (std::size_t i = 0; i < m_commands.size(); ++i) {
    result = m_commands[i]->Exec_Do(context);
    if (result == 0) {
      // Only the i commands before the failing one are undone: if command 2 fails, 1 and then 0
      // are taken back. A command that returns 0 must therefore leave the drawing as it found it.
      UndoCommands(context, i);
      return 0;
    }
    if (progress)
      progress->StepIt();
  }
  return result;
}

void kCmdMachine::UndoCommands(kDrawWndContext& context, std::size_t count)
{
  while (count > 0)
    m_commands[--count]->Exec_Undo(context);
}

void kCmdMachine::RunFirstRecalc(kDrawWndContext& context)
{
  // Further recalculation commands stay in the list but are not run, and the result of this one is
  // ignored.
  if (!m_recalc.empty())
    m_recalc.front()->Exec_Do(context);
}

void kCmdMachine::SendRefreshCommand(kDrawWndContext& context)
{
  event_cmd refresh(&context, Commands::kRefreshMarkers, {});
  m_drawing->Exec_Command(refresh);
}

void kCmdMachine::MarkDocumentEdited(kDrawWndContext& context)
{
  if (ICasebookDocument* document = context.Qry_Document())
    document->Exec_MarkEdited();
}

bool kCmdMachine::Qry_BelongsInHistory() const
{
  return !(IsFormPage() && m_commands.empty() && !m_recalc.empty() && m_recalc.front()->Qry_IsRowOperation());
}

int kCmdMachine::DoFormPage(kDrawWndContext& context)
{
  if (m_commands.empty() && m_recalc.empty())
    return 0;
  // The view is read before the commands run, while the window still shows the state they start
  // from.
  m_viewAtDo = Qry_ClientView(context);
  const int result = RunCommands(context, false);
  if (result == 0)
    return 0;
  RunFirstRecalc(context);
  Exec_ApplyTextZoom(context);
  MarkDocumentEdited(context);
  NotifyFrame(nullptr);
  return result;
}

int kCmdMachine::Exec_Do(kDrawWndContext& context)
{
  if (m_drawing == nullptr)
    return 0;
  // The form page test comes first because such a page may run with recalculation commands alone,
  // which the test for empty commands below would turn away.
  if (IsFormPage())
    return DoFormPage(context);
  if (!m_redoSnapshot.IsNull())
    return RedoFromSnapshot(context);
  if (m_commands.empty())
    return 0;
  m_viewAtDo = Qry_ClientView(context);
  const int result = RunCommands(context, true);
  if (result == 0)
    return 0;
  RunFirstRecalc(context);

  SendRefreshCommand(context);
  // Message 1730: the frame makes its printer on the first request.
  if (IEditorFrame* frame = Qry_MainWindow())
    frame->Qry_Printer();
  KeepInCoordinateRange(context);
  RefreshFormItems(context);
  Exec_ApplyTextZoom(context);
  UpdateTextSizeProperty(context);
  MarkDocumentEdited(context);
  NotifyFrame(&m_changedBounds);
  return result;
}

int kCmdMachine::RedoFromSnapshot(kDrawWndContext& context)
{
  // Emptying the member makes the snapshot serve one redo only; the next undo has to save a new
  // one. The local keeps the block until the drawing is loaded.
  const GlobalBlock snapshot = std::exchange(m_redoSnapshot, GlobalBlock());
  LoadSnapshot(context, snapshot, m_viewAtUndo);
  context.InvalidateWindow();
  // The zoom is set before the window is updated, so that the repaint already uses it.
  Exec_ApplyTextZoom(context);
  context.UpdateWindow();
  NotifyFrame(&m_changedBounds);
  return 1;
}

void kCmdMachine::Exec_Undo(kDrawWndContext& context)
{
  if (m_drawing == nullptr)
    return;
  m_viewAtUndo = Qry_ClientView(context);
  if (IsFormPage()) {
    UndoCommands(context, m_commands.size());
    Exec_ApplyTextZoom(context);
    NotifyFrame(nullptr);
    return;
  }
  if (!m_undoSnapshot.IsNull()) {
    // The redo state has to be saved before the undo snapshot replaces the drawing, and the
    // handles are reset before that so the saved state is taken without them.
    m_drawing->Qry_Object().Exec_ResetHandles();
    m_redoSnapshot = m_drawing->SaveToGlobalMem();
    // LoadSnapshot takes the view by a reference it may change; the copy keeps m_viewAtDo as it
    // was recorded.
    SRect view = m_viewAtDo;
    LoadSnapshot(context, m_undoSnapshot, view);
    context.InvalidateWindow();
    Exec_ApplyTextZoom(context);
    context.UpdateWindow();
  }
  // The commands are undone after a snapshot was loaded too, since it only takes back the
  // re-centring. They must find their shapes by path again, because pointers from before the load
  // no longer hold.
  UndoCommands(context, m_commands.size());
  RunFirstRecalc(context);
  SendRefreshCommand(context);
  Exec_ApplyTextZoom(context);
  // The bounds are measured once the commands and the recalculation have settled, since the form
  // items and the frame are refreshed for them.
  m_changedBounds = Qry_InvalidBounds(context);
  RefreshFormItems(context);
  NotifyFrame(&m_changedBounds);
}

int kCmdMachine::Exec_Merge(kCmdMachine& following)
{
  if (m_commands.size() != following.m_commands.size())
    return 0;
  // All pairs are asked before one is merged, so a refusal at index 3 leaves commands 0 to 2
  // untouched. Two machines without commands pass both loops and count as merged.
  for (std::size_t i = 0; i < m_commands.size(); ++i)
    if (m_commands[i]->Qry_CanMerge(*following.m_commands[i]) == 0)
      return 0;
  for (std::size_t i = 0; i < m_commands.size(); ++i)
    m_commands[i]->Exec_Merge(*following.m_commands[i]);
  if (m_recalc.empty() && !following.m_recalc.empty()) {
    m_recalc.push_back(std::move(following.m_recalc.front()));
    // The move leaves a null pointer at the front, which RunFirstRecalc would call through if it
    // were not erased.
    following.m_recalc.erase(following.m_recalc.begin());
  }
  return 1;
}
