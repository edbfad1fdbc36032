/*
 * Encodes single values for a record and takes whole records apart again. RecordField and
 * SplitRecord are inverses only when both get the same delimiter, and with an empty one neither
 * touches the escapes. Field and LastRecord guard the reading side, turning a short record or an
 * overlong list into a GeneratorError.
 */
#include "generators/collector/RecordFields.h"

#include "generators/base/GeneratorError.h"

#include <limits>

namespace generators {
namespace {

constexpr std::string_view kEscape = "\xEF\xBF\xBF";
constexpr char kEscapedDelimiter = 'd';
constexpr char kEscapedEscape = 'e';

// A field of a record as its value was: each escape read back.
std::string Unescaped(std::string_view field, std::string_view delimiter)
{
  std::string value;
  std::size_t from = 0;
  for (std::size_t at; (at = field.find(kEscape, from)) != std::string_view::npos;) {
    value.append(field, from, at - from);
    const std::size_t next = at + kEscape.size();
    // A lone escape at the end or before another letter is text: the record was not made here.
    if (next < field.size() && field[next] == kEscapedDelimiter) {
      value += delimiter;
      from = next + 1;
    } else if (next < field.size() && field[next] == kEscapedEscape) {
      value += kEscape;
      from = next + 1;
    } else {
      value += kEscape;
      // Only the escape itself is consumed, so the character after it is read as ordinary text.
      from = next;
    }
  }
  value.append(field, from);
  return value;
}

}  // namespace

std::string RecordField(std::string_view value, std::string_view delimiter)
{
  // The empty delimiter has to leave here: every position starts with an empty text, so the loop
  // below would advance by 0 and never end.
  if (delimiter.empty() ||
      (value.find(delimiter) == std::string_view::npos && value.find(kEscape) == std::string_view::npos))
    return std::string(value);
  std::string field;
  for (std::size_t at = 0; at < value.size();) {
    if (value.substr(at).starts_with(delimiter)) {
      (field += kEscape) += kEscapedDelimiter;
      at += delimiter.size();
    } else if (value.substr(at).starts_with(kEscape)) {
      (field += kEscape) += kEscapedEscape;
      at += kEscape.size();
    } else {
      field += value[at++];
    }
  }
  return field;
}

std::vector<std::string> SplitRecord(std::string_view record, std::string_view delimiter)
{
  if (record.empty())
    return {};
  if (delimiter.empty())
    return {std::string(record)};
  std::vector<std::string> parts;
  std::size_t from = 0;
  // Splitting comes before unescaping, since a delimiter restored inside a value would otherwise
  // split it. With "¶", the record "a¶b¶" gives "a" and "b" here and the empty rest below.
  for (std::size_t at; (at = record.find(delimiter, from)) != std::string_view::npos; from = at + delimiter.size())
    parts.push_back(Unescaped(record.substr(from, at - from), delimiter));
  parts.push_back(Unescaped(record.substr(from), delimiter));
  return parts;
}

const std::string& Field(const std::vector<std::string>& fields, std::size_t index)
{
  if (index >= fields.size())
    throw GeneratorError(kSubscriptOutOfRange, "Subscript out of range");
  // The reference points into the caller's vector and is valid only as long as that element is.
  return fields[index];
}

std::int16_t LastRecord(const std::vector<std::string>& list)
{
  // An empty list counts as 0, because its size less 1 would wrap around. A list of 32768 elements
  // still passes with 32767.
  const std::size_t last = list.empty() ? 0 : list.size() - 1;
  if (last > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<std::int16_t>(last);
}

}  // namespace generators
