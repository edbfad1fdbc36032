#pragma once
// One dimension line of a structure as the structure computes it, before it becomes a dimension
// line shape: the measured segment in the structure's local frame (turned into the world at the
// end), the wall whose face it measures, the tags of its two ends and the key that tells lines
// measuring the same thing apart from the others.

#include "geometry/SPoint.h"

#include <string>

class kDgmScale;

struct DimLineDraft {
  SPoint start;
  SPoint end;
  // The id text of the wall whose face is measured; empty on clearance lines.
  std::string wallId;
  // The id texts of the walls or elements at the ends, the smaller text first.
  std::string tag1;
  std::string tag2;
  // "tag1 tag2 length": equal keys measure the same thing.
  std::string key;
  // The key occurs once among the structure's lines.
  bool unique = false;

  double Qry_Length() const { return SPoint::Distance(start, end); }
  // Start and end swapped.
  void Exec_Reverse();
};

// The tags in ascending text order and the key of the two tags and the rounded, formatted length.
void SetTagsAndKey(DimLineDraft& line, const std::string& a, const std::string& b, const kDgmScale& scale);
