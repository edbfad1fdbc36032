/*
 * Adapts the run's progress-form calls to a frmProgressBar dialog. Each setter passes its text or
 * flag on while m_window is set. ClosePB clears that pointer, and calls after it are dropped
 * without error.
 */
#include "generators/ui/ProgressWindowForm.h"

#include "generators/ui/frmProgressBar.h"

#include <utility>

ProgressWindowForm::ProgressWindowForm(generators::ErrorClass& log, std::string source)
    : m_window(new frmProgressBar(nullptr, log, std::move(source)))
{}

// Finds m_window null if the run has already closed the form, so the dialog gets ClosePB only
// once.
ProgressWindowForm::~ProgressWindowForm()
{
  ClosePB();
}

void ProgressWindowForm::SetAutomationCaption(std::string text)
{
  if (m_window)
    m_window->SetAutomationCaption(std::move(text));
}

void ProgressWindowForm::SetCaption(std::string text)
{
  if (m_window)
    m_window->SetCaption(std::move(text));
}

void ProgressWindowForm::SetRTLLayout(const std::string& flag)
{
  if (m_window)
    m_window->SetRTLLayout(flag);
}

void ProgressWindowForm::Show()
{
  if (m_window)
    m_window->Show();
}

// Once closed, minimum and maximum keep the caller's values.
void ProgressWindowForm::UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay)
{
  if (m_window)
    m_window->UpdatePB(value, minimum, maximum, delay);
}

void ProgressWindowForm::ClosePB()
{
  // The window destroys itself; a closed form has nothing more to show.
  if (m_window)
    std::exchange(m_window, nullptr)->ClosePB();
}
