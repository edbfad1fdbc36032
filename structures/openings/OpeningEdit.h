#pragma once
// What the door and window keywords share: finding the structure that holds the element and
// resizing the element as one undoable step with the structure's dimension lines kept in step.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"
#include "geometry/kDgmScale.h"

#include <functional>

class ICmdMachine;
class event_shapeAttrib;
class scStructure;
class seWallElement;
class kDrawWndContext;

// The structure at the command path less the element's own identifier, which is put back after;
// null when the path names no structure above the element.
scStructure* StructureOnPath(ICmdMachine& machine, const seWallElement& element);
// The element's area repainted in the window.
void Exec_RepaintElement(kDrawWndContext* context, const seWallElement& element);
// The structure's area repainted in the window; nothing without a structure.
void Exec_RepaintStructure(kDrawWndContext* context, const scStructure* structure);
// The scale the event's window paints at; a plain one without a window.
kDgmScale EventScaleOf(kDrawWndContext* context);
// A change of the element recorded as a morph with the title, the structure's dimension lines of
// the element taken off before and drawn again after.
void Exec_MeasuredChange(seWallElement& element, event_shapeAttrib& event, ICmdMachine& machine, UINT title,
                         const std::function<void()>& change);
// `ELEMSIZE`: the element as wide as the event's first integer, no wider than keeps it inside its
// wall about its centre, recorded as a morph with the title; the structure's dimension lines of the
// element go before and come back after.
void Exec_ResizeElement(seWallElement& element, event_shapeAttrib& event, ICmdMachine& machine, UINT title);
// A morph of the element recorded with the snapshot taken before the change.
void Exec_RecordMorph(ICmdMachine& machine, GlobalBlock snapshot, UINT title);
