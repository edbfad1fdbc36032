#pragma once
// The command machine of one user action as shapes see it: the identifier path of the object being
// handled, which kShape::Dispatch extends by the object's identifier while the object handles an
// event, the drawing and the layer of that path, and the commands the handlers add. The editing
// subsystem's machine implements it.

#include "afx/WinTypes.h"
#include "shapes/shape/CmdRequest.h"

#include <memory>
#include <vector>

class IDrawing;
class IEditingLayer;
class kDrawWndContext;

// A command run at once outside the action's commands (ICmdMachine::Exec_RunNow). Dropping it frees
// the command with its snapshots.
class IRunningCmd {
public:
  virtual ~IRunningCmd() = default;
  // Takes the command's change back in the window it ran in.
  virtual void Exec_Undo() = 0;
};

class ICmdMachine {
public:
  virtual ~ICmdMachine() = default;

  // The identifiers from the drawing down to the object being handled.
  virtual std::vector<DWORD>& Qry_IdPath() = 0;
  void PushId(DWORD id) { Qry_IdPath().push_back(id); }
  void PopId() { Qry_IdPath().pop_back(); }
  // The drawing of the action; may be null.
  virtual IDrawing* Qry_Drawing() = 0;
  // The layer named by the first identifier of the path; null when there is none.
  virtual IEditingLayer* Qry_PathLayer() = 0;
  // Makes the command the request names and keeps it for execution after the event.
  virtual void Exec_AddCmd(CmdRequest request) = 0;
  // Makes the command the request names and executes it at once in the context's window, outside
  // the action's commands and the undo history; null when it cannot be made or reports nothing
  // done. A machine that runs nothing at once answers null.
  virtual std::unique_ptr<IRunningCmd> Exec_RunNow(CmdRequest /*request*/, kDrawWndContext& /*context*/)
  {
    return nullptr;
  }
  // A request of that kind for the machine's current path.
  CmdRequest MakeRequest(const char* kind, UINT title)
  {
    CmdRequest request;
    request.kind = kind;
    request.path = Qry_IdPath();
    request.title = title;
    return request;
  }
};
