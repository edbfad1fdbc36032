#pragma once
// The one progress dialog of the system: modeless, yet it keeps its owner disabled while it is up, and
// every position update first handles the pending events so that the interface keeps painting while
// the operation runs on the same thread. Slow operations only: CreateIfSlow shows it after a delay and
// while less than half of the work is done.

#include "core/seams/desktop/IProgressDialog.h"

#include <functional>
#include <wx/dialog.h>
#include <wx/weakref.h>

class wxGauge;
class wxStaticText;

class CProgressDlg : public wxDialog, public IProgressDialog {
public:
  // The millisecond tick source the delay is measured with.
  using TickSource = std::function<DWORD()>;

  // Starts timing now, with no delay; the caption string 0 stands for 5450 "Processing...".
  explicit CProgressDlg(UINT caption = 0);
  // Starts timing at `startTick` with the delay in milliseconds (500 as a rule).
  CProgressDlg(DWORD startTick, DWORD delay, UINT caption, TickSource ticks = {});
  ~CProgressDlg() override;

  // Whether the window exists after the call: made now only when the operation is slow (or forced),
  // with range 0..total, step 1 and the position; an existing window is left as it is.
  bool CreateIfSlow(int position, int total, bool force = false);
  // Disables the active top-level window and shows the dialog; false when it cannot be made.
  bool Create();
  // Gives the owner back and hides the window; the window itself goes with the object, which may live
  // on the operation's stack.
  void DestroyWindow();

  void SetAllowCancel(bool allow) { m_allowCancel = allow; }
  // Whether Create made the window.
  bool HasWindow() const { return m_created; }

  void SetRange(int low, int high) override;
  void SetStep(int step) override;
  // The position updates return the previous position.
  void SetPos(int position) override { SetPosition(position); }
  int SetPosition(int position);
  int DeltaPos(int delta);
  void StepIt() override { StepOnce(); }
  int StepOnce();
  void HideCancel() override;
  bool CheckCancelButton() override;

  // Handles the events waiting without blocking.
  void PumpMessages();
  // Writes the percentage of the position into the text, only when it changed.
  void UpdatePercent(int position);
  // How many times the percentage text was rewritten.
  int PercentWrites() const { return m_percentWrites; }
  void ReEnableOwner();

private:
  void OnCancel(wxCommandEvent& event);
  void OnCharHook(wxKeyEvent& event);

  wxWeakRef<wxWindow> m_owner;
  wxGauge* m_bar = nullptr;
  wxStaticText* m_percent = nullptr;
  TickSource m_ticks;
  DWORD m_startTick = 0;
  DWORD m_delay = 0;
  bool m_allowCancel = false;
  UINT m_caption = 0;
  int m_lower = 0;
  int m_upper = 100;
  int m_step = 10;
  bool m_cancelRequested = false;
  bool m_ownerDisabled = false;
  bool m_created = false;
  int m_percentWrites = 0;
};
