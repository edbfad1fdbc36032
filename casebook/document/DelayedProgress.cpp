/*
 * Times a loop from construction and asks the installed maker for a dialog only when a step comes
 * after the delay.
 */
#include "casebook/document/DelayedProgress.h"

#include "core/seams/desktop/IProgressDialog.h"

// m_start is initialised by calling m_now, which works because m_now is declared, and so
// initialised, before it.
DelayedProgress::DelayedProgress(UINT caption, Clock now, std::chrono::milliseconds delay)
    : m_caption(caption), m_now(std::move(now)), m_start(m_now()), m_delay(delay)
{}

// Defined here because deleting the dialog needs the complete IProgressDialog type, which the
// header only forward-declares.
DelayedProgress::~DelayedProgress() = default;

void DelayedProgress::Advance(int count)
{
  if (m_dialog) {
    m_dialog->StepIt();
    return;
  }
  if (count < 2 || m_now() - m_start <= m_delay)
    return;
  const OwnerlessProgressDialogMaker make = g_ownerlessProgressDialog.Get();
  // Without a maker nothing is remembered, so the next step tries again.
  if (!make)
    return;
  m_dialog = make(m_caption);
  if (m_dialog) {
    m_dialog->SetRange(0, count);
    m_dialog->SetStep(1);
  }
  m_count = count;
}

void DelayedProgress::Finish()
{
  // Steps taken before the dialog opened are not made up for in the bar, so the end position is
  // set outright.
  if (m_dialog)
    m_dialog->SetPos(m_count);
}
