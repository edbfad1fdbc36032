#pragma once
// A progress dialog that notes each call it gets as a line: "range 0-10", "step 1", "pos 4", "stepit",
// "hidecancel". Cancel is never pressed.

#include "core/seams/desktop/IProgressDialog.h"

#include <string>
#include <vector>

class RecordingProgressDialog : public IProgressDialog {
public:
  explicit RecordingProgressDialog(std::vector<std::string>& calls) : m_calls(calls) {}

  void SetRange(int low, int high) override
  {
    m_calls.push_back("range " + std::to_string(low) + "-" + std::to_string(high));
  }
  void SetStep(int step) override { m_calls.push_back("step " + std::to_string(step)); }
  void SetPos(int position) override { m_calls.push_back("pos " + std::to_string(position)); }
  void StepIt() override { m_calls.push_back("stepit"); }
  void HideCancel() override { m_calls.push_back("hidecancel"); }
  bool CheckCancelButton() override { return false; }

private:
  std::vector<std::string>& m_calls;
};
