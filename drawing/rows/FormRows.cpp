/*
 * Works out the parent and first-child keys by plain string handling of the dotted key, and
 * measures a row by its figure's rectangle or, without one, by its bounds.
 */
#include "drawing/rows/FormRows.h"

#include "drawing/rows/kFormRowHelper.h"
#include "shapes/shape/kShape.h"

#include <algorithm>
#include <climits>

std::string ParentRowKey(const std::string& key)
{
  // The last dot splits the key: "1.2.0" gives "1.2".
  const std::size_t dot = key.rfind('.');
  return dot == std::string::npos ? std::string() : key.substr(0, dot);
}

std::string FirstChildRowKey(const std::string& key)
{
  return key + ".0";
}

SRect FormRowFrame(const kShape& row)
{
  SRect frame;
  return RegionRect(row, frame) ? frame : row.Qry_Bounds();
}

std::int32_t FormRowHeight(const kShape& row)
{
  const SRect frame = FormRowFrame(row);
  // In 64 bits: a frame spanning the coordinate range overflows 32.
  const std::int64_t height = std::int64_t{frame.top} - frame.bottom;
  // Clamped before the cast, so an oversized height keeps its sign.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(height, INT32_MIN, INT32_MAX));
}
