#pragma once
// The busy (wait) cursor that long model steps show. The window layer registers the function that
// shows it (called with true) and takes it away again (called with false); without one, headless,
// nothing shows. The function may be called on any thread that runs such a step, so a window layer
// whose cursor belongs to one thread forwards the call there. Calls nest: every show is followed by
// exactly one hide.

#include <functional>

using BusyIndicator = std::function<void(bool busy)>;

// Installs the indicator (empty removes it) and returns the previous one.
BusyIndicator SetBusyIndicator(BusyIndicator indicator);
// The installed indicator; empty while none is.
BusyIndicator GetBusyIndicator();

// Shows the busy cursor for its own lifetime when constructed with true, through the indicator
// installed at construction.
class ScopedBusyIndicator {
public:
  explicit ScopedBusyIndicator(bool show);
  ~ScopedBusyIndicator();
  ScopedBusyIndicator(const ScopedBusyIndicator&) = delete;
  ScopedBusyIndicator& operator=(const ScopedBusyIndicator&) = delete;

private:
  BusyIndicator m_indicator;
};
