#pragma once
// Number and angle arithmetic shared by the geometry, the shapes and the map code.
// Angles are radians, counter-clockwise positive in the y-up world.

#include <cstdint>

// Two approximations of the full turn are in use, each where the function says so; keeping both
// keeps stored rotations and snapped results identical to what drawings already hold.
inline constexpr double kFullTurn = 6.28318531;
inline constexpr double kFullTurnExact = 6.283185307179586;
// One degree as the integer-degree and snapping helpers use it (RadToDeg uses exactly pi/180).
inline constexpr double kOneDegree = 0.017453293;
inline constexpr double kPi = 3.141592653589793;

// Truncates toward zero, then moves one unit away from zero only when the dropped fraction exceeds
// 0.5: 2.5 -> 2, -2.5 -> -2, 2.51 -> 3, -0.7 -> -1. NaN gives 0; values beyond the int range saturate.
int RoundToInt(double value);
// a x b / c through 64 bits, the quotient rounded half away from zero; -1 for a zero divisor or a
// quotient beyond the int range, as the Windows call answers.
int MulDiv(int a, int b, int c);
// Truncates toward zero; NaN gives 0 and values beyond the int range saturate, as in RoundToInt.
int TruncateToInt(double value);

// Whole degrees (radians / 0.017453293, rounded); 360 becomes 0.
std::int16_t RadToDegInt(double radians);
// Degrees by exactly pi/180; exactly 360 becomes 0.
double RadToDeg(double radians);
double DegToRad(double degrees);

// Brings the angle into [0, 6.28318531] with at most three corrections (0 when a fourth would be
// needed); inside the range, an angle closer than the tolerance to either end is 0.
double NormalizeAngle(double angle, double tolerance);

// Snaps a rotation to 0, pi/2, pi or 4.712388975 when it lies strictly closer than
// [Snap] RotationDegrees (read on every call, default 3) to one of them or to the full turn.
double SnapRotationAngle(double angle);

// Whether q lies between p and r, ends included, in either order.
bool IsBetween(int p, int q, int r);
// Whether q lies strictly between p and r, in either order.
bool IsStrictlyBetween(int p, int q, int r);
bool IsBetweenDouble(double p, double q, double r);

// Degrees of the rotate commands 33148 to 33156 (positive turns left); 0 for any other command.
int GetRotateCommandAngle(unsigned commandId);
