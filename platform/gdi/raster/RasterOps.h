#pragma once
// Bitwise raster operations on 32-bit pixels, as bitmaps combine them: a ternary operation of
// pattern, source and destination (the code is bits 16-23 of a ROP value such as SRCINVERT) and a
// binary drawing mode of pen and destination (R2_*). Only the colour bits take part; the top byte
// of every result is set so image surfaces stay opaque.

#include "afx/WinTypes.h"

#include <cstdint>

// The result of ternary raster operation `rop` (a full ROP value) for pattern p, source s and
// destination d.
std::uint32_t ApplyRop3(DWORD rop, std::uint32_t p, std::uint32_t s, std::uint32_t d);

// The result of drawing mode `rop2` (R2_BLACK..R2_WHITE) for pen p over destination d.
std::uint32_t ApplyRop2(int rop2, std::uint32_t p, std::uint32_t d);

// Whether the ternary operation reads the source, the pattern or the destination.
bool Rop3UsesSource(DWORD rop);
bool Rop3UsesPattern(DWORD rop);
bool Rop3UsesDestination(DWORD rop);
