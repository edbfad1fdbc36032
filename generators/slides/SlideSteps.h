#pragma once
// The slide operations' way with a failing step: it is logged as prefix + number (source) description +
// " " + the system error, and the operation goes on with its next step. Until an operation arms its
// handling, a failing step ends it and reaches its caller.

#include "generators/base/GeneratorError.h"
#include "generators/base/StepRunner.h"

#include <functional>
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

// The steps of an operation whose failure handling is armed part of the way through.
class ArmedSteps {
public:
  // `source` stands for an error raised without one: the program's name.
  ArmedSteps(ErrorClass& log, std::string prefix, std::string source)
      : m_runner(log, std::move(prefix), std::move(source), StepRunner::RecordForm::kWithoutLine)
  {}

  // From now on a failing step is logged and the next one runs.
  void Arm() { m_armed = true; }
  bool Armed() const { return m_armed; }

  void operator()(const std::function<void()>& statement)
  {
    if (m_armed)
      m_runner(0, statement);
    else
      statement();
  }
  // The test's answer; once armed, a test that fails is logged and answers `onFailure`: true, as the
  // operation resumes inside the block whose test failed.
  bool Condition(const std::function<bool()>& test, bool onFailure = true)
  {
    return m_armed ? m_runner.Condition(0, test, onFailure) : test();
  }

private:
  StepRunner m_runner;
  bool m_armed = false;
};

// The object a step works on; a step without one fails as the automation language does for an object
// variable that was never set.
template <typename Object>
Object& Required(Object* object)
{
  if (object == nullptr)
    throw GeneratorError(kObjectVariableNotSet, "Object variable or With block variable not set");
  return *object;
}

}  // namespace generators
