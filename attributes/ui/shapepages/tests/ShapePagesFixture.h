#pragma once
// A preview drawing in inches ("Drawing1", 1000 logical units an inch) with layer "Layer1" holding a
// 4 x 2 inch closed-figure rectangle, and the page target of that rectangle; strings and the profile
// are the test's own.

#include "attributes/ui/shapepages/ShapePageTarget.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "shapes/kinds/kCfWrap.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>

class ShapePagesFixture : public ::testing::Test {
protected:
  explicit ShapePagesFixture(std::string_view profileText = {}) : profile(profileText)
  {
    layer = drawing.Exec_AddLayer("Layer1");
    boxId = layer->Exec_AddShape(std::make_unique<kCfWrap>(SRect(0, 2000, 4000, 0)), false);
  }

  std::vector<DWORD> BoxPath() const { return {layer->Qry_Id(), boxId}; }
  kShape& Box() { return *target.Qry_Object(); }

  TempProfile profile;
  FakeStringTable strings;
  kDrawing drawing{"Drawing1", kDgmScale(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 1000)};
  kLayer* layer = nullptr;
  DWORD boxId = 0;
  ShapePageTarget target{&drawing, {}};

  // Points the target at the rectangle; called by the tests that edit it.
  void TargetBox() { target = ShapePageTarget(&drawing, BoxPath()); }
};
