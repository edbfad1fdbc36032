#pragma once
// The slide operations' way with a failing step: it is logged as prefix + number (source) description +
// " " + the system error, and the operation goes on with its next step.

#include "generators/base/StepRunner.h"

#include <string>
#include <string_view>
#include <utility>

namespace generators {

// Runs the step; a failure is logged with the prefix and answers false.
template <typename Step>
bool RunLoggedStep(ErrorClass& log, std::string_view prefix, Step&& step)
{
  StepRunner runner(log, std::string(prefix), {}, StepRunner::RecordForm::kWithoutLine);
  return runner(0, std::forward<Step>(step));
}

}  // namespace generators
