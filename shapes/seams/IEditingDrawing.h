#pragma once
// What shape input handling asks of the drawing beyond IDrawing: the objects that depend on an
// object, whether a path is selected, the alignment lines, and finding an object by its path. The
// drawing model implements it next to IDrawing; a drawing's flag set 2, bit 0x08 (ShowAlignLines)
// says whether it shows its alignment lines.

#include "afx/WinTypes.h"

#include <cstdint>
#include <vector>

class kShape;

class IEditingDrawing {
public:
  static constexpr DWORD kShowAlignLines = 0x08;  // flag set 2

  virtual ~IEditingDrawing() = default;

  // The paths (layer identifier, object identifier) of the objects of all layers that depend on it.
  virtual void Exec_CollectDependents(const kShape& shape, std::vector<std::vector<DWORD>>& paths) = 0;
  virtual bool Qry_IsPathSelected(DWORD layerId, DWORD shapeId) const = 0;
  // The x positions of the vertical and the y positions of the horizontal alignment lines.
  virtual void Qry_AlignPositions(std::vector<std::int32_t>& xs, std::vector<std::int32_t>& ys) const = 0;
  // The object the path (layer first) names; null when there is none.
  virtual kShape* Qry_FindByPath(const std::vector<DWORD>& path) = 0;
};
