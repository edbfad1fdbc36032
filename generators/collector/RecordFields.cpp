#include "generators/collector/RecordFields.h"

#include "generators/base/GeneratorError.h"

#include <limits>

namespace generators {

std::vector<std::string> SplitRecord(std::string_view record, std::string_view delimiter)
{
  if (record.empty())
    return {};
  if (delimiter.empty())
    return {std::string(record)};
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = record.find(delimiter, from)) != std::string_view::npos; from = at + delimiter.size())
    parts.emplace_back(record.substr(from, at - from));
  parts.emplace_back(record.substr(from));
  return parts;
}

const std::string& Field(const std::vector<std::string>& fields, std::size_t index)
{
  if (index >= fields.size())
    throw GeneratorError(kSubscriptOutOfRange, "Subscript out of range");
  return fields[index];
}

std::int16_t LastRecord(const std::vector<std::string>& list)
{
  const std::size_t last = list.empty() ? 0 : list.size() - 1;
  if (last > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max()))
    throw GeneratorError(kOverflow, "Overflow");
  return static_cast<std::int16_t>(last);
}

}  // namespace generators
