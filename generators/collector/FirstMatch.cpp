// The pattern test of the photographs' filter and classes: a regular expression searched anywhere in a
// text, without regard to case.

#include "generators/base/GeneratorError.h"
#include "generators/collector/FormItemInfoCls.h"

#include <boost/regex.hpp>
#include <string>

namespace generators {
namespace {

// The regular-expression object's error for a pattern the engine rejects.
GeneratorError RejectedPattern(const boost::regex_error& error)
{
  switch (error.code()) {
  case boost::regex_constants::error_badrepeat:
    return GeneratorError(kRegexUnexpectedQuantifier, "Unexpected quantifier");
  case boost::regex_constants::error_brack:
    return GeneratorError(kRegexExpectedBracket, "Expected ']' in regular expression");
  case boost::regex_constants::error_paren:
    return GeneratorError(kRegexExpectedParenthesis, "Expected ')' in regular expression");
  case boost::regex_constants::error_range:
    return GeneratorError(kRegexInvalidRange, "Invalid range in character set");
  case boost::regex_constants::error_complexity:
  case boost::regex_constants::error_stack:
    return GeneratorError(kOutOfStackSpace, "Out of stack space: the regular expression is too complex");
  default:
    return GeneratorError(kRegexSyntax, "Syntax error in regular expression");
  }
}

}  // namespace

bool FormItemInfoCls::FirstMatch(std::string_view myPattern, std::string_view myString)
{
  // An empty text matches nothing; the pattern is not even compiled.
  if (myString.empty())
    return false;
  try {
    // Multi-line off: "^" and "$" stand for the ends of the whole text only, and "." for any character
    // but a line break, as in the script runtime's expressions.
    const boost::regex expression(myPattern.begin(), myPattern.end(),
                                  boost::regex::ECMAScript | boost::regex::icase | boost::regex::no_mod_m);
    // Boost's matcher works without recursion and gives up past its complexity limit, so a pattern
    // that backtracks without end fails instead of hanging the run.
    return boost::regex_search(myString.begin(), myString.end(), expression, boost::match_not_dot_newline);
  } catch (const boost::regex_error& error) {
    throw RejectedPattern(error);
  } catch (const std::runtime_error& error) {
    // Other limits of the matcher (memory for its states).
    throw GeneratorError(kOutOfStackSpace, std::string("Out of stack space: ") + error.what());
  }
}

}  // namespace generators
