#pragma once
// A place fixed relative to a path: a distance along an outline figure from its start and a signed
// offset across it, on the side the figure's point-and-angle operation gives. The shape group along
// a path, the multi-figure shape and the line shadows keep one.

#include "shapes/copies/kConn.h"

#include <cstdint>

class SPoint;
class outlineFigure;

class kLnConn : public kConn {
  DECLARE_SERIAL(kLnConn)

public:
  static constexpr BYTE kSchema = 1;

  explicit kLnConn(WORD index = 0, std::int32_t distance = 0, std::int32_t offset = 0)
      : kConn(index), m_distance(distance), m_offset(offset)
  {}
  // Copies distance and offset only: the index stays this record's own.
  kLnConn(const kLnConn& other) : kConn(), m_distance(other.m_distance), m_offset(other.m_offset) {}
  kLnConn& operator=(const kLnConn& other);

  // Schema byte 1, distance and offset (32-bit signed). The kConn part is not stored: a loaded
  // record keeps its index.
  void Serialize(CArchive& ar) override;

  // The figure's point at the distance with the offset.
  SPoint Qry_ConnectPoint(const outlineFigure& figure) const;
  // The same, with the figure's direction there in radians.
  SPoint Qry_ConnectPointAndAngle(const outlineFigure& figure, double& angle) const;
  // Multiplies distance and offset by the factor, each rounded to the nearest integer with an exact
  // half toward zero.
  void Exec_Scale(double factor);
  // Negates the offset and returns the new value.
  std::int32_t Exec_FlipSide();
  // Multiplies the offset alone by the ratio, an exact half rounded away from zero (a line symbol's
  // width change).
  void Exec_ScaleOffset(double ratio);

  std::int32_t Qry_Distance() const { return m_distance; }
  std::int32_t Qry_Offset() const { return m_offset; }
  void SetDistance(std::int32_t distance) { m_distance = distance; }
  void SetOffset(std::int32_t offset) { m_offset = offset; }

private:
  std::int32_t m_distance;
  std::int32_t m_offset;
};
