#pragma once
// A grip handle drawn as a filled circle over its device rectangle.

#include "geometry/figures/handles/CHandlePoint.h"

class CCircleHandlePoint : public CHandlePoint {
  DECLARE_DYNAMIC(CCircleHandlePoint)

public:
  // Index -1.
  CCircleHandlePoint(const SPoint& position, const SPoint& anchor, const CObject* owner, int cursor, int priority,
                     int direction, const FigureDrawContext& dc);

  void Draw(FigureDrawContext& dc) const override;
};
