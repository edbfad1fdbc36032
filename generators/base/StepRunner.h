#pragma once
// A generator procedure's statements as numbered steps, once its failure handling is armed: a step
// that fails is logged as the procedure's prefix and the error's record, and the procedure goes on with
// the next step. Statements before the arming run outside the runner, so their failures reach the
// caller.

#include "generators/base/ErrorClass.h"

#include <functional>
#include <string>

namespace generators {

class StepRunner {
public:
  // How a failed step's record ends.
  enum class RecordForm {
    kWithLine,     // the error's record, " Error Line: " and the step (the run's procedures)
    kWithoutLine,  // the error's record alone (the collector's filling methods and finders)
  };

  // `source` stands for an error raised without one (a conversion's, say): the program's name.
  StepRunner(ErrorClass& log, std::string prefix, std::string source, RecordForm form = RecordForm::kWithLine);

  // Runs the step; false when it failed (and was logged).
  bool operator()(int step, const std::function<void()>& statement);
  // A condition: the test's answer, or, when the test itself fails (and was logged), `onFailure`. An
  // armed procedure resumes inside the block whose test failed, so its statements run: true is the
  // usual value.
  bool Condition(int step, const std::function<bool()>& test, bool onFailure = true);
  // Whether any step has failed.
  bool Failed() const { return m_failed; }

private:
  ErrorClass& m_log;
  std::string m_prefix;
  std::string m_source;
  RecordForm m_form;
  bool m_failed = false;
};

}  // namespace generators
