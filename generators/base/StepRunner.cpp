#include "generators/base/StepRunner.h"

#include "generators/base/GeneratorError.h"

#include <utility>

namespace generators {

StepRunner::StepRunner(ErrorClass& log, std::string prefix, std::string source)
    : m_log(log), m_prefix(std::move(prefix)), m_source(std::move(source))
{}

bool StepRunner::operator()(int step, const std::function<void()>& statement)
{
  try {
    statement();
    return true;
  } catch (const GeneratorError& error) {
    m_failed = true;
    const GeneratorError sourced =
        error.Source().empty() ? GeneratorError(error.Number(), error.Description(), m_source, error.SystemError())
                               : error;
    m_log.LogProcessError(m_prefix + ErrorRecord(sourced, step));
    return false;
  }
}

}  // namespace generators
