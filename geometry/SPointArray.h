#pragma once
// A growable array of points, contiguous and in insertion order.

#include "afx/CObject.h"
#include "geometry/SPoint.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

class SPointArray : public CObject {
  DECLARE_DYNAMIC(SPointArray)

public:
  SPointArray() = default;
  SPointArray(std::initializer_list<SPoint> points) : m_points(points) {}
  SPointArray(const SPointArray& other) : CObject(other), m_points(other.m_points) {}
  SPointArray& operator=(const SPointArray& other)
  {
    m_points = other.m_points;
    return *this;
  }
  SPointArray(SPointArray&&) noexcept = default;
  SPointArray& operator=(SPointArray&&) noexcept = default;

  std::ptrdiff_t GetSize() const { return static_cast<std::ptrdiff_t>(m_points.size()); }
  bool IsEmpty() const { return m_points.empty(); }
  // Grows with (0, 0) points or shrinks from the end; a negative size empties the array.
  void SetSize(std::ptrdiff_t size);
  void RemoveAll() { m_points.clear(); }
  // Appends and returns the new point's index.
  std::ptrdiff_t Add(const SPoint& point);

  // Each of these throws std::invalid_argument for an index outside [0, size), including First
  // and Last on an empty array.
  SPoint GetAt(std::ptrdiff_t index) const;
  SPoint& ElementAt(std::ptrdiff_t index);
  SPoint First() const { return GetAt(0); }
  SPoint Last() const { return GetAt(GetSize() - 1); }

  const SPoint* GetData() const { return m_points.data(); }
  SPoint* GetData() { return m_points.data(); }
  auto begin() const { return m_points.begin(); }
  auto end() const { return m_points.end(); }
  auto begin() { return m_points.begin(); }
  auto end() { return m_points.end(); }

  friend bool operator==(const SPointArray& a, const SPointArray& b) { return a.m_points == b.m_points; }

private:
  void CheckIndex(std::ptrdiff_t index) const;

  std::vector<SPoint> m_points;
};
