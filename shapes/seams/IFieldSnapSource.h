#pragma once
// A shape that offers a field measurement point to snap to: a station line its nearest station
// point, a triangulation net its nearest marker point, a symbol its nearest field measurement point
// among its members. The field measurement and symbol classes implement it beside kShape; a layer
// asks its members for the nearest offered point.

class SPoint;

class IFieldSnapSource {
public:
  virtual ~IFieldSnapSource() = default;
  // The offered point nearest to `point` in `nearest`; false (nearest untouched) when the shape has
  // no point to offer.
  virtual bool Qry_SnapPoint(const SPoint& point, SPoint& nearest) const = 0;
};
