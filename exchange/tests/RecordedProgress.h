#pragma once
// A progress dialog maker for the exchange tests: records the dialogs an operation makes and what it
// does with them, and answers Cancel as the test says.

#include "core/seams/desktop/IProgressDialog.h"

#include <memory>

namespace exchange_test {

struct ProgressLog {
  int made = 0;
  UINT caption = 0;
  int low = -1;
  int high = -1;
  int step = 0;
  int steps = 0;
  int destroyed = 0;
  int cancelChecks = 0;
  bool cancel = false;
};

class RecordedProgressDialog : public IProgressDialog {
public:
  explicit RecordedProgressDialog(ProgressLog& log) : m_log(log) {}
  ~RecordedProgressDialog() override { ++m_log.destroyed; }
  void SetRange(int low, int high) override
  {
    m_log.low = low;
    m_log.high = high;
  }
  void SetStep(int step) override { m_log.step = step; }
  void SetPos(int) override {}
  void StepIt() override { ++m_log.steps; }
  void HideCancel() override {}
  bool CheckCancelButton() override
  {
    ++m_log.cancelChecks;
    return m_log.cancel;
  }

private:
  ProgressLog& m_log;
};

// Installs the recording maker for its own lifetime.
class RecordedProgressMaker {
public:
  RecordedProgressMaker()
      : m_previous(g_ownerlessProgressDialog.Exchange([this](UINT caption) {
          ++log.made;
          log.caption = caption;
          return std::make_unique<RecordedProgressDialog>(log);
        }))
  {}
  ~RecordedProgressMaker() { g_ownerlessProgressDialog.Set(m_previous); }
  RecordedProgressMaker(const RecordedProgressMaker&) = delete;
  RecordedProgressMaker& operator=(const RecordedProgressMaker&) = delete;

  ProgressLog log;

private:
  OwnerlessProgressDialogMaker m_previous;
};

}  // namespace exchange_test
