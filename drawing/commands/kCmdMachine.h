#pragma once
// The commands of one user action, run as a unit. Handlers add commands while the event descends
// through the drawing, its layer and the shapes, extending the identifier path as they go; the drawing
// then runs the machine with Exec_Do and keeps it in its undo history when that reports something
// done. After its commands a machine runs its first recalculation command, keeps the drawing inside
// the coordinate range (re-centring it, with whole-drawing snapshots for undo and redo), applies the
// screen text zoom, marks the document edited and tells the editor frame what changed. Form pages
// (scene type 1) take a shorter road without the drawing's post-edit work.
//
// A command that fails takes its action back: the commands before it are undone, last first, and the
// machine reports nothing done, so no half of an action stays in the drawing beyond undo.

#include "afx/CObject.h"
#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "geometry/SRect.h"
#include "shapes/seams/ICmdMachine.h"

#include <memory>
#include <string>
#include <vector>

class ICmdDrawing;
class IEditorFrame;
class kCmd;
class kDrawWndContext;

class kCmdMachine : public CObject, public ICmdMachine {
public:
  // More commands than this run under a progress dialog with the window's painting locked.
  static constexpr std::size_t kProgressThreshold = 100;
  static constexpr const char* kTempLayerName = "$_Temp_$";

  // An empty path, no commands, no snapshots and empty rectangles.
  explicit kCmdMachine(ICmdDrawing* drawing);
  ~kCmdMachine() override;
  kCmdMachine(const kCmdMachine&) = delete;
  kCmdMachine& operator=(const kCmdMachine&) = delete;

  // Handlers push a container's identifier before handing the event to its members and pop it after.
  void Exec_PushPath(DWORD id) { PushId(id); }
  // Nothing on an empty path.
  void Exec_PopPath();
  // The innermost container below the layer; 0 while the event is at layer level or above.
  DWORD Qry_PathTop() const;

  // The drawing the machine edits.
  ICmdDrawing* Qry_CmdDrawing() const { return m_drawing; }

  // ICmdMachine
  std::vector<DWORD>& Qry_IdPath() override { return m_path; }
  IDrawing* Qry_Drawing() override;
  // The drawing's layer whose identifier starts the path; null for an empty path.
  IEditingLayer* Qry_PathLayer() override;
  // The command the registered maker of the request's kind makes; a kind without a maker adds
  // nothing and is logged.
  void Exec_AddCmd(CmdRequest request) override;
  // The registered maker's command, executed at once; null without a maker or when nothing is done.
  std::unique_ptr<IRunningCmd> Exec_RunNow(CmdRequest request, kDrawWndContext& context) override;

  // Takes the command: into the recalculation list when it is a recalculation kind, else into the
  // command list.
  void Exec_AddCmd(std::unique_ptr<kCmd> command);
  // Non-zero when the action was done and belongs in the history. Without commands (on a form page:
  // without commands and recalculation commands) 0. A machine that re-centred and was undone loads
  // the state its undo saved instead of running its commands again.
  int Exec_Do(kDrawWndContext& context);
  // Undoes the commands last first, after putting back the drawing as it was before a re-centring.
  void Exec_Undo(kDrawWndContext& context);
  // Folds the following machine's commands into these when every command accepts its partner at the
  // same index; 0 (and nothing changed) otherwise. A recalculation command of the following machine
  // moves over when this one has none.
  int Exec_Merge(kCmdMachine& following);
  // False for a form page's machine without ordinary commands whose recalculation command is a row
  // operation: undo would not take the operation back and redo would repeat it, so the drawing
  // keeps such a machine out of its history.
  bool Qry_BelongsInHistory() const;
  // The first command's description; empty without commands.
  std::string Qry_Description() const;
  // Makes text on screen as large, relative to the drawing, as it prints fitted to the page: nothing
  // while [Visual] TextZoom is 0, 1.0 on a form page, else the fit of the drawing to the print area
  // on the frame's printer (1.0 without one); the window is invalidated only when the zoom changed.
  void Exec_ApplyTextZoom(kDrawWndContext& context);

  std::size_t Qry_CmdCount() const { return m_commands.size(); }
  std::size_t Qry_RecalcCount() const { return m_recalc.size(); }
  // The drawing's bounds after the last execution or undo: the argument of message 1726.
  const SRect& Qry_ChangedBounds() const { return m_changedBounds; }
  bool Qry_HasUndoSnapshot() const { return !m_undoSnapshot.IsNull(); }
  bool Qry_HasRedoSnapshot() const { return !m_redoSnapshot.IsNull(); }

private:
  bool IsFormPage() const;
  int DoFormPage(kDrawWndContext& context);
  int RedoFromSnapshot(kDrawWndContext& context);
  // Runs the commands in order; on the first that returns 0, undoes those before it and answers 0.
  int RunCommands(kDrawWndContext& context, bool showProgress);
  void UndoCommands(kDrawWndContext& context, std::size_t count);
  void RunFirstRecalc(kDrawWndContext& context);
  void SendRefreshCommand(kDrawWndContext& context);
  void KeepInCoordinateRange(kDrawWndContext& context);
  void RefreshFormItems(kDrawWndContext& context);
  void UpdateTextSizeProperty(kDrawWndContext& context);
  void MarkDocumentEdited(kDrawWndContext& context);
  // The drawing as the snapshot holds it, in the window's mapping fitted to the view, with the
  // active layer kept.
  void LoadSnapshot(kDrawWndContext& context, const GlobalBlock& snapshot, SRect& view);
  SRect Qry_ClientView(kDrawWndContext& context) const;
  // The thread's main window, which is its editor frame when it is a frame; null without one.
  static IEditorFrame* Qry_MainWindow();
  // Message 1726 to the main window, with the bounds or 0.
  static void NotifyFrame(const SRect* bounds);
  SRect Qry_InvalidBounds(kDrawWndContext& context) const;

  ICmdDrawing* m_drawing;
  std::vector<DWORD> m_path;
  std::vector<std::unique_ptr<kCmd>> m_commands;
  std::vector<std::unique_ptr<kCmd>> m_recalc;
  SRect m_viewAtDo;    // the window's client area in logical units at the last execution
  SRect m_viewAtUndo;  // and at the last undo
  GlobalBlock m_undoSnapshot;
  GlobalBlock m_redoSnapshot;
  SRect m_changedBounds;
};
