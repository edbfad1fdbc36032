#pragma once
// The divisor that keeps the coordinates of a very large drawing within 32-bit logical units.

#include "exchange/dxf/CDxfPair.h"

#include <cstddef>
#include <vector>

// From the last group 10 and 20 values of pairs[first..last] (the last met, not the largest) and the
// unit factor at that last 10: 1 when the larger of the two fits the logical range, otherwise the
// smallest whole number from 2 on that brings it within.
double DxfCoordinateDivisor(const std::vector<CDxfPair>& pairs, std::size_t first, std::size_t last);
