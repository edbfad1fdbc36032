/*
 * Drives the edit window's core through its public calls and checks the results in three places:
 * the zoom and mapping read back from the SDC, the calls noted by the host, and the events and
 * states received by the fake drawing. Binding a drawing already fits the view, sends states and
 * updates the bars, so tests empty the recorded lists or note a count before the step they check.
 * The numbers assume a client area of 400 by 300 pixels. The last two tests leave the fakes aside
 * and use real drawings, for the lookup by id and for the adapter around a drawing.
 */
#include "casebook/document/CCasebookDoc.h"
#include "control/tests/CommandStateFake.h"
#include "control/tests/EditCoreFixture.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/windows/EditDrawingLookup.h"
#include "control/windows/IDrawingHost.h"
#include "control/windows/ITemplatePanel.h"
#include "control/windows/WindowDrawing.h"
#include "control/windows/kDrawingEditCore.h"
#include "control/windows/kDrawingIntCore.h"
#include "core/commands/DrawingCommands.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/workbook/kWrkBk.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace drawing_edit_core_test {

using control_test::InputWindowFake;
using control_test::kInches;
using control_test::WindowDrawingFake;

// The device's extents are whole pixels: the zoom read back from them is that close.
constexpr double kZoomTolerance = 0.005;
using DrawingEditCore = control_test::EditCoreFixture;

TEST_F(DrawingEditCore, AnEmptySiteDrawingResetsItsTextHeightOnceAndOffersTemplates)
{
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect());
  ASSERT_NE(m_host.panel, nullptr);
  EXPECT_TRUE(m_host.panel->shown) << "offered at binding";
  // The first update resets the text height and marks that in the drawing's flags; the second
  // finds the mark and leaves the height alone.
  m_core.Exec_IdleUpdate();
  m_core.Exec_IdleUpdate();
  EXPECT_EQ(drawing.textHeightResets, 1);
  EXPECT_EQ(drawing.flags2 & kDrawingEditCore::kTextHeightReset, kDrawingEditCore::kTextHeightReset);
  // Centred: (400 - 200) / 2 = 100 across; the top 100 held to a fifth of 300.
  EXPECT_EQ(m_host.panel->place.x, 100);
  // 300 / 5 = 60, which is less than the 100 that centring would give.
  EXPECT_EQ(m_host.panel->place.y, 60);

  drawing.hasSelection = true;
  m_core.Exec_IdleUpdate();
  EXPECT_FALSE(m_host.panel->shown) << "a selection hides it";
  drawing.hasSelection = false;
  m_core.Exec_IdleUpdate();
  EXPECT_TRUE(m_host.panel->shown);
  // New bounds hide the panel at once, with no idle update in between, whereas a changed selection
  // is noticed at the next update.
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
  // A vehicle drawing is refused the templates but still gets its text height reset; a form gets
  // neither.
  EXPECT_EQ(vehicle.textHeightResets, 1);
}

TEST_F(DrawingEditCore, NewBoundsRecomputeTheLimitSquareAndTheBars)
{
  Bind(kDrawing::kSceneSite, SRect(0, 100, 200, 0));
  // Binding has already updated the bars, so the count is compared with this value and not with
  // zero.
  const int updates = m_host.barUpdates;
  m_core.Exec_NewBounds(SRect(0, 100, 200, 0));
  EXPECT_EQ(m_host.barUpdates, updates) << "equal bounds change nothing";
  // The larger extent gives a half size of 4 × 50,000,000 = 200,000,000. That lies between a tenth
  // of the maximum coordinate, about 53.7 million, and the maximum itself, so neither limit
  // applies. Around the centre (10,000,000, 25,000,000) the square's bottom is -175,000,000.
  m_core.Exec_NewBounds(SRect(0, 50'000'000, 20'000'000, 0));
  EXPECT_EQ(m_core.Qry_LimitSquare(), kDrawingView::LimitSquare(SRect(0, 50'000'000, 20'000'000, 0), 536870911));
  EXPECT_EQ(m_host.horizontal.minimum, m_core.Qry_LimitSquare().left);
  // The vertical bar counts -y, so the square's bottom, negated, becomes the bar's maximum:
  // 175,000,000 here.
  EXPECT_EQ(m_host.vertical_.maximum, -m_core.Qry_LimitSquare().bottom);
}

TEST_F(DrawingEditCore, AFormFitsItsWidthWithTheTopAlignedAtTextZoomOne)
{
  // A scale other than 1.0 is set first, so that the checks below show binding a form puts it
  // back.
  m_sdc.SetTextScale(0.5);
  WindowDrawingFake& form = Bind(kDrawing::kSceneForm, SRect(0, 0, 850, -1100));
  // Passed as const, so the conversion has to return a new rectangle and the drawing's bounds stay
  // in world units.
  RECT page = m_sdc.WorldToDevice(std::as_const(form.bounds));
  // The width takes 400 - 2 × 3 = 394 pixels. At that scale the page is about 394 × 1100 / 850 =
  // 510 pixels high, more than the client's 300, so only its top can be aligned and the rest runs
  // out below.
  EXPECT_NEAR(page.left, 3, 1);
  EXPECT_NEAR(page.right, 397, 1);
  EXPECT_NEAR(page.top, 3, 1) << "the page's top at the view's top";
  EXPECT_DOUBLE_EQ(m_sdc.Qry_TextScaleX(), 1.0);
  EXPECT_DOUBLE_EQ(m_sdc.Qry_TextScaleY(), 1.0);
  // A form's own text zoom is not applied; a diagram's is, once.
  EXPECT_EQ(form.textZooms, 0);
}

TEST_F(DrawingEditCore, ADiagramAppliesItsTextZoomAndFits)
{
  WindowDrawingFake& diagram = Bind(kDrawing::kSceneSite, SRect(0, 400, 2000, 0));
  EXPECT_EQ(diagram.textZooms, 1);
  RECT fitted = m_sdc.WorldToDevice(std::as_const(diagram.bounds));
  // The width decides the fit: 2000 units on 394 pixels leave the 400 units of height at about 79
  // pixels, well inside the client area.
  EXPECT_NEAR(fitted.left, 3, 1) << "Zoom to Fit's margin";
  EXPECT_NEAR(fitted.right, 397, 1);
  EXPECT_EQ(m_context.Qry_ViewValue(), 42);
  EXPECT_EQ(m_core.Qry_Document(), &m_document);
}

TEST_F(DrawingEditCore, AnEmptyVehicleDrawingShowsTheOriginAtThree)
{
  Bind(kDrawing::kSceneVehicle, SRect());
  // There are no shapes to fit, so the zoom depends on the scene type. The tolerance is scaled
  // with the value: 3.0 × 0.005 = 0.015.
  EXPECT_NEAR(m_sdc.Qry_Zoom(), 3.0, 3.0 * kZoomTolerance);
  EXPECT_EQ(m_core.View().Qry_ClientCentre(m_host.client), SPoint(0, 0));
  Bind(kDrawing::kSceneSite, SRect());
  EXPECT_NEAR(m_sdc.Qry_Zoom(), 1.0, 1.0 * kZoomTolerance);
}

TEST_F(DrawingEditCore, ADrawingThatIsNotFoundLeavesTheWindowUnbound)
{
  // A drawing is bound first, so the failed lookup has to clear an existing binding and not merely
  // leave an empty one.
  Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  m_core.SetDrawing(&m_document, nullptr, nullptr, 99, 0);
  EXPECT_EQ(m_core.Qry_Drawing(), nullptr);
  EXPECT_EQ(m_core.Qry_Document(), nullptr);
  // Mouse input has to do nothing without a drawing; the test passes if the call returns.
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
  // From here on the reference to the drawing is dangling, so the checks read the values copied by
  // the callback.
  m_core.ClearDrawing();
  EXPECT_EQ(deselections, 1);
  EXPECT_EQ(windowStates, std::vector<int>{kDrawingIntCore::kUnbinding});
  EXPECT_EQ(m_core.Qry_Drawing(), nullptr);
  EXPECT_EQ(m_context.Qry_Document(), nullptr);
  EXPECT_EQ(m_context.Qry_Drawing(), nullptr);
}

TEST_F(DrawingEditCore, SelectingALayerActivatesItForTheWindowsContext)
{
  // Called with no drawing bound. The name is not kept for later: if binding applied it, the list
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
  // The whole lists are compared, so a missing, repeated or swapped state fails as well. State 1
  // comes before state 2, and on the host the scroll comes before the grid and the update.
  EXPECT_EQ(drawing.windowStates, (std::vector<int>{1, 2}));
  EXPECT_EQ(m_host.calls, (std::vector<std::string>{"scroll 5 -7", "grid 2", "update"}));
}

TEST_F(DrawingEditCore, ZoomCommandsRememberTheirModes)
{
  Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  const struct {
    UINT command;
    int mode;
  } cases[]{{33419, 2}, {33420, 3}, {33422, 1}, {33421, 4}, {33423, 5}};
  // The modes do not follow the order of the command ids: 33422 gives 1 and 33421 gives 4, so a
  // mode cannot be computed from its id.
  for (const auto& c : cases) {
    EXPECT_TRUE(m_core.Exec_ZoomCommand(c.command));
    EXPECT_EQ(m_core.Qry_LastZoomMode(), c.mode) << c.command;
  }
  EXPECT_FALSE(m_core.Exec_ZoomCommand(33424));
  // Zooming to a rectangle has a call of its own and no command in the table, yet it records a
  // mode too.
  m_core.Exec_ZoomToRect(SRect(0, 10, 10, 0));
  EXPECT_EQ(m_core.Qry_LastZoomMode(), kDrawingEditCore::kModeRect);
}

TEST_F(DrawingEditCore, APaintDrawsTheUpdateRectangleWidenedOnEverySide)
{
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  // Zoomed out so that a pixel covers several world units; the widening is then clearly larger
  // than one unit.
  m_core.ZoomTo(0.25);
  // About 4.2 units a pixel: c = ⌈8.3⌉ = 9.
  const double perPixel = m_sdc.Qry_WorldUnitsPerPixel();
  const int c = static_cast<int>(std::ceil(2 * perPixel));
  ASSERT_GT(c, 1);
  const RECT update{10, 20, 50, 60};
  const SRect world = m_sdc.DeviceToWorld(update);
  m_core.Paint(m_sdc, update);
  ASSERT_EQ(drawing.paintedClips.size(), 1u);
  // World y grows upwards, so widening adds to the top and subtracts from the bottom.
  EXPECT_EQ(drawing.paintedClips[0], SRect(world.left - c, world.top + c, world.right + c, world.bottom - c));
}

TEST_F(DrawingEditCore, ZoomToARectangleFitsItAndOnlyAFittedViewRefits)
{
  Bind(kDrawing::kSceneSite, SRect(0, 1000, 1000, 0));
  m_core.Exec_ZoomToRect(SRect(100, 200, 200, 100));
  EXPECT_EQ(m_core.Qry_LastZoomMode(), kDrawingEditCore::kModeRect);
  const double rectZoom = m_sdc.Qry_Zoom();
  m_core.Exec_RefitIfFitted();
  // Compared exactly, because a refused refit must leave the mapping untouched.
  EXPECT_DOUBLE_EQ(m_sdc.Qry_Zoom(), rectZoom) << "mode 6 does not refit";

  ASSERT_TRUE(m_core.Exec_ZoomCommand(Commands::kZoomToFit));
  const double fitZoom = m_sdc.Qry_Zoom();
  // A direct zoom changes the scale but not the remembered mode, so the view still counts as
  // fitted and the refit undoes the tripling.
  m_core.ZoomTo(fitZoom * 3);
  m_core.Exec_RefitIfFitted();
  EXPECT_NEAR(m_sdc.Qry_Zoom(), fitZoom, kZoomTolerance) << "mode 1 refits";
}

TEST_F(DrawingEditCore, ZoomInAndOutCommandStatesFollowThePixelSizeAndTheLimitSquare)
{
  Bind(kDrawing::kSceneSite, SRect(0, 100, 100, 0));
  // Opens routing for the command, lets the core fill in a fresh state and closes routing again,
  // so each question stands by itself.
  const auto enabled = [this](UINT command) {
    kEditCommandRouter& router = m_core.Router();
    router.BeginRouting(command);
    control_test::CommandStateFake state(command);
    m_core.UpdateCommandState(state, false, false);
    router.EndRouting();
    return state.enabled;
  };
  // About 0.8 units a pixel: Zoom In is off, though the wheel still zooms in.
  m_core.ZoomTo(1.25);
  // The two assertions hold the pixel size between the two limits: below 1 unit the command is
  // off, while zooming itself is refused only below 0.25.
  ASSERT_LT(m_sdc.Qry_WorldUnitsPerPixel(), 1.0);
  ASSERT_GE(m_sdc.Qry_WorldUnitsPerPixel(), 0.25);
  EXPECT_EQ(enabled(Commands::kZoomIn), false);
  const double before = m_sdc.Qry_Zoom();
  m_core.Exec_MouseWheel(0, 120, POINT{200, 150}, true);
  EXPECT_NEAR(m_sdc.Qry_Zoom(), before * 1.25, kZoomTolerance);

  m_core.ZoomTo(0.5);
  ASSERT_GT(m_sdc.Qry_WorldUnitsPerPixel(), 1.0);
  EXPECT_EQ(enabled(Commands::kZoomIn), true);
  EXPECT_EQ(enabled(Commands::kZoomOut), true);
  // The limit square of 100-unit bounds reaches the coordinate limit's tenth; far out of it, Zoom
  // Out and the wheel's zooming out stop.
  m_core.ZoomTo(1e-6);
  // At this zoom a pixel covers about a million units, so the view is some 420 million units wide,
  // against about 107 million for the limit square. The assertion makes sure of this before the
  // command is asked about.
  ASSERT_FALSE(m_core.Qry_LimitSquare().Contains(m_core.View().Qry_VisibleRect(m_host.client)));
  EXPECT_EQ(enabled(Commands::kZoomOut), false);
  const double far = m_sdc.Qry_Zoom();
  m_core.Exec_MouseWheel(0, -120, POINT{200, 150}, true);
  EXPECT_DOUBLE_EQ(m_sdc.Qry_Zoom(), far);
}

TEST_F(DrawingEditCore, TheWheelKeepsTheWorldPointUnderTheCursor)
{
  Bind(kDrawing::kSceneSite, SRect(0, 1000, 1000, 0));
  m_core.ZoomTo(0.5);
  const struct {
    const char* name;
    int delta;
    double factor;
  } cases[]{{"in", 120, 1.25}, {"out", -120, 1 / 1.25}};
  // Each case starts from the zoom the one before it left, 0.5 to 0.625 and back, so the anchor
  // and the zoom are read again on every pass.
  for (const auto& c : cases) {
    // Far from the client centre on purpose. A zoom about the centre would move the world point by
    // about 140 × 2.1 × 0.2 = 59 units across, far beyond the slack.
    const POINT cursor{60, 250};
    const SPoint anchor = m_sdc.DeviceToWorld(cursor);
    const double before = m_sdc.Qry_Zoom();
    m_host.calls.clear();
    EXPECT_TRUE(m_core.Exec_MouseWheel(0, c.delta, cursor, true));
    EXPECT_NEAR(m_sdc.Qry_Zoom(), before * c.factor, kZoomTolerance) << c.name;
    const SPoint after = m_sdc.DeviceToWorld(cursor);
    // One pixel's worth of world units at most.
    const double slack = m_sdc.Qry_WorldUnitsPerPixel() + 1;
    EXPECT_NEAR(after.x, anchor.x, slack) << c.name;
    EXPECT_NEAR(after.y, anchor.y, slack) << c.name;
    EXPECT_EQ(m_host.calls.front(), "invalidate") << c.name;
  }
}

TEST_F(DrawingEditCore, TheWheelIsTakenWithoutZoomingWhileAToolIsUnderWayOrTheButtonIsDown)
{
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect(0, 1000, 1000, 0));
  m_core.ZoomTo(0.5);
  const double zoom = m_sdc.Qry_Zoom();
  const POINT cursor{100, 100};
  // Each reason for not zooming is set alone and lifted before the next, so every call tests one
  // of them. The result is still true: the message counts as handled.
  drawing.tool = IWindowDrawing::ActiveTool{true, 0, 0};
  EXPECT_TRUE(m_core.Exec_MouseWheel(0, 120, cursor, true)) << "tool under way";
  drawing.tool.reset();
  EXPECT_TRUE(m_core.Exec_MouseWheel(event_mouse::kLeftButton, 120, cursor, true)) << "left button down";
  EXPECT_TRUE(m_core.Exec_MouseWheel(0, 120, cursor, false)) << "outside the window";
  m_core.SetWheelZoomOff(true);
  EXPECT_TRUE(m_core.Exec_MouseWheel(0, 120, cursor, true)) << "wheel zoom off";
  // One check is enough for all four calls: they all turn the wheel the same way, so no two zooms
  // could cancel out.
  EXPECT_DOUBLE_EQ(m_sdc.Qry_Zoom(), zoom);
  m_core.SetWheelZoomOff(false);
  // The same turn does zoom once no reason is left, which shows that the zoom limits did not cause
  // the refusals above.
  m_core.Exec_MouseWheel(0, 120, cursor, true);
  EXPECT_NE(m_sdc.Qry_Zoom(), zoom);
}

TEST_F(DrawingEditCore, ScrollMessagesMoveByLinesPagesAndTheTrackedThumb)
{
  Bind(kDrawing::kSceneSite, SRect(0, 1000, 1000, 0));
  m_core.ZoomTo(0.5);
  // Up and left give positive amounts, down and right negative ones. Both bars share the codes, so
  // page left is sent as the page-up code. An unknown code still scrolls, by zero.
  const struct {
    const char* name;
    bool vertical;
    int code;
    const char* scroll;
  } cases[]{
      {"line up", true, kDrawingIntCore::kLineUp, "scroll 0 10"},
      {"line down", true, kDrawingIntCore::kLineDown, "scroll 0 -10"},
      {"page left", false, kDrawingIntCore::kPageUp, "scroll 100 0"},
      {"page right", false, kDrawingIntCore::kPageDown, "scroll -100 0"},
      {"another code", false, 8, "scroll 0 0"},
  };
  for (const auto& c : cases) {
    m_host.calls.clear();
    m_core.Scroll(c.vertical, c.code, 0);
    // The first call is read next, and front() on an empty vector is undefined.
    ASSERT_FALSE(m_host.calls.empty()) << c.name;
    EXPECT_EQ(m_host.calls.front(), c.scroll) << c.name;
  }
  // Thumb tracking: ⌈(visible left − tracked) / units per pixel⌉.
  const double perPixel = m_sdc.Qry_WorldUnitsPerPixel();
  const SRect visible = m_core.View().Qry_VisibleRect(m_host.client);
  const int tracked = visible.left + 123;
  const int barUpdates = m_host.barUpdates;
  m_host.calls.clear();
  m_core.Scroll(false, kDrawingIntCore::kThumbTrack, tracked);
  // At about 2.1 units a pixel this is -123 / 2.1 = -58.6, rounded up to -58: a thumb moved to the
  // right scrolls the content to the left.
  const int expected = static_cast<int>(std::ceil((visible.left - tracked) / perPixel));
  // Dropping seven characters removes "scroll ", and stoi stops at the next space, which leaves
  // the horizontal amount.
  EXPECT_NEAR(std::stoi(m_host.calls.front().substr(7)), expected, 1);
  EXPECT_EQ(m_host.barUpdates, barUpdates) << "no bar update while tracking";
}

// Auto-scroll with the pointer 20 pixels left of the window, under capture.
class AutoScroll : public DrawingEditCore {
protected:
  // Bound in the initializer list because a reference member cannot be set later; the base fixture
  // is complete by then.
  AutoScroll() : m_drawing(Bind(kDrawing::kSceneSite, SRect(0, 1000, 1000, 0)))
  {
    m_core.ZoomTo(0.5);
    m_host.captured = true;
    m_host.cursor = POINT{-20, 100};
    // The press lands inside the client area and leaves the left button held, which the moves sent
    // by later ticks have to report.
    m_core.Input().LeftDown(m_sdc.DeviceToWorld(POINT{10, 100}), event_mouse::kLeftButton);
    m_drawing.mouse.clear();
    m_host.calls.clear();
  }
  WindowDrawingFake& m_drawing;
};

TEST_F(AutoScroll, AMoveUnderCaptureOutsideTheClientAreaStartsTheTimer)
{
  // The borders count as outside: x = 0 starts the timer, and so does y = 300, the height of the
  // client area.
  const struct {
    const char* name;
    POINT point;
    bool captured;
    bool starts;
  } cases[]{
      {"left of the window", {-20, 100}, true, true},
      {"at x = 0", {0, 100}, true, true},
      {"below", {100, 300}, true, true},
      {"inside", {100, 100}, true, false},
      {"without capture", {-20, 100}, false, false},
  };
  for (const auto& c : cases) {
    m_host.calls.clear();
    m_core.Exec_MouseMoved(c.point, c.captured);
    EXPECT_EQ(m_host.calls == std::vector<std::string>{"start auto-scroll"}, c.starts) << c.name;
  }
}

TEST_F(AutoScroll, EachTickScrollsFivePixelsAndMovesTheToolBeyondTheEdge)
{
  for (int tick = 0; tick < 3; ++tick) {
    m_host.calls.clear();
    m_core.Exec_AutoScrollStep();
    EXPECT_EQ(m_host.calls.front(), "scroll 5 0");
    // The list is not emptied between ticks, so the growing count proves exactly one move for each
    // tick.
    ASSERT_EQ(m_drawing.mouse.size(), static_cast<std::size_t>(tick + 1));
    const control_test::RecordedMouse& move = m_drawing.mouse.back();
    EXPECT_EQ(move.kind, event_mouse::kMove);
    EXPECT_EQ(move.keyFlags & event_mouse::kLeftButton, event_mouse::kLeftButton);
    // The pointer is 20 pixels out, but the tool is placed only 5 beyond the edge. The point is
    // converted after the step, with the mapping the scroll has left behind.
    EXPECT_EQ(move.point, m_sdc.DeviceToWorld(POINT{-5, 100}));
  }
}

TEST_F(AutoScroll, TheStepFollowsEachEdge)
{
  // On an axis where the pointer is outside, the point used lies 5 pixels past that edge, such as
  // 400 + 5 = 405, even when the pointer is nearer, as at -1. The other axis keeps the pointer's
  // value. A corner scrolls twice but moves the tool once.
  const struct {
    const char* name;
    POINT cursor;
    std::vector<std::string> scrolls;
    POINT used;
  } cases[]{
      {"right", {420, 100}, {"scroll -5 0"}, {405, 100}},
      {"above", {100, -3}, {"scroll 0 5"}, {100, -5}},
      {"below", {100, 320}, {"scroll 0 -5"}, {100, 305}},
      {"left and above", {-1, -1}, {"scroll 5 0", "scroll 0 5"}, {-5, -5}},
  };
  for (const auto& c : cases) {
    m_host.cursor = c.cursor;
    m_host.calls.clear();
    m_drawing.mouse.clear();
    m_core.Exec_AutoScrollStep();
    std::vector<std::string> scrolls;
    // A step notes other host calls as well; only those that begin with "scroll " are kept, in
    // their order.
    for (const std::string& call : m_host.calls)
      if (call.rfind("scroll ", 0) == 0)
        scrolls.push_back(call);
    EXPECT_EQ(scrolls, c.scrolls) << c.name;
    ASSERT_EQ(m_drawing.mouse.size(), 1u) << c.name;
    EXPECT_EQ(m_drawing.mouse[0].point, m_sdc.DeviceToWorld(c.used)) << c.name;
  }
}

TEST_F(AutoScroll, TheTimerStopsWhenThePointerReturnsTheCaptureEndsOrTheButtonIsReleased)
{
  m_host.cursor = POINT{100, 100};
  m_core.Exec_AutoScrollStep();
  // The stop is the only call, so a tick that finds the pointer inside neither scrolls nor moves
  // the tool.
  EXPECT_EQ(m_host.calls, (std::vector<std::string>{"stop auto-scroll"})) << "back inside";
  EXPECT_TRUE(m_drawing.mouse.empty());

  // The pointer goes outside again, which leaves the lost capture as the one reason to stop.
  m_host.cursor = POINT{-20, 100};
  m_host.captured = false;
  m_host.calls.clear();
  m_core.Exec_AutoScrollStep();
  EXPECT_EQ(m_host.calls, (std::vector<std::string>{"stop auto-scroll"})) << "capture gone";

  m_host.calls.clear();
  m_core.Input().LeftUp(m_sdc.DeviceToWorld(POINT{-20, 100}), 0);
  // Only the last call is checked, as handling the release may make other host calls before it.
  EXPECT_EQ(m_host.calls.back(), "stop auto-scroll") << "button released";
}

TEST_F(DrawingEditCore, ATwoFingerTapOpensTheMenuOfTheShapeThere)
{
  WindowDrawingFake& drawing = Bind(kDrawing::kSceneSite, SRect(0, 1000, 1000, 0));
  drawing.menuOnKind = event_mouse::kRightUp;
  drawing.menu = 2541;
  m_core.Exec_TwoFingerTap(POINT{30, 40});
  // The tap arrives as a single right-button release with no press before it, and its device point
  // is converted to world units on the way.
  ASSERT_EQ(drawing.mouse.size(), 1u);
  EXPECT_EQ(drawing.mouse[0].kind, event_mouse::kRightUp);
  EXPECT_EQ(drawing.mouse[0].keyFlags, event_mouse::kRightButton);
  EXPECT_EQ(drawing.mouse[0].point, m_sdc.DeviceToWorld(POINT{30, 40}));
}

TEST(EditDrawingLookup, FindsTheDrawingOfTheDocumentsWorkbook)
{
  auto workbook = std::make_unique<kWrkBk>();
  auto drawing = std::make_unique<kDrawing>("Scene", kInches);
  // The workbook takes ownership and hands back a plain pointer. It stays valid when the workbook
  // moves into the document below, because moving a unique_ptr does not move the object.
  kDrawing* added = workbook->Exec_InsertDrawingByPriority(std::move(drawing));
  ASSERT_NE(added, nullptr);
  CCasebookDoc document(std::move(workbook));
  EXPECT_EQ(FindEditDrawing(document, "", added->Qry_Id()).drawing, added);
  EXPECT_EQ(FindEditDrawing(document, "", added->Qry_Id() + 100).drawing, nullptr);
  // The id exists in the document's own workbook, but with a key given the lookup does not fall
  // back to it.
  EXPECT_EQ(FindEditDrawing(document, "5B9C2D0E-0000-4000-8000-000000000001", added->Qry_Id()).drawing, nullptr)
      << "no attachment of that key";
}

TEST(WindowDrawing, AFormFitsItsPageAndAnswersItsScale)
{
  std::unique_ptr<kDrawing> form = kDrawing::CreateForSceneType(kDrawing::kSceneForm);
  ASSERT_NE(form, nullptr);
  WindowDrawing window(*form);
  double width = 0;
  double height = 0;
  window.Qry_PageSize(width, height);
  EXPECT_DOUBLE_EQ(width, 8.5);
  EXPECT_DOUBLE_EQ(height, 11.0);
  const SRect page = window.Qry_FitRect();
  EXPECT_EQ(page.left, 0);
  // The page hangs down from the world origin: its top left corner is (0, 0), and as y grows
  // upwards its bottom is negative.
  EXPECT_EQ(page.top, 0);
  EXPECT_GT(page.right, 0);
  EXPECT_LT(page.bottom, 0);
  EXPECT_EQ(window.Qry_SceneType(), kDrawing::kSceneForm);
  // Comparing addresses shows that the adapter answers with the drawing's own scale and not a
  // copy, so the form has to outlive the adapter.
  EXPECT_EQ(&window.Qry_Scale(), &form->Qry_Scale());
}

}  // namespace drawing_edit_core_test
