// Dragging a wall inside its structure: the whole wall or one end, in the structure's local frame,
// each move starting again from the structure's snapshot and ending with its recalculation; the
// line width limit of the attribute panel.
#include "core/base/MathUtil.h"
#include "core/seams/model/IDrawing.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/seams/IEditingLayer.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/joins/LineMemberDrag.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {
// LINEWIDTH keeps a wall between one inch and ten feet.
constexpr double kThinnest = 1.0;
constexpr double kThickest = 10.0;
constexpr std::int32_t kInchUnit = 4;
constexpr std::int32_t kFootUnit = 2;

// The structure the command's path names above the wall: the path less its last element, looked up
// from the drawing.
scStructure* ParentOnPath(ICmdMachine& machine)
{
  auto* drawing = dynamic_cast<kShape*>(machine.Qry_Drawing());
  std::vector<DWORD>& path = machine.Qry_IdPath();
  if (drawing == nullptr || path.size() < 2)
    return nullptr;
  return dynamic_cast<scStructure*>(drawing->Qry_FindByIdDeep(path.data(), 0, static_cast<int>(path.size()) - 1));
}
// The structure's walls, in member order.
std::vector<kShape*> WallsOf(const scStructure& parent)
{
  std::vector<kShape*> walls;
  parent.Qry_Members().Qry_Walls(walls);
  return walls;
}
}  // namespace

void seWall::Exec_DragMove(event_mouse& event, kShape* shape)
{
  auto* parent = dynamic_cast<scStructure*>(shape);
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (parent == nullptr || tracker == nullptr)
    return;
  const cfRect before = Qry_TrackRect();
  SDC* dc = Qry_EventDC(event.context);
  // The lines hovering showed go once the wall starts to move.
  if (tracker->Qry_MoveCount() == 0 && dc != nullptr)
    parent->Exec_EraseWallDimLines(*dc, *this);
  tracker->Exec_CountMove();

  // Every move starts again from the structure as the drag found it.
  if (const ksDragTracker* structureDrag = parent->Qry_Style().Qry_DragTracker();
      structureDrag != nullptr && !structureDrag->Qry_Snapshot().IsNull())
    parent->LoadFromGlobalMem(structureDrag->Qry_Snapshot());
  const olLn moved = Qry_CentreLine();
  const SPoint c0 = parent->Qry_Members().Qry_WallBounds().Qry_Center();
  const double angle = parent->Qry_Angle();

  const std::int32_t kind = tracker->Qry_DragKind();
  Exec_NoteFreeDrag(event);
  if (kind == kDragWhole) {
    Exec_DragTo(event.point, parent);
  } else if (kind == kDragStartGrip || kind == kDragEndGrip) {
    SnapGripAboutFixedEnd(event, kind, angle);
    Exec_DragTo(event.point, parent);
  }

  parent->Qry_Members().Exec_JoinWalls(*this, moved);
  if (angle != 0.0) {
    // The walls' centre moved: shift everything so that the walls keep their place in the world.
    const SPoint c1 = parent->Qry_Members().Qry_WallBounds().Qry_Center();
    if (c1 != c0) {
      SPoint turned = c1;
      turned.RotateAbout(angle, c0);
      parent->Qry_Members().Exec_OffsetAll(PointDifference(turned, c1));
    }
  }
  parent->Exec_Recalc();

  if (dc != nullptr) {
    // The lines concerning the wall where it now lies, each key once, shown by the tracker.
    parent->Exec_BuildDimLines(0.0, *dc, false);
    ksDragTracker::DimLines lines;
    std::set<std::string> keys;
    for (IStructDimLine* line : parent->Qry_WallDimLines(*this, *dc, true, kind != kDragWhole))
      if (line->Qry_Key().empty() || keys.insert(line->Qry_Key()).second)
        lines.push_back(line->CloneLine());
    tracker->Exec_UpdateDimLines(lines, *dc);
    DrawTrackBand(*dc, before);
    DrawTrackBand(*dc, Qry_TrackRect());
  }
}

void seWall::Exec_DragTo(const SPoint& point, kShape* shape)
{
  const auto* parent = dynamic_cast<const scStructure*>(shape);
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (parent == nullptr || tracker == nullptr)
    return;
  Exec_DragCentreLine(parent->ToLocal(point), parent->ToLocal(tracker->Qry_StartPoint()),
                      OtherMembers(WallsOf(*parent)));
}

void seWall::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  scStructure* parent = ParentOnPath(machine);
  if (parent != nullptr && parent->Qry_Style().Qry_DragTracker() != nullptr)
    return;
  Exec_AttribEvent(event, machine);
  if (event.Qry_Attrib() != "LINEWIDTH")
    return;

  const kDgmScale* scale = nullptr;
  if (event.context != nullptr && event.context->HasDC())
    scale = &event.context->Qry_DC().Qry_Scale();
  const kDgmScale plain;
  const kDgmScale& units = scale != nullptr ? *scale : plain;
  const int thinnest = units.UnitsToLogical(kThinnest, kInchUnit);
  const int thickest = units.UnitsToLogical(kThickest, kFootUnit);
  const int profile = Qry_Style().Qry_RawProfile();
  const int limited = std::clamp<int>(profile, thinnest, std::max(thinnest, thickest));
  if (limited != profile)
    Qry_Style().SetProfile(static_cast<WORD>(std::clamp(limited, 0, 0xFFFF)));

  if (parent == nullptr)
    return;
  if (SDC* dc = Qry_EventDC(event.context))
    event.context->InvalidateWorldRect(parent->Qry_InvalidBounds(*dc, 1));
  // The structure hands its own profile on to all its walls with the layer's style.
  const auto* layer = dynamic_cast<const kShape*>(machine.Qry_PathLayer());
  const kStyle style(layer != nullptr ? layer->Qry_Style() : parent->Qry_Style());
  parent->SetStyle(style);
}
