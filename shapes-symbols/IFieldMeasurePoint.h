#pragma once
// A field measurement point as the symbol shapes see it: a shape standing at one measured position.
// The field-measurement point class implements it beside kShape, so that a symbol holding such points
// among its members offers the nearest one to snap to without knowing the measurement subsystem.

class SPoint;

class IFieldMeasurePoint {
public:
  virtual ~IFieldMeasurePoint() = default;
  // The point's world position.
  virtual SPoint Qry_Position() const = 0;
};
