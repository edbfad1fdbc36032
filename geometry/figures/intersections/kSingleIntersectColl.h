#pragma once
// The collection that keeps one crossing: the point reported last, with its two distances. Joins of
// walls, wires and form-layout lines, crosswalk fitting, curb returns and offset poly-arcs ask it
// whether and where two figures meet.

#include "geometry/figures/intersections/kIntersectColl.h"

#include <string>

class kSingleIntersectColl : public kIntersectColl {
  DECLARE_DYNAMIC(kSingleIntersectColl)

public:
  // Offsets 0, nothing found.
  kSingleIntersectColl();

  // Keeps the point and both distances, replacing any earlier one.
  void AddPoint(const SPoint& point, double firstDistance, double secondDistance) override;
  // Forgets the point and sets both offsets back to 0.
  void Reset();

  bool Qry_Found() const { return m_found; }
  SPoint Qry_Point() const { return m_point; }
  double Qry_FirstDistance() const { return m_firstDistance; }
  double Qry_SecondDistance() const { return m_secondDistance; }
  // A text that a caller keeps with the point, such as the name of the element met.
  const std::string& Qry_Label() const { return m_label; }
  void SetLabel(const std::string& label) { m_label = label; }

private:
  std::string m_label;
  SPoint m_point;
  double m_firstDistance = 0.0;
  double m_secondDistance = 0.0;
  bool m_found = false;
};
