#pragma once
// Handing a structure's move or turn on to the shapes that depend on it.

#include <functional>

class ICmdMachine;
class kShape;
struct CmdRequest;

// Adds the model's command (kind, title, offset, angle, centre) for every dependent of the structure
// that the drawing finds, that follows structures, that is not itself selected in its layer and
// that `skip` does not name. Nothing for a shape that is no structure or a drawing without editing.
void CarryToDependents(const kShape& structure, ICmdMachine& machine, const CmdRequest& model,
                       const std::function<bool(const kShape& dependent)>& skip);
// Whether the structure's next move leaves its dependents where they are, taking the mark off: flag
// value 2 of its flag word, or the mark the layer puts in the edit state of a copy it drags out (bit
// 0x2), so that dragging out a copy of a room does not carry the original room's contents along.
bool TakeMovesAloneMark(kShape& structure);
