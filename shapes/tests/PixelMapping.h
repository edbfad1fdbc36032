#pragma once
// The mapping the shape tests paint and pick through: one world unit a device pixel, y up.

#include "gdi/dc/GdiConstants.h"
#include "shapes/dc/SDC.h"

inline void MapOneUnitAPixelYUp(SDC& dc)
{
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = {1, 1};
  mapping.viewportExt = {1, -1};
  dc.Exec_SetMapping(mapping);
}
