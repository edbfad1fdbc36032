#pragma once
// An undoable command as a shape asks the command machine for it: the kind by its class name, the
// identifier path of the object it is for, the title string number and the arguments of its kind.
// The editing subsystem's machine makes the command of that kind from it, executes it after the
// event and keeps it in the drawing's undo history.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "geometry/SMatrix.h"
#include "geometry/SPoint.h"

#include <string>
#include <vector>

class kShape;

struct CmdRequest {
  std::string kind;  // "kCmdOffset", "kCmdRotate", "kCmdTransform", "kCmdDrag", "kCmdMorphShape", ...
  std::vector<DWORD> path;
  UINT title = 0;           // 0: the kind's default title
  kShape* shape = nullptr;  // kCmdAddShape, kCmdDelete, kCmdEditText
  SPoint offset;            // kCmdOffset
  double angle = 0.0;       // kCmdRotate, radians counter-clockwise
  SPoint centre;            // kCmdRotate
  SMatrix matrix;           // kCmdTransform
  GlobalBlock snapshot;     // kCmdDrag, kCmdMorphShape, kCmdMorphPosition: the state before the change
  std::vector<UINT> pages;  // kCmdEditStyle, kCmdEditShape: property pages in order
  int inserted = 0;         // kCmdAddShape
  int select = 0;           // kCmdAddShape
};
