/*
 * Gives the shared join collection the flag bits of form-layout lines, and finds lines parallel to
 * an axis by comparing the ends of their centre lines. Both axis queries share one filter and
 * sort, while drawing is left to the base class.
 */
#include "shapes/collections/feColl.h"

#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/IJoinLine.h"
#include "shapes/shape/kShape.h"

#include <algorithm>

namespace {
const JoinKind kLineJoin{feColl::kFlagSet, feColl::kStartJoined, feColl::kEndJoined, false, 0, 0, {}};
}  // namespace

feColl::feColl() : kJoinColl(kLineJoin) {}

void feColl::Qry_HorizontalLines(std::vector<kShape*>& lines) const
{
  Qry_AxisLines(true, lines);
}

void feColl::Qry_VerticalLines(std::vector<kShape*>& lines) const
{
  Qry_AxisLines(false, lines);
}

void feColl::Qry_AxisLines(bool horizontal, std::vector<kShape*>& lines) const
{
  std::vector<Line> found;
  for (const Line& line : Lines()) {
    const SPoint s = line.line->Qry_CentreLine().Qry_Start();
    const SPoint e = line.line->Qry_CentreLine().Qry_End();
    // Only exact equality counts. A line whose start and end coincide passes both tests, so it is
    // listed as horizontal and as vertical.
    if (horizontal ? s.y == e.y : s.x == e.x)
      found.push_back(line);
  }
  // Across the lines: y for horizontal ones, x for vertical ones.
  const auto across = [horizontal](const Line& line) {
    const SPoint s = line.line->Qry_CentreLine().Qry_Start();
    return horizontal ? s.y : s.x;
  };
  std::stable_sort(found.begin(), found.end(), [&](const Line& a, const Line& b) { return across(a) < across(b); });
  for (const Line& line : found)
    lines.push_back(line.shape);
}

void feColl::Draw(SDC& dc, kShape& layout)
{
  DrawMembers(dc, layout);
}
