#pragma once
// The receiver of the points where two open figures cross. A caller creates a collection, asks one
// figure to intersect another (outlineFigure::Exec_Intersect), and the pair reports each crossing
// with its distance along both figures. The base ignores every point; the kinds built on it decide
// what to keep.
//
// The offsets are the lengths already walked along each figure before the part now intersected: a
// poly-arc sets its side's offset before each of its segments, so reported distances run along
// the whole figure.

#include "afx/CObject.h"
#include "geometry/SPoint.h"

class kIntersectColl : public CObject {
  DECLARE_SERIAL(kIntersectColl)

public:
  // Both offsets -1; every kind that the program uses sets them to 0 when it is constructed.
  kIntersectColl() = default;

  // Writes and reads nothing.
  void Serialize(CArchive& ar) override;

  virtual void SetFirstOffset(double distance);
  virtual void SetSecondOffset(double distance);
  // One crossing at the point, at the first distance along the first figure and the second along
  // the other (offsets already added). Ignored here.
  virtual void AddPoint(const SPoint& point, double firstDistance, double secondDistance);

  double Qry_FirstOffset() const { return m_firstOffset; }
  double Qry_SecondOffset() const { return m_secondOffset; }

private:
  double m_firstOffset = -1.0;
  double m_secondOffset = -1.0;
};

// Hands a crossing to the collection with the offsets added. With the flag clear the first
// distance is the one along the first figure of the pair; with it set the two arrive swapped.
void AddCrossing(kIntersectColl& found, const SPoint& point, double alongFirst, double alongSecond, bool flag);
