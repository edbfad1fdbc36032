#pragma once
// The fixture of tests that edit a real drawing in a window: a scene drawing at ten feet to the inch,
// a recording window and drawing context mapped with the world's origin at the window's centre, the
// window's context, and an application whose main window is a recording editor frame. Window, frame
// and commands write into one log.

#include "core/app/CAppCommon.h"
#include "core/seams/module/ModuleHooks.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/tests/CmdFakes.h"
#include "gdi/dc/CDC.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

class DrawingWindowTest : public ::testing::Test {
protected:
  DrawingWindowTest()
  {
    m_app.SetMainWindow(&frame);
    dc.Exec_SetMappingAt(window.client, SPoint(0, 0));
    context.SetWindow(&window, &dc);
  }
  ~DrawingWindowTest() override { m_app.SetMainWindow(nullptr); }

  TempProfile profile;
  CallLog log;
  kDrawing drawing{"Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000)};
  LoggingWindow window{log};
  LoggingFrame frame{log};
  CDC device = CDC::ForRecording(400, 300, 96);
  SDC dc{&device, drawing.Qry_Scale(), false};
  kDrawWndContext context;

private:
  CAppCommon m_app{ModuleHooks()};
};
