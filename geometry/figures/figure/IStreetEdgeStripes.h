#pragma once
// What the tracer needs of a street to trace its closed outline: the outline figures of its first
// and last edge stripes. The street subsystem answers it from the street's component collection.

class outlineFigure;

class IStreetEdgeStripes {
public:
  virtual ~IStreetEdgeStripes() = default;
  // The outline figures of the first and last edge stripes; false, with the outputs untouched,
  // unless the street has both.
  virtual bool Qry_EdgeStripes(const outlineFigure*& first, const outlineFigure*& last) const = 0;
};
