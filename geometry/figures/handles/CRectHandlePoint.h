#pragma once
// A grip handle drawn as a filled square over its device rectangle.

#include "geometry/figures/handles/CHandlePoint.h"

class CRectHandlePoint : public CHandlePoint {
  DECLARE_DYNAMIC(CRectHandlePoint)

public:
  // Index -1.
  CRectHandlePoint(const SPoint& position, const SPoint& anchor, const CObject* owner, int cursor, int priority,
                   int direction, const FigureDrawContext& dc);

  void Draw(FigureDrawContext& dc) const override;
};
