// The layer's mouse handling: whoever is creating, selecting or dragging gets the event; clicks
// select, context requests leave a menu in the window context, and drags end with the members'
// undoable commands. Additions are queued as commands, never made here.
#include "core/commands/WindowMessages.h"
#include "core/display/KeyState.h"
#include "drawing/layerinput/LayerInputSupport.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/input/IDrawingWindow.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/ShapeFlags.h"

#include <cstdint>
#include <cstdlib>

using namespace layer_input;

namespace {
// Flag set 6 bit 0x10: a form item that takes clicks in the form entry window.
constexpr int kFormFlagSet = 6;
constexpr DWORD kMouseResponsive = 0x10;
// A form item's fold mark.
constexpr WORD kPropFoldMark = 509;
// A zoom rectangle wider or higher than this many device pixels zooms.
constexpr std::int64_t kSmallestZoomPixels = 10;
constexpr UINT kAddShapeTitle = 5559;
// The context menus of empty space: a form page, the "Image" layer, any other layer; and of
// several selected members.
constexpr int kFormPageMenu = 2603;
constexpr int kImageLayerMenu = 2599;
constexpr int kDrawingMenu = 2607;
constexpr int kSelectionMenu = 2541;

bool IsLocked(const kShape& shape)
{
  // The lock is a bit of flag set 1, and any non-zero answer counts as locked.
  return shape.Qry_Flag(1, ShapeFlag::kPositionLocked) != 0;
}

bool IsStreetMember(const kShape* shape)
{
  // Accepts null, so callers may pass the result of a hit test directly.
  return shape != nullptr && IsOfClassNamed(*shape, "kStrt");
}

// The compound shapes that handle Ctrl-drags themselves.
bool TakesCtrlDrags(const kShape& shape)
{
  return IsOfClassNamed(shape, "scStructure") || IsOfClassNamed(shape, "kFormLayout") ||
         IsOfClassNamed(shape, "kCircuit");
}

bool IsMouseResponsive(const kShape& shape)
{
  return shape.Qry_Flag(kFormFlagSet, kMouseResponsive) != 0;
}

// The creation or rubber-band tracking answer of a shape: 0 go on, 1 cancelled, 2 finished, as
// the shape tells how its creation ended.
int TrackingAnswer(kShape& shape, event_mouse& event, ICmdMachine& machine)
{
  // The shape's result is asked for only once its step reports an end; until then the answer is 0
  // and the callers leave the shape in place for the next event.
  if (!shape.Exec_CreateStep(event, machine))
    return 0;
  return shape.Qry_CreateResult();
}

// One mouse event on a layer, with the window context the handlers need (an empty one when the
// event has none).
class LayerMouse {
public:
  // m_context is bound once, either to the event's own context or to the empty member, so the
  // handlers can use it without testing event.context again.
  LayerMouse(kLayer& layer, event_mouse& event, ICmdMachine& machine)
      : m_layer(layer),
        m_event(event),
        m_machine(machine),
        m_context(event.context != nullptr ? *event.context : m_noWindow)
  {}

  void Handle();

private:
  void Pending(kShape& pending);
  void RubberBand(kShape& band);
  void Move();
  void StartDragOrAreaSelection();
  void StartDrag(const std::vector<kShape*>& selection);
  void LeftUp();
  void DoubleClick();
  void RightUp();
  void WalkStackedFormItems();
  void FormEntryClick();

  // The hit tolerance is a world length taken from the window context. Without a device context it
  // is 0, so Near then allows no slack around the shape.
  double Tolerance() { return m_context.HasDC() ? m_context.Qry_HitTolerance() : 0.0; }
  bool Near(const kShape& shape, const SPoint& point) { return shape.Qry_IsNear(point, Tolerance()); }
  bool Held(unsigned flag) const { return (m_event.keyFlags & flag) != 0; }
  // The front-most member near the point; PositionLocked members are passed over when `unlocked`.
  kShape* FrontMostNear(const SPoint& point, bool unlocked);
  void SelectOnly(kShape& member);
  void SelectAndTell(kShape& member);
  void ZoomTo(const SRect& world);

  kLayer& m_layer;
  event_mouse& m_event;
  ICmdMachine& m_machine;
  kDrawWndContext m_noWindow;
  // May refer to m_noWindow, which therefore has to be a member living as long as this object and
  // not a temporary.
  kDrawWndContext& m_context;
};

void LayerMouse::Handle()
{
  // The order of these tests decides who owns the event: a shape being created comes first, then
  // the selection rectangle, and only then the handling by event kind. While either shape exists,
  // clicks and moves never reach the selection code below.
  if (kShape* pending = m_layer.Qry_PendingShape()) {
    Pending(*pending);
    return;
  }
  if (kShape* band = m_layer.Qry_RubberBand()) {
    RubberBand(*band);
    return;
  }
  switch (m_event.kind) {
  case event_mouse::kMove:
    Move();
    return;
  case event_mouse::kLeftDown: {
    // A press goes on only to a single selected member. Choosing another shape waits for the
    // release in LeftUp or for the first move in StartDragOrAreaSelection.
    const std::vector<kShape*> selection = SelectedMembers(m_layer);
    if (selection.size() == 1)
      selection.front()->Dispatch(m_event, m_machine);
    return;
  }
  case event_mouse::kLeftUp:
    LeftUp();
    return;
  case event_mouse::kLeftDoubleClick:
    DoubleClick();
    return;
  case event_mouse::kRightUp:
    RightUp();
    return;
  case event_mouse::kFormLeftDown:
  case event_mouse::kFormLeftUp:
  case event_mouse::kFormLeftDoubleClick:
  case event_mouse::kFormRightUp:
    FormEntryClick();
    return;
  default:
    return;
  }
}

void LayerMouse::Pending(kShape& pending)
{
  const int answer = TrackingAnswer(pending, m_event, m_machine);
  if (answer == 0)
    return;
  if (answer == 1) {
    m_layer.Exec_ClearPendingShape();
    return;
  }
  // The two tool rectangles are never added to the layer. Their bounds are read first, as clearing
  // the pending shape gives up the shape that holds them.
  if (pending.Qry_StateFlag(kZoomRectangle) != 0) {
    ZoomTo(pending.Qry_Bounds());
    m_layer.Exec_ClearPendingShape();
    return;
  }
  if (pending.Qry_StateFlag(kImageToolRectangle) != 0) {
    m_layer.Exec_ImageTool(m_context, m_machine, pending.Qry_Bounds());
    m_layer.Exec_ClearPendingShape();
    return;
  }
  // A shape that queued its adding belongs to that command now.
  if (pending.Exec_FinishCreate(m_event, m_machine, 1))
    m_layer.Exec_ForgetPendingShape();
  else
    m_layer.Exec_ClearPendingShape();
}

void LayerMouse::ZoomTo(const SRect& world)
{
  // Starts with the world values, so without a device context the threshold is compared with world
  // units instead of pixels.
  RECT device{world.left, world.top, world.right, world.bottom};
  if (SDC* dc = Qry_EventDC(&m_context))
    device = dc->WorldToDevice(world);
  // Sizes in 64 bits; the device y axis may run either way.
  const std::int64_t width = std::int64_t{device.right} - device.left;
  const std::int64_t height = std::llabs(std::int64_t{device.bottom} - device.top);
  // Both sides must be small for the rectangle to be ignored: 10 by 10 pixels does nothing, while
  // 11 by 3 zooms.
  if (width <= kSmallestZoomPixels && height <= kSmallestZoomPixels)
    return;
  // The window frees the copy; when it is gone the copy is freed here.
  auto* copy = new RECT{world.left, world.top, world.right, world.bottom};
  if (m_context.PostMessage(Messages::kZoomToRect, 0, reinterpret_cast<LPARAM>(copy)) == 0)
    delete copy;
}

void LayerMouse::RubberBand(kShape& band)
{
  const int answer = TrackingAnswer(band, m_event, m_machine);
  if (answer == 0)
    return;
  if (answer == 2) {
    SDC* dc = Qry_EventDC(&m_context);
    // The band's area is invalidated and its bounds are used for the selection while the band
    // still exists. A cancelled band, answer 1, skips this block, leaves the selection alone and
    // is only removed.
    m_context.InvalidateWorldRect(dc != nullptr ? band.Qry_InvalidBounds(*dc, 0) : band.Qry_Bounds());
    kShapeManager& shapes = m_layer.Qry_Shapes();
    shapes.Exec_DeselectAll(m_context);
    shapes.Exec_SelectInside(band.Qry_Bounds(), m_context);
  }
  m_layer.SetRubberBand(nullptr);
}

void LayerMouse::Move()
{
  if (Held(event_mouse::kShift))
    return;
  if (!Held(event_mouse::kLeftButton)) {
    // With no button down, the move is just offered to the handles of the selected members; the
    // answers are not used here.
    for (kShape* member : SelectedMembers(m_layer))
      member->Qry_HitHandle(m_event.point, m_context);
    return;
  }
  std::vector<DWORD> dragging;
  if (!m_layer.Qry_Shapes().Qry_DraggingIds(dragging)) {
    StartDragOrAreaSelection();
    return;
  }
  IDrawingWindow* window = m_context.Qry_Window();
  if (window != nullptr && window->Qry_HasUpdateRegion())
    m_context.UpdateWindow();
  InFeedbackStyle(&m_context, [this, &dragging](SDC* dc) {
    for (DWORD id : dragging) {
      // The drag is tracked by ids, and each one is looked up again, so a member that has left the
      // layer is skipped.
      kShape* member = Member(m_layer, id);
      if (member == nullptr)
        continue;
      // StartDrag sets this bit. The first move after it draws the tracking once at the old
      // position and clears the bit, so later moves go straight to Exec_DragMove.
      if (member->Qry_StateFlag(kFeedbackShown) != 0) {
        if (dc != nullptr)
          member->Draw_Tracking(*dc);
        SetStateBit(*member, kFeedbackShown, false);
      }
      member->Exec_DragMove(m_event, &m_layer);
    }
  });
}

kShape* LayerMouse::FrontMostNear(const SPoint& point, bool unlocked)
{
  const kShapeColl::Members& members = m_layer.Qry_Shapes().Qry_Members();
  // Members are stored from back to front, so the search runs from the tail and the first hit is
  // the one the user sees on top.
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    if (Near(**it, point) && !(unlocked && IsLocked(**it)))
      return it->get();
  return nullptr;
}

void LayerMouse::SelectAndTell(kShape& member)
{
  m_layer.Qry_Shapes().Exec_SelectAndInvalidate(member, m_context);
  // The selecting event is available in the context only while the member is being told, and it is
  // cleared afterwards so that later calls do not find an old click there.
  m_context.SetSelectingEvent(m_event.kind, m_event.point);
  member.Ntfy_selected(m_context);
  m_context.ClearSelectingEvent();
}

void LayerMouse::SelectOnly(kShape& member)
{
  m_layer.Qry_Shapes().Exec_DeselectAll(m_context);
  SelectAndTell(member);
}

// Decides what a first move with the button down means, in this order: a grip of a selected shape,
// the body of a selected shape, the front-most unlocked shape, and finally a selection rectangle.
// Hits are tested at the anchor, not at the current point, because the pointer has already moved.
void LayerMouse::StartDragOrAreaSelection()
{
  const std::vector<kShape*> selection = SelectedMembers(m_layer);
  // A grip of a selected shape, asked from the last selected to the first.
  for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
    kShape& member = **it;
    // The first member that accepts the grip takes the drag, and the rest are not asked. The event
    // is then replayed to it as a move below, so the distance already covered counts.
    if (!member.Exec_BeginHandleDrag(m_event.anchor, m_context))
      continue;
    member.Ntfy_editCancel(m_context);
    m_context.CaptureMouse();
    InFeedbackStyle(&m_context, [this, &member](SDC* dc) {
      if (dc != nullptr)
        member.Draw_Tracking(*dc);
      member.Exec_DragMove(m_event, &m_layer);
    });
    return;
  }
  kShape* grabbed = nullptr;
  // Selected shapes are tried before the front-most search, so a selected shape can be dragged
  // even where another one lies over it.
  for (kShape* member : selection)
    if (Near(*member, m_event.anchor) && !IsLocked(*member)) {
      grabbed = member;
      break;
    }
  if (grabbed == nullptr) {
    grabbed = FrontMostNear(m_event.anchor, true);
    if (grabbed != nullptr) {
      SelectOnly(*grabbed);
      m_context.UpdateWindow();
    }
  }
  if (grabbed == nullptr) {
    const SPoint& a = m_event.anchor;
    const SPoint& p = m_event.point;
    // World y grows upward, so the top is the larger y. Anchor (100, 50) and point (40, 80) give
    // left 40, top 80, right 100 and bottom 50, whichever way the pointer went.
    const SRect area(std::min(a.x, p.x), std::max(a.y, p.y), std::max(a.x, p.x), std::min(a.y, p.y));
    m_layer.SetRubberBand(std::make_unique<kCfWrap>(area));
    TrackingAnswer(*m_layer.Qry_RubberBand(), m_event, m_machine);
    return;
  }
  // Read again because SelectOnly may have replaced the selection since it was first collected.
  const std::vector<kShape*> grabbedSelection = SelectedMembers(m_layer);
  if (Held(event_mouse::kControl) && grabbedSelection.size() == 1 && TakesCtrlDrags(*grabbedSelection.front())) {
    grabbedSelection.front()->Dispatch(m_event, m_machine);
    return;
  }
  StartDrag(grabbedSelection);
}

void LayerMouse::StartDrag(const std::vector<kShape*>& selection)
{
  m_context.CaptureMouse();
  InFeedbackStyle(&m_context, [this, &selection](SDC*) {
    if (!Held(event_mouse::kControl)) {
      for (kShape* member : selection) {
        member->Exec_BeginDrag(m_event);
        SetStateBit(*member, kFeedbackShown, true);
      }
      return;
    }
    // Copies are dragged; the commands add and select them when the machine runs, and the
    // originals stay where they are.
    bool first = true;
    for (kShape* member : selection) {
      std::unique_ptr<kShape> clone = member->Clone();
      if (!clone)
        continue;
      // The plain pointer is taken before the request receives ownership, because both the request
      // and the state bits need it.
      kShape* copy = clone.get();
      if (copy->Qry_IsStructure())
        SetStateBit(*copy, kStructureCopy, true);
      copy->Exec_BeginDrag(m_event);
      SetStateBit(*copy, kFeedbackShown, true);
      // Marked before the request goes: a machine that makes no command of it drops the copy.
      SetStateBit(*copy, kCopyDrag, true);
      // Id 0 is pushed around making and queueing the request; every push needs its pop before the
      // next copy is handled.
      m_machine.PushId(0);
      CmdRequest request = m_machine.MakeRequest("kCmdAddShape", kAddShapeTitle);
      request.made = std::move(clone);
      request.shape = copy;
      request.inserted = 1;
      // Only the first copy made asks for 1, the others for 0: three copies send 1, 0, 0. A member
      // that cannot be cloned does not use up the first place.
      request.select = first ? 1 : 0;
      m_machine.Exec_AddCmd(std::move(request));
      m_machine.PopId();
      first = false;
    }
    m_layer.Qry_Shapes().Exec_DeselectAll(m_context);
  });
}

void LayerMouse::LeftUp()
{
  std::vector<DWORD> dragging;
  if (m_layer.Qry_Shapes().Qry_DraggingIds(dragging)) {
    m_context.ReleaseMouse();
    InFeedbackStyle(&m_context, [this, &dragging](SDC*) {
      for (DWORD id : dragging) {
        kShape* member = Member(m_layer, id);
        if (member == nullptr)
          continue;
        // The release point is applied as a last move before the drag ends, so the final command
        // starts from where the button came up. The member's id is on the machine's path while it
        // ends its drag.
        member->Exec_DragMove(m_event, &m_layer);
        SetStateBit(*member, kFeedbackShown, false);
        m_machine.PushId(id);
        member->Exec_EndDrag(m_event, m_machine);
        m_machine.PopId();
      }
    });
    return;
  }
  kShapeManager& shapes = m_layer.Qry_Shapes();
  kShape* hit = FrontMostNear(m_event.anchor, false);
  const bool shift = Held(event_mouse::kShift);
  const std::vector<kShape*> selection = SelectedMembers(m_layer);
  std::vector<DWORD> selectedIds;
  shapes.Qry_SelectedIds(selectedIds);
  // With exactly one member selected, a click on it goes to the member itself instead of changing
  // the selection. Otherwise Shift keeps the old member and adds the hit one, and without Shift
  // the hit one replaces it.
  if (selectedIds.size() == 1) {
    kShape* only = selection.empty() ? nullptr : selection.front();
    if (only != nullptr && only == hit) {
      only->Dispatch(m_event, m_machine);
      return;
    }
    // A click on overlapping streets stays with the selected one.
    if (only != nullptr && hit != nullptr && Near(*only, m_event.anchor) && IsStreetMember(only) && IsStreetMember(hit))
    {
      only->Dispatch(m_event, m_machine);
      return;
    }
    if (!shift && only != nullptr)
      shapes.Exec_Deselect(*only, m_context);
    if (hit != nullptr)
      SelectAndTell(*hit);
    return;
  }
  if (!shift)
    shapes.Exec_DeselectAll(m_context);
  if (hit == nullptr)
    return;
  // This toggles with Shift. Without Shift everything has just been deselected, so the hit member
  // is selected here even if it belonged to the earlier selection.
  if (shapes.Qry_IsSelected(hit->Qry_Id()))
    shapes.Exec_Deselect(*hit, m_context);
  else
    SelectAndTell(*hit);
}

void LayerMouse::DoubleClick()
{
  const std::vector<kShape*> selection = SelectedMembers(m_layer);
  if (selection.size() == 1 && Near(*selection.front(), m_event.point))
    selection.front()->Dispatch(m_event, m_machine);
}

void LayerMouse::RightUp()
{
  const bool formPage = IsFormPage(&m_machine, &m_context);
  if (formPage && IsCtrlDown()) {
    WalkStackedFormItems();
    return;
  }
  // A hit reduces the selection to that member, even when several were selected before, and the
  // member then handles the event itself.
  if (kShape* hit = FrontMostNear(m_event.point, false))
    SelectOnly(*hit);
  std::vector<DWORD> selected;
  m_layer.Qry_Shapes().Qry_SelectedIds(selected);
  if (selected.size() == 1) {
    if (kShape* only = Member(m_layer, selected.front()))
      only->Dispatch(m_event, m_machine);
    return;
  }
  // Reached with no or several members selected, which means that the click hit no member. With an
  // empty selection a form page takes precedence over the layer name.
  int menu = kSelectionMenu;
  if (selected.empty())
    menu = formPage ? kFormPageMenu : m_layer.Qry_Name() == "Image" ? kImageLayerMenu : kDrawingMenu;
  m_context.SetContextMenu(menu, m_event.point);
}

void LayerMouse::WalkStackedFormItems()
{
  std::vector<DWORD> selected;
  kShapeManager& shapes = m_layer.Qry_Shapes();
  shapes.Qry_SelectedIds(selected);
  if (selected.size() != 1)
    return;
  const DWORD current = selected.front();
  const kShapeColl::Members& members = shapes.Qry_Members();
  // The member after the selected one in drawing order is toward the front (the tail).
  DWORD next = 0;
  // `next` remains 0 when the selected member is the last one. With the order 7, 8, 9 and 8
  // selected it becomes 9.
  for (auto it = members.begin(); it != members.end(); ++it)
    if ((*it)->Qry_Id() == current && std::next(it) != members.end())
      next = (*std::next(it))->Qry_Id();
  kShape* target = nullptr;
  // The search starts at the back, so the rearmost other form item under the pointer is chosen.
  // Moving it on each call lets repeated clicks go through the whole stack.
  for (const auto& member : members)
    if (member->Qry_Id() != current && IsFormItem(*member) && Near(*member, m_event.point)) {
      target = member.get();
      break;
    }
  if (target == nullptr)
    return;
  shapes.Exec_DeselectAll(m_context);
  // An item already directly behind its target place is not moved. For the order 7, 8, 9 with 8
  // selected and 7 hit, the call is Exec_Move(7, 9).
  if (target->Qry_Id() != next)
    shapes.Exec_Move(target->Qry_Id(), next);
  SelectAndTell(*target);
}

void LayerMouse::FormEntryClick()
{
  // A double click reaches any form item near the point; the other form events need an item marked
  // as responsive. The list is searched from the back, unlike FrontMostNear.
  const bool anyItem = m_event.kind == event_mouse::kFormLeftDoubleClick;
  kShape* target = nullptr;
  for (const auto& member : m_layer.Qry_Shapes().Qry_Members())
    if (IsFormItem(*member) && (anyItem || IsMouseResponsive(*member)) && Near(*member, m_event.point)) {
      target = member.get();
      break;
    }
  if (target == nullptr)
    return;
  // Selection and keyboard focus are given only to a responsive item that is not yet selected and
  // has no fold mark. The event is dispatched to the target in every case.
  if (!m_layer.Qry_Shapes().Qry_IsSelected(target->Qry_Id()) && IsMouseResponsive(*target) &&
      target->Qry_Property(kPropFoldMark).empty())
  {
    SelectOnly(*target);
    if (IDrawingWindow* window = m_context.Qry_Window())
      window->SetKeyboardFocus();
  }
  target->Dispatch(m_event, m_machine);
}
}  // namespace

// The handler object lives for one event. Whatever must last between events, such as the pending
// shape, the rubber band and the selection, is kept by the layer and its members.
void kLayer::Ntfy_event(event_mouse& event, ICmdMachine& machine)
{
  LayerMouse(*this, event, machine).Handle();
}
