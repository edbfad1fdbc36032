/*
 * Extends the joined path with its value, so the nodes A and Uses with value 7 give "A\Uses: 7".
 */
#include "symbols/paths/CDomainPathMetric.h"

std::string CDomainPathMetric::ToString() const
{
  return CDomainPath::ToString() + ": " + std::to_string(m_value);
}
