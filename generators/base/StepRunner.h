#pragma once
// A generator procedure's statements as numbered steps: a step that fails with a GeneratorError is
// logged as the procedure's prefix and the error's record with the step as its "Error Line", and the
// procedure goes on with the next step, as every generator procedure traps its own failures.

#include "generators/base/ErrorClass.h"

#include <functional>
#include <string>

namespace generators {

class StepRunner {
public:
  // `source` stands for an error raised without one (a conversion's, say): the program's name.
  StepRunner(ErrorClass& log, std::string prefix, std::string source);

  // Runs the step; false when it failed (and was logged).
  bool operator()(int step, const std::function<void()>& statement);
  // Whether any step has failed.
  bool Failed() const { return m_failed; }

private:
  ErrorClass& m_log;
  std::string m_prefix;
  std::string m_source;
  bool m_failed = false;
};

}  // namespace generators
