#include "shapes/collections/WallFaces.h"

WallFaces Qry_WallFaces(const olLn& centre, std::int32_t width)
{
  WallFaces faces{centre, centre};
  const double half = width >> 1;
  if (half == 0.0)
    return faces;
  const SPoint start = centre.Qry_Start();
  const SPoint left = centre.Qry_PerpendicularPoint(start, half);
  // The shift from the start to its perpendicular point, in 64 bits, held to the int range.
  const std::int32_t dx = SaturateCoordinate(std::int64_t{left.x} - start.x);
  const std::int32_t dy = SaturateCoordinate(std::int64_t{left.y} - start.y);
  faces.left.Exec_Offset(dx, dy);
  faces.right.Exec_Offset(-dx, -dy);
  return faces;
}
