#include "generators/collector/RecordFields.h"

namespace generators {

std::vector<std::string> SplitRecord(std::string_view record, std::string_view delimiter)
{
  std::vector<std::string> parts;
  if (delimiter.empty())
    return {std::string(record)};
  std::size_t from = 0;
  for (std::size_t at; (at = record.find(delimiter, from)) != std::string_view::npos; from = at + delimiter.size())
    parts.emplace_back(record.substr(from, at - from));
  parts.emplace_back(record.substr(from));
  return parts;
}

}  // namespace generators
