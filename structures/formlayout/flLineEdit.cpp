// Editing a line inside its form layout: the width keyword, the arrow keys (with Shift and Ctrl
// carrying what lies below a horizontal line along), and the drags of the whole line or one end,
// each drag step starting again from the layout's drag-start state, snapping to other lines
// and ending with the layout's recalculation.
#include "core/base/StringHelpers.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/collections/feColl.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/circuits/CircuitKeys.h"
#include "structures/formlayout/FormKeys.h"
#include "structures/formlayout/IFormLayout.h"
#include "structures/formlayout/flLine.h"
#include "structures/joins/LineMemberDrag.h"
#include "structures/joins/LineMemberWidth.h"
#include "structures/walls/WallMath.h"

#include <cstdint>
#include <string>

namespace {
// Shift+Ctrl carries along the vertical lines lying wholly below this far above the line: a tenth
// of an inch.
constexpr double kCarryMarginTwips = 144.0;
// The layers whose shapes move with the rows below a line.
constexpr const char* kFormLayers[] = {"Form Lines", "Form Entry"};

// The lines of the layout, in member order.
std::vector<kShape*> LinesOf(const feColl& members)
{
  std::vector<kShape*> lines;
  members.Qry_Lines(lines);
  return lines;
}

// The offset of a member and, for a line, the layout's recalculation with the line's placed
// segment as it is before the move.
void AddLineMove(ICmdMachine& machine, const flLine& line, const SPoint& delta)
{
  CmdRequest offset = machine.MakeRequest("kCmdOffset", kFormMoveTitle);
  offset.offset = delta;
  machine.Exec_AddCmd(std::move(offset));
  CmdRequest recalc = machine.MakeRequest("kCmdRecalcFormLayout", 0);
  recalc.formerFigure = line.Qry_Line().Clone();
  machine.Exec_AddCmd(std::move(recalc));
}

void AddShapeMove(ICmdMachine& machine, const SPoint& delta)
{
  CmdRequest offset = machine.MakeRequest("kCmdOffset", kFormMoveTitle);
  offset.offset = delta;
  machine.Exec_AddCmd(std::move(offset));
}

// The centre of a shape's bounds, halved in 64 bits toward zero.
std::int64_t CentreY(const kShape& shape)
{
  const SRect bounds = shape.Qry_Bounds();
  return (std::int64_t{bounds.top} + bounds.bottom) / 2;
}
}  // namespace

void flLine::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  Exec_AttribEvent(event, machine);
  if (AsciiUpper(event.Qry_Attrib()) != "LINEWIDTH")
    return;
  LimitLineWidth(*this, event);

  IFormLayout* layout = FormLayoutOnPath(machine);
  auto* layoutShape = dynamic_cast<kShape*>(layout);
  if (layoutShape == nullptr)
    return;
  if (SDC* dc = Qry_EventDC(event.context))
    event.context->InvalidateWorldRect(layoutShape->Qry_InvalidBounds(*dc, 1));
  // The whole layout takes the style of the layer the path starts in, with the new width.
  const auto* layer = dynamic_cast<const kShape*>(machine.Qry_PathLayer());
  const kStyle style(layer != nullptr ? layer->Qry_Style() : layoutShape->Qry_Style());
  layout->Exec_ApplyStyle(style);
}

void flLine::Ntfy_event(event_keyboard& event, ICmdMachine& machine)
{
  if (!IsCircuitArrowKey(event))
    return;
  const SPoint delta = FormArrowDelta(event);
  const bool carry = Qry_IsHorizontal() && IsShiftControl(event);
  std::vector<DWORD>& path = machine.Qry_IdPath();
  const std::vector<DWORD> saved = path;
  const std::int64_t y = Qry_Start().y;
  IFormLayout* layout = carry ? FormLayoutOnPath(machine) : nullptr;
  const std::vector<DWORD> base(saved.begin(), saved.end() - (saved.empty() ? 0 : 1));
  std::int64_t h = y;
  if (layout != nullptr) {
    const auto* drawing = dynamic_cast<const kDrawing*>(machine.Qry_Drawing());
    const kDgmScale scale = drawing != nullptr ? drawing->Qry_Scale() : kDgmScale();
    // The threshold: a tenth of an inch above the line.
    h = y + scale.TwipsToLogical(kCarryMarginTwips);
    // A vertical line reaching above the threshold stays; its tags below it slide along it at once.
    // Their records come first: undoing the action takes them back last, along lines that are back
    // in place by then, so each tag's snapshot puts it where it was.
    std::vector<kShape*> lines;
    layout->Qry_FormMembers().Qry_Lines(lines);
    for (kShape* shape : lines) {
      const auto* line = dynamic_cast<const flLine*>(shape);
      if (line == nullptr || line == this || !line->Qry_IsVertical() ||
          (line->Qry_Start().y < h && line->Qry_End().y < h))
        continue;
      std::vector<kShape*> tags;
      layout->Qry_FormMembers().Qry_ElementsOnLine(line->Qry_Id(), tags);
      for (kShape* tag : tags) {
        if (!(CentreY(*tag) < h))
          continue;
        path = base;
        path.push_back(tag->Qry_Id());
        tag->Ntfy_event(event, machine);
      }
    }
    path = saved;
  }
  AddLineMove(machine, *this, delta);
  if (!carry)
    return;

  // Everything else below the line moves with it, each command on the path of its own shape.
  if (layout != nullptr) {
    std::vector<kShape*> lines;
    layout->Qry_FormMembers().Qry_Lines(lines);
    for (kShape* shape : lines) {
      auto* line = dynamic_cast<flLine*>(shape);
      if (line == nullptr || line == this)
        continue;
      if (line->Qry_IsHorizontal()) {
        if (line->Qry_Start().y < y) {
          path = base;
          path.push_back(line->Qry_Id());
          AddLineMove(machine, *line, delta);
        }
        continue;
      }
      if (line->Qry_IsVertical() && line->Qry_Start().y < h && line->Qry_End().y < h) {
        path = base;
        path.push_back(line->Qry_Id());
        AddShapeMove(machine, delta);
      }
    }
  }
  // The shapes of the form's line and entry layers whose centres lie below the line.
  if (auto* drawing = dynamic_cast<kDrawing*>(machine.Qry_Drawing())) {
    for (const char* name : kFormLayers) {
      kLayer* layer = drawing->Qry_Layer(name);
      if (layer == nullptr)
        continue;
      for (const auto& shape : layer->Qry_Shapes().Qry_Members()) {
        if (!(CentreY(*shape) < y))
          continue;
        path = {layer->Qry_Id(), shape->Qry_Id()};
        AddShapeMove(machine, delta);
      }
    }
  }
  path = saved;
}

void flLine::Exec_DragMove(event_mouse& event, kShape* shape)
{
  auto* layout = dynamic_cast<IFormLayout*>(shape);
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (layout == nullptr || tracker == nullptr)
    return;
  const olLn shown = Qry_JoinedLine();

  // Every step starts again from the layout as the drag found it.
  layout->Exec_RestoreDragStart();
  const olLn placed = Qry_Line();

  const std::int32_t kind = tracker->Qry_DragKind();
  Exec_NoteFreeDrag(event);
  if (kind == kDragStartGrip || kind == kDragEndGrip) {
    SnapGripAboutFixedEnd(event, kind, 0.0);
    // The first other line the pointer comes near takes it onto its joined segment, marked there.
    if (SnapGripToOthers(event, OtherMembers(LinesOf(layout->Qry_FormMembers()))) && event.context != nullptr)
      event.context->Exec_MarkPoint(event.point);
  }
  if (kind >= kDragWhole && kind <= kDragEndGrip)
    Exec_DragTo(event.point, shape);

  layout->Qry_FormMembers().Exec_JoinLines(*this, placed);
  layout->Exec_Recalc();

  if (SDC* dc = Qry_EventDC(event.context)) {
    const DrawStateGuard feedback(*dc, FeedbackStyle());
    Qry_JoinedLine().Draw(*dc);
    dc->MoveTo(shown.Qry_Start());
    dc->LineTo(shown.Qry_End());
  }
}

void flLine::Exec_DragTo(const SPoint& point, kShape* shape)
{
  auto* layout = dynamic_cast<IFormLayout*>(shape);
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (layout == nullptr || tracker == nullptr)
    return;
  Exec_DragCentreLine(point, tracker->Qry_StartPoint(), OtherMembers(LinesOf(layout->Qry_FormMembers())));
}
