#pragma once
// How a symbol's gradient fill follows a transformation: the centre of a radial gradient moves with
// the matrix; a linear gradient turns by the angle its fill rectangle's diagonal turned through.

#include "geometry/SPoint.h"
#include "geometry/kRect.h"

class SMatrix;
class kRSymb;

class SymbolGradient {
public:
  // What the symbol's fill is before the change.
  static SymbolGradient Capture(const kRSymb& symbol);
  // Applies the change by the matrix to the symbol, whose rectangle is already the new one.
  void Follow(kRSymb& symbol, const SMatrix& matrix) const;

private:
  bool m_radial = false;
  SPoint m_centre;
  bool m_hasRect = false;
  kRect m_rect;
};
