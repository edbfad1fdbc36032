#pragma once
// The random numbers sample values draw (0 to 32767, as the C library's rand gives them): the C
// run-time's sequence seeded once from the clock, or the source a test installs so that its samples
// are reproducible.

#include <functional>

// The next number of the installed source.
int NextSampleNumber();
// Installs the source (an empty one restores the seeded sequence) and returns the one it replaces.
std::function<int()> SetSampleNumberSource(std::function<int()> source);
