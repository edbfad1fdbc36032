/*
 * Lets previews and direct prints through without showing a dialog, even one that is set.
 */
#include "control/ui/views/CPrintInfo.h"

bool CPrintInfo::DoPreparePrinting()
{
  if (preview || direct)
    return true;
  return dialog && dialog->DoModal();
}
