#include "exchange/dxf/DxfPointMarker.h"

#include "exchange/dxf/DxfRecord.h"
#include "geometry/SPoint.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/styles/kStyle.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

constexpr int kDiagonalCross = 3;
// A marker's size, when the file gives none, as a share of the drawing's height.
constexpr double kExtentShare = 0.05;

// The index of the first pair whose value is "ENDSEC", whatever its code; the size when none.
std::size_t FirstSectionEnd(const std::vector<CDxfPair>& pairs)
{
  const auto end =
      std::find_if(pairs.begin(), pairs.end(), [](const CDxfPair& pair) { return pair.GetValue() == "ENDSEC"; });
  return static_cast<std::size_t>(end - pairs.begin());
}

// The groups of the first variable of the name before `end`; false when there is none.
bool FindVariable(const std::vector<CDxfPair>& pairs, std::size_t end, std::string_view name, DxfRecord& record)
{
  for (std::size_t index = 0; index < end; ++index) {
    if (pairs[index].GetCode() == 9 && pairs[index].GetValue() == name) {
      // A variable ends at the next variable.
      GatherDxfGroup(pairs, index + 1, record, 9);
      return true;
    }
  }
  return false;
}

// The straight stroke the cross is made of.
std::unique_ptr<kShape> Stroke(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
  return std::make_unique<kLnWrap>(SPoint(x1, y1), SPoint(x2, y2), false, SPoint(0, 0));
}

}  // namespace

DxfPointStyle ReadDxfPointStyle(const std::vector<CDxfPair>& pairs)
{
  DxfPointStyle style;
  const std::size_t end = FirstSectionEnd(pairs);
  DxfRecord record;
  if (FindVariable(pairs, end, "$PDMODE", record))
    style.mode = GroupInt(record, 70, 0);
  if (FindVariable(pairs, end, "$PDSIZE", record))
    style.size = GroupDouble(record, 40, 1.0);
  if (style.mode > 1 && !(style.size > 0.0)) {
    DxfRecord minimum;
    DxfRecord maximum;
    // Only the y values of the extent count: the marker follows the drawing's height.
    if (FindVariable(pairs, end, "$EXTMIN", minimum) && FindVariable(pairs, end, "$EXTMAX", maximum))
      style.size = kExtentShare * std::fabs(GroupDouble(maximum, 20, 0.0) - GroupDouble(minimum, 20, 0.0));
    if (!(style.size > 0.0))
      style.size = 1.0;
  }
  return style;
}

std::unique_ptr<kRSymb> MakeDxfPointMarker(const DxfPointStyle& style, const kDgmScale& scale)
{
  if (style.mode <= 1)
    return nullptr;
  // The size is a length of the drawing's own world unit; h is half of it, truncated toward zero.
  const std::int32_t h = scale.WorldToLogical(style.size) / 2;
  std::vector<std::unique_ptr<kShape>> strokes;
  if (style.mode == kDiagonalCross) {
    strokes.push_back(Stroke(-h, -h, h, h));
    strokes.push_back(Stroke(-h, h, h, -h));
  } else {
    strokes.push_back(Stroke(0, h, 0, -h));
    strokes.push_back(Stroke(h, 0, -h, 0));
  }
  const kRSymb cross(strokes);
  auto marker = std::make_unique<kRSymb>();
  marker->CopyFrom(cross);
  marker->Qry_Style().SetProfile(0);
  return marker;
}
