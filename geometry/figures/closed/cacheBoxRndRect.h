#pragma once
// The bounds of a rounded rectangle's outline and the values they were computed for. A radius of -1
// means nothing has been computed yet.

#include "geometry/SRect.h"
#include "geometry/kRect.h"

#include <cstdint>

struct cacheBoxRndRect {
  SRect bounds;
  kRect rect;
  std::int32_t radius = -1;

  bool Matches(const kRect& other, std::int32_t otherRadius) const
  {
    return radius == otherRadius && rect.Qry_Center() == other.Qry_Center() && rect.Qry_Width() == other.Qry_Width() &&
           rect.Qry_Height() == other.Qry_Height() && rect.Qry_Rotation() == other.Qry_Rotation();
  }
};
