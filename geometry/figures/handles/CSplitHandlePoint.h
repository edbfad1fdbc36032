#pragma once
// A grip handle drawn as two parallel bars across a direction, as stripes show where they may be
// split. The bars run five pixels beyond the device square on either side before turning.

#include "geometry/figures/handles/CHandlePoint.h"

#include <array>

class CSplitHandlePoint : public CHandlePoint {
  DECLARE_DYNAMIC(CSplitHandlePoint)

public:
  // Position and anchor are the point.
  CSplitHandlePoint(const SPoint& point, double directionAngle, const CObject* owner, int cursor, int priority,
                    const FigureDrawContext& dc, int index, int direction = 0);

  // The bars p0-p1 and p2-p3 in green three pixels wide, then again with the context's pen.
  void Draw(FigureDrawContext& dc) const override;
  // The outline of the world corners in magenta, ceil(3 x logical units per pixel) wide: the form
  // shown while a stripe is edited.
  void DrawHighlighted(FigureDrawContext& dc) const;
  // Inside the quadrilateral of the world corners.
  bool HitTest(const SPoint& point) const override;

  double Qry_DirectionAngle() const { return m_angle; }
  const std::array<POINT, 4>& Qry_DeviceCorners() const { return m_deviceCorners; }
  const std::array<SPoint, 4>& Qry_WorldCorners() const { return m_worldCorners; }

private:
  double m_angle;
  std::array<POINT, 4> m_deviceCorners{};
  std::array<SPoint, 4> m_worldCorners{};
};
