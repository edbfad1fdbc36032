// The icon palette's grid: the icons of every icon layer in rows of square cells.
#include "drawing/drawings/kDrawing.h"
#include "drawing/iconlayers/kIconLayer.h"

#include <algorithm>
#include <cstdint>

void kDrawing::Exec_LayoutIcons(int /*width*/, int /*height*/, int columns, int cellSize, SDC& /*dc*/)
{
  if (columns < 1 || cellSize < 1)
    return;
  for (const auto& member : m_layers.Qry_Layers()) {
    kLayer* layer = member->Qry_AsLayer();
    if (dynamic_cast<kIconLayer*>(layer) == nullptr && dynamic_cast<kIconLayerEx*>(layer) == nullptr)
      continue;
    const auto& icons = layer->Qry_Shapes().Qry_Members();
    // Rows are a cell high unless an icon with its label is taller.
    std::int64_t rowHeight = cellSize;
    for (const auto& icon : icons)
      rowHeight = std::max<std::int64_t>(rowHeight, icon->Qry_Bounds().Height());
    std::int64_t index = 0;
    for (const auto& icon : icons) {
      const SRect bounds = icon->Qry_Bounds();
      // The cell's top left corner: columns to the right, rows downwards (world y grows upwards).
      const std::int64_t cellLeft = (index % columns) * cellSize;
      const std::int64_t cellTop = -(index / columns) * rowHeight;
      // Centred in the cell's width, top at the cell's top.
      const std::int64_t left = cellLeft + (cellSize - static_cast<std::int64_t>(bounds.Width())) / 2;
      icon->Exec_Offset(
          SPoint(static_cast<std::int32_t>(left - bounds.left), static_cast<std::int32_t>(cellTop - bounds.top)));
      ++index;
    }
  }
}
