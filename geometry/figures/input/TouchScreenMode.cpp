/*
 * Answers from an atomic cache when it is settled, and otherwise from the profile setting, then
 * the override, then the tablet flag.
 */
#include "geometry/figures/input/TouchScreenMode.h"

#include "core/display/TabletQuery.h"
#include "core/settings/ProfileAccess.h"

#include <atomic>
#include <string>

namespace {
constexpr int kUnsettled = -1;

std::atomic<int> gCachedMode{kUnsettled};
std::atomic<int> gOverride{0};
}  // namespace

bool IsTouchScreenMode()
{
  const int cached = gCachedMode.load();
  if (cached != kUnsettled)
    return cached != 0;

  const std::string text = IniReadString("TouchScreen", "OverrideTouchScreen", "");
  int mode = 0;
  if (text == "1")
    mode = 1;
  else if (text == "-1") {
    gOverride = kUnsettled;
    // Stored below, this value leaves the cache unsettled, and being non-zero it makes the call
    // return true.
    mode = kUnsettled;
  } else if (text.empty()) {
    const int override = gOverride.load();
    mode = override == kUnsettled ? (IsTabletPC() ? 1 : 0) : override;
  }
  gCachedMode = mode;
  return mode != 0;
}

void SetTouchScreenMode(bool on)
{
  gCachedMode = on ? 1 : 0;
  IniWriteInt("TouchScreen", "OverrideTouchScreen", on ? 1 : 0);
}

int TouchScreenOverride()
{
  return gOverride.load();
}

// Leaves a settled cache alone, so the new override counts only after ForgetTouchScreenMode.
void SetTouchScreenOverride(int value)
{
  gOverride = value;
}

void ForgetTouchScreenMode()
{
  gCachedMode = kUnsettled;
  gOverride = 0;
}
