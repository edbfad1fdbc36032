#pragma once
// The search box's typing pause: a one-shot countdown that calls back when it runs out. The box owns
// one made on the toolkit's timer; tests give it one they run out by hand, so no test waits.

#include <functional>
#include <memory>

namespace Ribbon {

class SearchEditTimer {
public:
  virtual ~SearchEditTimer() = default;
  // Starts the countdown, or starts it again from the full time while it runs; false when it could not
  // be started.
  virtual bool Start(int milliseconds) = 0;
  virtual void Stop() = 0;
};

// Makes a countdown that calls `expired` each time it runs out.
using SearchEditTimerMaker = std::function<std::unique_ptr<SearchEditTimer>(std::function<void()> expired)>;

// The countdown on the toolkit's timer, calling back on the user-interface thread.
std::unique_ptr<SearchEditTimer> MakeToolkitSearchTimer(std::function<void()> expired);

}  // namespace Ribbon
