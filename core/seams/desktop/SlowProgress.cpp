/*
 * Counts a loop's items and makes a progress dialog only when the timing rule finds the loop slow;
 * Advance runs before each item and Finish after the last.
 */
#include "core/seams/desktop/SlowProgress.h"

#include "core/seams/desktop/IProgressDialog.h"

// The initializer of m_start calls m_now, so m_now must stay declared before it.
SlowProgress::SlowProgress(Maker make, DWORD delay, Tick now)
    : m_make(std::move(make)), m_delay(delay), m_now(std::move(now)), m_start(m_now())
{}

SlowProgress::~SlowProgress() = default;

SlowProgress::Maker SlowProgress::Ownerless(UINT caption)
{
  return [caption]() -> std::unique_ptr<IProgressDialog> {
    // Read when the dialog is due, so a maker installed after Ownerless was called still counts.
    const OwnerlessProgressDialogMaker make = g_ownerlessProgressDialog.Get();
    return make ? make(caption) : nullptr;
  };
}

void SlowProgress::Advance(int total)
{
  const int position = m_done++;
  m_total = total;
  if (m_dialog) {
    m_dialog->StepIt();
    return;
  }
  if (m_tried || !m_make || !ProgressIsSlow(m_start, m_delay, m_now(), position, total, false))
    return;
  m_tried = true;
  m_dialog = m_make();
  if (!m_dialog)
    return;
  m_dialog->SetRange(0, total);
  m_dialog->SetStep(1);
  m_dialog->SetPos(position);
}

void SlowProgress::Finish()
{
  if (m_dialog)
    m_dialog->SetPos(m_total);
}
