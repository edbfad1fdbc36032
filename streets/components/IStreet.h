#pragma once
// What the members of a street's cross-section ask of the street that holds them: its axis, its
// lane width and the total width of its cross-section. The street shape answers it; components find
// their street as the shape at a path of the drawing.

#include "afx/WinTypes.h"

#include <cstdint>
#include <vector>

class IDrawing;
class outlineFigure;

class IStreet {
public:
  virtual ~IStreet() = default;
  // Null while the street has no axis.
  virtual const outlineFigure* Qry_Axis() const = 0;
  virtual std::int32_t Qry_LaneWidth() const = 0;
  virtual std::int32_t Qry_TotalWidth() const = 0;
};

// How far the name label may sit from the axis after every layout: 2.5 lane widths plus half the
// total width.
double Qry_LayoutNameClearance(const IStreet& street);
// The same after the user dragged the label: (total + lane width) / 2 in integers.
std::int32_t Qry_DragNameClearance(const IStreet& street);
// The street at the path of the drawing (layer first); null when the path leads to none.
IStreet* Qry_StreetAt(IDrawing* drawing, const std::vector<DWORD>& path);
