#pragma once
// Site drawings as a new casebook makes them, with plain shapes spread over their layers, each shape
// with the properties a placed shape carries: for the tests and benchmarks that store many shapes.
// Header only: the drawing tests and bench_casebook, which link the drawing library, compile it.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"

#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<kDrawing> SiteDrawingWithShapes(int shapes)
{
  std::unique_ptr<kDrawing> drawing = kDrawing::CreateForSceneType(kDrawing::kSceneSite);
  std::vector<std::string> names;
  drawing->Qry_LayerNames(names);
  for (int s = 0; s < shapes; ++s) {
    auto shape = std::make_unique<kShape>();
    shape->SetPropertyInt(1, s * 37 % 1000);
    shape->SetProperty(2, "Item " + std::to_string(s % 250));
    drawing->Qry_Layer(names[static_cast<std::size_t>(s) % names.size()])->Exec_AddShape(std::move(shape), false);
  }
  return drawing;
}
