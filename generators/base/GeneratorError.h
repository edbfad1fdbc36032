#pragma once
// A failure inside a generator's procedure, as the procedures log it: a number (the scripting
// language's run-time error numbers where one applies), the source that raised it, a description and
// the operating system's error code at the time (0 when none).

#include <stdexcept>
#include <string>

namespace generators {

// The run-time error numbers the generators raise.
enum ErrorNumber : int {
  kInvalidProcedureCall = 5,
  kOverflow = 6,
  kSubscriptOutOfRange = 9,
  kDivisionByZero = 11,
  kTypeMismatch = 13,
  kOutOfStackSpace = 28,
  kFileNotFound = 53,
  // A step that needs an object (a placeholder shape, say) the procedure did not get.
  kObjectVariableNotSet = 91,
  kPathNotFound = 76,
  kInternalError = 51,
  kCannotCreateObject = 429,
  kObjectDoesntSupport = 438,
  // The regular-expression object's rejections of a pattern.
  kRegexSyntax = 5017,
  kRegexUnexpectedQuantifier = 5018,
  kRegexExpectedBracket = 5019,
  kRegexExpectedParenthesis = 5020,
  kRegexInvalidRange = 5021,
  // A call into an automation object that failed: E_FAIL as the scripting language reports it.
  kAutomationFailure = -2147467259,
};

class GeneratorError : public std::runtime_error {
public:
  GeneratorError(int number, std::string description, std::string source = {}, int systemError = 0);

  int Number() const { return m_number; }
  const std::string& Source() const { return m_source; }
  const std::string& Description() const { return m_description; }
  int SystemError() const { return m_systemError; }

private:
  int m_number;
  std::string m_source;
  std::string m_description;
  int m_systemError;
};

// The record of an error after a procedure's prefix: number, " (", source, ") ", description, " ",
// system error (the form of the collector's filling methods and finders).
std::string ErrorRecord(const GeneratorError& error);
// The same followed by " Error Line: " and the step (the form of the run's procedures and of a failed
// start).
std::string ErrorRecord(const GeneratorError& error, int step);
// The same with no blank before "Error Line: ", the form of a run's failure exit.
std::string FailureExitRecord(const GeneratorError& error, int step);
// Number, " (", source, ") ", description: the word-processor generator run's failure record.
std::string RunFailureRecord(const GeneratorError& error);

}  // namespace generators
