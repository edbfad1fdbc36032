#pragma once
// One border of a street while its surface group is recalculated: the street, its edge stripe (the
// first or last stripe of the cross-section) and the distances along the stripe's figure at which
// the border is cut, ascending and without duplicates. It lives only during the recalculation and
// is never stored.

#include "afx/CObject.h"

#include <vector>

class kCrbRet;
class kSCStrp;
class kStrt;

class kBorderManager : public CObject {
  DECLARE_DYNAMIC(kBorderManager)

public:
  // Neither is owned; both outlive the manager.
  kBorderManager(kStrt& street, kSCStrp& border) : m_street(&street), m_border(&border) {}

  // Inserts the distance at its sorted place; a distance already present is ignored.
  void AddCut(double distance);
  // Replaces the stripe's zones: the cuts, completed with both ends, split the stripe into intervals,
  // and every interval inside another street of the group or under a new curb return's span on this
  // border is hidden, hidden neighbours joined into one zone.
  void ApplyCuts(const std::vector<kStrt*>& streets, const std::vector<kCrbRet*>& corners);

  kStrt& Qry_Street() const { return *m_street; }
  kSCStrp& Qry_Border() const { return *m_border; }
  const std::vector<double>& Qry_Cuts() const { return m_cuts; }

private:
  // Whether the point at the distance lies inside another street or under a curb return's span.
  bool Qry_Hidden(const std::vector<kStrt*>& streets, const std::vector<kCrbRet*>& corners, double distance) const;

  kStrt* m_street;
  kSCStrp* m_border;
  std::vector<double> m_cuts;
};
