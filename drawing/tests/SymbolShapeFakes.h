#pragma once
// Stand-ins of the symbol shapes of a later subsystem for layers and drawings under test, installed
// while a ScopedSymbolShapes lives: the line figure of a kLnWrap stand-in, kArtic, kLnSymb and
// kRSymb stand-ins holding what they were made of, line parts keeping their offset, and arc lines
// noting their set-up.

#include "drawing/layerservices/SymbolShapeServices.h"
#include "drawing/tests/LayerFakes.h"
#include "shapes/seams/SymbolMakerServices.h"

#include <cstdint>

// A line part as the symbol subsystem would make it, keeping its offset.
class LineShadow : public FakeMember {
public:
  explicit LineShadow(std::int32_t offset) : offset(offset) {}
  std::int32_t offset;
};

// A line from start to end that notes the layer it was set up for.
class ArcLine : public kLnWrap {
public:
  ArcLine(const SPoint& start, const SPoint& end) : kLnWrap(start, end) {}
  DWORD setupLayer = 0;
  const kDrawing* setupDrawing = nullptr;
};

class ScopedSymbolShapes {
public:
  ScopedSymbolShapes();
  ~ScopedSymbolShapes();
  ScopedSymbolShapes(const ScopedSymbolShapes&) = delete;
  ScopedSymbolShapes& operator=(const ScopedSymbolShapes&) = delete;

private:
  SymbolShapeServices m_previous;
  SymbolMakerServices m_previousMaker;
};
