#pragma once
// The progress of a loop over items that earns its dialog only once the loop is slow, by the rule every
// progress dialog shares (ProgressIsSlow): short loops flash no window, and a loop already half done
// when the delay runs out finishes without one.

#include "afx/WinTypes.h"
#include "core/seams/desktop/ProgressRules.h"

#include <functional>
#include <memory>

class IProgressDialog;

class SlowProgress {
public:
  // Makes the dialog when it is due; null when none can be made.
  using Maker = std::function<std::unique_ptr<IProgressDialog>()>;
  // The millisecond tick count the delay is measured in.
  using Tick = std::function<DWORD()>;

  // The maker of a dialog without owner window (g_ownerlessProgressDialog) with the caption string.
  static Maker Ownerless(UINT caption);

  // Starts timing now (by `now`).
  SlowProgress(Maker make, DWORD delay, Tick now = &ProgressTickNow);
  ~SlowProgress();
  SlowProgress(const SlowProgress&) = delete;
  SlowProgress& operator=(const SlowProgress&) = delete;

  // Before the next of `total` items: steps the dialog there is; else makes it when the rule says the
  // loop is slow, ranged 0 to `total` with step 1 at the items done so far. A dialog that could not be
  // made is not asked for again.
  void Advance(int total);
  // Fills the dialog's bar, when there is one.
  void Finish();

private:
  Maker m_make;
  DWORD m_delay;
  Tick m_now;
  DWORD m_start;
  int m_done = 0;
  int m_total = 0;
  bool m_tried = false;
  std::unique_ptr<IProgressDialog> m_dialog;
};
