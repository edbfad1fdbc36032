#pragma once
// The edit window's rules over a 400 x 300 bitmap device at 96 pixels an inch, with a recording
// host, a writable casebook and drawings in inches at 1:100.

#include "DrawingHostFake.h"
#include "WindowDrawingFake.h"
#include "casebook/document/CCasebookDoc.h"
#include "control/windows/kDrawingEditCore.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/SRect.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"

#include <gtest/gtest.h>
#include <memory>

namespace control_test {

inline const kDgmScale kInches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

class EditCoreFixture : public ::testing::Test {
protected:
  EditCoreFixture()
  {
    m_sdc.Exec_AttachDC(&m_dc);
    m_sdc.SetScale(kInches, 1.0);
  }

  // Binds a fake drawing of the scene type and bounds; the test keeps a pointer to it.
  WindowDrawingFake& Bind(int sceneType, const SRect& bounds)
  {
    auto drawing = std::make_unique<WindowDrawingFake>();
    drawing->sceneType = sceneType;
    drawing->bounds = bounds;
    drawing->scale = kInches;
    WindowDrawingFake& kept = *drawing;
    m_core.SetDrawing(&m_document, nullptr, std::move(drawing), 7, 42);
    return kept;
  }

  CBitmap m_bitmap{400, 300, 32};
  CDC m_dc = CDC::ForBitmap(m_bitmap, 96);
  SDC m_sdc;
  kDrawWndContext m_context;
  HostFake m_host;
  CCasebookDoc m_document;
  kDrawingEditCore m_core{m_context, m_sdc, m_host};
};

}  // namespace control_test
