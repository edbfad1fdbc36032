/*
 * Reports for every call that the process is not protected.
 */
#include "attributes/ui/options/ProtectedMode.h"

bool IsProtectedModeProcess()
{
  return false;
}
