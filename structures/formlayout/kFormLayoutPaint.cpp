// The form layout on screen: its members painted, the handles (the selected member's, else the
// cached joined segments), the drag feedback, the member selection, and the style it hands on to
// its lines and tags.
#include "geometry/figures/dc/DrawStateGuard.h"
#include "geometry/figures/dc/DrawStyle.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/formlayout/kFormLayout.h"
#include "structures/joins/CompoundMembers.h"

void kFormLayout::Draw(SDC& dc)
{
  kDCStateGuard guard(dc, Qry_Style());
  m_members.Draw(dc, *this);
  guard.Restore();
  m_paintedBounds = m_members.Qry_DeviceBounds(dc, 0);
}

void kFormLayout::Draw_Handles(SDC& dc)
{
  if (kShape* member = Qry_SelectedMember()) {
    member->Draw_Handles(dc);
    return;
  }
  if (m_segments.empty())
    Exec_Recalc();
  for (const olLn& segment : m_segments)
    segment.Draw(dc);
}

kShape* kFormLayout::Qry_DraggedMember() const
{
  kShape* member = Qry_SelectedMember();
  return member != nullptr && member->Qry_IsDragging() ? member : nullptr;
}

void kFormLayout::Draw_Tracking(SDC& dc)
{
  if (kShape* member = Qry_SelectedMember()) {
    if (member->Qry_IsDragging())
      member->Draw_Tracking(dc);
    return;
  }
  const DrawStateGuard feedback(dc, FeedbackStyle());
  const auto& corners = m_boundsRect.Qry_Corners();
  dc.Polygon(corners.data(), corners.size());
}

void kFormLayout::Ntfy_event(event_drawWndState& event)
{
  constexpr int kErase = 1;
  constexpr int kRedraw = 2;
  if (!Qry_IsDragging() || (event.kind != kErase && event.kind != kRedraw))
    return;
  if (SDC* dc = Qry_EventDC(event.context))
    Draw_Tracking(*dc);
}

void kFormLayout::Exec_BuildHandles(SDC& dc)
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_BuildHandles(dc);
  kShape::Exec_BuildHandles(dc);
}

void kFormLayout::Exec_DropHandleCache()
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_DropHandleCache();
  kShape::Exec_DropHandleCache();
}

void kFormLayout::Exec_ResetHandles()
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_ResetHandles();
  kShape::Exec_ResetHandles();
}

void kFormLayout::Exec_SetActiveHandle(int handleIndex)
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_SetActiveHandle(handleIndex);
  kShape::Exec_SetActiveHandle(handleIndex);
}

void kFormLayout::Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>&) {}

CHandlePoint* kFormLayout::Qry_HitHandle(const SPoint& point, kDrawWndContext& context)
{
  if (kShape* member = Qry_SelectedMember())
    return member->Qry_HitHandle(point, context);
  return kShape::Qry_HitHandle(point, context);
}

void kFormLayout::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  if (const kShape* member = Qry_SelectedMember())
    member->Exec_WriteMeasurements(out, scale);
  else
    m_boundsRect.Exec_WriteMeasurements(out, scale);
}

kShape* kFormLayout::Exec_SelectAt(const event_mouse& event)
{
  SDC* dc = Qry_EventDC(event.context);
  // 1. The last member near the point where the left button went down.
  kShape* hit = Qry_LastMemberNear(m_members, event.anchor, dc);
  kShape* selected = Qry_SelectedMember();
  // 2. The selected member again: nothing changes.
  if (selected != nullptr && selected == hit)
    return hit;
  // 3. Another member or none: the old selection goes with the layout's handles.
  if (selected != nullptr) {
    if (event.context != nullptr)
      m_members.Exec_DeselectAll(*event.context);
    kShape::Exec_DropHandleCache();
  }
  // 4. The member hit is selected and shown.
  if (hit != nullptr) {
    if (event.context != nullptr)
      m_members.Exec_SelectAndInvalidate(*hit, *event.context);
    else
      m_members.Exec_Select(*hit);
  }
  // 5. The layout is shown anew when it had no selection or lost it.
  if ((selected == nullptr || hit == nullptr) && dc != nullptr)
    event.context->InvalidateWorldRect(Qry_InvalidBounds(*dc, 1));
  return hit;
}

void kFormLayout::Ntfy_deselected(kDrawWndContext& context)
{
  m_members.Exec_DeselectAll(context);
  kShape::Exec_DropHandleCache();
}

void kFormLayout::Exec_ApplyStyleDeep(const kStyle& style)
{
  // The lines' style: S with the layout's own profile, absent-line mark and components over it.
  kStyle lines(style);
  const kStyle& own = Qry_Style();
  WORD profile = 0;
  if (own.Qry_Profile(profile))
    lines.SetProfile(profile);
  if (own.Qry_FlagBits(kStyle::kFlagNoLine))
    lines.SetFlagBits(kStyle::kFlagNoLine);
  own.Exec_MergeTo(lines);
  Qry_Style().Assign(style);
  m_members.Exec_SetStyleAll(lines);
  Exec_Recalc();
}

void kFormLayout::Exec_ApplyStyleToParts()
{
  const kStyle own(Qry_Style());
  m_members.Exec_SetStyleAll(own);
  Exec_Recalc();
}
