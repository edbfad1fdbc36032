#include "exchange/dxf/CDxfPair.h"

#include "core/base/StringHelpers.h"
#include "core/settings/ProfileAccess.h"
#include "exchange/dxf/DxfColorTable.h"
#include "geometry/kDgmScale.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The world unit DXF values are read in when [Import] DxfWorldUnits is unset: feet.
constexpr int kDefaultDxfUnit = kDgmScale::kFoot;

}  // namespace

DxfValueOutOfRange::DxfValueOutOfRange(int code, const std::string& value)
    : std::range_error("DXF value out of range"), m_code(code), m_value(value)
{}

DxfUnits DxfUnitsOf(const kDgmScale& scale)
{
  return {&scale, IniReadInt("Import", "DxfWorldUnits", kDefaultDxfUnit)};
}

CDxfPair::CDxfPair(std::string_view codeText, std::string value, const DxfUnits* units)
    : m_code(AtoiClamped(codeText)), m_value(std::move(value)), m_units(units)
{}

int CDxfPair::GetInt() const
{
  return AtoiClamped(m_value);
}

double CDxfPair::GetDouble() const
{
  return AtofClassic(m_value);
}

COLORREF CDxfPair::GetColor() const
{
  return DxfColorTable(GetInt());
}

int CDxfPair::ToLogical() const
{
  return ToLogicalReduced(0.0);
}

double CDxfPair::GetReduced(double divisor) const
{
  return GetDouble() / std::max(1.0, divisor);
}

double CDxfPair::UnitFactor() const
{
  return m_units->scale->UnitsToLogical(1.0, m_units->unit);
}

int CDxfPair::ToLogicalReduced(double divisor) const
{
  const kDgmScale& scale = *m_units->scale;
  const int unit = m_units->unit;
  const double reduced = GetReduced(divisor);
  // The logical value as the scale computes it, checked before it becomes an integer: the scale's
  // rounding would clip it silently.
  const double logical = reduced * kDgmScale::UnitRatio(unit, scale.Qry_WorldUnit()) * scale.Qry_Resolution();
  if (!(logical >= -2147483648.0 && logical <= 2147483647.0))
    throw DxfValueOutOfRange(m_code, m_value);
  return scale.UnitsToLogical(reduced, unit);
}
