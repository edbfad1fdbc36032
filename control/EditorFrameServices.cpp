/*
 * Holds the process's single slot, built on first use so static initialisation order cannot
 * matter.
 */
#include "control/EditorFrameServices.h"

ServiceSlot<EditorFrameServices>& EditorFrameSlot()
{
  static ServiceSlot<EditorFrameServices> slot;
  return slot;
}
