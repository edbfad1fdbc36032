#pragma once
// What the core and the casebook document ask of the drawing subsystem beyond a workbook's own
// operations: new drawings. The drawing subsystem installs it at start-up; tests install fakes.

#include "core/seams/ServiceSlot.h"

#include <functional>
#include <memory>

class IDrawing;

struct DrawingServices {
  // A new drawing with the standard layers of the scene type (3: a site drawing); null when it
  // cannot be made.
  std::function<std::unique_ptr<IDrawing>(int sceneType)> createForSceneType;
};

inline ServiceSlot<DrawingServices> g_drawingServices;
