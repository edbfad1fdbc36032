#pragma once
// The undo step structures and circuits record for a change of the whole compound shape: a
// kCmdMorphShape holding the shape as it was before.

#include "afx/GlobalBlock.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/CmdRequest.h"

#include <utility>

// Appends a kCmdMorphShape of the snapshot under the title along the machine's path.
inline void RecordMorphShape(ICmdMachine& machine, GlobalBlock snapshot, UINT title)
{
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(snapshot);
  machine.Exec_AddCmd(std::move(request));
}
