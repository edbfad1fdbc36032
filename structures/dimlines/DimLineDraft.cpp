/*
 * Makes a draft's key independent of its direction, so equal measurements compare equal as text.
 */
#include "structures/dimlines/DimLineDraft.h"

#include "core/base/MathUtil.h"
#include "geometry/kDgmScale.h"

#include <utility>

void DimLineDraft::Exec_Reverse()
{
  std::swap(start, end);
}

void SetTagsAndKey(DimLineDraft& line, const std::string& a, const std::string& b, const kDgmScale& scale)
{
  // Reversing the line later therefore leaves its tags and key valid.
  line.tag1 = a < b ? a : b;
  line.tag2 = a < b ? b : a;
  line.key = line.tag1 + " " + line.tag2 + " " + scale.FormatLength(RoundToInt(line.Qry_Length()));
}
