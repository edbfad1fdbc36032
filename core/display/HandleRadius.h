#pragma once
// The radius of the grip handles of selected shapes, in device pixels: one value for the whole
// process, kept within kMinHandleRadius..kMaxHandleRadius and refreshed from [Visual] HandleRadius.

inline constexpr int kMinHandleRadius = 3;
inline constexpr int kMaxHandleRadius = 5;

// kMinHandleRadius until a settings refresh sets another.
int GetHandleRadius();
// Stores `radius` clamped into the allowed range.
void SetHandleRadius(int radius);
