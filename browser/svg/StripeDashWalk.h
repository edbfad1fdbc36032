#pragma once
// The walk that lays a stripe pattern's dashes and gaps along a stretch of a figure.

#include <functional>

// How a walk ended: on a dash, or on a gap.
enum class DashWalkEnd { kDash = 1, kGap = 2 };

// The lengths of one dashed pattern run, in world units.
struct DashLengths {
  double dash = 0.0;
  double gap = 0.0;
  double firstDash = 0.0;  // the first dash instead of `dash` when positive
  double firstGap = 0.0;   // a gap ahead of the first dash when positive and there is no first dash
};

// Walks from `from` to `to` alternating dashes and gaps while more than `minimumRest` is left, and
// hands every dash's stretch to `dash`. A step that is not positive is not taken; when neither a
// dash nor a gap would advance, the rest of the stretch is handed on as one dash and the walk ends.
DashWalkEnd WalkDashes(const DashLengths& lengths, double from, double to, double minimumRest,
                       const std::function<void(double from, double to)>& dash);
