#pragma once
// The slide operations' way with a failing step: it is logged as prefix + number (source) description +
// " " + the system error, and the operation goes on with its next step.

#include <exception>
#include <string>
#include <string_view>

namespace generators {

class ErrorClass;
class GeneratorError;

// Number (source) description, a blank and the system error.
std::string StepRecord(const GeneratorError& error);

// Runs the step; a failure is logged with the prefix and answers false.
template <typename Step>
bool RunLoggedStep(ErrorClass& log, std::string_view prefix, Step&& step);

void LogStepFailure(ErrorClass& log, std::string_view prefix, const std::exception& failure);

template <typename Step>
bool RunLoggedStep(ErrorClass& log, std::string_view prefix, Step&& step)
{
  try {
    step();
    return true;
  } catch (const std::exception& failure) {
    LogStepFailure(log, prefix, failure);
    return false;
  }
}

}  // namespace generators
