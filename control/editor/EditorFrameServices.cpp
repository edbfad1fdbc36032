/*
 * Holds the one program-wide slot for the editor frame services, created on first use.
 */
#include "control/editor/EditorFrameServices.h"

ServiceSlot<EditorFrameServices>& EditorFrameSlot()
{
  static ServiceSlot<EditorFrameServices> slot;
  return slot;
}
