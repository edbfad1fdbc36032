#pragma once
// The last layout of a text component: what it was made for and what it gave, so that repainting
// an unchanged text in an unchanged box does not break it into lines again. The shapes that own the
// text read the corners as the box the text was last drawn in, and move them with the shape.

#include "afx/WinRecords.h"
#include "afx/WinTypes.h"
#include "geometry/SPoint.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ksTextLayout {
  std::int32_t boxWidth = 0;  // before the margin inset
  BYTE breakMode = 0;
  std::int32_t totalWidth = 0;
  const void* context = nullptr;  // the drawing context it was made on; never dereferenced
  SIZE sampleExtent{};            // of the sample string on that context
  std::array<SPoint, 4> corners;  // of the drawn text box
  std::vector<std::string> lines;
  std::int32_t fontHeight = 0;  // the context's at that time
};
