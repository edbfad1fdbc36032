#include "generators/runs/SlateworkCommandLine.h"

#include "generators/runs/QuillworkCommandLine.h"

#include <vector>

namespace generators {

std::optional<SlateworkCommandLine> SplitCommandLine(const std::string& argument, const std::string& programFolder)
{
  const std::vector<std::string> parts = SplitAtBars(argument);
  if (parts.size() < 2 || parts[0].empty() || parts[1].empty())
    return std::nullopt;
  const bool ownFolder = parts.size() < 3 || parts[2].empty();
  return SlateworkCommandLine{parts[0], parts[1], ownFolder ? programFolder : parts[2]};
}

}  // namespace generators
