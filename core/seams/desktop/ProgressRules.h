#pragma once
// The rules every progress dialog shares, kept free of any window so that they hold the same for each
// caller: when a slow operation earns a dialog, and what the percentage text says.

#include "afx/WinTypes.h"

#include <optional>
#include <string>

// The millisecond tick count the progress timing compares: 32 bits, so it wraps about every 49 days.
DWORD ProgressTickNow();

// Whether an operation that began at `startTick` should show its dialog at `nowTick`: always when
// forced; otherwise only once more than `delay` has passed and while less than half of `total` is done.
bool ProgressIsSlow(DWORD startTick, DWORD delay, DWORD nowTick, int position, int total, bool force);

// The percentage text for the position within lower..upper, such as "42%"; none for position 0,
// which leaves the text as it was.
std::optional<std::string> ProgressPercentText(int position, int lower, int upper);
