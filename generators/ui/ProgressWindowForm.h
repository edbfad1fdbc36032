#pragma once
// The run's progress form in its window (frmProgressBar). The window goes when the form is closed or
// destroyed, whichever comes first.

#include "generators/base/ProgressForm.h"

#include <cstdint>
#include <string>

class frmProgressBar;

class ProgressWindowForm : public generators::ProgressForm {
public:
  ProgressWindowForm(generators::ErrorClass& log, std::string source);
  ~ProgressWindowForm() override;
  ProgressWindowForm(const ProgressWindowForm&) = delete;
  ProgressWindowForm& operator=(const ProgressWindowForm&) = delete;

  void SetAutomationCaption(std::string text) override;
  void SetCaption(std::string text) override;
  void SetRTLLayout(const std::string& flag) override;
  void Show() override;
  void UpdatePB(std::int16_t value, std::int16_t& minimum, std::int16_t& maximum, std::int16_t delay) override;
  void ClosePB() override;

  // The window; null once closed.
  frmProgressBar* Window() const { return m_window; }

private:
  frmProgressBar* m_window;
};
