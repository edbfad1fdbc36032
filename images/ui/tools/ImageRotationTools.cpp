#include "images/ui/tools/ImageRotationTools.h"

#include "afx/WinTypes.h"
#include "control/windows/IWindowDrawing.h"
#include "core/commands/DrawingCommands.h"
#include "geometry/figures/input/InputEvents.h"

namespace image_rotation_tools {

namespace {

// The image shape's rotation commands; right 90 degrees is the last of the rotations.
constexpr UINT kCommandRotate180 = Commands::kRotate180;
constexpr UINT kCommandRotateLeft = Commands::kRotateLeft90;
constexpr UINT kCommandRotateRight = Commands::kLastRotation;

}  // namespace

bool Exec_LinkClicked(IWindowDrawing& drawing, kDrawWndContext& context, int control)
{
  UINT command = 0;
  switch (control) {
  case kRotateLeft:
    command = kCommandRotateLeft;
    break;
  case kRotateRight:
    command = kCommandRotateRight;
    break;
  case kRotate180:
    command = kCommandRotate180;
    break;
  default:
    return false;
  }
  // Every picture of the page turns, and the view fits the turned picture again.
  event_cmd event(&context, command, {"APPLYTOALL", "ZOOMTOFIT", "", "", ""});
  drawing.Exec_Command(event);
  return true;
}

}  // namespace image_rotation_tools
