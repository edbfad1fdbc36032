#pragma once
// A form page "Form" (identifier 7) with its "Form Entry" layer, shown in a window whose drawing
// context records what is repainted, with the command kinds the form items queue registered.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/recalcs/kCmdRecalc.h"
#include "drawing/shapecommands/ShapeCmdKinds.h"
#include "drawing/tests/CmdFakes.h"
#include "forms/items/formItem.h"
#include "forms/tests/ValuedItem.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FormPageFixture : public ::testing::Test {
protected:
  static constexpr DWORD kDrawingId = 7;

  FormPageFixture()
  {
    RegisterShapeCmdKinds();
    RegisterRecalcCmdKinds();
    drawing.SetId(kDrawingId);
    dc.Exec_SetMappingAt(window.client, SPoint(0, 0));
    context.SetWindow(&window, &dc);
    context.SetDocument(nullptr, nullptr, &drawing);
    layer = drawing.Exec_AddLayer("Form Entry");
  }

  // A form item named `name` over the rectangle, on the layer.
  formItem& AddItem(const std::string& name, const SRect& rect = SRect(0, 100, 200, 0))
  {
    auto item = std::make_unique<formItem>(cfRect(rect), name);
    formItem& added = *item;
    layer->Exec_AddShape(std::move(item), false);
    return added;
  }
  // A test kind whose value is the text, on the layer.
  ValuedItem& AddValued(const std::string& name, const std::string& value)
  {
    auto item = std::make_unique<ValuedItem>(name, value);
    ValuedItem& added = *item;
    layer->Exec_AddShape(std::move(item), false);
    return added;
  }
  // An item of the kind made from the arguments, on the layer.
  template <class Kind, class... Args>
  Kind& AddKind(Args&&... args)
  {
    auto item = std::make_unique<Kind>(std::forward<Args>(args)...);
    Kind& added = *item;
    layer->Exec_AddShape(std::move(item), false);
    return added;
  }
  std::vector<DWORD> PathOf(const kShape& shape) const { return {layer->Qry_Id(), shape.Qry_Id()}; }
  // The machine of an action on the item: its path is the layer and the item, on this page.
  FakeCmdMachine MachineFor(const kShape& item)
  {
    FakeCmdMachine machine;
    machine.path = PathOf(item);
    machine.drawing = &drawing;
    machine.layer = layer;
    return machine;
  }

  TempProfile profile;
  FakeStringTable strings;
  kDrawing drawing{"Form", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  CallLog windowLog;
  LoggingWindow window{windowLog};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, drawing.Qry_Scale(), false};
  kDrawWndContext context;
  kLayer* layer = nullptr;
};
