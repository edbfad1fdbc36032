/*
 * Identifies a place by four ids, drawing, layer, shape and element, filled one by one or from a
 * machine path, and archived behind a schema byte.
 */
#include "shapes/kShapePath.h"

#include "afx/CArchive.h"
#include "core/base/SerializeByte.h"

kShapePath::kShapePath(DWORD drawingId, DWORD layerId, DWORD shapeId, DWORD elementId)
    : drawing(drawingId), layer(layerId), shape(shapeId), element(elementId)
{}

// Levels beyond a short path keep their initial values; entries after the third are ignored.
kShapePath::kShapePath(DWORD drawingId, const std::vector<DWORD>& machinePath) : drawing(drawingId)
{
  DWORD* const levels[] = {&layer, &shape, &element};
  for (std::size_t i = 0; i < std::size(levels) && i < machinePath.size(); ++i)
    *levels[i] = machinePath[i];
}

void kShapePath::Serialize(CArchive& ar)
{
  SerializeByte(ar, kSchema);
  if (ar.IsStoring())
    ar << drawing << layer << shape << element;
  else
    ar >> drawing >> layer >> shape >> element;
}
