/*
 * Checks how a ruler and grid window lays itself out around a drawing window and what it paints
 * into its background and ruler bitmaps. The fixture writes a temporary profile, builds the view
 * with its scroll bars, drawing window and grid, and lets tests bind a fake drawing of a chosen
 * scene type. A painting test binds, sets the zoom, lays out, sends an idle update or the toggle
 * command, and then reads single pixels. Expected positions come from converting world points with
 * the drawing window's own DC.
 */
#include "casebook/document/CCasebookDoc.h"
#include "control/tests/WindowDrawingFake.h"
#include "control/ui/windows/kDrawingEditWnd.h"
#include "control/ui/windows/kGrid.h"
#include "control/windows/RulerGeometry.h"
#include "core/commands/EditorFrameCommands.h"
#include "core/commands/WindowMessages.h"
#include "core/settings/ProfileAccess.h"
#include "gdi/objects/CBitmap.h"
#include "gdi/raster/PixelAccess.h"
#include "geometry/kDgmScale.h"
#include "tests/support/DispatchUntil.h"
#include "tests/support/TempProfile.h"
#include "tests/support/WxResourceEnvironment.h"
#include "wx/MessageEvent.h"
#include "wx/WxRuntime.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <wx/frame.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>

namespace ruler_grid_window_test {

using control_test::WindowDrawingFake;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
// One logical unit is a hundredth of an inch; the window shows a hundredth of an inch per pixel.
const kDgmScale kInches(kDgmScale::kPageInch, kDgmScale::kInch, 1.0, 100);

// Initialising this at namespace scope registers the environment before the tests run. GoogleTest
// takes ownership of it, and nothing reads the pointer.
[[maybe_unused]] const ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new WxResourceEnvironment);

// A view of 500 by 400 with the diagram editor's children; the profile says whether rulers show.
class RulerGridWindow : public ::testing::Test {
protected:
  // The profile is a member initialiser, so its settings are in place before the body creates any
  // window.
  explicit RulerGridWindow(const char* profile = "[Visual]\r\nShowGrid=1\r\n") : m_profile(profile)
  {
    m_frame = new wxFrame(nullptr, wxID_ANY, "View", wxPoint(20, 20), wxSize(520, 440));
    m_view = new wxWindow(m_frame, wxID_ANY, wxPoint(0, 0), wxSize(500, 400));
    m_horizontal = new wxScrollBar(m_view, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    m_vertical = new wxScrollBar(m_view, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_window = new kDrawingEditWnd;
    m_window->Create(m_view, kDrawingEditWnd::kControlId, wxPoint(0, 0), wxSize(400, 300));
    // The grid is given the drawing window as well as the view, so it has to be created after
    // both.
    m_grid = new kGrid;
    m_grid->Create(m_window, wxRect(0, 0, 250, 250), m_view);
    m_frame->Show();
    // Showing a window may take effect only after events have run, so the fixture waits until it
    // is really on screen.
    DispatchUntil([this] { return m_window->IsShownOnScreen(); });
  }
  ~RulerGridWindow() override
  {
    m_frame->Destroy();
    DispatchPendingEvents();
  }

  // Tests call this themselves after binding or toggling; it replaces the rough sizes given at
  // creation with the real arrangement.
  void Layout() { LayoutDiagramEditorView(*m_view, m_window, m_grid, m_horizontal, m_vertical); }
  // Scene type 1 is used for form pages and 3 for diagrams. The returned reference points at a
  // fake that the window now owns, so it must not outlive that drawing.
  WindowDrawingFake& Bind(int sceneType)
  {
    auto drawing = std::make_unique<WindowDrawingFake>();
    drawing->scale = kInches;
    drawing->sceneType = sceneType;
    WindowDrawingFake& kept = *drawing;
    m_window->SetDrawing(&m_document, nullptr, std::move(drawing), 1, 0);
    // A hundredth of an inch per pixel with the world origin at the window's top-left.
    m_window->SetZoomAndCenter(1.0, SPoint(0, 0));
    return kept;
  }
  // Coordinates are pixels of the background bitmap. That bitmap is null until the grid has
  // painted one, so tests assert it exists before calling this.
  COLORREF Background(int x, int y) const { return PixelAccess(m_grid->Qry_BackgroundBitmap()->Surface()).Get(x, y); }

  // Declared first, so it is destroyed last, after the destructor body has taken the windows down.
  TempProfile m_profile;
  wxFrame* m_frame;
  wxWindow* m_view;
  wxScrollBar* m_horizontal;
  wxScrollBar* m_vertical;
  kDrawingEditWnd* m_window;
  kGrid* m_grid;
  CCasebookDoc m_document;
};

// TEST_F constructs its fixture without arguments, so a different profile needs a class of its
// own.
class RulerGridWindowHidden : public RulerGridWindow {
protected:
  RulerGridWindowHidden() : RulerGridWindow("[Visual]\r\nShowGrid=0\r\n") {}
};

TEST_F(RulerGridWindow, IsTheGridWindowTheDrawingWindowsFind)
{
  EXPECT_EQ(m_grid->GetId(), IGridWindow::kControlId);
  EXPECT_EQ(dynamic_cast<IGridWindow*>(m_view->FindWindow(IGridWindow::kControlId)), m_grid);
  EXPECT_TRUE(m_grid->IsGridShown());
  EXPECT_GE(m_grid->Qry_Thickness(), 18);
}

TEST_F(RulerGridWindow, WithRulersTheDrawingWindowStartsInsideThem)
{
  Layout();
  // Ruler thickness and scroll bar sizes are asked for instead of written as numbers, since they
  // depend on the platform.
  const int g = m_grid->Qry_Thickness();
  const int vs = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_view);
  const int hs = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, m_view);
  // The frame sizes its only child to its client area.
  const int w = m_view->GetClientSize().x;
  const int h = m_view->GetClientSize().y;
  // A wxRect built from two points includes both corners. With a thickness of 20, a width of 500
  // and a 17 pixel scroll bar, the window covers columns 21 to 481 and the bar starts at 482, so
  // they touch without overlapping.
  EXPECT_EQ(m_window->GetRect(), wxRect(wxPoint(g + 1, g + 1), wxPoint(w - vs - 1 - 1, h - hs - 1 - 1)));
  EXPECT_EQ(m_grid->GetRect(), wxRect(wxPoint(1, 1), wxPoint(w - 2, h - 2)));
  EXPECT_TRUE(m_grid->IsShown());
  EXPECT_EQ(m_vertical->GetPosition(), wxPoint(w - vs - 1, g + 1));
  EXPECT_EQ(m_horizontal->GetPosition(), wxPoint(g + 1, h - hs - 1));
}

TEST_F(RulerGridWindowHidden, WithoutRulersTheDrawingWindowStartsAtOneAndMinusThree)
{
  Layout();
  EXPECT_EQ(m_window->GetPosition(), wxPoint(1, -3));
  EXPECT_FALSE(m_grid->IsShown());
  EXPECT_FALSE(m_grid->IsGridShown());
}

TEST_F(RulerGridWindowHidden, TheToggleStoresTheSettingAndBuildsTheBitmaps)
{
  Bind(3);
  Layout();
  // A drawing is bound and laid out, yet no bitmap exists while the grid is off. The toggle alone
  // must build all three, as no idle update is sent here.
  EXPECT_EQ(m_grid->Qry_BackgroundBitmap(), nullptr);
  wxCommandEvent toggle(wxEVT_MENU, Commands::kShowGrid);
  m_grid->GetEventHandler()->ProcessEvent(toggle);
  EXPECT_EQ(IniReadString("Visual", "ShowGrid", ""), "1");
  ASSERT_NE(m_grid->Qry_BackgroundBitmap(), nullptr);
  ASSERT_NE(m_grid->Qry_HorizontalRuler(), nullptr);
  ASSERT_NE(m_grid->Qry_VerticalRuler(), nullptr);
  EXPECT_EQ(Background(10, 10), kWhite) << "a diagram's background is white";
  EXPECT_EQ(m_grid->Qry_HorizontalRuler()->Height(), m_grid->Qry_Thickness());
  EXPECT_EQ(m_grid->Qry_Unit(), kDgmScale::kFoot);
  // The window's visibility is checked after a new layout, whereas IsGridShown reports the setting
  // straight after the toggle.
  Layout();
  EXPECT_TRUE(m_grid->IsShown());

  // The same event sent again flips the setting back, in the profile as well as in the grid.
  m_grid->GetEventHandler()->ProcessEvent(toggle);
  EXPECT_EQ(IniReadString("Visual", "ShowGrid", ""), "0");
  EXPECT_FALSE(m_grid->IsGridShown());
}

TEST_F(RulerGridWindow, TheCasebooksPrintSettingsChooseTheFormPagesPaper)
{
  // Legal paper in landscape: a page of 14 by 8.5 inches, shown at a quarter (25 pixels an inch).
  m_document.SetDocProperty(27, "Office|2|5|0|0.5 in|0.5 in|0.5 in|0.5 in");
  Bind(1);
  // The centre is the middle of the 1400 by 850 unit page. At a quarter it takes 350 by about 212
  // pixels, so all its edges fit in the window.
  m_window->SetZoomAndCenter(0.25, SPoint(700, -425));
  Layout();
  MessageEvent update(Messages::kIdleUpdate, 1, 0);
  m_grid->GetEventHandler()->ProcessEvent(update);
  ASSERT_NE(m_grid->Qry_BackgroundBitmap(), nullptr);
  SRect page(0, 0, 1400, -850);
  m_window->Qry_DC().WorldToDevice(page);
  const int right = page.right;
  // The conversion turns y over, so the larger of the two values is the lower edge on screen,
  // whichever field holds it.
  const int bottom = std::max(page.top, page.bottom);
  const int middle = (page.top + page.bottom) / 2;
  // Between the inch grid lines, just inside the page's right and bottom edges.
  EXPECT_EQ(Background(right - 5, middle + 5), kWhite) << "14 inches wide";
  EXPECT_EQ(Background(right + 1, middle + 5), RGB(51, 51, 51)) << "the shadow on the right";
  EXPECT_EQ(Background(page.left + 5, bottom - 5), kWhite) << "8.5 inches high";
  EXPECT_EQ(Background(page.left + 5, bottom + 1), RGB(51, 51, 51)) << "the shadow below";
}

TEST_F(RulerGridWindow, TicksStandOnTheRulersEdgeAndGridLinesCrossTheBackground)
{
  Bind(3);
  Layout();
  MessageEvent update(Messages::kIdleUpdate, 1, 0);
  m_grid->GetEventHandler()->ProcessEvent(update);
  ASSERT_NE(m_grid->Qry_HorizontalRuler(), nullptr);
  const int g = m_grid->Qry_Thickness();
  const COLORREF tickGrey = RGB(128, 128, 128);
  // A foot is 1200 pixels: sub-unit ticks at every inch, a quarter of the thickness long.
  // Where one inch right of and below the origin, and half an inch, lie in the window.
  SPoint inch(100, -100);
  // Half an inch falls between two ticks and between two grid lines, which makes it the
  // counterexample to the inch.
  SPoint half(50, -50);
  m_window->Qry_DC().WorldToDevice(inch);
  m_window->Qry_DC().WorldToDevice(half);
  const PixelAccess horizontal(m_grid->Qry_HorizontalRuler()->Surface());
  // The ruler's ticks grow up from its lower edge. With a thickness of 20, rows 18 and 15 belong
  // to the tick and row 13 is already above it.
  EXPECT_EQ(horizontal.Get(inch.x, g - 2), tickGrey) << "the tick of one inch";
  EXPECT_EQ(horizontal.Get(inch.x, g - g / 4), tickGrey);
  EXPECT_NE(horizontal.Get(inch.x, g - g / 4 - 2), tickGrey) << "no longer than a quarter";
  EXPECT_NE(horizontal.Get(half.x, g - 2), tickGrey) << "nothing between the inches";
  const PixelAccess vertical(m_grid->Qry_VerticalRuler()->Surface());
  EXPECT_EQ(vertical.Get(g - 2, inch.y), tickGrey) << "the vertical ruler's tick on its right edge";
  // Each point lies on one line and halfway between the lines of the other direction, so a hit
  // proves that particular line was drawn.
  EXPECT_EQ(Background(inch.x, half.y), kLightGrey) << "the grid line of one inch";
  EXPECT_EQ(Background(half.x, inch.y), kLightGrey) << "the grid line of one inch down";
  EXPECT_EQ(Background(half.x, half.y), kWhite);
}

TEST_F(RulerGridWindow, UpdatesWaitForADrawing)
{
  // No drawing is bound in this test, so the update must pass without painting or failing.
  MessageEvent update(Messages::kIdleUpdate, 3, 0);
  m_grid->GetEventHandler()->ProcessEvent(update);
  EXPECT_EQ(m_grid->Qry_BackgroundBitmap(), nullptr);
}

TEST_F(RulerGridWindow, AFormPageShowsItsPageWithFrameAndShadowOnLightGrey)
{
  // Binding first is fine because the fake can still be changed through the reference; the page
  // size only has to be set before the update that paints.
  WindowDrawingFake& drawing = Bind(1);
  // Its own page of 2 by 1 inches, centred in the window.
  drawing.properties[1010] = "2";
  drawing.properties[1011] = "1";
  drawing.pageWidth = 2.0;
  drawing.pageHeight = 1.0;
  m_window->SetZoomAndCenter(1.0, SPoint(100, -50));
  Layout();
  MessageEvent update(Messages::kIdleUpdate, 1, 0);
  m_grid->GetEventHandler()->ProcessEvent(update);
  ASSERT_NE(m_grid->Qry_BackgroundBitmap(), nullptr);
  EXPECT_EQ(m_grid->Qry_Unit(), kDgmScale::kInch);
  SRect page(0, 0, 200, -100);
  m_window->Qry_DC().WorldToDevice(page);
  const int left = page.left, right = page.right;
  // Taking the smaller and larger y keeps top and bottom right on screen even though the world
  // rectangle runs downwards into negative values.
  const int top = std::min(page.top, page.bottom), bottom = std::max(page.top, page.bottom);
  // Between the grid lines of eighth inches from the page's corner, and on the one of a quarter inch.
  SPoint between(6, -56);
  // An eighth of an inch is 12.5 units. Here x 25 is exactly two eighths, while y -56 lies between
  // the lines at 50 and 62.5, so only the vertical line can colour this pixel.
  SPoint quarter(25, -56);
  m_window->Qry_DC().WorldToDevice(between);
  m_window->Qry_DC().WorldToDevice(quarter);
  EXPECT_EQ(Background(between.x, between.y), kWhite) << "the page";
  EXPECT_EQ(Background(quarter.x, quarter.y), kLightGrey) << "a grid line a quarter inch into the page";
  // Walking outwards from the left edge, the frame is met at 1 pixel and the surrounding grey at
  // 3. The right side has the shadow at 1 pixel instead.
  EXPECT_EQ(Background(left - 1, between.y), kBlack) << "the frame";
  EXPECT_EQ(Background(left - 3, between.y), kLightGrey) << "around the page";
  EXPECT_EQ(Background(right + 1, between.y), RGB(51, 51, 51)) << "the shadow";
  // Only x matters here: 106 lies between the grid lines at 100 and 112.5, so no vertical line
  // hides the shadow.
  SPoint below(106, 0);
  m_window->Qry_DC().WorldToDevice(below);
  // The grid line of the page's bottom edge may cover the shadow's first row.
  EXPECT_TRUE(Background(below.x, bottom + 1) == RGB(51, 51, 51) || Background(below.x, bottom + 2) == RGB(51, 51, 51));
  // Ten pixels out is past the shadow, so the surrounding grey must be back.
  EXPECT_EQ(Background(right + 10, between.y), kLightGrey);
  EXPECT_EQ(Background((left + right) / 2, top - 10), kLightGrey);
}

}  // namespace ruler_grid_window_test
