#pragma once
// One colour stop of a gradient fill: where along the gradient it lies (0.0 at the start, 1.0 at the
// end), its colour, and the number of the fill style's colour entry it was made from. A plain value:
// the fill style keeps its stops in an array, ordered by position.

#include "afx/CObject.h"
#include "core/display/viColor.h"

#include <cstdint>

class GradientTransition : public CObject {
  DECLARE_DYNAMIC(GradientTransition)

public:
  // Source 0 at position 0.0, white.
  GradientTransition() = default;
  GradientTransition(std::int32_t source, double position, const viColor& colour)
      : m_source(source), m_position(position), m_colour(colour)
  {}
  GradientTransition(const GradientTransition&) = default;
  GradientTransition& operator=(const GradientTransition&) = default;

  std::int32_t Qry_Source() const { return m_source; }
  double Qry_Position() const { return m_position; }
  const viColor& Qry_Colour() const { return m_colour; }

private:
  std::int32_t m_source = 0;
  double m_position = 0.0;
  viColor m_colour{0x00FFFFFF};
};
