// The circuit element's data and geometry: its archive forms, its place and length on its line, the
// segment and band it covers, and the transformations, which move its copy of the wire's line.
#include "structures/circuits/ceElement.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/cfRect.h"
#include "shapes/collections/kJoinColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/circuits/ceWire.h"
#include "structures/walls/WallMath.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(ceElement, kShape, SerialSchemaOf("ceElement"))

namespace {
// A double read from a file that is no finite number counts as 0.
double Finite(double value)
{
  return std::isfinite(value) ? value : 0.0;
}

// A length rounded half away from zero, held to the coordinate range.
std::int32_t RoundedLength(double length)
{
  return static_cast<std::int32_t>(std::clamp(std::round(length), -2147483647.0, 2147483647.0));
}
}  // namespace

ceElement::ceElement() = default;

ceElement::ceElement(DWORD wireId, const olLn& line, double position, double length)
    : m_wireId(wireId), m_position(position), m_length(length), m_line(line)
{}

ceElement::ceElement(const ceElement& other)
    : m_wireId(other.m_wireId), m_position(other.m_position), m_length(other.m_length), m_line(other.m_line)
{
  Exec_CopyFrom(other);
}

void ceElement::Serialize(CArchive& ar)
{
  const BYTE schema = SerializeByte(ar, kSchema);
  ArchiveShapeFlags(ar, m_elementFlags, schema >= 2);
  kShape::Serialize(ar);
  SerializeContents(ar);
}

void ceElement::SerializeContents(CArchive& ar)
{
  if (ar.IsStoring())
    ar << m_wireId;
  else
    ar >> m_wireId;
  m_line.Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_position << m_length;
    return;
  }
  ar >> m_position >> m_length;
  m_position = Finite(m_position);
  m_length = Finite(m_length);
}

std::unique_ptr<kShape> ceElement::Clone() const
{
  return std::make_unique<ceElement>(*this);
}

UINT ceElement::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

int ceElement::Qry_FlagSet(DWORD*& word)
{
  word = &m_elementFlags;
  return kFlagSet;
}

std::int32_t ceElement::Qry_Width() const
{
  return JoinWidth(*this);
}

void ceElement::SetPosition(double position)
{
  const double length = Qry_LineLength();
  // m: a third of the element's length as a fraction of the line; 0 on a line without length.
  const double m = length > 0.0 ? (m_length / 3.0) / length : 0.0;
  // An element too long to keep m from both ends sits in the middle; else the request is clamped.
  // A request that is no number leaves the position as it was.
  if (m > 1.0 - m)
    m_position = 0.5;
  else if (!std::isnan(position))
    m_position = std::clamp(position, m, 1.0 - m);
}

void ceElement::SetLength(double length)
{
  // Twice the distance from the centre to the nearer end of the line.
  const double room = 2.0 * Qry_LineLength() * std::min(m_position, 1.0 - m_position);
  if (!std::isnan(length))
    m_length = std::min(length, room);
}

void ceElement::SetWireLine(const ceWire& wire)
{
  m_line = wire.Qry_WorldLine();
}

olLn ceElement::Qry_Segment() const
{
  // The centre's distance from the start, then half the length to either side of it.
  const double centre = m_position * Qry_LineLength();
  return olLn(m_line.Qry_PointAtDistance(centre - m_length / 2.0), m_line.Qry_PointAtDistance(centre + m_length / 2.0));
}

cfRect ceElement::Qry_Rect() const
{
  const olLn segment = Qry_Segment();
  return cfRect(segment.Qry_MidPoint(), CeilLength(m_length), Qry_Width(),
                ReverseLineAngle(segment.Qry_Start(), segment.Qry_End()));
}

cfRect ceElement::Qry_TrackRect(SDC& dc) const
{
  cfRect rect = Qry_Rect();
  // Four device pixels rounded up to whole units, in 64 bits, added to both sides and held to the
  // coordinate range.
  const auto margin = 4 * static_cast<std::int64_t>(CeilLength(dc.Qry_WorldUnitsPerPixel()));
  rect.SetWidth(static_cast<std::int32_t>(std::min<std::int64_t>(rect.Qry_Width() + margin, 2147483647)));
  rect.SetHeight(static_cast<std::int32_t>(std::min<std::int64_t>(rect.Qry_Height() + margin, 2147483647)));
  return rect;
}

SRect ceElement::Qry_Bounds() const
{
  return Qry_Rect().Qry_BoundingRect();
}

bool ceElement::Qry_IsNear(const SPoint& point, double tolerance) const
{
  return Qry_Rect().Qry_Contains(point) || Qry_Rect().Qry_Distance(point) <= tolerance;
}

double ceElement::Qry_Distance(const SPoint& point) const
{
  const cfRect rect = Qry_Rect();
  return rect.Qry_Contains(point) ? 0.0 : rect.Qry_Distance(point);
}

void ceElement::Exec_Transform(const SMatrix& matrix)
{
  // The new length: a line as long as the element (rounded half away from zero) transformed.
  olLn probe(SPoint(0, 0), SPoint(RoundedLength(m_length), 0));
  probe.Exec_Transform(matrix);
  m_length = probe.Qry_Length();
  m_line.Exec_Transform(matrix);
}

void ceElement::Exec_Scale(double factor)
{
  m_length *= factor;
  m_line.Exec_Scale(factor);
}

void ceElement::Exec_Offset(const SPoint& delta)
{
  m_line.Exec_Offset(delta.x, delta.y);
}

void ceElement::Exec_RotateAround(double radians, const SPoint& centre)
{
  m_line.Exec_RotateAround(radians, centre);
}
