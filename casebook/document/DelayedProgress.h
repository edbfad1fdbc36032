#pragma once
// The progress dialog of a long loop over the casebook's parts that only appears once the loop has
// taken longer than its delay, so that short runs flash no window.

#include "afx/WinTypes.h"

#include <chrono>
#include <functional>
#include <memory>

class IProgressDialog;

class DelayedProgress {
public:
  using Clock = std::function<std::chrono::steady_clock::time_point()>;

  // Starts timing now (by `now`); the dialog, when one comes, shows the caption string.
  DelayedProgress(UINT caption, Clock now, std::chrono::milliseconds delay = std::chrono::milliseconds(500));
  ~DelayedProgress();
  DelayedProgress(const DelayedProgress&) = delete;
  DelayedProgress& operator=(const DelayedProgress&) = delete;

  // One step of `count`: opens the dialog (range 0 to count) once the delay has passed, for two
  // steps or more, and steps it while it is open.
  void Advance(int count);
  // Fills the open dialog's bar.
  void Finish();

private:
  UINT m_caption;
  Clock m_now;
  std::chrono::steady_clock::time_point m_start;
  std::chrono::milliseconds m_delay;
  std::unique_ptr<IProgressDialog> m_dialog;
  int m_count = 0;
};
