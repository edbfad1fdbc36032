// The countertop section: its archive form, its end point and its transformations.
#include "structures/countertops/kCtrSeg.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/closed/cfRect.h"
#include "structures/countertops/CtrRounding.h"

#include <cmath>

IMPLEMENT_SERIAL(kCtrSeg, CObject, SerialSchemaOf("kCtrSeg"))

namespace {
// Half a degree: the snap of a rotated section's angle to 0.
constexpr double kSectionSnapTolerance = 0.0087266465;
}  // namespace

void kCtrSeg::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring()) {
    ar << m_length << m_depth << m_angle;
    return;
  }
  ar >> m_length >> m_depth >> m_angle;
}

SPoint kCtrSeg::Qry_End(const SPoint& start) const
{
  // The length, rounded half away from zero, and the end along +x in 64 bits.
  const std::int32_t length = RoundHalfAwayFromZero(m_length);
  const SPoint alongX(SaturateCoordinate(std::int64_t{start.x} + length), start.y);
  if (m_angle == 0.0)
    return alongX;
  // The direction in whole degrees, rounded half away from zero, with 360 counting as 0.
  std::int64_t degrees = RoundHalfAwayFromZero(m_angle * 180.0 / kPi);
  if (degrees == 360)
    degrees = 0;
  // Axis directions give exact points.
  switch (degrees) {
  case 0:
    return alongX;
  case 90:
    return {start.x, SaturateCoordinate(std::int64_t{start.y} + length)};
  case 180:
    return {SaturateCoordinate(std::int64_t{start.x} - length), start.y};
  case 270:
    return {start.x, SaturateCoordinate(std::int64_t{start.y} - length)};
  default:
    break;
  }
  // Any other direction: the +x end turned counter-clockwise about the start.
  SPoint end = alongX;
  end.RotateAbout(m_angle, start);
  return end;
}

void kCtrSeg::Exec_Scale(double factor)
{
  m_length *= factor;
  m_depth *= factor;
}

void kCtrSeg::Exec_Rotate(double radians)
{
  m_angle = NormalizeAngle(m_angle + radians, kSectionSnapTolerance);
}

void kCtrSeg::Exec_Transform(const SMatrix& matrix)
{
  // The section as a rectangle about the origin, so the matrix's scale and turn reach its sides.
  cfRect rect(SPoint(0, 0), RoundHalfAwayFromZero(m_length), RoundHalfAwayFromZero(m_depth), m_angle);
  rect.Exec_Transform(matrix);
  m_length = rect.Qry_Width();
  m_depth = rect.Qry_Height();
  m_angle = rect.Qry_Rotation();
}
