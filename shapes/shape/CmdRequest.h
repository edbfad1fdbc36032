#pragma once
// An undoable command as a shape asks the command machine for it: the kind by its class name, the
// identifier path of the object it is for, the title string number and the arguments of its kind.
// The editing subsystem's machine makes the command of that kind from it, executes it after the
// event and keeps it in the drawing's undo history.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "geometry/SMatrix.h"
#include "geometry/SPoint.h"
#include "geometry/figures/figure/kFigure.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class kShape;

struct CmdRequest {
  std::string kind;  // "kCmdOffset", "kCmdRotate", "kCmdTransform", "kCmdDrag", "kCmdMorphShape", ...
  std::vector<DWORD> path;
  UINT title = 0;           // 0: the kind's default title
  std::string description;  // when not empty, the undo record's description in place of the title's text
  // kCmdAddShape: the object to add, which the giver hands over to the command unless `made` holds
  // it or the request is `borrowed`; kCmdDelete, kCmdEditText: the object.
  kShape* shape = nullptr;
  // kCmdAddShape of an object the handler made: the object, which the command keeps; `shape` points
  // at it.
  std::unique_ptr<kShape> made;
  // kCmdAddShape run at once and undone again: the object stays its giver's, the command never
  // deletes it.
  bool borrowed = false;
  SPoint offset;         // kCmdOffset
  double angle = 0.0;    // kCmdRotate, radians counter-clockwise
  SPoint centre;         // kCmdRotate
  SMatrix matrix;        // kCmdTransform
  GlobalBlock snapshot;  // kCmdDrag, kCmdMorphShape, kCmdMorphPosition: the state before the change
  // kCmdRecalcCircuit, kCmdRecalcFormLayout: the edited wire's or line's figure as it was before the
  // change, owned; may be null.
  std::unique_ptr<kFigure> formerFigure;
  std::vector<UINT> pages;  // kCmdEditStyle, kCmdEditShape: property pages in order
  int inserted = 0;         // kCmdAddShape: the select flag the layer adds the object with
  int select = 0;           // kCmdAddShape: the deselect-first flag
  UINT command = 0;         // kCmdGlobalTextAdjust: 33387 makes texts smaller, 33389 larger
  // kCmdSettingsChange: the drawing settings as they were before the change.
  std::map<std::string, std::string> settings;
  // kCmdImageEffect, kCmdImageVisibility: the phase flags, and the brightness, contrast, mid-tone and
  // visibility before and after the step.
  BYTE phase = 0;
  std::array<WORD, 4> oldEffects{};
  std::array<WORD, 4> newEffects{};
};
