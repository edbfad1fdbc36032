#pragma once
// What the layer's mouse, keyboard and window-state handlers share: the selection as members, the
// drag feedback style, the edit-state bits they read and write, and whether the action's drawing is
// a form page.

#include "afx/WinTypes.h"

#include <functional>
#include <memory>
#include <vector>

class ICmdMachine;
class SDC;
class kDrawWndContext;
class kLayer;
class kShape;

namespace layer_input {

// Edit-state bits of the layer's editing.
constexpr DWORD kZoomRectangle = 0x1;
constexpr DWORD kStructureCopy = 0x2;
constexpr DWORD kFeedbackShown = 0x4;
constexpr DWORD kImageToolRectangle = 0x200;
constexpr DWORD kCopyDrag = 0x8000;

// The selected members that exist, in selection order.
std::vector<kShape*> SelectedMembers(const kLayer& layer);
// The member with the identifier; null when there is none.
kShape* Member(const kLayer& layer, DWORD id);
void SetStateBit(kShape& shape, DWORD bit, bool on);
// Runs `step` with the window's drawing context set to the drag feedback style (white exclusive-or
// pen, no fill, transparent background), restored afterwards also when a member throws; without a
// drawing context `step` gets null.
void InFeedbackStyle(kDrawWndContext* context, const std::function<void(SDC* dc)>& step);
// Whether the action's drawing (else the window's) has scene type 1.
bool IsFormPage(ICmdMachine* machine, kDrawWndContext* context);
// Queues the addition of the new object, which the command keeps, selected, at the layer's path.
void QueueAddition(ICmdMachine& machine, std::unique_ptr<kShape> shape, UINT title);

}  // namespace layer_input
