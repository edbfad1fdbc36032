// The window: its archive, its painting as a white box over the wall, its width keyword, bounds and
// hit tests. Its drags are the wall element's.
#include "structures/openings/seWin.h"

#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SRect.h"
#include "shapes/events/event_shapeAttrib.h"
#include "structures/openings/OpeningEdit.h"
#include "structures/openings/OpeningPaint.h"

IMPLEMENT_SERIAL(seWin, seWallElement, SerialSchemaOf("seWin"))

namespace {
constexpr UINT kWindowSizeTitle = 5534;
}  // namespace

seWin::seWin() = default;

seWin::seWin(std::int32_t wallId, const olLn& wallLine, double position, double width)
    : seWallElement(wallId, wallLine, position, width)
{}

seWin::seWin(const seWin& other) : seWallElement(other)
{
  // A copy belongs to no wall until the structure that copies it says which.
  SetWallId(0);
}

std::unique_ptr<kShape> seWin::Clone() const
{
  return std::make_unique<seWin>(*this);
}

void seWin::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  seWallElement::Serialize(ar);
}

void seWin::Ntfy_event(event_shapeAttrib& event, ICmdMachine& machine)
{
  if (event.Qry_Attrib() == "ELEMSIZE") {
    Exec_ResizeElement(*this, event, machine, kWindowSizeTitle);
    return;
  }
  Exec_AttribEvent(event, machine);
}

void seWin::Exec_Scale(double factor)
{
  Qry_Style().Exec_Scale(factor);
  seWallElement::Exec_Scale(factor);
}

void seWin::Draw(SDC& dc)
{
  // One device pixel past the wall on every side; the window's own colour plays no part.
  Draw_SolidRect(dc, Qry_OpeningInvalidRect(dc, 1.0), kOpeningBlack, kOpeningWhite);
}

void seWin::Draw_Handles(SDC& dc)
{
  Draw_OpeningOutline(dc, *this);
}

void seWin::Draw_Tracking(SDC& dc)
{
  Draw_OpeningOutline(dc, *this);
}

SRect seWin::Qry_Bounds() const
{
  return Qry_OpeningRect().Qry_BoundingRect();
}

void seWin::Qry_HandlePoints(SDC&, std::vector<std::unique_ptr<CHandlePoint>>&) {}

bool seWin::Qry_IsNear(const SPoint& point, double tolerance) const
{
  const cfRect opening = Qry_OpeningRect();
  return IsPointInPolygon(point, opening.Qry_Corners().data(), 4) || opening.Qry_HitTest(point, tolerance);
}

double seWin::Qry_Distance(const SPoint& point) const
{
  const cfRect opening = Qry_OpeningRect();
  if (IsPointInPolygon(point, opening.Qry_Corners().data(), 4))
    return 0.0;
  return opening.Qry_Distance(point);
}

bool seWin::Exec_BeginHandleDrag(const SPoint&, kDrawWndContext&)
{
  return false;
}
