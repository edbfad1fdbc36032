#include "browser/svg/StripeDashWalk.h"

#include <algorithm>

namespace {

enum class DashStep { kDash, kGap };

}  // namespace

DashWalkEnd WalkDashes(const DashLengths& lengths, double from, double to, double minimumRest,
                       const std::function<void(double from, double to)>& dash)
{
  double position = from;
  double currentDash = lengths.firstDash > 0.0 ? lengths.firstDash : lengths.dash;
  double currentGap = lengths.gap;
  DashStep step = DashStep::kDash;
  if (lengths.firstDash <= 0.0 && lengths.firstGap > 0.0) {
    step = DashStep::kGap;
    currentGap = lengths.firstGap;
  }
  DashWalkEnd end = DashWalkEnd::kGap;
  int stalledSteps = 0;
  while (to - position > minimumRest) {
    // Two steps in a row that do not advance are a dash and a gap that never will: the pattern has
    // no gap left to show, so the rest is one dash.
    if (stalledSteps == 2) {
      dash(position, to);
      return DashWalkEnd::kDash;
    }
    switch (step) {
    case DashStep::kGap:
      // A gap only moves the position on; the following gaps have the plain length.
      if (position + currentGap > position) {
        position += currentGap;
        stalledSteps = 0;
      } else {
        ++stalledSteps;
      }
      currentGap = lengths.gap;
      step = DashStep::kDash;
      end = DashWalkEnd::kGap;
      break;
    case DashStep::kDash:
      // A dash is cut at the stretch's end, but the position passes it by the whole dash.
      if (position + currentDash > position) {
        dash(position, std::min(position + currentDash, to));
        position += currentDash;
        stalledSteps = 0;
      } else {
        ++stalledSteps;
      }
      currentDash = lengths.dash;
      step = DashStep::kGap;
      end = DashWalkEnd::kDash;
      break;
    }
  }
  return end;
}
