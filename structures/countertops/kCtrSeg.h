#pragma once
// One straight section of a countertop: the length of its centre line, the depth of the band across
// it, and its direction (radians, counter-clockwise from +x, y up, in [0, 2 pi)). The countertop
// chains its sections from its start point.

#include "afx/CObject.h"
#include "geometry/SPoint.h"

class SMatrix;

class kCtrSeg : public CObject {
  DECLARE_SERIAL(kCtrSeg)

public:
  static constexpr BYTE kSchema = 1;

  kCtrSeg() = default;
  kCtrSeg(double length, double depth, double angle) : m_length(length), m_depth(depth), m_angle(angle) {}
  kCtrSeg(const kCtrSeg& other) : CObject(), m_length(other.m_length), m_depth(other.m_depth), m_angle(other.m_angle) {}
  kCtrSeg& operator=(const kCtrSeg&) = default;

  // Schema byte 1 (not checked on reading), then length, depth and angle as doubles.
  void Serialize(CArchive& ar) override;

  double Qry_Length() const { return m_length; }
  double Qry_Depth() const { return m_depth; }
  double Qry_Angle() const { return m_angle; }
  void SetLength(double length) { m_length = length; }
  void SetDepth(double depth) { m_depth = depth; }
  void SetAngle(double angle) { m_angle = angle; }

  // The end of the centre line from `start`: the rounded length along the angle; within half a
  // degree of an axis direction the end lies exactly on that axis.
  SPoint Qry_End(const SPoint& start) const;
  // Length and depth by the factor.
  void Exec_Scale(double factor);
  // The angle grown by `radians` and brought back into [0, 2 pi), half a degree of 0 snapping to 0.
  void Exec_Rotate(double radians);
  // Through the rotated rectangle of the rounded length and depth at the angle, read back.
  void Exec_Transform(const SMatrix& matrix);

private:
  double m_length = 0.0;
  double m_depth = 0.0;
  double m_angle = 0.0;
};
