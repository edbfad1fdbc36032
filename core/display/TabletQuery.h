#pragma once
// Whether the machine is a pen tablet. No provider is installed on this platform, so the answer is
// false unless a test installs one.

#include <functional>

using TabletQuery = std::function<bool()>;

// Installs the query and returns the previous one; an empty query answers false.
TabletQuery SetTabletQuery(TabletQuery query);
bool IsTabletPC();
