/*
 * Drives kDrawingEditCore without a window: a fake drawing is bound over a 400 x 300 bitmap
 * device, and the tests read back what the core asked of the host, the drawing and the SDC. Calls
 * go from a test into the core and on to the fakes, which log them for the test to compare.
 * Binding already fits and zooms the drawing, so tests of a later step clear the logs or take a
 * count after it. The last two tests use real drawings, for the lookup by id and for
 * WindowDrawing.
 */
#include "WindowDrawingFake.h"
#include "casebook/CCasebookDoc.h"
#include "control/EditDrawingLookup.h"
#include "control/IDrawingHost.h"
#include "control/ITemplatePanel.h"
#include "control/WindowDrawing.h"
#include "control/kDrawingEditCore.h"
#include "control/kDrawingIntCore.h"
#include "drawing/kDrawing.h"
#include "drawing/kWrkBk.h"
#include "gdi/CBitmap.h"
#include "gdi/CDC.h"
#include "geometry/figures/kDrawWndContext.h"
#include "shapes/SDC.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace drawing_edit_core_test {

using control_test::InputWindowFake;
using control_test::WindowDrawingFake;

// The device's extents are whole pixels: the zoom read back from them is that close.
constexpr double kZoomTolerance = 0.005;
// At zoom 1 on the 96-pixel device one pixel covers 100 / 96, about 1.04 units; at zoom 0.25 that
// becomes the 4.2 of the paint test.
const kDgmScale kInches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

class TemplatePanelFake : public ITemplatePanel {
public:
  bool IsShown() const override { return shown; }
  void Show(bool show) override
  {
    shown = show;
    changes.push_back(show);
  }
  SIZE Qry_Size() const override { return {200, 100}; }
  void Move(int x, int y) override { place = POINT{x, y}; }

  bool shown = false;
  std::vector<bool> changes;
  POINT place{-1, -1};
};

class HostFake : public IDrawingHost {
public:
  // Input.
  void ApplyCursor(int) override {}
  void ShowContextMenu(int, const SPoint&, const std::vector<kDrawWndContext::MenuItem>&, bool) override {}
  void DrawHighlight(CObject&) override {}
  void EraseHighlight(CObject&) override {}
  void NotifyGrid(int code) override { calls.push_back("grid " + std::to_string(code)); }
  void StopAutoScroll() override {}
  // View.
  RECT Qry_ClientRect() const override { return client; }
  void Invalidate() override { calls.push_back("invalidate"); }
  void UpdateNow() override { calls.push_back("update"); }
  void ScrollContents(int dx, int dy) override
  {
    calls.push_back("scroll " + std::to_string(dx) + " " + std::to_string(dy));
  }
  // Keeps the last bar of each direction and counts the calls for both together, so an unchanged
  // count means that neither bar was set.
  void SetScrollBar(bool vertical, const kDrawingView::ScrollBar& bar) override
  {
    (vertical ? vertical_ : horizontal) = bar;
    ++barUpdates;
  }
  ITemplatePanel* Qry_TemplatePanel() override { return panel.get(); }
  void RecreateTemplatePanel() override { panel = std::make_unique<TemplatePanelFake>(); }

  RECT client{0, 0, 400, 300};
  std::vector<std::string> calls;
  kDrawingView::ScrollBar horizontal;
  kDrawingView::ScrollBar vertical_;
  int barUpdates = 0;
  std::unique_ptr<TemplatePanelFake> panel;
};

// Members are built in declaration order and destroyed in reverse: the bitmap comes before the DC
// made for it, and m_core comes last because it takes references to the context, the SDC and the
// host.
class DrawingEditCore : public ::testing::Test {
protected:
  DrawingEditCore()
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
    // Moving the unique_ptr leaves the object in place, so the reference stays good until the core
    // lets the drawing go, on ClearDrawing or another binding. The 42 comes back as
    // m_context.Qry_ViewValue().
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

// The second idle update must not reset the text height again; the reset leaves its mark as a bit
// in the drawing's own flags2.
TEST_F(DrawingEditCore, AnEmptySiteDrawingResetsItsTextHeightOnceAndOffersTemplates)
{
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect());
  ASSERT_NE(m_host.panel, nullptr);
  EXPECT_TRUE(m_host.panel->shown) << "offered at binding";
  m_core.Exec_IdleUpdate();
  m_core.Exec_IdleUpdate();
  EXPECT_EQ(drawing.textHeightResets, 1);
  EXPECT_EQ(drawing.flags2 & kDrawingEditCore::kTextHeightReset, kDrawingEditCore::kTextHeightReset);
  // Centred: (400 - 200) / 2 = 100 across; the top 100 held to a fifth of 300.
  EXPECT_EQ(m_host.panel->place.x, 100);
  EXPECT_EQ(m_host.panel->place.y, 60);

  drawing.hasSelection = true;
  m_core.Exec_IdleUpdate();
  EXPECT_FALSE(m_host.panel->shown) << "a selection hides it";
  drawing.hasSelection = false;
  m_core.Exec_IdleUpdate();
  EXPECT_TRUE(m_host.panel->shown);
  m_core.Exec_NewBounds(SRect(0, 100, 100, 0));
  EXPECT_FALSE(m_host.panel->shown) << "a drawn shape hides it";
}

TEST_F(DrawingEditCore, FormsAndVehiclesNeverOfferTemplates)
{
  WindowDrawingFake& form = Bind(kDrawing::kSceneForm, SRect());
  m_core.Exec_IdleUpdate();
  EXPECT_FALSE(m_host.panel->shown);
  EXPECT_EQ(form.textHeightResets, 0);
  WindowDrawingFake& vehicle = Bind(kDrawing::kSceneVehicle, SRect());
  m_core.Exec_IdleUpdate();
  EXPECT_FALSE(m_host.panel->shown);
  EXPECT_EQ(vehicle.textHeightResets, 1);
}

TEST_F(DrawingEditCore, NewBoundsRecomputeTheLimitSquareAndTheBars)
{
  Bind(kDrawing::kSceneSite, SRect(0, 100, 200, 0));
  const int updates = m_host.barUpdates;
  m_core.Exec_NewBounds(SRect(0, 100, 200, 0));
  EXPECT_EQ(m_host.barUpdates, updates) << "equal bounds change nothing";
  m_core.Exec_NewBounds(SRect(0, 50'000'000, 20'000'000, 0));
  EXPECT_EQ(m_core.Qry_LimitSquare(), kDrawingView::LimitSquare(SRect(0, 50'000'000, 20'000'000, 0), 536870911));
  EXPECT_EQ(m_host.horizontal.minimum, m_core.Qry_LimitSquare().left);
  // World y grows upward and the bar's positions grow downward, so the smallest y, the bottom,
  // becomes the largest position once negated.
  EXPECT_EQ(m_host.vertical_.maximum, -m_core.Qry_LimitSquare().bottom);
}

TEST_F(DrawingEditCore, AFormFitsItsWidthWithTheTopAlignedAtTextZoomOne)
{
  // Set to something other than 1 beforehand, so the checks below prove that binding a form puts
  // it back to 1.
  m_sdc.SetTextScale(0.5);
  WindowDrawingFake& form = Bind(kDrawing::kSceneForm, SRect(0, 0, 850, -1100));
  // 850 units go into 400 - 2 * 3 = 394 pixels, about 0.46 pixels a unit, which makes the page
  // some 510 pixels tall. That is more than the 300 of the client area, so the width decides and
  // the foot of the page lies below the view.
  RECT page = m_sdc.WorldToDevice(std::as_const(form.bounds));
  EXPECT_NEAR(page.left, 3, 1);
  EXPECT_NEAR(page.right, 397, 1);
  EXPECT_NEAR(page.top, 3, 1) << "the page's top at the view's top";
  EXPECT_DOUBLE_EQ(m_sdc.Qry_TextScaleX(), 1.0);
  EXPECT_DOUBLE_EQ(m_sdc.Qry_TextScaleY(), 1.0);
  EXPECT_EQ(form.textZooms, 0);
}

TEST_F(DrawingEditCore, ADiagramAppliesItsTextZoomAndFits)
{
  WindowDrawingFake& diagram = Bind(kDrawing::kSceneSite, SRect(0, 400, 2000, 0));
  EXPECT_EQ(diagram.textZooms, 1);
  RECT fitted = m_sdc.WorldToDevice(std::as_const(diagram.bounds));
  EXPECT_NEAR(fitted.left, 3, 1) << "Zoom to Fit's margin";
  EXPECT_NEAR(fitted.right, 397, 1);
  EXPECT_EQ(m_context.Qry_ViewValue(), 42);
  EXPECT_EQ(m_core.Qry_Document(), &m_document);
}

TEST_F(DrawingEditCore, AnEmptyVehicleDrawingShowsTheOriginAtThree)
{
  Bind(kDrawing::kSceneVehicle, SRect());
  EXPECT_NEAR(m_sdc.Qry_Zoom(), 3.0, 3.0 * kZoomTolerance);
  EXPECT_EQ(m_core.View().Qry_ClientCentre(m_host.client), SPoint(0, 0));
  Bind(kDrawing::kSceneSite, SRect());
  EXPECT_NEAR(m_sdc.Qry_Zoom(), 1.0, 1.0 * kZoomTolerance);
}

TEST_F(DrawingEditCore, ADrawingThatIsNotFoundLeavesTheWindowUnbound)
{
  Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  // A document without a drawing counts as no binding: the core drops the earlier drawing and does
  // not keep the document either.
  m_core.SetDrawing(&m_document, nullptr, nullptr, 99, 0);
  EXPECT_EQ(m_core.Qry_Drawing(), nullptr);
  EXPECT_EQ(m_core.Qry_Document(), nullptr);
  m_core.Input().LeftDown(SPoint(1, 1), 1);
}

TEST_F(DrawingEditCore, UnbindingDeselectsAndTellsTheActiveLayer)
{
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  drawing.windowStates.clear();
  // Unbinding deletes the drawing the window owns: its records are taken as it goes.
  int deselections = 0;
  std::vector<int> windowStates;
  drawing.destroyed = [&](const WindowDrawingFake& gone) {
    deselections = gone.deselections;
    windowStates = gone.windowStates;
  };
  // `drawing` refers to a deleted object after this call; the copies made in the callback are what
  // can still be read.
  m_core.ClearDrawing();
  EXPECT_EQ(deselections, 1);
  EXPECT_EQ(windowStates, std::vector<int>{kDrawingIntCore::kUnbinding});
  EXPECT_EQ(m_core.Qry_Drawing(), nullptr);
  EXPECT_EQ(m_context.Qry_Document(), nullptr);
  EXPECT_EQ(m_context.Qry_Drawing(), nullptr);
}

TEST_F(DrawingEditCore, SelectingALayerActivatesItForTheWindowsContext)
{
  // Sent before a drawing is bound, this one is dropped and not replayed at binding, or the list
  // below would hold two entries.
  m_core.SelectLayer("Streets");
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  m_core.SelectLayer("Streets");
  EXPECT_EQ(drawing.activatedLayers, std::vector<std::string>{"Streets"}) << "nothing while unbound";
}

TEST_F(DrawingEditCore, ScrollingSendsItsStatesAroundTheScroll)
{
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  drawing.windowStates.clear();
  m_host.calls.clear();
  m_core.ScrollByPixels(5, -7);
  EXPECT_EQ(drawing.windowStates, (std::vector<int>{1, 2}));
  EXPECT_EQ(m_host.calls, (std::vector<std::string>{"scroll 5 -7", "grid 2", "update"}));
}

TEST_F(DrawingEditCore, ZoomCommandsRememberTheirModes)
{
  Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  // The modes do not follow the order of the command ids (33421 gives 4, 33422 gives 1), so an
  // offset cannot turn one into the other.
  const struct {
    UINT command;
    int mode;
  } cases[]{{33419, 2}, {33420, 3}, {33422, 1}, {33421, 4}, {33423, 5}};
  for (const auto& c : cases) {
    EXPECT_TRUE(m_core.Exec_ZoomCommand(c.command));
    EXPECT_EQ(m_core.Qry_LastZoomMode(), c.mode) << c.command;
  }
  EXPECT_FALSE(m_core.Exec_ZoomCommand(33424));
  m_core.Exec_ZoomToRect(SRect(0, 10, 10, 0));
  EXPECT_EQ(m_core.Qry_LastZoomMode(), kDrawingEditCore::kModeRect);
}

TEST_F(DrawingEditCore, APaintDrawsTheUpdateRectangleWidenedOnEverySide)
{
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  m_core.ZoomTo(0.25);
  // About 4.2 units a pixel: c = ⌈8.3⌉ = 9.
  const double perPixel = m_sdc.Qry_WorldUnitsPerPixel();
  const int c = static_cast<int>(std::ceil(2 * perPixel));
  // With c at 1 the test could not tell a margin that follows the zoom from a fixed one of one
  // unit.
  ASSERT_GT(c, 1);
  const RECT update{10, 20, 50, 60};
  const SRect world = m_sdc.DeviceToWorld(update);
  m_core.Paint(m_sdc, update);
  ASSERT_EQ(drawing.paintedClips.size(), 1u);
  // Top is the larger y, so it grows by c while the bottom shrinks by c. The width of 40 pixels is
  // about 167 units and gets 2 * 9 more, about 185.
  EXPECT_EQ(drawing.paintedClips[0], SRect(world.left - c, world.top + c, world.right + c, world.bottom - c));
}

TEST(EditDrawingLookup, FindsTheDrawingOfTheDocumentsWorkbook)
{
  auto workbook = std::make_unique<kWrkBk>();
  auto drawing = std::make_unique<kDrawing>("Scene", kInches);
  // Ownership goes to the workbook and then to the document; `added` is a borrowed pointer and
  // serves as the identity the lookup must return.
  kDrawing* added = workbook->Exec_InsertDrawingByPriority(std::move(drawing));
  ASSERT_NE(added, nullptr);
  CCasebookDoc document(std::move(workbook));
  EXPECT_EQ(FindEditDrawing(document, "", added->Qry_Id()).drawing, added);
  EXPECT_EQ(FindEditDrawing(document, "", added->Qry_Id() + 100).drawing, nullptr);
  // The id exists in the workbook, yet a key without an attachment gives null: the lookup does not
  // fall back to the document's own drawings.
  EXPECT_EQ(FindEditDrawing(document, "5B9C2D0E-0000-4000-8000-000000000001", added->Qry_Id()).drawing, nullptr)
      << "no attachment of that key";
}

TEST(WindowDrawing, AFormFitsItsPageAndAnswersItsScale)
{
  std::unique_ptr<kDrawing> form = kDrawing::CreateForSceneType(kDrawing::kSceneForm);
  ASSERT_NE(form, nullptr);
  // `window` works on the test's drawing by reference, so `form` has to outlive it; the last check
  // shows that the scale is the drawing's own object and not a copy.
  WindowDrawing window(*form);
  double width = 0;
  double height = 0;
  window.Qry_PageSize(width, height);
  EXPECT_DOUBLE_EQ(width, 8.5);
  EXPECT_DOUBLE_EQ(height, 11.0);
  const SRect page = window.Qry_FitRect();
  EXPECT_EQ(page.left, 0);
  EXPECT_EQ(page.top, 0);
  EXPECT_GT(page.right, 0);
  EXPECT_LT(page.bottom, 0);
  EXPECT_EQ(window.Qry_SceneType(), kDrawing::kSceneForm);
  EXPECT_EQ(&window.Qry_Scale(), &form->Qry_Scale());
}

}  // namespace drawing_edit_core_test
