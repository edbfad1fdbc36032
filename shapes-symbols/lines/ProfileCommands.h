#pragma once
// The profile commands that line shapes and free stripes share: the profile each command makes of
// the figure's start, midpoint and end (a line, an arc, an offset arc, a multiple arc, a split or
// merged multiple arc) and the title its undo record takes.

#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <functional>
#include <memory>
#include <optional>

class kDgmScale;
class kDrawWndContext;
class outlineFigure;

namespace profile_commands {
constexpr UINT kSetProfileTitle = 5535;

using MakeProfile =
    std::function<std::unique_ptr<outlineFigure>(const SPoint& start, const SPoint& middle, const SPoint& end)>;

struct ProfileChange {
  UINT title = 0;
  // The new profile from the figure's start, midpoint and end; null keeps the figure.
  MakeProfile make;
};

// The change a command makes of the current profile, with `at` the command's point: split on an
// arc becomes a multiple arc through the three points, split and merge on any other profile than a
// multiple arc keep it. Nothing for a command that is no profile command. The offset arc's shift is
// half of [StreetDefaults] TravelLaneWidth on the scale, at most a quarter of the ends' distance.
std::optional<ProfileChange> ProfileChangeFor(UINT command, const outlineFigure* current, const SPoint& at,
                                              const kDgmScale& scale);

// The context menu's segment item of the grip handle at `position`: on a multiple arc, "Merge
// Segments" after a separator at an inner vertex of at least two segments, "Split Segment" at a
// segment's middle (after a separator when asked); on an arc, "Split Segment" anywhere but its ends.
// True when an item was appended.
bool AppendSegmentItems(kDrawWndContext& context, const outlineFigure* profile, const SPoint& position,
                        bool separatorBeforeSplit);
}  // namespace profile_commands
