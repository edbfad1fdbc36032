// The circuit on screen: its members and label painted, the label laid out above the frame, the
// handles (the selected member's, else the world lines of the cache), bounds, hit tests, the member
// selection, and the style it hands on to its members.
#include "geometry/PointMath.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksText.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/kCircuit.h"
#include "structures/joins/CompoundFrame.h"
#include "structures/joins/CompoundMembers.h"

#include <cmath>

bool kCircuit::Qry_LabelRect(SDC& dc, SRect& rect, double& angle) const
{
  // g: 12 device pixels in world units, rounded half away from zero; a framed text grows by the
  // height of "A".
  const FrameLabelRules rules{static_cast<std::int64_t>(std::llround(kLabelSidePixels * dc.Qry_WorldUnitsPerPixel())),
                              true};
  return Qry_FrameLabelRect(dc, Qry_Style().Qry_Text(), m_frame, rules, rect, angle);
}

void kCircuit::Draw_Members(SDC& dc, bool keepBounds)
{
  kDCStateGuard guard(dc, Qry_Style());
  m_members.Draw(dc, *this);
  if (keepBounds)
    m_deviceBounds = m_members.Qry_DeviceBounds(dc, 0);
  SRect label;
  double angle = 0.0;
  if (ksText* text = Qry_Style().Qry_Text(); text != nullptr && Qry_LabelRect(dc, label, angle))
    text->Exec_Draw(dc, angle, label);
  guard.Restore();
}

void kCircuit::Draw(SDC& dc)
{
  Draw_Members(dc, true);
}

void kCircuit::Draw_Export(SDC& dc)
{
  Draw_Members(dc, false);
}

void kCircuit::Draw_Background(SDC&) {}

void kCircuit::Draw_TrackingAll(SDC& dc)
{
  Draw(dc);
  Draw_Handles(dc);
}

void kCircuit::Draw_Handles(SDC& dc)
{
  if (kShape* member = Qry_SelectedMember()) {
    member->Draw_Handles(dc);
    return;
  }
  if (m_worldLines.empty())
    Exec_Recalc();
  for (const olLn& line : m_worldLines)
    line.Draw(dc);
}

void kCircuit::Draw_Tracking(SDC& dc)
{
  if (kShape* member = Qry_SelectedMember()) {
    if (member->Qry_Style().Qry_DragTracker() != nullptr)
      member->Draw_Tracking(dc);
    return;
  }
  dc.Polygon(m_frame.Qry_Corners().data(), m_frame.Qry_Corners().size());
}

void kCircuit::Ntfy_event(event_drawWndState& event)
{
  constexpr int kErase = 1;
  constexpr int kRedraw = 2;
  if (!Qry_IsDragging() || (event.kind != kErase && event.kind != kRedraw))
    return;
  if (SDC* dc = Qry_EventDC(event.context))
    Draw_Tracking(*dc);
}

void kCircuit::Exec_BuildHandles(SDC& dc)
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_BuildHandles(dc);
  else
    kShape::Exec_BuildHandles(dc);
}

void kCircuit::Exec_DropHandleCache()
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_DropHandleCache();
  kShape::Exec_DropHandleCache();
}

void kCircuit::Exec_ResetHandles()
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_ResetHandles();
  m_deviceBounds = SRect();
  m_worldLines.clear();
  kShape::Exec_DropHandleCache();
}

void kCircuit::Exec_SetActiveHandle(int handleIndex)
{
  if (kShape* member = Qry_SelectedMember())
    member->Exec_SetActiveHandle(handleIndex);
  else
    kShape::Exec_SetActiveHandle(handleIndex);
}

void kCircuit::Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>&) {}

CHandlePoint* kCircuit::Qry_HitHandle(const SPoint& point, kDrawWndContext& context)
{
  if (kShape* member = Qry_SelectedMember())
    return member->Qry_HitHandle(point, context);
  return kShape::Qry_HitHandle(point, context);
}

bool kCircuit::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  kShape* member = Qry_SelectedMember();
  if (member == nullptr) {
    if (SDC* dc = Qry_EventDC(&context); dc != nullptr && Qry_Style().Qry_HandleCache() == nullptr)
      kShape::Exec_BuildHandles(*dc);
    return false;
  }
  if (!member->Exec_BeginHandleDrag(point, context))
    return false;
  Qry_Style().Exec_BeginDragTracker(*this, Qry_Bounds(), 0, point);
  return true;
}

SRect kCircuit::Qry_Bounds() const
{
  return m_members.Qry_Bounds();
}

SRect kCircuit::Qry_InvalidBounds(SDC& dc, int flag) const
{
  const SRect bounds = m_frame.Qry_DrawBounds(&dc, 0);
  if (flag == 0)
    return JoinedRects(UnionTextLayout(bounds, Qry_Style().Qry_Text()), m_deviceBounds);
  // With the members' device rectangle and the label's turned box.
  const SRect members = JoinedRects(bounds, m_members.Qry_DeviceBounds(dc, 0));
  SRect label;
  double angle = 0.0;
  return Qry_LabelRect(dc, label, angle) ? UnionTurnedBox(members, label, angle) : members;
}

bool kCircuit::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // 1. The laid-out label.
  // The laid-out label.
  if (IsInTextLayout(Qry_Style().Qry_Text(), point))
    return true;
  // 2. The frame widened on every side by the tolerance rounded up (held to the coordinate range).
  cfRect widened = m_frame;
  const double grow = std::ceil(std::max(0.0, tolerance));
  const auto margin = static_cast<std::int32_t>(std::min(grow, 1073741823.0));
  widened.SetWidth(
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{m_frame.Qry_Width()} + 2 * margin, 2147483647)));
  widened.SetHeight(
      static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{m_frame.Qry_Height()} + 2 * margin, 2147483647)));
  const auto& corners = widened.Qry_Corners();
  if (IsPointInPolygon(point, corners.data(), static_cast<std::ptrdiff_t>(corners.size())))
    return true;
  // 3. The elements, which may reach beyond the frame.
  std::vector<kShape*> elements;
  m_members.Qry_Elements(elements);
  for (const kShape* element : elements)
    if (element->Qry_IsNear(point, tolerance))
      return true;
  return false;
}

double kCircuit::Qry_Distance(const SPoint& point) const
{
  return m_members.Qry_NearestDistance(point);
}

kShape* kCircuit::Exec_SelectAt(const event_mouse& event)
{
  SDC* dc = Qry_EventDC(event.context);
  // 1. The last member near the point where the left button went down.
  kShape* hit = Qry_LastMemberNear(m_members, event.anchor, dc);
  kShape* selected = Qry_SelectedMember();
  // 2. The selected member again: nothing changes.
  if (selected != nullptr && selected == hit)
    return hit;
  if (selected != nullptr) {
    // 3. Another member or none: the old selection goes with its handles.
    if (event.context != nullptr)
      m_members.Exec_DeselectAll(*event.context);
    kShape::Exec_DropHandleCache();
    if (hit != nullptr) {
      if (event.context != nullptr)
        m_members.Exec_SelectAndInvalidate(*hit, *event.context);
      else
        m_members.Exec_Select(*hit);
      return hit;
    }
    if (dc != nullptr)
      event.context->InvalidateWorldRect(Qry_InvalidBounds(*dc, 1));
    return nullptr;
  }
  // 4. Nothing was selected.
  if (hit == nullptr)
    return nullptr;
  m_members.Exec_Select(*hit);
  if (dc != nullptr)
    event.context->InvalidateWorldRect(Qry_InvalidBounds(*dc, 1));
  return hit;
}

void kCircuit::Ntfy_deselected(kDrawWndContext& context)
{
  m_members.Exec_DeselectAll(context);
  kShape::Exec_DropHandleCache();
}

void kCircuit::SetStyleDeep(const kStyle& style)
{
  // The members' style: the given one with the circuit's own width and fill state kept.
  kStyle members(style);
  const kStyle& own = Qry_Style();
  if (own.Qry_IncludeBits(kStyle::kIncludeProfile))
    members.SetProfile(own.Qry_RawProfile());
  if (own.Qry_IncludeBits(kStyle::kIncludeFillState)) {
    members.SetIncludeBits(kStyle::kIncludeFillState);
    if (own.Qry_FlagBits(kStyle::kFlagNoFill))
      members.SetFlagBits(kStyle::kFlagNoFill);
  }
  Qry_Style().Assign(style);
  m_members.Exec_SetStyleAll(members);
  Exec_Recalc();
}

void kCircuit::Exec_ApplyStyleToParts()
{
  const kStyle own(Qry_Style());
  m_members.Exec_SetStyleAll(own);
  Exec_Recalc();
}
