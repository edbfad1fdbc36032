/*
 * Reads the shape and rich-text clipboard formats from the application globals, or gives
 * default-constructed formats without them.
 */
#include "control/DragData.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

DragFormats DragFormats::Current()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return {};
  return {globals->GetShapeClipFormat(), globals->GetRtfClipFormat()};
}
