#pragma once
// The rotation dialog's angle: steps of 5 degrees, kept within a turn by the remainder, which keeps
// the sign of the angle, so the angle runs from -355 to 355.

#include <string>

inline constexpr int kRotationStep = 5;

// The angle after one step up or down.
int TurnedAngle(int angle, bool up);
// String 5600 ("Rotation: %1°") with the angle.
std::string RotationText(int angle);
