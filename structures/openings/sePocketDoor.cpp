// The pocket door: its halves, panel and pockets, their painting, its archive variant, stepping,
// flipping, grips and drags.
#include "structures/openings/sePocketDoor.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SRect.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/openings/OpeningPaint.h"
#include "structures/openings/SlidingPanels.h"

#include <cmath>

// Computes, paints and edits a door whose one panel closes half of the opening and slides into a
// pocket in the other half. m_activePart picks the panel's half and which of the two angles
// counts. Qry_PanelLine gives the closed half, and Qry_PanelRect and Qry_PocketRect build their
// rectangles on it for painting, tracking and bounds. Qry_PanelRect also leaves the slide in
// m_panelOffset1 or m_panelOffset2, so it has to run before Qry_HandlePoints reads them. Stepping
// and flipping change just the side and the angles; the geometry is worked out afresh from those
// on each query.
IMPLEMENT_SERIAL(sePocketDoor, seDoor, SerialSchemaOf("sePocketDoor"))

namespace {
constexpr UINT kFlipTitle = 40743;
constexpr std::int32_t kPocketStep = 10;
constexpr std::int32_t kPocketFullyOpen = 100;
constexpr int kSide1 = 1;
constexpr int kSide2 = 2;
// The outer pocket reaches three device pixels past its half, the inner one a unit.
constexpr double kOuterPixels = 3.0;
constexpr double kInnerMargin = 1.0;
}  // namespace

sePocketDoor::sePocketDoor() = default;

sePocketDoor::sePocketDoor(std::int32_t wallId, const olLn& wallLine, double position, double width,
                           std::int32_t thickness, std::int32_t side)
    : seDoor(wallId, wallLine, position, width, kPocket, thickness, 0, side)
{}

std::unique_ptr<kShape> sePocketDoor::Clone() const
{
  return std::make_unique<sePocketDoor>(*this);
}

// Reading and writing must keep the same field order and the same schema test, or the bytes after
// this record shift. A schema 1 record carries no side, so loading one leaves m_activePart as it
// was.
void sePocketDoor::SerializeStyleFields(CArchive& ar, int schema)
{
  if (ar.IsStoring()) {
    ar << m_doorFlags << static_cast<BYTE>(m_style);
    if (schema != 1)
      ar << static_cast<BYTE>(m_activePart);
    return;
  }
  BYTE style = 0;
  ar >> m_doorFlags >> style;
  m_style = style;
  if (schema != 1) {
    BYTE side = 0;
    ar >> side;
    m_activePart = side;
  }
}

// Cuts the opening at its middle by pulling one end in: an opening from 40 to 160 gives 40 to 100
// for side 1 and 100 to 160 for side 2. Any value but 2 yields the first half.
olLn sePocketDoor::Qry_PanelLine(int half) const
{
  olLn line = Qry_Opening();
  const double length = line.Qry_Length() / 2.0;
  if (half == kSide2)
    line.ExtendStart(-length);
  else
    line.ExtendEnd(-length);
  return line;
}

bool sePocketDoor::Qry_PanelRect(cfRect& rect, int side) const
{
  // Rejected before anything is written, so rect and both cached slides keep their values.
  if (side != kSide1 && side != kSide2)
    return false;
  rect = SlidPanelRect(Qry_PanelLine(side), m_thickness, side, side == kSide1 ? m_angle1 : m_angle2,
                       side == kSide1 ? m_panelOffset1 : m_panelOffset2);
  return true;
}

bool sePocketDoor::Qry_PocketRect(cfRect& rect, bool inner, double margin) const
{
  // The centre lies beyond this line's inner end: with the panel on 40 to 100, 1.5 times 60 from
  // the start is 130, the middle of 100 to 160.
  const olLn line = Qry_PanelLine(m_activePart);
  const double n = line.Qry_Length();
  // The outer pocket is as thick as the wall; twice the panel without an opening.
  std::int32_t height = m_thickness;
  if (!inner) {
    const cfRect opening = Qry_OpeningRect();
    height = opening.Qry_Width() <= 0 ? 2 * m_thickness : opening.Qry_Height();
  }
  // Centred in the other half: one and a half halves from the panel's outer end.
  const SPoint centre =
      m_activePart == kSide1 ? line.Qry_PointAtDistance(1.5 * n) : line.Qry_PointAtDistanceFromEnd(1.5 * n);
  rect = cfRect(centre, RoundToInt(margin + n), height, ReverseLineAngle(line.Qry_Start(), line.Qry_End()));
  // The rectangle is filled in for every style; the result only says whether a pocket belongs to
  // the door.
  return m_style == kPocket;
}

void sePocketDoor::Exec_StepSwing()
{
  // Open in tens to fully open, then the pocket moves to the other side, closed.
  if (m_activePart == kSide1) {
    // An angle off the ten grid, such as 45, fails this test and closes the door without changing
    // sides; 100 fails it too, but changes sides below.
    if (m_angle1 >= 0 && m_angle1 < kPocketFullyOpen && m_angle1 % kPocketStep == 0) {
      m_angle1 += kPocketStep;
    } else {
      if (m_angle1 == kPocketFullyOpen)
        m_activePart = kSide2;
      m_angle1 = 0;
      m_angle2 = 0;
    }
  } else if (m_activePart == kSide2) {
    // Mirrors side 1 with negative angles: 0, -10 and so on to -100, then side 1 closed.
    if (m_angle2 <= 0 && m_angle2 > -kPocketFullyOpen && m_angle2 % kPocketStep == 0) {
      m_angle2 -= kPocketStep;
    } else {
      if (m_angle2 == -kPocketFullyOpen)
        m_activePart = kSide1;
      m_angle1 = 0;
      m_angle2 = 0;
    }
  }
}

void sePocketDoor::Exec_Flip()
{
  // The other angle keeps its value.
  if (m_activePart == kSide1) {
    m_activePart = kSide2;
    // The sign turns with the side: 30 percent open on side 1 becomes -30 on side 2.
    m_angle2 = -m_angle1;
  } else if (m_activePart == kSide2) {
    m_activePart = kSide1;
    m_angle1 = -m_angle2;
  }
}

void sePocketDoor::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (event.Qry_Attrib() == "FLIPDOOR") {
    Exec_SwitchKeyword(event, machine, kFlipTitle, [this] { Exec_Flip(); });
    return;
  }
  Exec_SteppedKeyword(event, machine, true);
}

void sePocketDoor::Draw(SDC& dc)
{
  // Has to come before the rectangles are asked for: with side 0 Qry_PanelRect returns false, so
  // no panel would be painted.
  if (m_activePart == 0)
    m_activePart = kSide1;
  const cfRect padded = Qry_OpeningInvalidRect(dc, 1.0);
  const COLORREF panelColour = Qry_LeafColour();
  Draw_SolidRect(dc, padded, kOpeningWhite, kOpeningWhite);
  // The outer pocket in the wall's colour, which the element follows; the panel's while unset.
  const COLORREF wall = Qry_Colour().Qry_IsColour() ? Qry_Colour().Qry_RGB() : panelColour;
  // Rounded up to whole world units, so the margin does not shrink to nothing when zoomed in: 0.4
  // units a pixel counts as 1 and gives a margin of 3.
  const double pixel = std::ceil(dc.Qry_WorldUnitsPerPixel());
  // The order matters, as each fill covers the one before: the inner pocket leaves a rim of the
  // outer one, and the panel lies over both.
  if (cfRect outer; Qry_PocketRect(outer, false, kOuterPixels * pixel))
    Draw_SolidRect(dc, outer, wall, wall);
  if (cfRect inner; Qry_PocketRect(inner, true, kInnerMargin))
    Draw_SolidRect(dc, inner, kOpeningWhite, kOpeningWhite);
  if (cfRect panel; Qry_PanelRect(panel, m_activePart))
    Draw_SolidRect(dc, panel, panelColour, panelColour);
}

void sePocketDoor::Draw_Tracking(SDC& dc)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_DragKind() == kGripBody) {
    Draw_OpeningOutline(dc, *this);
    return;
  }
  // Dragging a grip outlines the panel alone; a side not yet set counts as side 1, as in Draw.
  if (cfRect panel; Qry_PanelRect(panel, m_activePart == kSide2 ? kSide2 : kSide1))
    dc.Polygon(panel.Qry_Corners().data(), panel.Qry_Corners().size());
}

std::vector<cfRect> sePocketDoor::Qry_PartRects() const
{
  // Both sides are computed whichever is current, so the bounds also take in the panel that is not
  // painted, at the angle it still holds.
  std::vector<cfRect> panels(2);
  Qry_PanelRect(panels[0], kSide1);
  Qry_PanelRect(panels[1], kSide2);
  return panels;
}

SRect sePocketDoor::Qry_Bounds() const
{
  SRect bounds = Qry_OpeningRect().Qry_BoundingRect();
  for (const cfRect& panel : Qry_PartRects())
    bounds = UnionWorldRect(bounds, panel.Qry_BoundingRect());
  return bounds;
}

SRect sePocketDoor::Qry_InvalidBounds(SDC&, int) const
{
  return Qry_Bounds();
}

void sePocketDoor::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  // One grip, on the current side's panel's slid outer end.
  if (m_activePart == kSide2) {
    cfRect panel;
    // Called for the slide it stores, not for the rectangle: without it the grip would sit at the
    // offset of an earlier angle.
    Qry_PanelRect(panel, kSide2);
    Qry_PanelLine(kSide2).Exec_BuildEndHandle(dc, handles, kSide2, false, m_panelOffset2.x, m_panelOffset2.y);
  } else {
    cfRect panel;
    Qry_PanelRect(panel, kSide1);
    Qry_PanelLine(kSide1).Exec_BuildEndHandle(dc, handles, kSide1, false, m_panelOffset1.x, m_panelOffset1.y);
  }
}

olLn sePocketDoor::Qry_PartLine(int tag) const
{
  // Tags 1 and 2 are the ones Qry_HandlePoints gives its grips, so a grip's tag leads back to its
  // panel's closed line.
  return tag == kSide1 || tag == kSide2 ? Qry_PanelLine(tag) : seDoor::Qry_PartLine(tag);
}

bool sePocketDoor::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  return Exec_BeginPartGripDrag(point, context);
}

void sePocketDoor::Exec_DragTo(const SPoint& point, kShape* shape)
{
  Exec_PanelDragTo(point, shape, true);
}

void sePocketDoor::Exec_DragMove(event_mouse& event, kShape* shape)
{
  Exec_PanelDragMove(event, shape);
}
