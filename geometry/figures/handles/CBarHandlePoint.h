#pragma once
// A grip handle drawn as one thick green bar across a direction, as stripes show their width grip.

#include "geometry/figures/handles/CHandlePoint.h"

class CBarHandlePoint : public CHandlePoint {
  DECLARE_DYNAMIC(CBarHandlePoint)

public:
  // Position and anchor are the point; priority 2, direction code 1, index -1. The bar's world
  // width is the grip's world width, at least `smallestWidth`, less two pixels' worth of units and
  // at most 2 x smallestWidth.
  CBarHandlePoint(const SPoint& point, double directionAngle, const CObject* owner, int cursor,
                  const FigureDrawContext& dc, int smallestWidth);

  // A green line of the pen width with flat ends between the device ends.
  void Draw(FigureDrawContext& dc) const override;
  // The world ends in magenta, ceil(max(3, pen width) x logical units per pixel) wide: the form
  // shown while a stripe is edited.
  void DrawHighlighted(FigureDrawContext& dc) const;
  // Within half the bar width of the bar's world segment.
  bool HitTest(const SPoint& point) const override;

  double Qry_DirectionAngle() const { return m_angle; }
  int Qry_BarWidth() const { return m_barWidth; }
  int Qry_PenWidth() const { return m_penWidth; }
  const SPoint& Qry_WorldStart() const { return m_worldEnds[0]; }
  const SPoint& Qry_WorldEnd() const { return m_worldEnds[1]; }
  const POINT& Qry_DeviceStart() const { return m_deviceEnds[0]; }
  const POINT& Qry_DeviceEnd() const { return m_deviceEnds[1]; }

private:
  double m_angle;
  SPoint m_worldEnds[2];
  int m_barWidth = 0;
  int m_penWidth = 0;
  POINT m_deviceEnds[2]{};
};
