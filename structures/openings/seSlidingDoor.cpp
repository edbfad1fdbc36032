// The sliding door: its panels on the wall's faces, their painting, stepping, grips and drags.
#include "structures/openings/seSlidingDoor.h"

#include "core/tables/SerialClassTable.h"
#include "geometry/figures/handles/CHandlePoint.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/openings/OpeningPaint.h"
#include "structures/openings/SlidingPanels.h"

IMPLEMENT_SERIAL(seSlidingDoor, seDoor, SerialSchemaOf("seSlidingDoor"))

namespace {
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr std::int32_t kSlideStep = 10;
constexpr std::int32_t kSlideFullyOpen = 100;

// Half a thickness towards the left of a wall turned by `degrees`, by the nearest of the eight
// compass directions (halves truncated towards zero).
SPoint FaceOffset(std::int32_t degrees, std::int32_t thickness)
{
  const std::int32_t h = thickness / 2;
  if (degrees <= 10 || degrees >= 350)
    return SPoint(0, h);
  if (degrees <= 45)
    return SPoint(-h / 2, h / 2);
  if (degrees <= 100)
    return SPoint(-h, 0);
  if (degrees <= 135)
    return SPoint(-h / 2, -h / 2);
  if (degrees <= 190)
    return SPoint(0, -h);
  if (degrees <= 260)
    return SPoint(h / 2, -h / 2);
  if (degrees <= 280)
    return SPoint(h, 0);
  // Up to 350 the last step's diagonal holds (the row of 280 to 315 carries on).
  return SPoint(h / 2, h / 2);
}
}  // namespace

seSlidingDoor::seSlidingDoor() = default;

seSlidingDoor::seSlidingDoor(std::int32_t wallId, const olLn& wallLine, double position, double width,
                             std::int32_t thickness)
    : seDoor(wallId, wallLine, position, width, kSliding, thickness, 0, 1)
{}

std::unique_ptr<kShape> seSlidingDoor::Clone() const
{
  return std::make_unique<seSlidingDoor>(*this);
}

olLn seSlidingDoor::Qry_PanelLine(int panel) const
{
  olLn line = Qry_Opening();
  line.Extend(-static_cast<double>(m_thickness / 4));
  // The rotation in whole degrees, truncated, picks the face.
  const SPoint face = FaceOffset(static_cast<std::int32_t>(m_rotation * kDegreesPerRadian), m_thickness);
  const double half = line.Qry_Length() / 2.0;
  if (panel == 1) {
    line.Exec_Offset(face.x, face.y);
    line.ExtendEnd(-half);
  } else {
    line.Exec_Offset(-face.x, -face.y);
    line.ExtendStart(-half);
  }
  return line;
}

bool seSlidingDoor::Qry_PanelRect(cfRect& rect, int panel) const
{
  if (panel != 1 && panel != 2)
    return false;
  rect = SlidPanelRect(Qry_PanelLine(panel), m_thickness, panel, panel == 1 ? m_angle1 : m_angle2,
                       panel == 1 ? m_panelOffset1 : m_panelOffset2);
  return true;
}

void seSlidingDoor::Exec_StepSwing()
{
  if (m_angle1 >= 0 && m_angle1 < kSlideFullyOpen && m_angle1 % kSlideStep == 0) {
    if (m_angle2 < 0) {
      // Panel 2 opens on while panel 1 stays shut; past fully open both are shut.
      m_angle1 = 0;
      m_angle2 -= kSlideStep;
      if (m_angle2 < -kSlideFullyOpen)
        m_angle2 = 0;
    } else {
      m_angle1 += kSlideStep;
      m_angle2 = 0;
    }
  } else if (m_angle1 == kSlideFullyOpen) {
    m_angle1 = 0;
    m_angle2 = -kSlideStep;
  } else {
    m_angle1 = 0;
    m_angle2 = 0;
  }
}

void seSlidingDoor::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  Exec_SteppedKeyword(event, machine, false);
}

void seSlidingDoor::Draw(SDC& dc)
{
  const cfRect padded = Qry_OpeningInvalidRect(dc, 1.0);
  const COLORREF panelColour = Qry_LeafColour();
  Draw_SolidRect(dc, padded, kOpeningWhite, kOpeningWhite);
  // The faces the panels lie on follow the wall's rotation as painted.
  m_rotation = padded.Qry_Rotation();
  for (const cfRect& panel : Qry_PartRects())
    Draw_SolidRect(dc, panel, panelColour, panelColour);
}

std::vector<cfRect> seSlidingDoor::Qry_PartRects() const
{
  std::vector<cfRect> panels(2);
  Qry_PanelRect(panels[0], 1);
  Qry_PanelRect(panels[1], 2);
  return panels;
}

void seSlidingDoor::Draw_Tracking(SDC& dc)
{
  const ksDragTracker* tracker = Qry_Style().Qry_DragTracker();
  if (tracker == nullptr || tracker->Qry_DragKind() == kGripBody) {
    Draw_OpeningOutline(dc, *this);
    return;
  }
  for (const cfRect& panel : Qry_PartRects())
    dc.Polygon(panel.Qry_Corners().data(), panel.Qry_Corners().size());
}

void seSlidingDoor::Qry_HandlePoints(SDC& dc, std::vector<std::unique_ptr<CHandlePoint>>& handles)
{
  // The slides first: each grip rides on its panel's slid end.
  Qry_PartRects();
  Qry_PanelLine(1).Exec_BuildEndHandle(dc, handles, 1, false, m_panelOffset1.x, m_panelOffset1.y);
  Qry_PanelLine(2).Exec_BuildEndHandle(dc, handles, 2, false, m_panelOffset2.x, m_panelOffset2.y);
}

olLn seSlidingDoor::Qry_PartLine(int tag) const
{
  return tag == 1 || tag == 2 ? Qry_PanelLine(tag) : seDoor::Qry_PartLine(tag);
}

bool seSlidingDoor::Exec_BeginHandleDrag(const SPoint& point, kDrawWndContext& context)
{
  return Exec_BeginPartGripDrag(point, context);
}

void seSlidingDoor::Exec_DragTo(const SPoint& point, kShape* shape)
{
  Exec_PanelDragTo(point, shape, false);
}

void seSlidingDoor::Exec_DragMove(event_mouse& event, kShape* shape)
{
  Exec_PanelDragMove(event, shape);
}
