#pragma once
// The zero-divisor diagnostic that geometry and drawing code share: before a division, a divisor of
// 0 is reported as "Divisor is 0 at <source> <line>", shown with an OK button while message boxes
// are on ([Visual] MessageDisplay) and otherwise only formatted.

#include <string>
#include <string_view>

// The diagnostic's text: "Divisor is 0 at SCALE 1508".
std::string DivisorMessage(std::string_view source, int line);

// True when `divisor` is not 0; otherwise reports the diagnostic and returns false, so the caller
// decides what the division that cannot be made leaves behind.
bool Divisible(double divisor, std::string_view source, int line);
