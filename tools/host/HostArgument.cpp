/*
 * Turns a typed host line into call arguments in two steps. SplitHostLine cuts the line at blanks
 * outside quotes and leaves quotes and escapes in the tokens; ParseHostArguments needs those
 * quotes to tell the text "12" from the number 12, and decodes the escapes itself. Both return
 * false with a reason in error, and their output may then be partly filled.
 */
#include "HostArgument.h"

#include "com/variants/SafeArray.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>

namespace {

// Expects the surrounding quotes to be present and skips both.
bool Unquote(std::string_view quoted, std::string& text, std::string& error)
{
  text.clear();
  for (size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '\\') {
      // Only the closing quote follows the backslash here, as in "a\", so there is no character
      // left to escape.
      if (i + 2 >= quoted.size()) {
        error = "a quoted string ends in a lone backslash";
        return false;
      }
      switch (quoted[++i]) {
      case 'n':
        c = '\n';
        break;
      case 'r':
        c = '\r';
        break;
      case 't':
        c = '\t';
        break;
      case '0':
        c = '\0';
        break;
      case '\\':
        c = '\\';
        break;
      case '"':
        c = '"';
        break;
      default:
        error = std::string("unknown escape \\") + quoted[i];
        return false;
      }
    }
    text += c;
  }
  return true;
}

// Tries a whole number, a real, a boolean and then text. A number must use up the whole token, so
// 12x stays text, as does +5, since from_chars takes no plus sign.
COleVariant Typed(std::string_view token)
{
  const char* end = token.data() + token.size();
  std::int64_t whole = 0;
  auto [wholeEnd, wholeError] = std::from_chars(token.data(), end, whole);
  if (wholeError == std::errc{} && wholeEnd == end) {
    // 2147483647 still fits a LONG; 2147483648 becomes a double.
    if (whole >= INT32_MIN && whole <= INT32_MAX)
      return COleVariant(static_cast<LONG>(whole));
    return COleVariant(static_cast<double>(whole));
  }
  double real = 0;
  auto [realEnd, realError] = std::from_chars(token.data(), end, real);
  // from_chars also accepts inf and nan; the finite test leaves those words as text.
  if (realError == std::errc{} && realEnd == end && std::isfinite(real))
    return COleVariant(real);
  if (token == "true" || token == "false")
    return COleVariant(token == "true");
  return COleVariant(token);
}

}  // namespace

bool ParseHostArguments(const std::vector<std::string>& tokens, HostArguments& arguments, std::string& error)
{
  arguments = {};
  for (const std::string& token : tokens) {
    if (token.starts_with('>')) {
      // A second output is refused instead of replacing the first.
      if (token.size() == 1 || arguments.output) {
        error = token.size() == 1 ? "'>' needs a file name" : "only one '>' output per call";
        return false;
      }
      arguments.output = token.substr(1);
    } else if (token.starts_with('@') && token.size() > 1) {
      std::ifstream in(token.substr(1), std::ios::binary);
      if (!in) {
        error = "cannot read " + token.substr(1);
        return false;
      }
      const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      COleVariant value;
      value.parray = SafeArrayFromBytes(bytes);
      if (!value.parray) {
        error = token.substr(1) + " is too large";
        return false;
      }
      // The type is set only once parray holds an array, so the early return above leaves the
      // variant empty.
      value.vt = VT_ARRAY | VT_UI1;
      arguments.values.push_back(std::move(value));
    } else if (token.size() >= 2 && token.front() == '"' && token.back() == '"') {
      std::string text;
      if (!Unquote(token, text, error))
        return false;
      // The view carries its length, so text after a \0 escape is not cut off here.
      arguments.values.emplace_back(std::string_view(text));
    } else {
      arguments.values.push_back(Typed(token));
    }
  }
  return true;
}

bool SplitHostLine(std::string_view line, std::vector<std::string>& tokens, std::string& error)
{
  tokens.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    std::string token;
    bool quoted = false;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (!quoted && (c == ' ' || c == '\t' || c == '\r'))
        break;
      // Inside quotes a backslash is copied along with the next character, so an escaped quote
      // does not end the quoted part.
      if (c == '"')
        quoted = !quoted;
      else if (c == '\\' && quoted && i + 1 < line.size())
        token += line[i++];
      token += line[i];
    }
    if (quoted) {
      error = "unterminated quote";
      return false;
    }
    // A token is never empty: "" arrives as its two quotes and so survives as an empty text
    // argument.
    tokens.push_back(std::move(token));
  }
  return true;
}
