#pragma once
// Whether two lines of the structures' members share both ends: an archive stores a line member's
// second line as one byte when it does.

#include "geometry/figures/olLn.h"

inline bool SameEnds(const olLn& a, const olLn& b)
{
  return a.Qry_Start() == b.Qry_Start() && a.Qry_End() == b.Qry_End();
}
