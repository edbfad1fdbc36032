/*
 * Clears a departing view's entry in the active view record, testing the parent before the getter
 * runs, and leaves another view's entry alone.
 */
#include "ui/views/ActiveViewRecord.h"

#include "control/ui/frame/CFrameCommon.h"

#include <wx/window.h>

void ForgetActiveView(const wxWindow& view, const std::function<FormViewRecord*()>& record)
{
  const wxWindow* parent = view.GetParent();
  if (parent == nullptr || parent->IsBeingDeleted())
    return;
  if (FormViewRecord* kept = record(); kept != nullptr && kept->activeView == &view)
    kept->activeView = nullptr;
}
