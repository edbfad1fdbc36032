// The circuit element's data and geometry: its archive forms, its place and length on its line, the
// segment and band it covers, and the transformations, which move its copy of the wire's line.
#include "structures/circuits/ceElement.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/PointMath.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes/collections/kJoinColl.h"
#include "shapes/dc/SDC.h"
#include "shapes/shape/ShapeFlagWord.h"
#include "structures/circuits/ceWire.h"
#include "structures/joins/SpanOnLine.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(ceElement, kShape, SerialSchemaOf("ceElement"))

namespace {
// A double read from a file that is no finite number counts as 0.
double Finite(double value)
{
  return std::isfinite(value) ? value : 0.0;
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
  m_position = ClampedSpanPosition(position, m_position, m_length, Qry_LineLength());
}

void ceElement::SetLength(double length)
{
  m_length = ClampedSpanLength(length, m_length, m_position, Qry_LineLength());
}

void ceElement::SetWireLine(const ceWire& wire)
{
  SetLine(wire.Qry_WorldLine());
}

olLn ceElement::Qry_Segment() const
{
  return SpanOf(m_line, m_position, m_length);
}

cfRect ceElement::Qry_Rect() const
{
  return SpanBand(Qry_Segment(), m_length, Qry_Width());
}

cfRect ceElement::Qry_TrackRect(SDC& dc) const
{
  return GrownTrackBand(Qry_Rect(), dc);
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
  m_length = TransformedSpanLength(m_length, matrix);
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
