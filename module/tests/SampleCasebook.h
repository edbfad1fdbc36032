#pragma once
// The small casebook of the main job (scripts/run) and of its test: the diagram form "Diagram Form",
// a form page, and the diagram "Scene 1" at one inch of page per inch of world, whose layer "Streets"
// holds three filled shapes (SampleShapes).

#include "afx/WinTypes.h"
#include "geometry/SRect.h"

#include <string>
#include <vector>

struct SampleShape {
  SRect bounds;  // world units: 100 to the inch, y upwards
  COLORREF colour;
};

// Left to right: a red square, a blue rectangle, a green square.
const std::vector<SampleShape>& SampleShapes();

// Writes the casebook as a new file; false with the reason in `error`.
bool WriteSampleCasebook(const std::string& path, std::string& error);
