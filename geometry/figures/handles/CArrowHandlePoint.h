#pragma once
// A grip handle drawn as a filled triangle pointing along a direction.

#include "geometry/figures/handles/CHandlePoint.h"

#include <array>

class CArrowHandlePoint : public CHandlePoint {
  DECLARE_DYNAMIC(CArrowHandlePoint)

public:
  // Index -1.
  CArrowHandlePoint(const SPoint& position, const SPoint& anchor, double directionAngle, const CObject* owner,
                    int cursor, int priority, int direction, const FigureDrawContext& dc);

  void Draw(FigureDrawContext& dc) const override;
  // Inside the world triangle.
  bool HitTest(const SPoint& point) const override;

  double Qry_DirectionAngle() const { return m_angle; }
  const std::array<POINT, 3>& Qry_DeviceCorners() const { return m_deviceCorners; }
  const std::array<SPoint, 3>& Qry_WorldCorners() const { return m_worldCorners; }

private:
  double m_angle;
  std::array<POINT, 3> m_deviceCorners{};
  std::array<SPoint, 3> m_worldCorners{};
};
