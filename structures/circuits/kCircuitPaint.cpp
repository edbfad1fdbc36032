// The circuit on screen: its members and label painted, the label laid out above the frame, the
// handles (the selected member's, else the world lines of the cache), bounds, hit tests, the member
// selection, and the style it hands on to its members.
#include "geometry/PointMath.h"
#include "geometry/figures/TouchScreenMode.h"
#include "geometry/figures/event_mouse.h"
#include "geometry/figures/kDrawWndContext.h"
#include "shapes/dc/EventDC.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"
#include "structures/circuits/ceElement.h"
#include "structures/circuits/kCircuit.h"

#include <cmath>
#include <numbers>

namespace {
// The label keeps this many device pixels from either side of the frame.
constexpr double kLabelSidePixels = 12.0;
// Half a degree: the label's angle snaps to a multiple of a right angle within it.
constexpr double kLabelAngleTolerance = 0.0087266465;
// A click picks a member within this many device pixels (four times as many in touch-screen mode).
constexpr double kPickPixels = 3.0;
constexpr double kPickTouchFactor = 4.0;

SRect Joined(const SRect& a, const SRect& b)
{
  if (a.IsNull())
    return b;
  if (b.IsNull())
    return a;
  SRect joined = a;
  joined.Union(b);
  return joined;
}
}  // namespace

bool kCircuit::Qry_LabelRect(SDC& dc, SRect& rect, double& angle) const
{
  const ksText* text = Qry_Style().Qry_Text();
  if (text == nullptr || text->Qry_String().empty())
    return false;
  const SPoint c = m_frame.Qry_FigureCenter();
  const std::int64_t w = m_frame.Qry_Width();
  const std::int64_t h = m_frame.Qry_Height();
  // 1. g: 12 device pixels in world units, rounded half away from zero; hh: half the height
  // rounded up. The wrapping box: the frame's width less g a side, as high as the frame.
  const auto g = static_cast<std::int64_t>(std::llround(kLabelSidePixels * dc.Qry_WorldUnitsPerPixel()));
  const std::int64_t hh = (h + 1) / 2;
  const std::int64_t half = (w + 1) / 2 - g;
  SRect box(SaturateCoordinate(c.x - half), SaturateCoordinate(c.y + hh), SaturateCoordinate(c.x + half),
            SaturateCoordinate(c.y - hh));
  // 2. The wrapped text's extent; a framed text adds 8 and 4 hundredths of five heights of "A",
  // and 2, to its width and height (integer arithmetic in 64 bits).
  std::vector<std::string> lines;
  SIZE size = dc.Exec_WrapText(text->Qry_String(), lines, box, text->Qry_BreakMode());
  if (text->Qry_Margin() > 0) {
    const std::int64_t a = 5 * std::int64_t{dc.Qry_TextExtent("A").cy};
    size.cx = static_cast<LONG>(std::clamp<std::int64_t>(size.cx + a * 8 / 100 + 2, 0, 2147483647));
    size.cy = static_cast<LONG>(std::clamp<std::int64_t>(size.cy + a * 4 / 100 + 2, 0, 2147483647));
  }
  // 3. Wider text widens both sides by half the excess, rounded up.
  const std::int64_t excess = std::int64_t{size.cx} - box.Width();
  if (excess > 0) {
    const std::int64_t grow = (excess + 1) / 2;
    box.left = SaturateCoordinate(box.left - grow);
    box.right = SaturateCoordinate(box.right + grow);
  }
  // 4. The box as high as the text with its bottom on the frame's top; its centre hh + (height +
  // 1) / 2 above the frame centre, turned with the frame about that centre.
  box.bottom = box.top;
  box.top = SaturateCoordinate(std::int64_t{box.bottom} + size.cy);
  const SPoint above(c.x, SaturateCoordinate(c.y + hh + (std::int64_t{size.cy} + 1) / 2));
  const SPoint labelCentre = TurnedAbout(above, m_frame.Qry_Rotation(), c);
  const SPoint boxCentre = box.Qry_Center();
  box.Offset(SaturateCoordinate(std::int64_t{labelCentre.x} - boxCentre.x),
             SaturateCoordinate(std::int64_t{labelCentre.y} - boxCentre.y));
  rect = box;
  // 5. The frame's rotation in [0, 2 pi), less pi between a quarter and three quarters of a turn,
  // so that the text stays upright.
  angle = NormalizeAngle(m_frame.Qry_Rotation(), kLabelAngleTolerance);
  if (angle > std::numbers::pi / 2.0 && angle < 3.0 * std::numbers::pi / 2.0)
    angle -= std::numbers::pi;
  return true;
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
  SRect bounds = m_frame.Qry_DrawBounds(&dc, 0);
  const ksText* text = Qry_Style().Qry_Text();
  if (flag != 0) {
    bounds = Joined(bounds, m_members.Qry_DeviceBounds(dc, 0));
    SRect label;
    double angle = 0.0;
    if (Qry_LabelRect(dc, label, angle)) {
      // The turned label's corners.
      const SPoint centre = label.Qry_Center();
      for (SPoint corner : {SPoint(label.left, label.top), SPoint(label.right, label.top),
                            SPoint(label.right, label.bottom), SPoint(label.left, label.bottom)})
        bounds = UnionRectPoint(bounds, TurnedAbout(corner, angle, centre));
    }
    return bounds;
  }
  if (text != nullptr && text->Qry_Layout() != nullptr)
    for (const SPoint& corner : text->Qry_Layout()->corners)
      bounds = bounds.IsNull() ? SRect::FromPoints(corner, corner) : UnionRectPoint(bounds, corner);
  return Joined(bounds, m_deviceBounds);
}

bool kCircuit::Qry_IsNear(const SPoint& point, double tolerance) const
{
  // 1. The laid-out label.
  if (const ksText* text = Qry_Style().Qry_Text(); text != nullptr && text->Qry_Layout() != nullptr) {
    const auto& corners = text->Qry_Layout()->corners;
    if (IsPointInPolygon(point, corners.data(), static_cast<std::ptrdiff_t>(corners.size())))
      return true;
  }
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
  const double perPixel = dc != nullptr ? dc->Qry_WorldUnitsPerPixel() : 1.0;
  const double tolerance = kPickPixels * perPixel * (IsTouchScreenMode() ? kPickTouchFactor : 1.0);
  // 1. The last member near the point where the left button went down.
  kShape* hit = nullptr;
  const auto& members = m_members.Qry_Members();
  for (auto it = members.rbegin(); it != members.rend(); ++it)
    if ((*it)->Qry_IsNear(event.anchor, tolerance)) {
      hit = it->get();
      break;
    }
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
