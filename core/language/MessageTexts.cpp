/*
 * Builds message texts by loading a numbered string and filling its places with values. The Format
 * functions convert their arguments to text and share FormatNumberedMessage, while the compass
 * letters use the string lookup directly.
 */
#include "core/language/MessageTexts.h"

#include "core/language/LoadResString.h"

#include <boost/algorithm/string/replace.hpp>

namespace {

constexpr UINT kFileOpenErrorMessage = 5195;
constexpr UINT kMeasurementPointErrorMessage = 5858;

}  // namespace

std::string FormatNumberedMessage(UINT number, std::initializer_list<std::string> values)
{
  // A string that does not load is empty and has no places, so the result is empty and the values
  // do not appear.
  std::string text = LoadResString(number);
  int place = 1;
  // Places count from 1: "File open error: %1, %2" with 3 and 5 becomes "File open error: 3, 5".
  for (const std::string& value : values)
    boost::algorithm::replace_all(text, "%" + std::to_string(place++), value);
  return text;
}

std::string GetCompassLetterText(char letter)
{
  UINT number = 0;
  // Only capitals are looked up; 'n' takes the default branch and comes back as "n".
  switch (letter) {
  case 0:
    return " ";
  case 'N':
    number = 8616;
    break;
  case 'S':
    number = 8617;
    break;
  case 'E':
    number = 8618;
    break;
  case 'W':
    number = 8619;
    break;
  default:
    return std::string(1, letter);
  }
  std::string text = LoadResString(number);
  return text.empty() ? std::string(1, letter) : text;
}

void FormatMessageNumber(std::string& text, UINT number, int value)
{
  text = FormatNumberedMessage(number, {std::to_string(value)});
}

void FormatFileOpenError(std::string& text, int cause, int systemError)
{
  text = FormatNumberedMessage(kFileOpenErrorMessage, {std::to_string(cause), std::to_string(systemError)});
}

void FormatMeasurementPointError(std::string& text, const std::string& a1, const std::string& a2, const std::string& a3,
                                 const std::string& a4, const std::string& a5)
{
  text = FormatNumberedMessage(kMeasurementPointErrorMessage, {a1, a2, a3, a4, a5});
}

std::string IdToString(int id)
{
  return std::to_string(id);
}
