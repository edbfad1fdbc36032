// The wall element's data and geometry: its archive forms, its place and width within the wall, the
// opening it cuts, and the transformations, which move its copy of the wall line.
#include "structures/walls/seWallElement.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/LineMemberRules.h"
#include "structures/walls/WallMath.h"
#include "structures/walls/seWall.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(seWallElement, kShape, SerialSchemaOf("seWallElement"))

namespace {
// A double read from a file that is no finite number counts as 0.
double Finite(double value)
{
  return std::isfinite(value) ? value : 0.0;
}
}  // namespace

seWallElement::seWallElement() = default;

seWallElement::seWallElement(std::int32_t wallId, const olLn& wallLine, double position, double width)
    : m_wallId(wallId), m_position(position), m_width(width), m_wallLine(wallLine)
{}

seWallElement::seWallElement(const seWallElement& other)
    : m_wallId(other.m_wallId),
      m_position(other.m_position),
      m_width(other.m_width),
      m_wallLine(other.m_wallLine),
      m_rotationCentre(other.m_rotationCentre),
      m_colour(other.m_colour)
{
  Exec_CopyFrom(other);
}

void seWallElement::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kShape::Serialize(ar);
  if (ar.IsStoring())
    ar << m_wallId;
  else
    ar >> m_wallId;
  SerializeContents(ar);
}

void seWallElement::SerializeContents(CArchive& ar)
{
  m_wallLine.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_position << m_width;
    return;
  }
  ar >> m_position >> m_width;
  m_position = Finite(m_position);
  m_width = Finite(m_width);
}

std::unique_ptr<kShape> seWallElement::Clone() const
{
  return std::make_unique<seWallElement>(*this);
}

void seWallElement::SetPosition(double position)
{
  // Half the opening on either side of the centre stays on the wall.
  m_position = Qry_ClampedElementPosition(position, m_width / 2.0, Qry_WallLength());
  if (Qry_WallLength() == 0.0)
    m_position = std::clamp(position, 0.0, 1.0);
}

void seWallElement::SetWidth(double width)
{
  // Twice the distance from the centre to the nearer wall end.
  const double room = 2.0 * Qry_WallLength() * std::min(m_position, 1.0 - m_position);
  m_width = std::max(0.0, std::min(width, room));
}

olLn seWallElement::Qry_Opening() const
{
  const double centre = Qry_WallLength() * m_position;
  return olLn(m_wallLine.Qry_PointAtDistance(centre - m_width / 2.0),
              m_wallLine.Qry_PointAtDistance(centre + m_width / 2.0));
}

cfRect seWallElement::Qry_OpeningRect() const
{
  const olLn opening = Qry_Opening();
  return cfRect(opening.Qry_MidPoint(), CeilLength(m_width), Qry_Style().Qry_LineProfile(),
                ReverseLineAngle(opening.Qry_Start(), opening.Qry_End()));
}

cfRect seWallElement::Qry_OpeningInvalidRect(SDC& dc, double k) const
{
  cfRect rect = Qry_OpeningRect();
  // k times two device pixels, each rounded up to whole units.
  const auto margin = static_cast<std::int64_t>(k * 2.0 * std::ceil(dc.Qry_WorldUnitsPerPixel()));
  const auto grow = [margin](std::int32_t size) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(size + margin, 0, 2147483647));
  };
  rect.SetWidth(grow(rect.Qry_Width()));
  rect.SetHeight(grow(rect.Qry_Height()));
  return rect;
}

void seWallElement::Exec_BindToWall(const kShape& wall)
{
  viColor colour;
  if (wall.Qry_Style().Qry_LineColor(colour))
    m_colour = colour;
  if (const auto* line = dynamic_cast<const seWall*>(&wall))
    m_wallLine = line->Qry_ReferenceLine();
}

void seWallElement::Exec_Transform(const SMatrix& matrix)
{
  // The width is the transformed length of a segment as long as the width.
  SPoint start(0, 0);
  SPoint end(RoundToInt(m_width), 0);
  start.Transform(matrix);
  end.Transform(matrix);
  m_width = SPoint::Distance(start, end);
  m_wallLine.Exec_Transform(matrix);
}

void seWallElement::Exec_Scale(double factor)
{
  m_width *= factor;
  m_wallLine.Exec_Scale(factor);
}

void seWallElement::Exec_Offset(const SPoint& delta)
{
  m_wallLine.Exec_Offset(delta.x, delta.y);
}

void seWallElement::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_wallLine.Exec_RotateAround(radians, centre);
}

void seWallElement::Exec_WriteMeasurements(std::ostream& out, const kDgmScale& scale) const
{
  Qry_Opening().Exec_WriteMeasurements(out, scale);
}

void seWallElement::Exec_WriteMeasurements(std::ostream& out, int, int) const
{
  Exec_WriteMeasurements(out, kDgmScale());
}
