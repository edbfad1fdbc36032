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
