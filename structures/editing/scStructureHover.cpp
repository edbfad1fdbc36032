// Hovering over a structure's members: the member under the pointer takes the focus and shows its
// dimension lines in exclusive-or, the one before gives them up, and with nothing under the pointer
// the structure shows its own lines and handles again. With Ctrl the member under the pointer is
// offered as a keyword payload to drag out.
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "structures/editing/EditingContext.h"
#include "structures/editing/MemberPayload.h"
#include "structures/structure/scStructure.h"

namespace {
// The area invalidated about the rotation handle, in world units each way.
constexpr std::int32_t kHandleArea = 1;
}  // namespace

kShape* scStructure::Exec_HoverMember(event_mouse& event)
{
  kDrawWndContext none;
  kDrawWndContext& context = event.context != nullptr ? *event.context : none;
  const double tolerance = context.HasDC() ? context.Qry_HitTolerance() : 3.0;
  // The first member in member order near the pointer.
  kShape* hovered = nullptr;
  for (const auto& member : m_members.Qry_Members())
    if (member->Qry_IsNear(event.point, tolerance)) {
      hovered = member.get();
      break;
    }
  kShape* focus = nullptr;
  const bool hadFocus = Qry_FocusMember(focus);
  if (hadFocus && hovered == focus)
    return hovered;
  SDC* dc = Qry_EventDC(event.context);
  if (hadFocus) {
    // The member before gives up its lines, selection and handles.
    if (dc != nullptr)
      Exec_EraseMemberDimLines(*dc, *focus);
    m_members.Exec_DeselectAll(context);
    focus->Exec_DropHandleCache();
    if (hovered == nullptr && dc != nullptr)
      Draw_Handles(*dc);
  } else if (hovered == nullptr) {
    return nullptr;
  }
  if (hovered != nullptr) {
    if (!hadFocus && dc != nullptr)
      Exec_EraseAllDimLines(*dc);
    m_members.Exec_SelectAndInvalidate(*hovered, context);
    if (dc != nullptr)
      Draw_MemberDimLinesXor(*dc, *hovered);
  }
  // The structure keeps the focus: its rotation handle shows.
  if ((!hadFocus || hovered == nullptr) && dc != nullptr) {
    if (!m_rotateHandle)
      m_rotateHandle = std::make_unique<SPoint>(Qry_RotateHandlePoint(*dc));
    const SPoint& h = *m_rotateHandle;
    context.InvalidateWorldRect(SRect(h.x - kHandleArea, h.y + kHandleArea, h.x + kHandleArea, h.y - kHandleArea));
  }
  return hovered;
}

void scStructure::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  const bool ctrlMove = event.kind == event_mouse::kMove && (event.keyFlags & event_mouse::kControl) != 0;
  if (event.kind != event_mouse::kLeftUp && !ctrlMove) {
    Exec_MouseEvent(event, machine);
    return;
  }
  kShape* hovered = Exec_HoverMember(event);
  if (!ctrlMove || hovered == nullptr || event.context == nullptr)
    return;
  const kDgmScale fallback;
  const std::optional<DragRecord> payload = MemberPayload(*hovered, EventScale(event.context, fallback));
  if (!payload)
    return;
  const kGlobals* globals = GetCurrentGlobals();
  event.context->SetDragData(globals != nullptr ? globals->GetRtfClipFormat() : 0, payload->Write());
}
