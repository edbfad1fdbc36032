#pragma once
// A hidden interval of a stripe: from a start to an end distance along the stripe, measured when the
// stripe had the stored length, so that the interval keeps its place as a fraction of a stripe that
// changes length. The merge flag joins a zone to the next one while intersections are computed and is
// never stored.

#include "afx/CObject.h"
#include "afx/WinTypes.h"

class kZone : public CObject {
  DECLARE_SERIAL(kZone)

public:
  kZone() = default;
  kZone(double start, double end, double length) : m_start(start), m_end(end), m_length(length) {}

  // Start, end and length as three doubles; the merge flag is 0 after reading.
  void Serialize(CArchive& ar) override;
  // The three distances times the factor.
  void Scale(double factor);

  double Qry_Start() const { return m_start; }
  double Qry_End() const { return m_end; }
  double Qry_Length() const { return m_length; }
  BYTE Qry_Merge() const { return m_merge; }
  void SetMerge(BYTE merge) { m_merge = merge; }

private:
  double m_start = 0.0;
  double m_end = 0.0;
  double m_length = 0.0;
  BYTE m_merge = 0;
};
