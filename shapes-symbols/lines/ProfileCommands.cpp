/*
 * Turns a command number into a deferred recipe for a new profile and offers the menu items that
 * send the segment commands. ProfileChangeFor changes nothing itself: it captures what the recipe
 * needs, and the caller runs the recipe later with the figure's start, midpoint and end.
 * AppendSegmentItems uses the same command numbers, so a chosen item comes back to
 * ProfileChangeFor with the point to split or merge at.
 */
#include "shapes-symbols/lines/ProfileCommands.h"

#include "core/commands/DrawingCommands.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/kDgmScale.h"

#include <algorithm>

namespace profile_commands {
namespace {
// The offset arc's lane width when the setting cannot be read, in logical units; its transition
// point and ratio, handed to the figure as they are.
constexpr int kDefaultLaneWidth = 50;
constexpr double kOffsetArcPosition = 0.5;
constexpr double kOffsetArcRatio = 1.33;

// Has the signature of MakeProfile, so it serves as the recipe itself; the points must go in from
// start to end.
std::unique_ptr<outlineFigure> ThroughMiddle(const SPoint& start, const SPoint& middle, const SPoint& end)
{
  SPointArray points;
  points.Add(start);
  points.Add(middle);
  points.Add(end);
  return std::make_unique<olPolyArc>(points);
}

// A copy of the multiple-arc profile with the edit made; none (the profile stays) for another one.
MakeProfile EditedPolyArc(const outlineFigure* current, const std::function<void(olPolyArc&)>& edit)
{
  const auto* polyArc = dynamic_cast<const olPolyArc*>(current);
  // The copy is taken now, so the recipe doesn't depend on the current figure still existing when
  // it runs. It is shared because std::function needs a copyable callable, which a captured
  // unique_ptr would prevent.
  std::shared_ptr<olPolyArc> copy = polyArc != nullptr ? std::make_shared<olPolyArc>(*polyArc) : nullptr;
  return [copy, edit](const SPoint&, const SPoint&, const SPoint&) -> std::unique_ptr<outlineFigure> {
    if (!copy)
      return nullptr;
    // Editing a second copy leaves the captured one unchanged, so running the recipe again starts
    // from the same profile.
    auto edited = std::make_unique<olPolyArc>(*copy);
    edit(*edited);
    return edited;
  };
}
}  // namespace

std::optional<ProfileChange> ProfileChangeFor(UINT command, const outlineFigure* current, const SPoint& at,
                                              const kDgmScale& scale)
{
  switch (command) {
  case Commands::kLineProfile:
    return ProfileChange{kSetProfileTitle, [](const SPoint& start, const SPoint&, const SPoint& end) {
                           return std::make_unique<olLn>(start, end);
                         }};
  case Commands::kArcProfile:
    return ProfileChange{kSetProfileTitle, [](const SPoint& start, const SPoint&, const SPoint& end) {
                           return std::make_unique<olArc>(start, end, false, SPoint(0, 0));
                         }};
  case Commands::kOffsetArcProfile: {
    // Read here and captured by value, because the scale is only a reference. With the default
    // width 50, ends 80 apart give min(25, 20) = 20, and ends 100 or more apart give 25.
    const int laneWidth = scale.GetLengthSetting("StreetDefaults", "TravelLaneWidth", "10 ft", kDefaultLaneWidth);
    return ProfileChange{kSetProfileTitle, [laneWidth](const SPoint& start, const SPoint&, const SPoint& end) {
                           // Half a lane, but at most a quarter of the distance between the ends.
                           const double offset = std::min(laneWidth * 0.5, SPoint::Distance(start, end) * 0.25);
                           const olArc base(start, end, false, SPoint(0, 0));
                           return std::make_unique<olOffsetArc>(base, offset, kOffsetArcRatio, kOffsetArcPosition);
                         }};
  }
  case Commands::kDoubleArcProfile:
    return ProfileChange{kSetProfileTitle, ThroughMiddle};
  case Commands::kSplitSegment:
    // An arc ignores the command's point and is divided at its midpoint; its undo title is that of
    // a profile change, not of a split.
    if (dynamic_cast<const olArc*>(current) != nullptr)
      return ProfileChange{kSetProfileTitle, ThroughMiddle};
    return ProfileChange{Commands::kSplitSegment, EditedPolyArc(current, [at](olPolyArc& copy) { copy.SplitAt(at); })};
  case Commands::kMergeSegments:
    return ProfileChange{Commands::kMergeSegments,
                         EditedPolyArc(current, [at](olPolyArc& copy) { copy.RemoveVertex(at); })};
  default:
    // Tells the caller that the command is not handled here, unlike a change whose recipe returns
    // null.
    return std::nullopt;
  }
}

bool AppendSegmentItems(kDrawWndContext& context, const outlineFigure* profile, const SPoint& position,
                        bool separatorBeforeSplit)
{
  if (profile == nullptr)
    return false;
  // The comparison is exact, so the position must be a handle's own point, not the raw mouse
  // point.
  const bool atEnd = position == profile->Qry_Start() || position == profile->Qry_End();
  // The appended items' texts are the language strings of their command numbers.
  if (const auto* polyArc = dynamic_cast<const olPolyArc*>(profile)) {
    if (!polyArc->Qry_IsVertex(position)) {
      if (separatorBeforeSplit)
        context.AppendContextMenuItem(0, 0);
      context.AppendContextMenuItem(Commands::kSplitSegment, Commands::kSplitSegment);
      return true;
    }
    // Merging removes the vertex between two segments, so a single segment or an outer end has
    // nothing to merge.
    if (polyArc->Qry_Parts().size() >= 2 && !atEnd) {
      context.AppendContextMenuItem(0, 0);
      context.AppendContextMenuItem(Commands::kMergeSegments, Commands::kMergeSegments);
      return true;
    }
    return false;
  }
  // The separator flag has no effect for an arc.
  if (dynamic_cast<const olArc*>(profile) != nullptr && !atEnd) {
    context.AppendContextMenuItem(Commands::kSplitSegment, Commands::kSplitSegment);
    return true;
  }
  return false;
}
}  // namespace profile_commands
