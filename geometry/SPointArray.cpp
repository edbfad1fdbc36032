/*
 * Keeps points in a vector behind signed indices, with GetAt and ElementAt sharing one range
 * check.
 */
#include "geometry/SPointArray.h"

#include <stdexcept>
#include <string>

IMPLEMENT_DYNAMIC(SPointArray, CObject)

void SPointArray::SetSize(std::ptrdiff_t size)
{
  m_points.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
}

std::ptrdiff_t SPointArray::Add(const SPoint& point)
{
  m_points.push_back(point);
  return GetSize() - 1;
}

void SPointArray::CheckIndex(std::ptrdiff_t index) const
{
  // Tested while still signed: Last on an empty array passes -1, which a cast to size_t would turn
  // into a huge index.
  if (index < 0 || index >= GetSize())
    throw std::invalid_argument("point index " + std::to_string(index) + " outside an array of " +
                                std::to_string(GetSize()));
}

SPoint SPointArray::GetAt(std::ptrdiff_t index) const
{
  CheckIndex(index);
  return m_points[static_cast<std::size_t>(index)];
}

// The reference dangles once Add or SetSize makes the vector reallocate.
SPoint& SPointArray::ElementAt(std::ptrdiff_t index)
{
  CheckIndex(index);
  return m_points[static_cast<std::size_t>(index)];
}
