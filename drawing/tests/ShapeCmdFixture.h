#pragma once
// A real drawing "Scene" (identifier 7) with layer "A" of three boxes, in a window whose drawing
// context has a document context, so that the shape commands send their notices; the document's
// custom list collection is a KeyedLists.

#include "core/testing/ZerurizFakes.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

class ShapeCmdFixture : public ::testing::Test {
protected:
  static constexpr DWORD kDrawingId = 7;

  ShapeCmdFixture()
  {
    drawing.SetId(kDrawingId);
    dc.Exec_SetMappingAt(window.client, SPoint(0, 0));
    context.SetWindow(&window, &dc);
    // Any non-null value stands for the attachments.
    document.attachments = reinterpret_cast<kAttachColl*>(&attachmentsStandIn);
    document.customLists = lists;
    context.SetDocument(&document, nullptr, nullptr);
    dc.SetDocContext(&document, kDrawingId, nullptr);
    layer = drawing.Exec_AddLayer("A");
    for (int i = 0; i < 3; ++i)
      ids.push_back(
          layer->Exec_AddShape(std::make_unique<BoxMember>(SRect(i * 100, 50, i * 100 + 40, 0), &log), false));
    log.clear();
  }

  // The layer's members in list order (back first).
  std::vector<DWORD> Members() const { return MemberIds(*layer); }
  BoxMember* Member(DWORD id)
  {
    kShape* found = nullptr;
    return layer->Qry_Shapes().Qry_FindById(id, found) ? dynamic_cast<BoxMember*>(found) : nullptr;
  }
  std::vector<DWORD> PathOf(DWORD id) const { return {layer->Qry_Id(), id}; }

  TempProfile profile;
  FakeStringTable strings;
  CallLog log;
  kDrawing drawing{"Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  CallLog windowLog;
  PostingWindow window{windowLog};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, drawing.Qry_Scale(), false};
  kDrawWndContext context;
  int attachmentsStandIn = 0;
  FakeDocument document;
  std::shared_ptr<KeyedLists> lists = std::make_shared<KeyedLists>();
  kLayer* layer = nullptr;
  std::vector<DWORD> ids;
};
