#pragma once
// What the kinds share when an edit of the form entry window reaches them: repainting the item in the
// event's window, the undoable step of a changed value, the row recalculation a row's item asks for,
// whether an event arrives live from the entry window, and the width of a drop's outline.

#include "afx/GlobalBlock.h"
#include "afx/WinTypes.h"

class ICmdMachine;
class event_shapeAttrib;
class formItem;
class kDrawWndContext;

namespace item_editing {

// The first value of a committing edit.
inline constexpr const char* kFinal = "FINAL";

// The item's area in the context's window is repainted; nothing without a context.
void InvalidateItem(formItem& item, kDrawWndContext* context);
// Whether the event comes from the form entry window (its context paints the entry window).
bool IsEntryWindowEvent(event_shapeAttrib& event);
// Whether the event is a live edit: the entry window's context and a first value other than FINAL.
bool IsLiveEdit(event_shapeAttrib& event);
// The line width of a drop's outline over an item: three pixels and a half again of the window's world
// units (four times that for touch screens), rounded half away from zero; 1 without a window.
WORD DropFeedbackWidth(kDrawWndContext* context);
// A kCmdMorphShape with the snapshot and title for the machine's path.
void AddMorphStep(ICmdMachine& machine, GlobalBlock snapshot, UINT title);
// A kCmdRecalcFormRows (mode 1) for the machine's path when the item belongs to a row: a row member
// (the drawing's dynamic-row mark) or an item with a Row Key (508).
void AddRowRecalcForMember(const formItem& item, ICmdMachine& machine);

}  // namespace item_editing
