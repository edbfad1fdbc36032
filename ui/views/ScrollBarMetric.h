#pragma once
// The width of the system's vertical scroll bar as the views lay out by it: the toolkit's, unless a
// test installs a source of its own.

#include <functional>

using ScrollBarWidthSource = std::function<int()>;

// Installs the source and returns the one it replaces; an empty source asks the toolkit.
ScrollBarWidthSource SetScrollBarWidthSource(ScrollBarWidthSource source);
// The installed source's width, else the toolkit's.
int QryVerticalScrollBarWidth();
