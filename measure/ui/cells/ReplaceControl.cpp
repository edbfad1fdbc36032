/*
 * Swaps one window for another, taking over id, sizer slot and tab position before the placeholder
 * they are read from is destroyed.
 */
#include "measure/ui/cells/ReplaceControl.h"

#include <wx/sizer.h>
#include <wx/window.h>

void ReplaceControl(wxWindow& placeholder, wxWindow& replacement)
{
  replacement.SetId(placeholder.GetId());
  if (wxSizer* sizer = placeholder.GetContainingSizer())
    sizer->Replace(&placeholder, &replacement, true);
  replacement.MoveAfterInTabOrder(&placeholder);
  placeholder.Destroy();
}
