#pragma once
// One group of a DXF file: its group code and its value line, with the conversions of the value into
// the target drawing's logical units and colours.

#include "afx/WinTypes.h"

#include <stdexcept>
#include <string>
#include <string_view>

class kDgmScale;

// A coordinate or length whose logical value lies outside the 32-bit range: the drawing cannot hold
// it, so the whole file is refused rather than imported with wrapped or clipped geometry.
class DxfValueOutOfRange : public std::range_error {
public:
  DxfValueOutOfRange(int code, const std::string& value);
  int Code() const { return m_code; }
  const std::string& Value() const { return m_value; }

private:
  int m_code;
  std::string m_value;
};

// What lengths are read into: the target drawing's scale (not owned) and the world unit DXF values
// are in ([Import] DxfWorldUnits, read once per import by DxfUnitsOf).
struct DxfUnits {
  const kDgmScale* scale = nullptr;
  int unit = 0;
};
DxfUnits DxfUnitsOf(const kDgmScale& scale);

class CDxfPair {
public:
  // The code is the code line read as atoi reads it: leading blanks allowed, 0 for a non-number. The
  // value is kept exactly, untrimmed. The units are the import's and are not owned.
  CDxfPair(std::string_view codeText, std::string value, const DxfUnits* units);

  int GetCode() const { return m_code; }
  const std::string& GetValue() const { return m_value; }
  // The value as atoi and atof read it, in the classic locale whatever the process locale is.
  int GetInt() const;
  double GetDouble() const;
  // The value as a DXF colour number (DxfColorTable).
  COLORREF GetColor() const;
  // The value as a length in the import unit, in logical units of the scale; divided first by the larger of 1 and the
  // divisor. Throws DxfValueOutOfRange when the result does not fit 32 bits.
  int ToLogical() const;
  int ToLogicalReduced(double divisor) const;
  // The value divided by the larger of 1 and the divisor: a ratio that travels with reduced lengths.
  double GetReduced(double divisor) const;
  // Logical units of one import unit at the scale, as the scale rounds them.
  double UnitFactor() const;

private:
  int m_code;
  std::string m_value;
  const DxfUnits* m_units;
};
