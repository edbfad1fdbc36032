/*
 * Carries a failure's details and turns them into the log's fixed text forms; the two forms with a
 * step share Record and differ only in the text before "Error Line: ".
 */
#include "generators/base/GeneratorError.h"

#include <utility>

namespace generators {
namespace {

std::string Record(const GeneratorError& error, int step, const char* beforeLine)
{
  return ErrorRecord(error) + beforeLine + "Error Line: " + std::to_string(step);
}

}  // namespace

// The base is initialised first and copies the description before the member takes it by move.
GeneratorError::GeneratorError(int number, std::string description, std::string source, int systemError)
    : std::runtime_error(description),
      m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description)),
      m_systemError(systemError)
{}

std::string ErrorRecord(const GeneratorError& error)
{
  return std::to_string(error.Number()) + " (" + error.Source() + ") " + error.Description() + " " +
         std::to_string(error.SystemError());
}

// Error 76 from "ErrorClass" with system error 2 at step 3 gives "76 (ErrorClass) Path not found 2
// Error Line: 3".
std::string ErrorRecord(const GeneratorError& error, int step)
{
  return Record(error, step, " ");
}

std::string FailureExitRecord(const GeneratorError& error, int step)
{
  return Record(error, step, "");
}

std::string RunFailureRecord(const GeneratorError& error)
{
  return std::to_string(error.Number()) + " (" + error.Source() + ") " + error.Description();
}

}  // namespace generators
