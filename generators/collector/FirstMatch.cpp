// The pattern test of the photographs' filter and classes: a regular expression searched anywhere in a
// text, without regard to case.

#include "generators/base/GeneratorError.h"
#include "generators/collector/DisplayPattern.h"
#include "generators/collector/FormItemInfoCls.h"

#include <boost/regex.hpp>
#include <cstdint>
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

// The script runtime's expression: multi-line off, so that "^" and "$" stand for the ends of the whole
// text only, and "." for any character but a line break.
boost::regex Compiled(std::string_view pattern)
{
  return boost::regex(pattern.begin(), pattern.end(),
                      boost::regex::ECMAScript | boost::regex::icase | boost::regex::no_mod_m);
}

// Runs a match with the engine's failures as the regular-expression object reports them.
template <class Match>
auto Guarded(Match match)
{
  try {
    return match();
  } catch (const boost::regex_error& error) {
    throw RejectedPattern(error);
  } catch (const std::runtime_error& error) {
    // Other limits of the matcher (memory for its states).
    throw GeneratorError(kOutOfStackSpace, std::string("Out of stack space: ") + error.what());
  }
}

}  // namespace

std::vector<std::size_t> MatchOffsets(std::string_view pattern, std::string_view text)
{
  std::vector<std::size_t> offsets;
  if (text.empty())
    return offsets;
  return Guarded([&] {
    const boost::regex expression = Compiled(pattern);
    for (boost::cregex_iterator match(text.data(), text.data() + text.size(), expression, boost::match_not_dot_newline),
         end;
         match != end; ++match)
      offsets.push_back(static_cast<std::size_t>(match->position()));
    return offsets;
  });
}

std::vector<std::int16_t> GetMatchPositions(std::string_view pattern, std::string_view text)
{
  const std::vector<std::size_t> offsets = MatchOffsets(pattern, text);
  if (offsets.empty())
    return {-1};
  std::vector<std::int16_t> positions{0};
  std::size_t characters = 0;
  std::size_t counted = 0;
  for (const std::size_t offset : offsets) {
    // Characters up to the match: every byte that does not continue a UTF-8 sequence starts one.
    for (; counted < offset; ++counted)
      if ((static_cast<unsigned char>(text[counted]) & 0xC0) != 0x80)
        ++characters;
    if (characters > INT16_MAX || positions.size() > INT16_MAX)
      throw GeneratorError(kOverflow, "Overflow");
    positions.push_back(static_cast<std::int16_t>(characters));
  }
  return positions;
}

bool FormItemInfoCls::FirstMatch(std::string_view myPattern, std::string_view myString)
{
  // An empty text matches nothing; the pattern is not even compiled.
  if (myString.empty())
    return false;
  return Guarded([&] {
    // Boost's matcher works without recursion and gives up past its complexity limit, so a pattern
    // that backtracks without end fails instead of hanging the run.
    return boost::regex_search(myString.begin(), myString.end(), Compiled(myPattern), boost::match_not_dot_newline);
  });
}

}  // namespace generators
