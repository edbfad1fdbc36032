/*
 * Builds and maintains a line whose figure is another line's figure shifted by a signed offset.
 * The offset lives in the placement record, so it is copied, stored and scaled along with the
 * line, and Exec_FollowLine uses it to derive the figure afresh.
 */
#include "shapes-symbols/linear/kLnShadow.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"
#include "core/tables/SerialClassTable.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/stations/FmMarker.h"

#include <algorithm>
#include <cstdint>

IMPLEMENT_SERIAL(kLnShadow, kLnWrap, SerialSchemaOf("kLnShadow"))

kLnShadow::kLnShadow() = default;

kLnShadow::kLnShadow(const kLnWrap& source, std::int32_t offset) : m_placement(0, 0, offset)
{
  // A source without a line, or an offset that yields no figure, leaves the default figure in
  // place at this step.
  if (const outlineFigure* line = source.Qry_Line())
    if (std::unique_ptr<outlineFigure> figure = line->Qry_Offset(offset))
      SetFigure(std::move(figure));
  Exec_CopyFrom(source);
  Exec_Recalc();
}

kLnShadow::kLnShadow(const kLnShadow& other) : kLnWrap(other), m_placement(other.m_placement) {}

void kLnShadow::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  kLnWrap::Serialize(ar);
  m_placement.Serialize(ar);
}

void kLnShadow::Exec_Scale(double factor)
{
  // This shape's own rounding: an exact half goes away from zero (3 x 0.5 -> 2, -3 x 0.5 -> -2).
  m_placement.SetDistance(FmRoundHalfAway(static_cast<double>(m_placement.Qry_Distance()) * factor));
  m_placement.Exec_ScaleOffset(factor);
  kLnWrap::Exec_Scale(factor);
}

std::unique_ptr<kShape> kLnShadow::Clone() const
{
  return std::make_unique<kLnShadow>(*this);
}

std::unique_ptr<kShape> kLnShadow::Exec_Explode()
{
  // Copying through the base type slices off the placement and keeps the line part as it stands.
  return std::make_unique<kLnWrap>(static_cast<const kLnWrap&>(*this));
}

void kLnShadow::Exec_FollowLine(const outlineFigure& line)
{
  SetFigure(line.Qry_Offset(m_placement.Qry_Offset()));
}

std::int32_t kLnShadow::Qry_OuterEdge(bool positiveSide) const
{
  // The offset plus or minus half the effective width, in 64 bits and saturated.
  const std::int64_t half = Qry_HalfWidth();
  // With offset 100 and half width 15 the edges are 115 and 85.
  const std::int64_t edge = std::int64_t{m_placement.Qry_Offset()} + (positiveSide ? half : -half);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(edge, INT32_MIN, INT32_MAX));
}
