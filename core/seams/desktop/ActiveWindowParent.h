#pragma once
// The window that hears of the end of a template library reload: the parent of the active window.
// The window layer installs the source; until then no window is told.

#include "afx/MessageTarget.h"
#include "core/seams/module/ServiceSlot.h"

#include <functional>

// The message target of the active window's parent; 0 when there is none.
using ActiveWindowParentSource = std::function<TargetId()>;
inline ServiceSlot<ActiveWindowParentSource> g_activeWindowParent;
