// The garage door: its panel and overhead outline, their painting, its keywords and bounds.
#include "structures/openings/seGarageDoor.h"

#include "core/base/MathUtil.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SRect.h"
#include "shapes/dc/SDC.h"
#include "shapes/dc/kDCStateGuard.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/kStyle.h"
#include "structures/openings/OpeningEdit.h"
#include "structures/openings/OpeningPaint.h"

// Draws a door as a flat panel in the wall plus an optional dashed outline beside it, and reports
// bounds that hold both. The two rectangles start from the closed leaf line and pass through
// Qry_Swung, so they turn together by angle1 until Draw sets the angles to 0. Keywords change the
// shown flag or the sizes; the flag governs painting only, while the depth shapes the outline and
// the bounds alike.
IMPLEMENT_SERIAL(seGarageDoor, seDoor, SerialSchemaOf("seGarageDoor"))

namespace {
// The same title number as the door's size step in seDoorEdit.cpp.
constexpr UINT kDepthTitle = 5526;
constexpr UINT kShowOverheadTitle = 40741;
constexpr double kGarageRadiansPerDegree = 3.141592653589793 / 180.0;
// The overhead door's outline is dashed.
constexpr WORD kDashed = 1;
}  // namespace

seGarageDoor::seGarageDoor() = default;

seGarageDoor::seGarageDoor(std::int32_t wallId, const olLn& wallLine, double position, double width,
                           std::int32_t thickness, std::int32_t overheadDepth)
    : seDoor(wallId, wallLine, position, width, kGarage, thickness, overheadDepth, 0)
{}

std::unique_ptr<kShape> seGarageDoor::Clone() const
{
  return std::make_unique<seGarageDoor>(*this);
}

cfRect seGarageDoor::Qry_Swung(cfRect rect) const
{
  // The hinge of this style is the closed leaf's unmoved start.
  if (m_angle1 != 0)
    rect.Exec_RotateAround(m_angle1 * kGarageRadiansPerDegree, Qry_ClosedLeaf().Qry_Start());
  return rect;
}

bool seGarageDoor::Qry_LeafRect(cfRect& rect) const
{
  // The bar is built closed and turned afterwards, so angle1 is applied once. The rectangle is
  // filled in even when the result is false.
  rect = Qry_Swung(SwungLeafBar(MakeSwingLeaf(Qry_ClosedLeaf(), true, 0, m_thickness), m_thickness));
  return m_style == kGarage;
}

bool seGarageDoor::Qry_OverheadRect(cfRect& rect) const
{
  const olLn base = Qry_ClosedLeaf();
  const SPoint middle = base.Qry_MidPoint();
  const std::int32_t d = m_overheadDepth;
  // The side whose point at the depth lies nearer the structure's centre; the right on a tie.
  const SPoint& centre = Qry_RotationCentre();
  const SPoint left = base.Qry_PerpendicularPoint(middle, d);
  const SPoint right = base.Qry_PerpendicularPoint(middle, -d);
  // This is the signed distance from the wall axis to the outline's middle. A depth of 100 and a
  // thickness of 10 give 60, so the outline runs from 10 to 110 off the axis. Squared distances
  // suffice for the comparison, and the strict test sends a tie to the right.
  const std::int64_t s = SPoint::DistanceSquared(right, centre) > SPoint::DistanceSquared(left, centre)
                             ? std::int64_t{d / 2} + m_thickness
                             : -std::int64_t{d / 2} - m_thickness;
  rect = Qry_Swung(cfRect(base.Qry_PerpendicularPoint(middle, static_cast<double>(s)), RoundToInt(base.Qry_Length()), d,
                          ReverseLineAngle(base.Qry_Start(), base.Qry_End())));
  return m_style == kGarage;
}

void seGarageDoor::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  const std::string keyword = event.Qry_Attrib();
  if (keyword == "SHOWOVERHEADDOOR") {
    // Any value other than 0 counts as shown and turns to 0.
    Exec_SwitchKeyword(event, machine, kShowOverheadTitle, [this] { m_showOverhead = m_showOverhead == 0 ? 1 : 0; });
    return;
  }
  // Both sizes also reach the generic handling, which leaves them as they are.
  if (keyword == "ELEMSIZE") {
    Exec_SizeKeyword(event, machine);
  } else if (keyword == "ELEMSIZEDEPTH") {
    // Any depth, none and negative ones included: a negative depth lies on the other side.
    Exec_MeasuredChange(*this, event, machine, kDepthTitle, [this, &event] { m_overheadDepth = event.integer1; });
  }
  Exec_AttribEvent(event, machine);
}

void seGarageDoor::Draw(SDC& dc)
{
  // This changes the door itself, and must precede the rectangle queries below, which turn their
  // results by angle1.
  m_angle1 = 0;
  m_angle2 = 0;
  const cfRect padded = Qry_OpeningInvalidRect(dc, 1.0);
  const COLORREF panelColour = Qry_LeafColour();
  Draw_SolidRect(dc, padded, kOpeningBlack, kOpeningWhite);
  if (cfRect outline; m_showOverhead != 0 && Qry_OverheadRect(outline)) {
    Draw_SolidRect(dc, outline, kOpeningBlack, kOpeningWhite, kDashed);
    kStyle dashed;
    dashed.SetLinePattern(kDashed);
    dashed.SetProfile(0);
    dashed.SetLineColor(kOpeningBlack, 0);
    dashed.ClearFill();
    kDCStateGuard guard(dc, dashed);
    // Corners 0 to 2 and 1 to 3 are the two diagonals.
    for (const int corner : {0, 1}) {
      dc.MoveTo(outline.Qry_Corner(corner));
      dc.LineTo(outline.Qry_Corner(corner + 2));
    }
    guard.Restore();
  }
  // The panel is painted last, so neither the blanked opening nor the outline's white fill can
  // cover it.
  if (cfRect panel; Qry_LeafRect(panel))
    Draw_SolidRect(dc, panel, panelColour, panelColour);
}

SRect seGarageDoor::Qry_Bounds() const
{
  SRect bounds = Qry_OpeningRect().Qry_BoundingRect();
  if (cfRect panel; Qry_LeafRect(panel))
    bounds = UnionWorldRect(bounds, panel.Qry_BoundingRect());
  if (cfRect outline; Qry_OverheadRect(outline))
    bounds = UnionWorldRect(bounds, outline.Qry_BoundingRect());
  return bounds;
}

SRect seGarageDoor::Qry_InvalidBounds(SDC& dc, int) const
{
  SRect bounds = Qry_OpeningRect().Qry_BoundingRect();
  if (cfRect panel; Qry_LeafRect(panel))
    bounds = UnionWorldRect(bounds, panel.Qry_BoundingRect());
  // The outline is stroked with a pen, so its area is widened for paint; the panel's is taken as
  // it is. Since the shown flag is not asked, an area taken just after hiding the outline still
  // covers what has to be erased.
  if (cfRect outline; Qry_OverheadRect(outline))
    bounds = UnionWorldRect(bounds, WidenedForPaint(outline.Qry_BoundingRect(), dc));
  return bounds;
}

// Adding no grips matters: a press on one in seDoor would set a hinged style, and both rectangle
// queries here return false for a style other than kGarage.
void seGarageDoor::Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>&) {}
