#pragma once
// The module's private clipboard block of shapes: the diagram scale the shapes were drawn at, as it
// is held in memory (page unit and world unit of 32 bits, the ratio as a double, the resolution of 16
// bits, then 6 bytes the reader ignores), followed by an object array of the shapes.

#include "afx/GlobalBlock.h"
#include "geometry/kDgmScale.h"

#include <memory>
#include <vector>

class kShape;

constexpr std::size_t kClipScaleSize = 24;

// A new block holding the scale and the shapes with their class records.
GlobalBlock WriteShapeClipBlock(const kDgmScale& scale, const std::vector<const kShape*>& shapes);

// Reads a block that any program may have offered. Only registered classes derived from kShape are
// made, every count and length is bounded by the bytes that remain, and the shapes are read aside:
// on any fault (a short or malformed block, another class, a scale of resolution 0) `shapes` is left
// empty and false returned. The scale starts as (0, 0, 10.0, 100).
bool ReadShapeClipBlock(const GlobalBlock& block, kDgmScale& scale, std::vector<std::unique_ptr<kShape>>& shapes);
