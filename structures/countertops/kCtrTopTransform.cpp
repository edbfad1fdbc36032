// The countertop moved, scaled, turned and transformed.
#include "geometry/SMatrix.h"
#include "structures/countertops/CtrRounding.h"
#include "structures/countertops/kCtrTop.h"

#include <algorithm>

void kCtrTop::Exec_Offset(const SPoint& delta)
{
  // Everything derived moves along; nothing is rebuilt.
  m_start.Offset(delta);
  m_outline.Exec_Offset(delta.x, delta.y);
  for (std::vector<olLn>* lines : {&m_centreLines, &m_edgeA, &m_edgeB})
    for (olLn& line : *lines)
      line.Exec_Offset(delta.x, delta.y);
}

void kCtrTop::Exec_Scale(double factor)
{
  // Lengths and depths scale; the corner setbacks keep their values.
  m_start.Scale(factor);
  for (const auto& section : m_sections)
    section->Exec_Scale(factor);
  Exec_Rebuild();
}

void kCtrTop::Exec_RotateAround(double radians, const SPoint& centre)
{
  for (const auto& section : m_sections)
    section->Exec_Rotate(radians);
  m_start.RotateAbout(radians, centre);
  Exec_Rebuild();
}

void kCtrTop::Exec_Transform(const SMatrix& matrix)
{
  m_start.Transform(matrix);
  for (const auto& section : m_sections)
    section->Exec_Transform(matrix);
  // Each setback becomes the length of its transformed run from the origin; the kind stays.
  for (auto& [key, value] : m_corners) {
    SPoint origin(0, 0);
    SPoint along(static_cast<std::int32_t>(value & kSetbackMask), 0);
    origin.Transform(matrix);
    along.Transform(matrix);
    const std::int32_t setback =
        std::clamp(RoundHalfAwayFromZero(SPoint::Distance(origin, along)), 0, static_cast<std::int32_t>(kSetbackMask));
    value = (value & ~kSetbackMask) | static_cast<std::uint32_t>(setback);
  }
  Exec_Rebuild();
}
