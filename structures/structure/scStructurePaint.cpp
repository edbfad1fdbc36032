// The structure on screen: its members and its label painted, the label laid out above the frame,
// the handles (the focus member's, else the rotation handle of its own cache), bounds and hit tests,
// and the style it hands on to its walls.
#include "core/base/MathUtil.h"
#include "core/language/LoadResString.h"
#include "geometry/PointMath.h"
#include "geometry/figures/handles/CCircleHandlePoint.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/seams/IWallElement.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksText.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/structure/scStructure.h"
#include "structures/walls/seWall.h"

#include <cmath>

// The label's box is worked out anew from the frame at each call, never stored. The side allowance
// is a fixed number of pixels turned into world units: at 2 world units per pixel it is twice what
// it is at 1, before rounding, so it looks the same at each zoom. Callers use the rectangle and
// angle only when the result is true.
bool scStructure::Qry_LabelRect(SDC& dc, SRect& rect, double& angle) const
{
  // A framed text grows by the width of "A".
  const FrameLabelRules rules{RoundToInt(kLabelSidePixels * dc.Qry_WorldUnitsPerPixel()), false};
  return Qry_FrameLabelRect(dc, Qry_Style().Qry_Text(), m_frame, rules, rect, angle);
}

// Screen and export painting share this path. The label is painted after the members so that they
// cannot cover it.
void scStructure::Draw_Members(SDC& dc, bool keepBounds)
{
  kDCStateGuard guard(dc, Qry_Style());
  m_members.Exec_DrawAll(dc);
  // The rectangle just painted is remembered for Qry_InvalidBounds, which joins it in when its
  // flag is 0, so the place where the members last stood is covered even after they have moved. An
  // export leaves it alone, because it says nothing about what the screen shows.
  if (keepBounds)
    m_paintBounds = m_members.Qry_DeviceBounds(dc, 0);
  SRect label;
  double angle = 0.0;
  if (ksText* text = Qry_Style().Qry_Text(); text != nullptr && Qry_LabelRect(dc, label, angle))
    text->Exec_Draw(dc, angle, label);
  guard.Restore();
}

void scStructure::Draw(SDC& dc)
{
  Draw_Members(dc, true);
}

void scStructure::Draw_Export(SDC& dc)
{
  Draw_Members(dc, false);
}

void scStructure::Draw_TrackingAll(SDC& dc)
{
  Draw(dc);
  Draw_Handles(dc);
}

void scStructure::Draw_Handles(SDC& dc)
{
  kShape* focus = nullptr;
  if (!Qry_FocusMember(focus)) {
    Draw_OwnDimLinesXor(dc);
    return;
  }
  focus->Draw_Handles(dc);
  // A wall's doors and windows stay visible over its feedback.
  if (dynamic_cast<seWall*>(focus) != nullptr) {
    std::vector<kShape*> elements;
    m_members.Qry_ElementsOfWall(focus->Qry_Id(), elements);
    for (kShape* element : elements)
      element->Draw(dc);
  }
  // The exclusive-or lines come last. Were the doors and windows painted over them, a second pass
  // over the same pixels would no longer take the lines off.
  Draw_MemberDimLinesXor(dc, *focus);
}

// The focus member's handles stand in for the structure's own. Building, dropping, activating and
// hit testing must all make this same choice, or handles would be built in one cache and looked
// for in the other.
void scStructure::Exec_BuildHandles(SDC& dc)
{
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus))
    focus->Exec_BuildHandles(dc);
  else
    kShape::Exec_BuildHandles(dc);
}

void scStructure::Exec_DropHandleCache()
{
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus))
    focus->Exec_DropHandleCache();
  else
    kShape::Exec_DropHandleCache();
}

void scStructure::Exec_ResetHandles()
{
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus)) {
    focus->Exec_ResetHandles();
    return;
  }
  // The structure's caches go only when no member has the focus. An empty line set is the signal
  // on which the drawing methods build the lines again.
  m_paintBounds = SRect();
  m_dimLines.clear();
  m_refCopies.clear();
  kShape::Exec_ResetHandles();
}

void scStructure::Exec_SetActiveHandle(int handleIndex)
{
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus))
    focus->Exec_SetActiveHandle(handleIndex);
  else
    kShape::Exec_SetActiveHandle(handleIndex);
}

void scStructure::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  // The point is computed once and then shared: label placement treats it as an obstacle, and
  // Exec_BeginHandleDrag compares the handle that was hit with it.
  if (!m_rotateHandle)
    m_rotateHandle = std::make_unique<SPoint>(Qry_RotateHandlePoint(dc));
  handles.push_back(std::make_unique<CCircleHandlePoint>(*m_rotateHandle, *m_rotateHandle, this, kRotateHandleId,
                                                         kRotateHandleKind, 0, dc));
}

CHandlePoint* scStructure::Qry_HitHandle(const SPoint& point, kDrawWndContext& context)
{
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus))
    return focus->Qry_HitHandle(point, context);
  return kShape::Qry_HitHandle(point, context);
}

bool scStructure::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  kShape* focus = nullptr;
  if (Qry_FocusMember(focus)) {
    // The member must accept the drag first. Only then does the structure start a tracker of its
    // own, of kind 0, so a refused drag leaves none behind.
    if (!focus->Exec_BeginHandleDrag(point, context))
      return false;
    Qry_Style().Exec_BeginDragTracker(*this, Qry_Bounds(), 0, point);
    return true;
  }
  const CHandlePoint* handle = kShape::Qry_HitHandle(point, context);
  // Only a handle lying exactly on the cached rotation point starts a rotation, so the cache must
  // still hold the point from which the handle was made.
  if (handle == nullptr || !m_rotateHandle || handle->Qry_Position() != *m_rotateHandle)
    return false;
  SDC* dc = Qry_EventDC(&context);
  const SRect start = dc != nullptr ? Qry_InvalidBounds(*dc, 0) : Qry_Bounds();
  ksDragTracker* tracker = Qry_Style().Exec_BeginDragTracker(*this, start, kRotateDragKind, point);
  if (tracker == nullptr)
    return false;
  const SPoint centre = m_frame.Qry_FigureCenter();
  // The tracker starts from the angle the handle already has about the frame's centre, which is
  // also the pivot, so turning is measured from there and not from zero.
  tracker->SetValue(ReverseLineAngle(centre, *m_rotateHandle));
  tracker->SetPivot(centre);
  tracker->SetCurrentPoint(point);
  return true;
}

SRect scStructure::Qry_Bounds() const
{
  return m_frame.Qry_BoundingRect();
}

// Flag 0 relies on what is already known: the frame, the text's last layout and the last painted
// rectangle. Any other flag measures the members and the turned label now. Both then pass through
// JoinExteriorDimLines, which for a drag image rebuilds stale lines only when the flag is not 0.
SRect scStructure::Qry_InvalidBounds(SDC& dc, int flag) const
{
  const SRect bounds = m_frame.Qry_BoundingRect();
  SRect rect;
  if (flag == 0) {
    rect = JoinedRects(UnionTextLayout(bounds, Qry_Style().Qry_Text()), m_paintBounds);
  } else {
    // With the members' device rectangle and the label's turned box.
    const SRect members = JoinedRects(bounds, m_members.Qry_DeviceBounds(dc, 0));
    SRect label;
    double angle = 0.0;
    rect = Qry_LabelRect(dc, label, angle) ? UnionTurnedBox(members, label, angle) : members;
  }
  return JoinExteriorDimLines(rect, dc, flag);
}

// The tolerance widens the hit area of doors and windows only; the label and the frame are tested
// as they are.
bool scStructure::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // The laid-out label.
  if (IsInTextLayout(Qry_Style().Qry_Text(), point))
    return true;
  if (m_frame.Qry_Contains(point))
    return true;
  // Doors and windows answer; the walls lie inside the frame.
  for (const auto& member : m_members.Qry_Members())
    if (dynamic_cast<const IWallElement*>(member.get()) != nullptr && member->Qry_IsNear(point, tolerance))
      return true;
  return false;
}

double scStructure::Qry_Distance(const SPoint& point) const
{
  return m_members.Qry_NearestDistance(point);
}

UINT scStructure::Qry_HintText(std::string& text) const
{
  const UINT id = IsTouchScreenMode() ? kTouchHint : kHint;
  text = LoadResString(id);
  return id;
}

void scStructure::Ntfy_deselected(kDrawWndContext& context)
{
  m_members.Exec_DeselectAll(context);
  // Only the marks are cleared and nothing is painted. Exec_EraseDimLines skips unmarked lines, so
  // a later erase cannot paint these back on by exclusive-or.
  for (const auto& line : m_dimLines)
    line->SetLabelDrawn(false);
  // The call names the base class so that the structure's own cache is dropped, whatever member
  // the virtual method would pass it to.
  kShape::Exec_DropHandleCache();
}

void scStructure::Ntfy_event(event_drawWndState& event)
{
  enum WindowState : int { kViewChanged = 0, kAboutToScroll = 1, kScrolled = 2 };
  switch (event.kind) {
  case kViewChanged:
    // The lines' offset is counted in device pixels and their labels are placed for one view, so a
    // changed view needs a new set, built at the next use.
    m_dimLines.clear();
    return;
  case kAboutToScroll:
  case kScrolled: {
    SDC* dc = Qry_EventDC(event.context);
    if (dc == nullptr || !Qry_IsDragging())
      return;
    // Each exclusive-or draw takes the feedback off before the scroll and puts it back after.
    kShape* member = nullptr;
    if (Qry_MemberDragging(member))
      if (ksDragTracker* tracker = member->Qry_Style().Qry_DragTracker())
        tracker->Exec_DrawDimLines(*dc);
    Draw_Tracking(*dc);
    return;
  }
  default:
    return;
  }
}

void scStructure::Ntfy_broadcast(const std::string& key, const std::string& data, kBroadcastResources& resources)
{
  if (key == "OPTCHANGE")
    m_dimLines.clear();
  kShape::Ntfy_broadcast(key, data, resources);
}

kStyle scStructure::Qry_WallStyle(const kStyle& style) const
{
  kStyle walls(style);
  const kStyle& own = Qry_Style();
  if (own.Qry_IncludeBits(kStyle::kIncludeProfile))
    walls.SetProfile(own.Qry_RawProfile());
  if (own.Qry_IncludeBits(kStyle::kIncludeFillState)) {
    walls.SetIncludeBits(kStyle::kIncludeFillState);
    if (own.Qry_FlagBits(kStyle::kFlagNoFill))
      walls.SetFlagBits(kStyle::kFlagNoFill);
  }
  return walls;
}

void scStructure::SetStyle(const kStyle& style)
{
  // This must come before the assignment: Qry_WallStyle reads the structure's present style, and
  // its profile and fill settings would otherwise already be replaced by the new ones.
  const kStyle walls = Qry_WallStyle(style);
  Qry_Style().Assign(style);
  m_members.Exec_SetStyleAll(walls);
  Exec_Recalc();
}

void scStructure::Exec_ApplyStyleToParts()
{
  const kStyle own(Qry_Style());
  m_members.Exec_SetStyleAll(Qry_WallStyle(own));
  Exec_Recalc();
}
