#pragma once
// The window that hears of the end of a template library reload: the parent of the active window.
// The window layer installs the source; until then no window is told.

#include "afx/MessageTarget.h"

#include <functional>

// The message target of the active window's parent; 0 when there is none.
using ActiveWindowParentSource = std::function<TargetId()>;
// Installs the services and returns the ones they replace.
ActiveWindowParentSource SetActiveWindowParentSource(ActiveWindowParentSource services);
// The installed services; empty while none are.
ActiveWindowParentSource GetActiveWindowParentSource();
// Posts the message to the active window's parent; nothing while no source is installed.
void PostToActiveWindowParent(UINT message, WPARAM wParam, LPARAM lParam);
