// Editing a form layout: the mouse selects members, the keys go to the selected member or delete
// it, commands and attribute keywords restyle or open the properties, and drags move a member or
// the whole layout. Every change is one undoable step on the layout.
#include "core/base/StringHelpers.h"
#include "core/commands/DrawingCommands.h"
#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/DiscardingMachine.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/editing/MemberPayload.h"
#include "structures/formlayout/flElement.h"
#include "structures/formlayout/flLine.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/walls/WallMath.h"

#include <algorithm>

namespace {
enum DragKind : std::int32_t { kMoveDrag = 1 };
constexpr UINT kDeleteKey = 46;
constexpr UINT kFirstArrowKey = 37;
constexpr UINT kLastArrowKey = 40;
constexpr UINT kDeleteShapeTitle = 5043;
constexpr UINT kDeleteSideTitle = 5048;
constexpr UINT kSetWidthTitle = 5533;
constexpr UINT kMoveTitle = 5553;
constexpr UINT kShapePropertiesTitle = 5813;
// A layout keeps at least three lines.
constexpr std::size_t kFewestLines = 3;
// The width keyword holds the thickness between these twips, a quarter of them in logical units.
constexpr double kThinnestTwips = 20.0;
constexpr double kWidestTwips = 200.0;
constexpr int kWidthDivisor = 4;

void RecordMorph(ICmdMachine& machine, GlobalBlock before, UINT title)
{
  CmdRequest request = machine.MakeRequest("kCmdMorphShape", title);
  request.snapshot = std::move(before);
  machine.Exec_AddCmd(std::move(request));
}

// A member hit by a Ctrl move shows selected at once; a line hit offers a parallel line as "ADDLINE"
// at its angle.
void ShowCtrlHit(const kShape* hit, event_mouse& event)
{
  if (hit == nullptr || event.context == nullptr)
    return;
  event.context->UpdateWindow();
  if (const auto* line = dynamic_cast<const flLine*>(hit)) {
    const kGlobals* globals = GetCurrentGlobals();
    event.context->SetDragData(globals != nullptr ? globals->GetRtfClipFormat() : 0,
                               LineDragPayload("ADDLINE", line->Qry_Start(), line->Qry_End()).Write());
  }
}

}  // namespace

void kFormLayout::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  const bool control = (event.keyFlags & event_mouse::kControl) != 0;
  switch (event.kind) {
  case event_mouse::kLeftUp:
    Exec_SelectAt(event);
    return;
  case event_mouse::kMove:
    if (!control)
      break;
    ShowCtrlHit(Exec_SelectAt(event), event);
    return;
  case event_mouse::kRightUp: {
    // A selected line has no context menu of its own.
    if (dynamic_cast<flLine*>(Qry_SelectedMember()) != nullptr)
      return;
    break;
  }
  default:
    break;
  }
  Exec_MouseEvent(event, machine);
}

void kFormLayout::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  kShape* member = Qry_SelectedMember();
  if (event.kind != event_keyboard::kKeyDown || member == nullptr) {
    Exec_KeyboardEvent(event, machine);
    return;
  }
  if (event.code >= kFirstArrowKey && event.code <= kLastArrowKey) {
    member->Dispatch(event, machine);
    return;
  }
  if (event.code == kDeleteKey) {
    Exec_DeleteSelected(*member, event, machine);
    return;
  }
  Exec_KeyboardEvent(event, machine);
}

void kFormLayout::Exec_DeleteSelected(kShape& member, event_keyboard& event, ICmdMachine& machine)
{
  const bool isLine = dynamic_cast<flLine*>(&member) != nullptr;
  if (isLine && Qry_LineMembers().size() < kFewestLines)
    return;
  GlobalBlock before = SaveObjectToGlobalMem(*this);
  const DWORD id = member.Qry_Id();
  std::unique_ptr<kShape> removed = m_members.Exec_Detach(id);
  if (isLine) {
    // The tags on the line go with it.
    std::vector<kShape*> tags;
    m_members.Qry_ElementsOnLine(id, tags);
    for (const kShape* tag : tags)
      m_members.Exec_Detach(tag->Qry_Id());
  }
  if (removed && event.context != nullptr)
    removed->Exec_InvalidateIn(*event.context, 0);
  removed.reset();
  Exec_Recalc();
  RecordMorph(machine, std::move(before), isLine ? kDeleteSideTitle : kDeleteShapeTitle);
}

void kFormLayout::Ntfy_event(event_cmd& event, ICmdMachine& machine)
{
  if (kShape* member = Qry_SelectedMember()) {
    member->Dispatch(event, machine);
    return;
  }
  if (event.command != Commands::kProperties) {
    Exec_CmdEvent(event, machine);
    return;
  }
  CmdRequest request = machine.MakeRequest("kCmdEditStyle", kShapePropertiesTitle);
  request.description = "Form Layout Properties";
  request.pages = {1021, 1022};
  machine.Exec_AddCmd(std::move(request));
}

void kFormLayout::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = AsciiUpper(event.Qry_Attrib());
  if (keyword == "LINEWIDTH") {
    const kDgmScale plain;
    const kDgmScale& units =
        event.context != nullptr && event.context->HasDC() ? event.context->Qry_DC().Qry_Scale() : plain;
    const int thinnest = units.TwipsToLogical(kThinnestTwips) / kWidthDivisor;
    const int widest = std::max(thinnest, units.TwipsToLogical(kWidestTwips) / kWidthDivisor);
    const int width = std::clamp<int>(event.integer1, thinnest, widest);
    if (width == Qry_Style().Qry_LineProfile())
      return;
    GlobalBlock before = SaveObjectToGlobalMem(*this);
    if (event.context != nullptr)
      Exec_InvalidateIn(*event.context, 0);
    Qry_Style().SetProfile(static_cast<WORD>(std::clamp(width, 0, 0xFFFF)));
    RecordMorph(machine, std::move(before), kSetWidthTitle);
  } else if (keyword != "SETTEXT") {
    Exec_AttribEvent(event, machine);
  }
  Exec_ApplyStyleToParts();
}

ksDragTracker* kFormLayout::Exec_BeginDrag(event_mouse& event)
{
  Exec_SelectAt(event);
  SDC* dc = Qry_EventDC(event.context);
  // The selection shows before the drag draws its feedback.
  if (dc != nullptr)
    event.context->UpdateWindow();
  const SRect rect = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : m_boundsRect.Qry_BoundingRect();
  // The tracker keeps the layout's contents, from which every step of a member's drag restarts.
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, rect, kMoveDrag, event.anchor);
  if (tracker == nullptr)
    return nullptr;
  if (kShape* member = Qry_SelectedMember()) {
    ksDragTracker* own = member->Exec_BeginDrag(event);
    if (own == nullptr)
      Qry_Style().Exec_RemoveDragTracker();
    return own;
  }
  tracker->SetCurrentPoint(event.anchor);
  return tracker;
}

void kFormLayout::Exec_DragMove(event_mouse& event, kShape* shape)
{
  if (kShape* member = Qry_DraggedMember())
    member->Exec_DragMove(event, this);
  else
    kShape::Exec_DragMove(event, shape);
}

void kFormLayout::Exec_DragTo(const SPoint& point, kShape*)
{
  if (kShape* member = Qry_DraggedMember()) {
    member->Exec_DragTo(point, this);
    return;
  }
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_DragKind() != kMoveDrag)
    return;
  // Only the bounds rectangle follows the pointer from the last point.
  const SPoint delta = PointDifference(point, tracker->Qry_CurrentPoint());
  m_boundsRect.Exec_Offset(delta.x, delta.y);
  tracker->SetCurrentPoint(point);
}

bool kFormLayout::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return false;
  if (kShape* member = Qry_DraggedMember()) {
    Exec_EndMemberDrag(*member, event, machine);
    return true;
  }
  if (SDC* dc = Qry_EventDC(event.context))
    Draw_Tracking(*dc);
  CmdRequest request = machine.MakeRequest("kCmdOffset", kMoveTitle);
  if (tracker->Qry_DragKind() == kMoveDrag)
    request.offset =
        PointDifference(m_boundsRect.Qry_BoundingRect().Qry_Center(), tracker->Qry_StartRect().Qry_Center());
  m_boundsRect = Qry_LineBoundsRect();
  Qry_Style().Exec_RemoveDragTracker();
  machine.Exec_AddCmd(std::move(request));
  return true;
}

void kFormLayout::Exec_EndMemberDrag(kShape& member, event_mouse& event, ICmdMachine& machine)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (event.context != nullptr)
    member.Exec_InvalidateIn(*event.context, 0);
  auto* line = dynamic_cast<flLine*>(&member);
  const ksDragTracker* memberTracker = member.Qry_Style().Qry_DragTracker();
  const std::int32_t kind = memberTracker != nullptr ? memberTracker->Qry_DragKind() : 0;
  const bool byEnd = line != nullptr && (kind == flLine::kDragStartGrip || kind == flLine::kDragEndGrip);

  // The record holds the layout before the drag: the state after is kept, the start loaded and
  // snapshotted (the line's length then taken), and the state after loaded again.
  const GlobalBlock after = SaveToGlobalMem();
  if (tracker != nullptr && !tracker->Qry_Snapshot().IsNull())
    LoadFromGlobalMem(tracker->Qry_Snapshot());
  const double before = byEnd ? line->Qry_Line().Qry_Length() : 0.0;
  GlobalBlock state = SaveObjectToGlobalMem(*this);
  LoadFromGlobalMem(after);

  DiscardingMachine scratch(machine.Qry_Drawing(), machine.Qry_PathLayer(), machine.Qry_IdPath());
  member.Exec_EndDrag(event, scratch);

  // The tags keep their distance from the end that stayed.
  const double now = line != nullptr ? line->Qry_JoinedLine().Qry_Length() : 0.0;
  if (before > 0.0 && now > 0.0 && now != before) {
    std::vector<kShape*> tags;
    m_members.Qry_ElementsOnLine(line->Qry_Id(), tags);
    for (kShape* shape : tags)
      if (auto* tag = dynamic_cast<flElement*>(shape)) {
        tag->SeatOnLine(*line);
        const double position = tag->Qry_Position();
        tag->SetPosition(kind == flLine::kDragStartGrip ? (position * before - (before - now)) / now
                                                        : position * before / now);
      }
  }
  Qry_Style().Exec_RemoveDragTracker();
  if (line != nullptr)
    Exec_SortLines();
  m_members.Exec_Select(member);
  RecordMorph(machine, std::move(state), kMoveTitle);
}
