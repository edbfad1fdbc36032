#include "generators/runs/SlateworkCommandLine.h"

#include <vector>

namespace generators {

std::optional<SlateworkCommandLine> SplitCommandLine(const std::string& argument, const std::string& programFolder)
{
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t bar = argument.find('|'); bar != std::string::npos; bar = argument.find('|', from)) {
    parts.push_back(argument.substr(from, bar - from));
    from = bar + 1;
  }
  parts.push_back(argument.substr(from));
  if (parts.size() < 2 || parts[0].empty() || parts[1].empty())
    return std::nullopt;
  const bool ownFolder = parts.size() < 3 || parts[2].empty();
  return SlateworkCommandLine{parts[0], parts[1], ownFolder ? programFolder : parts[2]};
}

}  // namespace generators
