#include "streets/areas/AreasFromBreakLines.h"

#include "geometry/figures/outline/olLn.h"
#include "streets/areas/kSCInt.h"

namespace {
bool PairedLine(const kBrkLn& line)
{
  return line.Qry_Kind() == kBrkLn::kExactPair || line.Qry_Kind() == kBrkLn::kNearPair;
}
}  // namespace

std::vector<std::unique_ptr<kSCInt>> AreasFromBreakLines(const BreakLines& lines, const olLn& startLine,
                                                         const olLn& endLine)
{
  std::vector<std::unique_ptr<kSCInt>> areas;
  if (lines.empty())
    return areas;
  // The street begins inside an intersection.
  const kBrkLn& first = *lines.front();
  if (first.Qry_Closing() && PairedLine(first))
    areas.push_back(std::make_unique<kSCInt>(startLine.Qry_Start(), startLine.Qry_End(), first));
  // Each opening line up to the end of the first run of closing lines after it.
  std::size_t i = 0;
  while (i < lines.size()) {
    if (lines[i]->Qry_Closing()) {
      ++i;
      continue;
    }
    std::size_t closing = i + 1;
    while (closing < lines.size() && !lines[closing]->Qry_Closing())
      ++closing;
    if (closing == lines.size())
      break;
    std::size_t runEnd = closing;
    while (runEnd + 1 < lines.size() && lines[runEnd + 1]->Qry_Closing())
      ++runEnd;
    areas.push_back(std::make_unique<kSCInt>(*lines[i], *lines[runEnd]));
    i = runEnd + 1;
  }
  // The street ends inside an intersection.
  const kBrkLn& last = *lines.back();
  if (!last.Qry_Closing() && PairedLine(last))
    areas.push_back(std::make_unique<kSCInt>(last, endLine.Qry_Start(), endLine.Qry_End()));
  return areas;
}
