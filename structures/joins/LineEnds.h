#pragma once
// Whether two lines of the structures' members share both ends: an archive stores a line member's
// second line as one byte when it does.

#include "geometry/figures/outline/olLn.h"

class CArchive;

inline bool SameEnds(const olLn& a, const olLn& b)
{
  return a.Qry_Start() == b.Qry_Start() && a.Qry_End() == b.Qry_End();
}

// Stores or loads a line member's line and its second line: a byte saying whether both share their
// ends, the line, then the second line only when they do not (a load then copies the line).
void SerializeLinePair(CArchive& ar, olLn& line, olLn& second);
