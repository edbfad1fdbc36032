#pragma once
// A grip handle drawn as a filled diamond whose corners lie one pixel beyond the handle radius
// above, right of, below and left of its device point.

#include "geometry/figures/handles/CHandlePoint.h"

#include <array>

class CDiamondHandlePoint : public CHandlePoint {
  DECLARE_DYNAMIC(CDiamondHandlePoint)

public:
  // Cross cursor, priority 2, direction 0, index -1.
  CDiamondHandlePoint(const SPoint& position, const SPoint& anchor, const CObject* owner, const FigureDrawContext& dc);

  void Draw(FigureDrawContext& dc) const override;

  // Top, right, bottom, left.
  const std::array<POINT, 4>& Qry_DeviceCorners() const { return m_corners; }

private:
  std::array<POINT, 4> m_corners{};
};
