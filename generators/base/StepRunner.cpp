/*
 * Runs each statement inside a try block and turns whatever standard exception it throws into one
 * log record and a false result. Condition wraps its test as such a step, so both share the
 * logging and the failed flag.
 */
#include "generators/base/StepRunner.h"

#include "generators/base/GeneratorError.h"

#include <exception>
#include <utility>

namespace generators {

StepRunner::StepRunner(ErrorClass& log, std::string prefix, std::string source, RecordForm form)
    : m_log(log), m_prefix(std::move(prefix)), m_source(std::move(source)), m_form(form)
{}

bool StepRunner::operator()(int step, const std::function<void()>& statement)
{
  GeneratorError failure(0, {});
  try {
    statement();
    return true;
  } catch (const GeneratorError& error) {
    // Only an error without a source takes the runner's; its number, description and system error
    // are kept.
    failure = error.Source().empty()
                  ? GeneratorError(error.Number(), error.Description(), m_source, error.SystemError())
                  : error;
  } catch (const std::exception& error) {
    // The model and the conversions raise GeneratorError; anything else is an internal failure.
    failure = GeneratorError(kInternalError, error.what(), m_source);
  }
  m_failed = true;
  switch (m_form) {
  case RecordForm::kWithLine:
    m_log.LogProcessError(m_prefix + ErrorRecord(failure, step));
    break;
  case RecordForm::kWithoutLine:
    m_log.LogProcessError(m_prefix + ErrorRecord(failure));
    break;
  }
  return false;
}

bool StepRunner::Condition(int step, const std::function<bool()>& test, bool onFailure)
{
  // Overwritten only when the test returns, so a throwing test leaves onFailure as the answer.
  bool answer = onFailure;
  (*this)(step, [&] { answer = test(); });
  return answer;
}

}  // namespace generators
