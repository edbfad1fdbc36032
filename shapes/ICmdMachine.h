#pragma once
// The command machine of one user action as shapes see it: the identifier path of the object being
// handled, which kShape::Dispatch extends by the object's identifier while the object handles an
// event, the drawing and the layer of that path, and the commands the handlers add. The editing
// subsystem's machine implements it.

#include "afx/WinTypes.h"
#include "shapes/CmdRequest.h"

#include <vector>

class IDrawing;
class IEditingLayer;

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
