// The kShape answers of the geometric operations: moves and alignments by the bounds, rotations and
// flips about the bounds' centre through the family's transform. Every translation goes through
// Exec_Offset and every other change through Exec_Transform.
#include "geometry/SMatrix.h"
#include "shapes/shape/kShape.h"

namespace {
// b - a per axis, saturated to the coordinate range.
SPoint Displacement(const SPoint& from, const SPoint& to)
{
  return SPoint(SaturateCoordinate(std::int64_t{to.x} - from.x), SaturateCoordinate(std::int64_t{to.y} - from.y));
}
}  // namespace

void kShape::Exec_Transform(const SMatrix&) {}

void kShape::Exec_Scale(double) {}

void kShape::Exec_MoveTo(const SPoint& point)
{
  Exec_Offset(Displacement(Qry_Center(), point));
}

void kShape::Exec_AlignTop(std::int32_t y)
{
  Exec_Offset(SPoint(0, SaturateCoordinate(std::int64_t{y} - Qry_Bounds().top)));
}

void kShape::Exec_AlignBottom(std::int32_t y)
{
  Exec_Offset(SPoint(0, SaturateCoordinate(std::int64_t{y} - Qry_Bounds().bottom)));
}

void kShape::Exec_AlignLeft(std::int32_t x)
{
  Exec_Offset(SPoint(SaturateCoordinate(std::int64_t{x} - Qry_Bounds().left), 0));
}

void kShape::Exec_AlignRight(std::int32_t x)
{
  Exec_Offset(SPoint(SaturateCoordinate(std::int64_t{x} - Qry_Bounds().right), 0));
}

void kShape::Exec_Offset(const SPoint&) {}

void kShape::Exec_MoveToward(const SPoint& reference, const SPoint& target, double distance)
{
  SPoint moved = reference;
  moved.MoveToward(target, distance);
  Exec_Offset(Displacement(reference, moved));
}

void kShape::Exec_Rotate(double radians)
{
  Exec_RotateAround(radians, Qry_Center());
}

void kShape::Exec_RotateAround(double radians, const SPoint& centre)
{
  SMatrix rotation;
  rotation.SetRotation(radians, centre);
  Exec_Transform(rotation);
}

void kShape::Exec_FlipHorz()
{
  Exec_FlipHorzAbout(Qry_CenterX());
}

void kShape::Exec_FlipHorzAbout(std::int32_t x)
{
  // Any two points of the vertical line through x give the same mirror; fixed ones keep a shape of
  // zero height from naming a line of no direction.
  SMatrix mirror;
  mirror.SetReflection(SPoint(x, 0), SPoint(x, 1));
  Exec_Transform(mirror);
}

void kShape::Exec_FlipVert()
{
  Exec_FlipVertAbout(Qry_CenterY());
}

void kShape::Exec_FlipVertAbout(std::int32_t y)
{
  // As Exec_FlipHorzAbout, for the horizontal line through y.
  SMatrix mirror;
  mirror.SetReflection(SPoint(0, y), SPoint(1, y));
  Exec_Transform(mirror);
}

void kShape::Ntfy_figureChanged(CObject*, CObject*) {}

bool kShape::Ntfy_figureChanged(const SRect&)
{
  return false;
}
