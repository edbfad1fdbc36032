/*
 * Checks a context that stands between figures and their window: it turns world rectangles into
 * refreshes, holds cursor, menu, status text and value until asked, and forwards window services.
 * The recording window logs calls as text, and comparing the whole list also shows that nothing
 * extra was sent. The fake drawing context supplies scale and origin. Touch screen mode is set by
 * free functions outside the context, so the fixture has to clear it.
 */
#include "geometry/figures/input/kDrawWndContext.h"

#include "core/seams/casebook/ICasebookDocument.h"
#include "core/seams/desktop/IEditorFrame.h"
#include "core/seams/model/IDrawing.h"
#include "core/seams/model/IWorkbook.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/kParentResources.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "geometry/figures/tests/RecordingDrawingWindow.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using Calls = std::vector<std::string>;

class kDrawWndContextTest : public ::testing::Test {
protected:
  // World (0, 0) lands on device (100, 100), and y runs upwards in the world but downwards on the
  // device.
  kDrawWndContextTest() { m_dc.origin = POINT{100, 100}; }
  ~kDrawWndContextTest() override { ForgetTouchScreenMode(); }

  TempProfile m_profile;
  FakeFigureContext m_dc;
  RecordingDrawingWindow m_window;
  // Declared last, because it takes the addresses of the window and the drawing context; it is
  // also destroyed first.
  kDrawWndContext m_context{&m_window, &m_dc};
};

TEST_F(kDrawWndContextTest, InvalidatingAPointRefreshesA56PixelSquareWithErasing)
{
  m_dc.unitsPerPixel = 2.0;
  m_context.InvalidateWorldRect(SRect(20, 10, 20, 10));
  // (20, 10) maps to device (110, 95); 28 pixels on every side.
  EXPECT_EQ(m_window.calls, (Calls{"Refresh 82,67,138,123 erase"}));
}

// The margin is 28 pixels here too, at one unit per pixel: 100 - 28 = 72 on the left, 90 + 28 =
// 118 at the bottom.
TEST_F(kDrawWndContextTest, InvalidatingAWorldRectangleKeepsItsDeviceExtent)
{
  m_context.InvalidateWorldRect(SRect(0, 50, 40, 10));
  // Device left 100, right 140, top 50, bottom 90 (y turned downwards).
  EXPECT_EQ(m_window.calls, (Calls{"Refresh 72,22,168,118 erase"}));
}

TEST_F(kDrawWndContextTest, HitToleranceAndTouchFactorFollowTouchScreenMode)
{
  m_dc.unitsPerPixel = 2.0;
  SetTouchScreenMode(false);
  // 3 pixels at 2 units each; touch mode multiplies this by its factor of 4, giving 12 pixels or
  // 24 units.
  EXPECT_DOUBLE_EQ(m_context.Qry_HitTolerance(), 6.0);
  EXPECT_EQ(m_context.Qry_TouchFactor(), 1);
  SetTouchScreenMode(true);
  EXPECT_DOUBLE_EQ(m_context.Qry_HitTolerance(), 24.0);
  EXPECT_EQ(m_context.Qry_TouchFactor(), 4);
}

TEST_F(kDrawWndContextTest, ResetCursorLeavesArrowNoMenuNoStatusTextAndNoValue)
{
  m_context.SetCursor(32649);
  m_context.SetCustomCursor(7);
  m_context.SetContextMenu(140, SPoint(3, 4));
  m_context.SetStatusText("Length 12 ft");
  m_context.SetValue(true, 9);
  m_context.ResetCursor();
  int value = -1;
  EXPECT_FALSE(m_context.Qry_Value(value));
  EXPECT_EQ(value, -1);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 0);
  EXPECT_EQ(m_context.Qry_StatusText(), "");
  EXPECT_EQ(m_context.Qry_Cursor(), kDrawWndContext::kArrowCursor);
  EXPECT_EQ(m_context.Qry_CustomCursor(), 0);
}

TEST_F(kDrawWndContextTest, ValueIsWrittenOnlyWhenSet)
{
  int value = -1;
  m_context.SetValue(true, 42);
  EXPECT_TRUE(m_context.Qry_Value(value));
  EXPECT_EQ(value, 42);
  m_context.ClearValue();
  // The first query left 42 here, which would hide a write by the second one.
  value = -1;
  EXPECT_FALSE(m_context.Qry_Value(value));
  EXPECT_EQ(value, -1);
}

// SetArrowCursor and SetCursor with an id only store the cursor; SetCursor without arguments sends
// the stored one, so four calls log two entries.
TEST_F(kDrawWndContextTest, SetCursorShowsTheContextsCursorInTheWindow)
{
  m_context.SetCursor(32649);
  m_context.SetCursor();
  m_context.SetArrowCursor();
  m_context.SetCursor();
  EXPECT_EQ(m_window.calls, (Calls{"Cursor 32649", "Cursor 32512"}));
}

// Posting and updating need both the window and the drawing context, the idle request only the
// window.
TEST_F(kDrawWndContextTest, WindowServicesReachTheWindowOnlyWithWindowAndDrawingContext)
{
  struct Case {
    const char* name;
    bool window;
    bool dc;
    Calls expected;
    LRESULT posted;
  };
  const Case cases[] = {
      {"both", true, true, {"Post 1200 3 4", "Update", "PostToFrame 1725 0 0"}, 1},
      {"no drawing context", true, false, {"PostToFrame 1725 0 0"}, 0},
      {"no window", false, true, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingDrawingWindow window;
    kDrawWndContext context(c.window ? &window : nullptr, c.dc ? &m_dc : nullptr);
    EXPECT_EQ(context.PostMessage(1200, 3, 4), c.posted);
    context.UpdateWindow();
    context.Exec_RequestIdleUpdate();
    EXPECT_EQ(window.calls, c.expected);
  }
}

TEST_F(kDrawWndContextTest, ParentResourcesNeedDocumentWorkbookAndDrawing)
{
  // Made-up addresses: the test holds only while nothing reads through them.
  auto* document = reinterpret_cast<ICasebookDocument*>(0x10);
  auto* workbook = reinterpret_cast<IWorkbook*>(0x20);
  auto* drawing = reinterpret_cast<IDrawing*>(0x30);
  m_context.SetDocument(document, workbook, nullptr);
  EXPECT_EQ(m_context.Qry_ParentResources(), nullptr);
  m_context.SetDocument(nullptr, workbook, drawing);
  EXPECT_EQ(m_context.Qry_ParentResources(), nullptr);
  m_context.SetDocument(document, workbook, drawing);
  const auto resources = m_context.Qry_ParentResources();
  ASSERT_NE(resources, nullptr);
  EXPECT_EQ(resources->document, document);
  EXPECT_EQ(resources->workbook, workbook);
  EXPECT_EQ(resources->drawing, drawing);
  EXPECT_EQ(resources->windowContext, &m_context);
  // A missing frame, unlike a missing document or drawing, does not hold the resources back.
  EXPECT_EQ(resources->frame, nullptr);
}

TEST_F(kDrawWndContextTest, UpdateLockFreezesOnceAndThawsOnce)
{
  {
    kWindowUpdateLock lock(&m_window);
    EXPECT_EQ(m_window.calls, (Calls{"Freeze"}));
  }
  EXPECT_EQ(m_window.calls, (Calls{"Freeze", "Thaw"}));
  // A lock without a window must pass through construction and destruction without touching one.
  kWindowUpdateLock none(nullptr);
}

TEST_F(kDrawWndContextTest, MouseCaptureAndWindowRectangleReachTheWindow)
{
  m_window.windowRect = RECT{-2, -2, 300, 200};
  m_context.CaptureMouse();
  m_context.ReleaseMouse();
  EXPECT_EQ(m_window.calls, (Calls{"Capture", "Release"}));
  EXPECT_EQ(CallRecorder::Text(m_context.Qry_WindowRectInClient()), "-2,-2,300,200");
  EXPECT_EQ(CallRecorder::Text(kDrawWndContext().Qry_WindowRectInClient()), "0,0,0,0");
}
}  // namespace
