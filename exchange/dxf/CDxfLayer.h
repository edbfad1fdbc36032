#pragma once
// One record of a DXF file's LAYER table: the colour its entities take when they name no colour of
// their own, and its line type, which is kept but gives imported shapes no pattern.

#include "afx/WinTypes.h"

#include <string>

class CDxfLayer {
public:
  // The colour number is converted as CDxfPair::GetColor converts it.
  CDxfLayer(int colorNumber, std::string lineType);

  COLORREF GetColor() const { return m_color; }
  const std::string& GetLineType() const { return m_lineType; }

private:
  COLORREF m_color;
  std::string m_lineType;
};
