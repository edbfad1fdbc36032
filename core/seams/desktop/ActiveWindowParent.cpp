/*
 * Forwards a message to the window that the installed source names at the moment of posting.
 */
#include "core/seams/desktop/ActiveWindowParent.h"

#include "core/seams/module/ServiceSlot.h"

#include <utility>

namespace {
ServiceSlot<ActiveWindowParentSource> gActiveWindowParent;
}  // namespace

ActiveWindowParentSource SetActiveWindowParentSource(ActiveWindowParentSource services)
{
  return gActiveWindowParent.Exchange(std::move(services));
}

ActiveWindowParentSource GetActiveWindowParentSource()
{
  return gActiveWindowParent.Get();
}

void PostToActiveWindowParent(UINT message, WPARAM wParam, LPARAM lParam)
{
  // The source is asked anew on each post, so the target follows the active window; an empty
  // source would throw if called.
  if (const ActiveWindowParentSource parent = gActiveWindowParent.Get())
    PostMessage(parent(), message, wParam, lParam);
}
