#pragma once
// The scene type of a drawing (property 82): "1" marks a form page, every other drawing is a scene.

#include "core/seams/model/IDrawing.h"
#include "core/tables/SceneTypeProperty.h"

#include <cstdint>

// The scene type of a site drawing, the drawing of a new empty document.
constexpr int kSceneTypeSite = 3;

inline bool IsFormPage(const IDrawing& drawing)
{
  return drawing.Qry_Property(kPropSceneType) == "1";
}
