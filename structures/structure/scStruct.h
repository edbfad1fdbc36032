#pragma once
// The record form of a structure: its member list, angle and print flags and nothing else. Files
// may hold one; it stores and loads the structure's five items and recalculates nothing.

#include "shapes/collections/scShapeColl.h"
#include "shapes/shape/kShape.h"

class scStruct : public kShape {
  DECLARE_SERIAL(scStruct)

public:
  static constexpr BYTE kSchema = 1;

  // Schema byte 1 (read and ignored), the kShape part, the member list, the angle, the print flags.
  void Serialize(CArchive& ar) override;
  // The angle and the print flags.
  void SerializeContents(CArchive& ar) override;

  const scShapeColl& Qry_Members() const { return m_members; }
  double Qry_Angle() const { return m_angle; }
  BYTE Qry_PrintFlags() const { return m_printFlags; }

private:
  scShapeColl m_members;
  double m_angle = 0.0;
  BYTE m_printFlags = 0;
};
