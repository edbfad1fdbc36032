/*
 * Maps the drag formats to the numbers registered with the application globals, reading the
 * globals anew on each call.
 */
#include "control/transfer/DragData.h"

#include "core/globals/CurrentGlobals.h"
#include "core/globals/kGlobals.h"

DragFormats DragFormats::Current()
{
  const kGlobals* globals = GetCurrentGlobals();
  if (globals == nullptr)
    return {};
  return {globals->GetShapeClipFormat(), globals->GetRtfClipFormat()};
}

UINT DragAliasFormat(UINT format, const DragFormats& formats)
{
  const kGlobals* globals = GetCurrentGlobals();
  // Rejecting 0 first keeps it from matching a shape or record format that is itself 0.
  if (globals == nullptr || format == 0)
    return 0;
  if (format == formats.shape)
    return globals->GetDocClipFormat();
  if (format == formats.record)
    return globals->GetCmdClipFormat();
  return 0;
}
