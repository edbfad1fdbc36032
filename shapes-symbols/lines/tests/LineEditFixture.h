#pragma once
// A window of one world unit a pixel (y up, world (0, 0) at the bitmap's bottom left) over a bitmap, a drawing with a
// layer, and a command machine that records what the line shape's editing handlers add, with helpers that send the
// handlers their events.

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/tests/ShapeFakes.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>

class LineEditFixture : public ::testing::Test {
public:
  LineEditFixture()
  {
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {1, 1};
    mapping.viewportExt = {1, -1};
    mapping.viewportOrg = SPoint(0, 400);
    m_dc.Exec_SetMapping(mapping);
    m_layer = m_drawing.Exec_AddLayer("Streets");
    // A drawing 10000 units across: its pick tolerance is 100.
    m_layer->Exec_AddShape(std::make_unique<FakeBoxShape>(SRect(0, 10000, 10000, 0)), false);
    m_machine.drawing = &m_drawing;
    m_machine.path = {m_layer->Qry_Id(), 7};
  }

  void Keyword(kShape& line, const std::string& keyword, const std::string& text = "", std::int32_t value = 0,
               const std::string& description = "")
  {
    event_shapeAttrib event(&m_context, keyword, "", text, description, value, 0, 0);
    line.Ntfy_event(event, m_machine);
  }
  void Command(kShape& line, UINT command, const SPoint& point = SPoint())
  {
    event_cmd event(command, &m_context);
    event.SetPoint(point);
    line.Ntfy_event(event, m_machine);
  }
  void RightClick(kShape& line, const SPoint& point, unsigned keys = 0)
  {
    event_mouse event(&m_context, event_mouse::kRightUp, keys, point, point);
    line.Ntfy_event(event, m_machine);
  }
  std::vector<std::string> Recorded() const { return m_machine.Qry_KindsAndTitles(); }

  TempProfile m_profile;
  CBitmap m_bitmap{400, 400, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
  kDrawWndContext m_context{nullptr, &m_dc};
  kDrawing m_drawing{"Scene", kDgmScale()};
  kLayer* m_layer = nullptr;
  FakeCmdMachine m_machine;
};
