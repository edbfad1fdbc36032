#pragma once
// A domain path with an unsigned value: the record of the usage metrics. Its path is the counted
// item's path with one more node, the metric's name, so its parent path is the item's path. The
// value is a use count or a time in seconds, as the metric's dictionary decides.

#include "symbols/paths/CDomainPath.h"

#include <cstdint>
#include <string>
#include <string_view>

class CDomainPathMetric : public CDomainPath {
public:
  CDomainPathMetric() = default;
  CDomainPathMetric(std::string_view path, std::uint32_t value) : CDomainPath(path), m_value(value) {}

  // The path, ": " and the value in decimal.
  std::string ToString() const override;

  std::uint32_t GetValue() const { return m_value; }
  void SetValue(std::uint32_t value) { m_value = value; }
  // The value plus n; unsigned, so it wraps past the largest value.
  void Add(std::uint32_t n) { m_value += n; }

  CDomainPathMetric& operator++()
  {
    ++m_value;
    return *this;
  }
  CDomainPathMetric operator++(int)
  {
    CDomainPathMetric before = *this;
    ++m_value;
    return before;
  }
  CDomainPathMetric& operator--()
  {
    --m_value;
    return *this;
  }
  CDomainPathMetric operator--(int)
  {
    CDomainPathMetric before = *this;
    --m_value;
    return before;
  }

private:
  std::uint32_t m_value = 0;
};
