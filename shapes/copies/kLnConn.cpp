/*
 * Keeps a place on a path as two integers and turns it into a point only when asked, by handing
 * both to the figure's point-and-angle operation. The place thus follows whatever figure is passed
 * in, and scaling or flipping changes the numbers alone.
 */
#include "shapes/copies/kLnConn.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/SPoint.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/stations/FmMarker.h"

#include <limits>

IMPLEMENT_SERIAL(kLnConn, kConn, SerialSchemaOf("kLnConn"))

kLnConn& kLnConn::operator=(const kLnConn& other)
{
  m_distance = other.m_distance;
  m_offset = other.m_offset;
  return *this;
}

void kLnConn::Serialize(CArchive& ar)
{
  // The base's Serialize is not called, so this schema byte is the first one of the record.
  SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar << m_distance << m_offset;
  else
    ar >> m_distance >> m_offset;
}

SPoint kLnConn::Qry_ConnectPoint(const outlineFigure& figure) const
{
  return figure.Qry_PointAndAngleAtDistance(m_distance, m_offset, nullptr);
}

SPoint kLnConn::Qry_ConnectPointAndAngle(const outlineFigure& figure, double& angle) const
{
  return figure.Qry_PointAndAngleAtDistance(m_distance, m_offset, &angle);
}

void kLnConn::Exec_Scale(double factor)
{
  m_distance = RoundToInt(m_distance * factor);
  m_offset = RoundToInt(m_offset * factor);
}

std::int32_t kLnConn::Exec_FlipSide()
{
  // The most negative offset (only a damaged file holds one) has no negation: it flips to the
  // farthest offset on the other side.
  m_offset =
      m_offset == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -m_offset;
  return m_offset;
}

void kLnConn::Exec_ScaleOffset(double ratio)
{
  // Halves round differently here than in Exec_Scale: an offset of -5 times 0.5 becomes -3 here
  // and -2 there.
  m_offset = FmRoundHalfAway(static_cast<double>(m_offset) * ratio);
}
