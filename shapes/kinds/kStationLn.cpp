#include "shapes/kinds/kStationLn.h"

#include "core/base/MathUtil.h"
#include "core/tables/SerialClassTable.h"

#include <cmath>

IMPLEMENT_SERIAL(kStationLn, kShape, SerialSchemaOf("kStationLn"))

kStationLn::kStationLn() : kStationLn(SPoint(0, 0), 0.0, 0.0) {}

kStationLn::kStationLn(const SPoint& origin, double angle, double secondValue)
    : m_origin(origin), m_angle(angle), m_secondValue(secondValue)
{}

// The points go first, each through its virtual destructor, while the rest of the line still exists.
kStationLn::~kStationLn()
{
  m_points.clear();
}

SPoint kStationLn::Qry_PointAlong(double distance) const
{
  // Offsets along the direction in doubles, so that no integer product can overflow.
  const double x = m_origin.x + distance * std::cos(m_angle);
  const double y = m_origin.y + distance * std::sin(m_angle);
  return SPoint(RoundToInt(x), RoundToInt(y));
}

SPoint kStationLn::Qry_BackwardEnd() const
{
  return Qry_PointAlong(-static_cast<double>(m_backwardLength));
}

SPoint kStationLn::Qry_ForwardEnd() const
{
  return Qry_PointAlong(static_cast<double>(m_forwardLength));
}

UINT kStationLn::Qry_ContextMenuId() const
{
  return kMenu;
}

SPoint kStationLn::Qry_Center() const
{
  return m_origin;
}

UINT kStationLn::Qry_PropertyDialogId() const
{
  return kPropertyDialog;
}

bool kStationLn::Qry_FollowsStructure() const
{
  return false;
}
