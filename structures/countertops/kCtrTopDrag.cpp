// Dragging a countertop: the whole shape moved or turned, recorded at the end as one offset or
// rotation that its dependents share; and its grips, which lengthen, deepen or turn sections and
// end as one snapshot.
#include "core/base/MathUtil.h"
#include "geometry/PointMath.h"
#include "geometry/SVector.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/seams/ICmdMachine.h"
#include "shapes/shape/DependentCarry.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/countertops/CtrGripOffset.h"
#include "structures/countertops/CtrRounding.h"
#include "structures/countertops/kCtrTop.h"
#include "structures/walls/WallMath.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr UINT kCtrMoveTitle = 5553;    // "Move Shape."
constexpr UINT kCtrRotateTitle = 7102;  // "Rotate Shape."
// The layer's mark on the copy of a structure that it drags out, in the run-time state word.
constexpr DWORD kCtrCopyDragMark = 0x2;
// An end section turned closer than this to its neighbour goes back.
constexpr double kCtrFoldLimit = kPi / 6.0;
// Section angles within half a degree of 0 are 0.
constexpr double kCtrAngleSnap = 0.0087266465;
// A depth never exceeds this share of the opposite edge's neighbouring lines.
constexpr double kCtrDepthShare = 0.9;

// The counter-clockwise turn about the centre from the direction to `from` to the direction to
// `to`, within half a turn either way.
double CtrTurn(const SPoint& centre, const SPoint& from, const SPoint& to)
{
  // LineAngle grows clockwise: the start direction less the new one turns counter-clockwise.
  return std::remainder(LineAngle(centre, from) - LineAngle(centre, to), 2.0 * kPi);
}

bool IsCtrGripType(std::uint32_t type)
{
  switch (type) {
  case kCtrTop::kStartGrip:
  case kCtrTop::kEndGrip:
  case kCtrTop::kRotateSectionGrip:
  case kCtrTop::kDepthFromB:
  case kCtrTop::kDepthFromA:
    return true;
  default:
    return false;
  }
}
}  // namespace

void kCtrTop::Exec_KeepInPlace(const SPoint& from, const SPoint& to)
{
  m_start.Offset(PointDifference(from, to));
  Exec_Rebuild();
}

void kCtrTop::Exec_DragSectionEnd(GripType type, std::size_t section, const SPoint& point, double offset)
{
  const olLn line = m_centreLines[section];
  // The end that stays: the section's end for its start grip, its start for its end grip.
  const SPoint fixed = type == kStartGrip ? line.Qry_End() : line.Qry_Start();
  const SPoint moving = type == kStartGrip ? line.Qry_Start() : line.Qry_End();
  // Whether the pointer lies on the section's side of the perpendicular through the fixed end: the
  // scalar product of fixed->moving and fixed->point, in 64 bits.
  const std::int64_t along = (std::int64_t{moving.x} - fixed.x) * (std::int64_t{point.x} - fixed.x) +
                             (std::int64_t{moving.y} - fixed.y) * (std::int64_t{point.y} - fixed.y);
  // The new length: the pointer's distance from that end and the grip's own offset, at least 25; a
  // pointer at or past the fixed end gives the shortest section.
  const double reach = along > 0 ? SPoint::Distance(point, fixed) + offset : 0.0;
  m_sections[section]->SetLength(std::max(kShortestDrag, reach));
  Exec_Rebuild();
  // A start grip leaves the section's end where it was: the chain before it moves back.
  if (type == kStartGrip)
    Exec_KeepInPlace(fixed, m_centreLines[section].Qry_End());
}

void kCtrTop::Exec_DragLastSectionAngle(std::size_t section, const SPoint& point)
{
  kCtrSeg& dragged = *m_sections[section];
  const double old = dragged.Qry_Angle();
  // The section points from its start to the pointer (counter-clockwise, normalised).
  dragged.SetAngle(NormalizeAngle(ReverseLineAngle(m_centreLines[section].Qry_Start(), point), kCtrAngleSnap));
  Exec_Rebuild();
  // Folded closer than 30 degrees onto the section before it: the turn is undone.
  if (Qry_EndJointAngle(section) < kCtrFoldLimit) {
    dragged.SetAngle(old);
    Exec_Rebuild();
  }
}

void kCtrTop::Exec_DragFirstSectionAngle(const SPoint& point)
{
  kCtrSeg& dragged = *m_sections[0];
  const double old = dragged.Qry_Angle();
  const SPoint end = m_centreLines[0].Qry_End();
  if (point == end)
    return;
  // The section's new start: its length from its end toward the pointer, rounded.
  SPoint start = end;
  start.MoveToward(point, dragged.Qry_Length());
  // It points from there to its end (counter-clockwise, normalised and snapped).
  dragged.SetAngle(NormalizeAngle(ReverseLineAngle(start, end), kCtrAngleSnap));
  Exec_Rebuild();
  // Folded closer than 30 degrees onto the next section: the turn is undone.
  if (Qry_EndJointAngle(0) < kCtrFoldLimit) {
    dragged.SetAngle(old);
    Exec_Rebuild();
  }
  // The section turned about its end: the start point follows so that the end stays.
  Exec_KeepInPlace(end, m_centreLines[0].Qry_End());
}

void kCtrTop::Exec_DragDepth(GripType type, std::size_t section, const SPoint& point)
{
  // The edge the depth is measured from: the one opposite the grip.
  std::vector<olLn> kCtrTop::*const opposite = type == kDepthFromB ? &kCtrTop::m_edgeB : &kCtrTop::m_edgeA;
  const std::vector<olLn> before = this->*opposite;
  // The pointer's distance from the opposite line, at most 90 % of its neighbours, at least 25.
  double depth = DistanceToLine(point, before[section].Qry_Start(), before[section].Qry_End());
  if (section > 0)
    depth = std::min(depth, kCtrDepthShare * before[section - 1].Qry_Length());
  if (section + 1 < before.size())
    depth = std::min(depth, kCtrDepthShare * before[section + 1].Qry_Length());
  m_sections[section]->SetDepth(std::max(depth, kShortestDrag));
  Exec_Rebuild();
  const std::vector<olLn> after = this->*opposite;
  if (after.size() != before.size())
    return;
  // Each section beside and at the dragged one grows by what its opposite line lost, so that the
  // opposite edge keeps its lengths; none gets shorter than 25.
  const std::size_t first = section == 0 ? 0 : section - 1;
  for (std::size_t k = first; k <= section + 1 && k < after.size(); ++k) {
    const double lost = before[k].Qry_Length() - after[k].Qry_Length();
    m_sections[k]->SetLength(std::max(kShortestDrag, m_sections[k]->Qry_Length() + RoundHalfAwayFromZero(lost)));
  }
  Exec_Rebuild();
  // The first section: the start point moves so that the opposite edge starts where it did.
  if (section == 0)
    Exec_KeepInPlace(before[0].Qry_Start(), (this->*opposite)[0].Qry_Start());
}

void kCtrTop::Exec_DragMove(event_mouse& event, kShape* shape)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  const std::int32_t kind = tracker != nullptr ? tracker->Qry_DragKind() : 0;
  switch (kind) {
  case kGripDrag: {
    const auto code = static_cast<std::uint32_t>(tracker->Qry_HandleIndex());
    const std::size_t section = code & 0xFFFF;
    const std::size_t n = m_centreLines.size();
    const bool snaps = event.IsControlDown() && !event.xSnapped && !event.ySnapped;
    if ((code >> 16) != kRotateSectionGrip || !snaps || n < 2 || (section != 0 && section + 1 != n))
      break;
    // The pointer's direction from the pivot in 15-degree steps: the last section turns about its
    // start, the first about its end.
    const SPoint pivot = section == 0 ? m_centreLines[0].Qry_End() : m_centreLines[section].Qry_Start();
    event.SetSnapPoint(SnapPointTo15Degrees(event.point, pivot));
    break;
  }
  case kMoveDrag:
  case kRotateDrag:
  default:
    break;
  }
  kShape::Exec_DragMove(event, shape);
}

void kCtrTop::Exec_DragTo(const SPoint& point, kShape* shape)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return;
  switch (tracker->Qry_DragKind()) {
  case kMoveDrag:
    kShape::Exec_DragTo(point, shape);
    return;
  case kRotateDrag:
    // From the countertop as the drag found it, turned as far as the grip went about the centre.
    LoadFromGlobalMem(tracker->Qry_Snapshot());
    Exec_RotateAround(CtrTurn(tracker->Qry_Pivot(), tracker->Qry_StartPoint(), point), tracker->Qry_Pivot());
    tracker->SetCurrentPoint(point);
    return;
  case kGripDrag: {
    const auto code = static_cast<std::uint32_t>(tracker->Qry_HandleIndex());
    const std::uint32_t type = code >> 16;
    const std::size_t section = code & 0xFFFF;
    const std::size_t n = m_sections.size();
    tracker->SetCurrentPoint(point);
    Exec_ResetHandles();
    if (n != m_centreLines.size() || tracker->Qry_Snapshot().IsNull() || !IsCtrGripType(type) || section >= n) {
      Exec_Rebuild();
      return;
    }
    // Start, end and depth grips apply the whole drag to the countertop as the drag found it; the
    // section rotation grips work on it as it stands.
    if (type != kRotateSectionGrip)
      LoadFromGlobalMem(tracker->Qry_Snapshot());
    switch (static_cast<GripType>(type)) {
    case kStartGrip:
    case kEndGrip:
      Exec_DragSectionEnd(static_cast<GripType>(type), section, point, Qry_CtrGripOffset(*tracker));
      return;
    case kRotateSectionGrip:
      if (n >= 2 && section + 1 == n)
        Exec_DragLastSectionAngle(section, point);
      else if (n >= 2 && section == 0)
        Exec_DragFirstSectionAngle(point);
      return;
    case kDepthFromB:
    case kDepthFromA:
      Exec_DragDepth(static_cast<GripType>(type), section, point);
      return;
    case kRotateShapeGrip:
      return;
    }
    return;
  }
  default:
    return;
  }
}

bool kCtrTop::Exec_EndDrag(event_mouse& event, ICmdMachine& machine)
{
  ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr)
    return false;
  CmdRequest request;
  bool carry = true;
  switch (tracker->Qry_DragKind()) {
  case kMoveDrag:
    // The whole way from where the drag began.
    request = machine.MakeRequest("kCmdOffset", kCtrMoveTitle);
    request.offset = PointDifference(tracker->Qry_CurrentPoint(), tracker->Qry_StartPoint());
    // A copy that the layer drags out moves alone; its mark goes.
    if (Qry_StateFlag(kCtrCopyDragMark) != 0) {
      SetEditState(Qry_EditState() & ~kCtrCopyDragMark);
      carry = false;
    }
    break;
  case kRotateDrag:
    request = machine.MakeRequest("kCmdRotate", kCtrRotateTitle);
    request.angle = CtrTurn(tracker->Qry_Pivot(), tracker->Qry_StartPoint(), tracker->Qry_CurrentPoint());
    request.centre = tracker->Qry_Pivot();
    break;
  case kGripDrag:
  default:
    Exec_ResetHandles();
    return kShape::Exec_EndDrag(event, machine);
  }
  // The feedback goes; the command makes the change from the countertop as the drag found it.
  if (SDC* dc = Qry_EventDC(event.context))
    Draw_Tracking(*dc);
  if (event.context != nullptr) {
    event.context->InvalidateWorldRect(tracker->Qry_StartRect());
    event.context->InvalidateWorldRect(Qry_Bounds());
  }
  LoadFromGlobalMem(tracker->Qry_Snapshot());
  Qry_Style().Exec_RemoveDragTracker();
  Exec_ResetHandles();
  // The dependents that follow it share the step, except other countertops.
  if (carry)
    CarryToDependents(*this, machine, request,
                      [](const kShape& dependent) { return dynamic_cast<const kCtrTop*>(&dependent) != nullptr; });
  machine.Exec_AddCmd(std::move(request));
  return true;
}
