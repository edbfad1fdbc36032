// Laying a layer's members out in rows, as the drawing lays an icon palette out.

#include "drawing/layers/kLayer.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

#include <algorithm>
#include <cstdint>

namespace {
// The first row's top in Exec_Arrange.
constexpr std::int32_t kFirstRowTop = -3;
// The gap between rows in Exec_ArrangeFitted, in twips.
constexpr double kRowGapTwips = 70.0;

// The centre x of column i: i x width + width / 2 (integer division), in 64 bits.
std::int32_t ColumnCentre(int column, std::int32_t columnWidth)
{
  return static_cast<std::int32_t>(std::int64_t{column} * columnWidth + columnWidth / 2);
}
}  // namespace

int kLayer::Exec_Arrange(int, int, int columns, std::int32_t columnWidth, std::int32_t rowPitch)
{
  columns = std::max(columns, 1);
  const kShapeColl::Members& members = m_shapes.Qry_Members();
  int placed = 0;
  // Front to back: the tail is the front.
  for (auto it = members.rbegin(); it != members.rend(); ++it, ++placed) {
    const int column = placed % columns;
    const int row = placed / columns;
    // Each row's top lies rowPitch below the previous one, from -3 on; 64 bits against overflow.
    const auto top = static_cast<std::int32_t>(kFirstRowTop - std::int64_t{row} * rowPitch);
    (*it)->Exec_MoveTo(SPoint(ColumnCentre(column, columnWidth), 0));
    (*it)->Exec_AlignTop(top);
  }
  return placed % columns;
}

void kLayer::Exec_ArrangeFitted(int, int, int columns, std::int32_t columnWidth, SDC& dc)
{
  columns = std::max(columns, 1);
  const std::int32_t gap = dc.Qry_Scale().TwipsToLogical(kRowGapTwips);
  const kShapeColl::Members& members = m_shapes.Qry_Members();
  std::int64_t top = -std::int64_t{gap};
  std::int64_t tallest = 0;
  int placed = 0;
  for (auto it = members.rbegin(); it != members.rend(); ++it, ++placed) {
    const int column = placed % columns;
    if (column == 0 && placed != 0) {
      // The next row starts the gap plus the previous row's tallest member lower.
      top -= gap + tallest;
      tallest = 0;
    }
    kShape& member = **it;
    member.Exec_MoveTo(SPoint(ColumnCentre(column, columnWidth), 0));
    member.Exec_AlignTop(static_cast<std::int32_t>(top));
    const SRect bounds = member.Qry_InvalidBounds(dc, 0);
    // Height = top - bottom (y grows upwards), in 64 bits.
    tallest = std::max(tallest, std::int64_t{bounds.top} - bounds.bottom);
  }
}
