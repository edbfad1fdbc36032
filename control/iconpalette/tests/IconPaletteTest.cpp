/*
 * Exercises the icon palette's rules without a real window, over a 200 x 300 bitmap and two fakes.
 * A test binds a fake drawing, feeds mouse, scroll, resize or paint calls to the core, and then
 * reads back what the drawing and the window recorded. The SDC is shared state: the core converts
 * coordinates through it and the fake window moves its viewport origin on scrolling, so later
 * positions depend on earlier scrolls. Colour tests add a temporary profile or loaded globals, and
 * the last tests check which symbol set paths may be opened.
 */
#include "control/iconpalette/IIconPaletteWindow.h"
#include "control/iconpalette/SymbolSetPath.h"
#include "control/iconpalette/kWndIconsCore.h"
#include "control/tests/WindowDrawingFake.h"
#include "core/display/DisplayMetricsSource.h"
#include "core/settings/ProfileAccess.h"
#include "core/testing/GlobalsFixture.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes/dc/SDC.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TempProfile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace icon_palette_test {

using control_test::RecordedMouse;
using control_test::WindowDrawingFake;

constexpr unsigned kLeft = event_mouse::kLeftButton;
constexpr unsigned kShift = event_mouse::kShift;
constexpr unsigned kControl = event_mouse::kControl;
constexpr int kWidth = 200;
constexpr int kHeight = 300;
// Key under which the fake drawing's properties hold the symbol set path that Control and Shift
// with the right button opens.
constexpr WORD kSymbSetPath = 7;

// A palette window that records what the rules ask of it. Scrolling moves the SDC's viewport
// origin as the real window's does.
class PaletteWindowFake : public IIconPaletteWindow {
public:
  struct Notice {
    int code = 0;
    // How many events the drawing had seen when the notify window heard of the click.
    std::size_t eventsBefore = 0;
  };

  RECT Qry_ClientRect() const override { return RECT{0, 0, kWidth, kHeight}; }
  int Qry_ScrollBarWidth() const override { return 15; }
  void ApplyCursor(int cursor) override { cursors.push_back(cursor); }
  void StartDrag(UINT format, const GlobalBlock&) override { drags.push_back(format); }
  // Stores the drawing's event count with the code, which makes the order testable: a count of 1
  // after one press means the drawing saw the press before the owner heard of it. An unbound
  // palette records 0.
  void NotifyOwner(int code) override { notices.push_back({code, drawing != nullptr ? drawing->mouse.size() : 0}); }
  void PostToParent(UINT message) override { posted.push_back(message); }
  void Invalidate() override { ++invalidations; }
  void ScrollContents(int dy) override
  {
    scrolls.push_back(dy);
    // The mapping is read, changed and written back whole, so its other settings survive. A dy of
    // -10 puts world y -10 at the window's top. The pointer must be set before the first scroll;
    // Palette's constructor does that.
    SDC::Mapping mapping = sdc->Qry_Mapping();
    mapping.viewportOrg.y += dy;
    sdc->Exec_SetMapping(mapping);
  }
  void SetScrollPosition(int position) override { positions.push_back(position); }
  std::vector<DWORD> SetToolTips(const std::vector<ToolTip>& tips) override
  {
    // Each call is kept as its own entry, so the number of entries counts the rebuilds. Returning
    // the id of every tip plays a tool tip control that accepted them all.
    toolTips.push_back(tips);
    std::vector<DWORD> ids;
    for (const ToolTip& tip : tips)
      ids.push_back(tip.id);
    return ids;
  }
  void PlaceCornerButton(const RECT& rect) override { cornerButton = rect; }
  bool ChooseColor(COLORREF& color) override
  {
    // The colour passed in is recorded before it is overwritten, which lets a test see what the
    // dialog would have opened with. An empty chosenColor plays a cancelled dialog: the result is
    // false and the caller's colour stays as it was.
    offeredColors.push_back(color);
    if (!chosenColor)
      return false;
    color = *chosenColor;
    return true;
  }
  void OpenDocument(const std::string& path) override { opened.push_back(path); }

  SDC* sdc = nullptr;
  WindowDrawingFake* drawing = nullptr;
  std::optional<COLORREF> chosenColor;

  std::vector<int> cursors;
  std::vector<UINT> drags;
  std::vector<Notice> notices;
  std::vector<UINT> posted;
  int invalidations = 0;
  std::vector<int> scrolls;
  std::vector<int> positions;
  std::vector<std::vector<ToolTip>> toolTips;
  std::optional<RECT> cornerButton;
  std::vector<COLORREF> offeredColors;
  std::vector<std::string> opened;
};

// A screen of 96 pixels an inch while it lives: the palette's pixel scale measures with it.
struct Screen {
  // The previous provider is kept and put back, so Screens can nest as long as they die in reverse
  // order. The scrolling test that builds a second Palette inside the fixture relies on this.
  Screen() : previous(SetDisplayMetricsProvider([] { return std::optional<DisplayMetrics>(DisplayMetrics()); })) {}
  ~Screen() { SetDisplayMetricsProvider(previous); }
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;
  DisplayMetricsProvider previous;
};

// The palette's rules over a 200 x 300 bitmap device.
struct Palette {
  Palette()
  {
    // The device context must be attached before a test binds a drawing or converts a point. The
    // destructor detaches it while dc is still alive, since members are destroyed only after the
    // destructor's body.
    sdc.Exec_AttachDC(&dc);
    window.sdc = &sdc;
  }
  ~Palette() { sdc.Exec_DetachDC(); }

  // Binds a fake drawing of the bounds; the palette owns it, the test keeps a pointer.
  WindowDrawingFake& Bind(const SRect& bounds = SRect(0, 0, 180, -1000), bool dragMoves = true,
                          std::optional<CBrush> brush = std::nullopt)
  {
    auto owned = std::make_unique<WindowDrawingFake>();
    owned->bounds = bounds;
    // The reference is taken before ownership moves to the core. Moving the unique_ptr leaves the
    // object at its address, so the reference holds until the core destroys the drawing. The 60 is
    // the cell size that the layout test divides the width by.
    WindowDrawingFake& kept = *owned;
    window.drawing = &kept;
    core.SetDrawing(std::move(owned), std::move(brush), 60, dragMoves);
    return kept;
  }
  // World y at the window's top edge: 0 after binding, and more negative the further the icons are
  // scrolled down.
  std::int32_t WorldTop() const { return sdc.DeviceToWorld(POINT{0, 0}).y; }

  // Declaration order matters. The screen metrics are in place before anything that may measure
  // with them, the bitmap exists before the device context made from it, and the core comes last
  // because it is handed references to the context, the SDC and the window. Destruction runs the
  // other way round.
  Screen screen;
  CBitmap bitmap{kWidth, kHeight, 32};
  CDC dc = CDC::ForBitmap(bitmap, 96);
  SDC sdc;
  kDrawWndContext context;
  PaletteWindowFake window;
  kWndIconsCore core{context, sdc, window};
};

// Reduces the recorded events to their kind numbers, so a whole sequence compares in one
// expectation. In these tests 0 is a move, 1 a left press, 2 a left release, 4 a right press and 7
// a leave.
std::vector<int> Kinds(const WindowDrawingFake& drawing)
{
  std::vector<int> kinds;
  for (const RecordedMouse& event : drawing.mouse)
    kinds.push_back(event.kind);
  return kinds;
}

// Turns the notices into pairs, which have the equality and printing that the expectations need.
std::vector<std::pair<int, std::size_t>> Notices(const PaletteWindowFake& window)
{
  std::vector<std::pair<int, std::size_t>> notices;
  for (const PaletteWindowFake::Notice& notice : window.notices)
    notices.emplace_back(notice.code, notice.eventsBefore);
  return notices;
}

TEST(IconPalette, BindingMapsWorldOriginToTheTopLeftAndActivatesTheIconLayer)
{
  Palette palette;
  WindowDrawingFake& drawing = palette.Bind();
  EXPECT_EQ(palette.sdc.WorldToDevice(SPoint(0, 0)).x, 0);
  EXPECT_EQ(palette.sdc.WorldToDevice(SPoint(0, 0)).y, 0);
  EXPECT_EQ(palette.sdc.WorldToDevice(SPoint(30, -40)).y, 40) << "world y grows upwards";
  EXPECT_EQ(drawing.activatedLayers, std::vector<std::string>{"IconLayer1"});
  EXPECT_EQ(palette.window.invalidations, 1);
}

// One row of input and its expected outcome. The input runs against a freshly bound core, and
// empty lists mean that nothing may be recorded.
struct InputCase {
  std::string name;
  bool dragMoves;
  std::function<void(kWndIconsCore&)> input;
  std::vector<int> kinds;
  // Each click code with the number of drawing events before it.
  std::vector<std::pair<int, std::size_t>> notices;
  std::vector<UINT> posted;
};

// Press, release and right press reach the drawing first and the owner second, so the pair {1, 2}
// reads as click code 1 sent after two drawing events. Right release and double click go to the
// owner alone, hence their count of 0. With drag moves off, a move with the left button down is
// dropped while a plain move still passes.
TEST(IconPalette, ClicksReachTheDrawingAndTheNotifyWindowInOrder)
{
  const SPoint p(20, -30);
  const SPoint q(25, -35);
  const std::vector<InputCase> cases{
      {"press", true, [&](kWndIconsCore& c) { c.LeftDown(p, kLeft); }, {1}, {{0, 1}}, {}},
      {"press and release",
       true,
       [&](kWndIconsCore& c) {
         c.LeftDown(p, kLeft);
         c.LeftUp(p, 0);
       },
       {1, 2},
       {{0, 1}, {1, 2}},
       {}},
      {"one release per press",
       true,
       [&](kWndIconsCore& c) {
         c.LeftDown(p, kLeft);
         c.LeftUp(p, 0);
         c.LeftUp(p, 0);
       },
       {1, 2},
       {{0, 1}, {1, 2}},
       {}},
      {"a release without a press", true, [&](kWndIconsCore& c) { c.LeftUp(p, 0); }, {}, {}, {}},
      {"right press", true, [&](kWndIconsCore& c) { c.RightDown(p, 2); }, {4}, {{2, 1}}, {}},
      {"right release", true, [&](kWndIconsCore& c) { c.RightUp(0); }, {}, {{3, 0}}, {}},
      {"double click", true, [&](kWndIconsCore& c) { c.LeftDoubleClick(); }, {}, {{4, 0}}, {}},
      {"drag move without drag moves",
       false,
       [&](kWndIconsCore& c) {
         c.LeftDown(p, kLeft);
         c.Move(q, kLeft);
       },
       {1},
       {{0, 1}},
       {}},
      {"plain move without drag moves", false, [&](kWndIconsCore& c) { c.Move(q, 0); }, {0}, {}, {}},
      {"drag move",
       true,
       [&](kWndIconsCore& c) {
         c.LeftDown(p, kLeft);
         c.Move(q, kLeft);
       },
       {1, 0},
       {{0, 1}},
       {}},
      {"leave", true, [&](kWndIconsCore& c) { c.Leave(); }, {7}, {}, {1725}},
  };
  for (const InputCase& test : cases) {
    // A new palette for each row keeps a press left open by one case from turning the next case's
    // release or move into something else.
    Palette palette;
    WindowDrawingFake& drawing = palette.Bind(SRect(0, 0, 180, -1000), test.dragMoves);
    test.input(palette.core);
    EXPECT_EQ(Kinds(drawing), test.kinds) << test.name;
    EXPECT_EQ(Notices(palette.window), test.notices) << test.name;
    EXPECT_EQ(palette.window.posted, test.posted) << test.name;
  }
}

// The release at (90, -90) and the right press at (70, -70) both arrive with the point of the left
// press, (20, -30). The last move still claims the left button in its flags, but the press has
// ended, so the core removes that flag before the drawing sees it.
TEST(IconPalette, ReleaseAndRightPressCarryThePressPointAndMovesAfterReleaseAreNoDrags)
{
  Palette palette;
  WindowDrawingFake& drawing = palette.Bind();
  palette.core.LeftDown(SPoint(20, -30), kLeft);
  palette.core.LeftUp(SPoint(90, -90), 0);
  palette.core.RightDown(SPoint(70, -70), 2);
  palette.core.Move(SPoint(40, -40), kLeft);
  ASSERT_EQ(drawing.mouse.size(), 4u);
  EXPECT_EQ(drawing.mouse[1].point, SPoint(20, -30));
  EXPECT_EQ(drawing.mouse[2].point, SPoint(20, -30));
  EXPECT_EQ(drawing.mouse[3].keyFlags & kLeft, 0u) << "a move after the release is no drag";
  EXPECT_EQ(drawing.mouse[3].anchor, SPoint(20, -30));
}

TEST(IconPalette, AMoveStartsTheDragAnIconLayerAsksFor)
{
  Palette palette;
  WindowDrawingFake& drawing = palette.Bind();
  drawing.cursorOnEvent = 4000;
  palette.core.LeftDown(SPoint(20, -30), kLeft);
  // Set after the press, so that the move is the event during which the drawing offers its data.
  // The window must then be asked to drag that same format, 49321.
  drawing.dragData = kDrawWndContext::DragData{49321, GlobalBlock(std::size_t{4})};
  palette.core.Move(SPoint(30, -30), kLeft);
  EXPECT_EQ(palette.window.drags, std::vector<UINT>{49321});
  EXPECT_EQ(palette.window.cursors.back(), 4000);
  // The move turned mouse tracking on, and it stays on until the leave.
  EXPECT_TRUE(palette.core.Qry_MouseTracked());
  palette.core.Leave();
  EXPECT_FALSE(palette.core.Qry_MouseTracked());
}

// With no drawing bound, the left press yields no notice, while codes 3 and 4 still go out with a
// count of 0.
TEST(IconPalette, UnboundPaletteStillReportsRightReleasesAndDoubleClicks)
{
  Palette palette;
  palette.core.LeftDown(SPoint(1, -1), kLeft);
  palette.core.RightUp(0);
  palette.core.LeftDoubleClick();
  EXPECT_EQ(Notices(palette.window), (std::vector<std::pair<int, std::size_t>>{{3, 0}, {4, 0}}));
}

TEST(IconPalette, ClearingDeselectsAndDetachingDoesNot)
{
  Palette palette;
  // Starts at -1 so that a callback that never ran can't pass for zero deselections.
  int deselections = -1;
  WindowDrawingFake& drawing = palette.Bind();
  // Clearing destroys the drawing, so its counter has to be copied out during destruction; reading
  // it through the reference afterwards would touch freed memory.
  drawing.destroyed = [&](const WindowDrawingFake& gone) { deselections = gone.deselections; };
  palette.core.ClearDrawing();
  EXPECT_EQ(deselections, 1);
  EXPECT_EQ(palette.core.Qry_Drawing(), nullptr);

  WindowDrawingFake& second = palette.Bind();
  // Detaching hands ownership to the caller. The local pointer keeps the second drawing alive for
  // the checks that follow.
  std::unique_ptr<IWindowDrawing> detached = palette.core.DetachDrawing();
  EXPECT_EQ(detached.get(), &second);
  EXPECT_EQ(second.deselections, 0);
  EXPECT_EQ(palette.core.Qry_Drawing(), nullptr);
}

// Scrolling over icons 1000 pixels high in a window 300 high (half height 150).
class PaletteScrolling : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Turned on before binding; with it off, the wheel does nothing, as the wheel test shows.
    m_palette.core.SetVerticalScrolling(true);
    m_drawing = &m_palette.Bind(SRect(0, 0, 180, -1000));
  }
  std::int32_t Top() const { return m_palette.WorldTop(); }
  void Repeat(int code, int times)
  {
    for (int i = 0; i < times; ++i)
      m_palette.core.Scroll(code, 0);
  }

  Palette m_palette;
  WindowDrawingFake* m_drawing = nullptr;
};

// The tops add up step by step: 0 - 10 = -10, -10 - 150 = -160, -160 + 10 = -150, -150 + 150 = 0.
// Five commands leave only four recorded scrolls, because the line up at the first row has nowhere
// to go and must not reach the window.
TEST_F(PaletteScrolling, LinesAndPagesMoveByTenPixelsAndHalfTheHeight)
{
  struct Step {
    const char* name;
    int code;
    std::int32_t top;
  };
  const Step steps[]{
      {"line up at the first row", kWndIconsCore::kLineUp, 0},
      {"line down", kWndIconsCore::kLineDown, -10},
      {"page down", kWndIconsCore::kPageDown, -160},
      {"line up", kWndIconsCore::kLineUp, -150},
      {"page up past the first row", kWndIconsCore::kPageUp, 0},
  };
  for (const Step& step : steps) {
    m_palette.core.Scroll(step.code, 0);
    EXPECT_EQ(Top(), step.top) << step.name;
  }
  EXPECT_EQ(m_palette.window.scrolls, (std::vector<int>{-10, -150, 10, 150}));
}

TEST_F(PaletteScrolling, TheMiddleOfTheWindowStopsAtTheLastIcon)
{
  // Ten pages ask for 1500 pixels, but only 1000 - 150 = 850 are available, so the last pages are
  // cut short or ignored.
  Repeat(kWndIconsCore::kPageDown, 10);
  EXPECT_EQ(Top(), -850) << "the middle (150 below the top) at the bottom, -1000";
  const std::size_t scrolls = m_palette.window.scrolls.size();
  m_palette.core.Scroll(kWndIconsCore::kLineDown, 0);
  EXPECT_EQ(Top(), -850);
  EXPECT_EQ(m_palette.window.scrolls.size(), scrolls) << "nothing left to scroll";
  EXPECT_EQ(m_palette.window.positions.back(), 1000);
}

// A notch of 120 is carried out as six line scrolls of 10 pixels, not as one of 60, which is why
// six equal entries are expected. A negative delta moves down the list.
TEST_F(PaletteScrolling, OneWheelNotchScrollsSixtyPixels)
{
  m_palette.core.Wheel(-120);
  EXPECT_EQ(Top(), -60);
  EXPECT_EQ(m_palette.window.scrolls, std::vector<int>(6, -10));
  m_palette.core.Wheel(120);
  EXPECT_EQ(Top(), 0);
  m_palette.core.SetVerticalScrolling(false);
  m_palette.core.Wheel(-120);
  EXPECT_EQ(Top(), 0) << "without a scroll bar the wheel does nothing";
}

// Position and top convert both ways over a range of 1000 and a scrollable height of 850. Tracking
// moves the icons at once, while the final thumb position message only writes the bar: 255 * 1000
// / 850 = 300.
TEST_F(PaletteScrolling, ThePositionIsTheTopAgainstTheScrollableHeight)
{
  m_palette.core.ScrollByPixels(-425);
  EXPECT_EQ(m_palette.core.Qry_ScrollPosition(), 500) << "-425 * -1000 / (1000 - 150)";
  EXPECT_EQ(m_drawing->windowStates, (std::vector<int>{1, 2}));
  m_palette.core.Scroll(kWndIconsCore::kThumbTrack, 1000);
  EXPECT_EQ(Top(), -850) << "the thumb dragged to the end";
  m_palette.core.Scroll(kWndIconsCore::kThumbTrack, 0);
  EXPECT_EQ(Top(), 0);
  m_palette.core.Scroll(kWndIconsCore::kThumbTrack, 300);
  EXPECT_EQ(Top(), -255) << "a part of the way moves a part of the height: 850 * 300 / 1000";
  m_palette.core.Scroll(kWndIconsCore::kThumbPosition, 300);
  EXPECT_EQ(Top(), -255) << "releasing the thumb only sets the bar";
  EXPECT_EQ(m_palette.window.positions.back(), 300);
}

// Icons 100 high against a half height of 150 would give a scrollable height of -50. The top and
// the position must stay 0 instead of being computed from a negative range. A separate palette is
// used because the fixture's is bound to icons 1000 high.
TEST_F(PaletteScrolling, IconsLowerThanHalfTheWindowDoNotScroll)
{
  Palette palette;
  palette.core.SetVerticalScrolling(true);
  palette.Bind(SRect(0, 0, 180, -100));
  palette.core.Scroll(kWndIconsCore::kThumbTrack, 800);
  EXPECT_EQ(palette.WorldTop(), 0);
  EXPECT_EQ(palette.core.Qry_ScrollPosition(), 0);
}

// The column count is the whole number of 60-pixel cells in the client width: 200 / 60 gives 3,
// and the 20 pixels left over make no column. Once automatic layout is off, a resize adds no
// further layout.
TEST(IconPalette, ResizingLaysTheIconsOutInColumnsOfCells)
{
  Palette palette;
  WindowDrawingFake& drawing = palette.Bind();
  palette.core.Resized();
  ASSERT_EQ(drawing.layouts.size(), 1u);
  EXPECT_EQ(drawing.layouts[0], (WindowDrawingFake::IconLayout{kWidth, kHeight, 3, 60}));
  EXPECT_EQ(palette.core.Qry_Columns(), 3) << "200 / 60";
  palette.core.SetAutoLayout(false);
  palette.core.Resized();
  EXPECT_EQ(drawing.layouts.size(), 1u);
}

TEST(IconPalette, ToolTipsAreRebuiltOnTheFirstMoveAfterAChange)
{
  Palette palette;
  palette.core.SetToolTipsWanted(true);
  WindowDrawingFake& drawing = palette.Bind();
  // World rectangles with y growing upwards; the window must get them in device units, so -10 to
  // -60 becomes 10 to 60.
  drawing.iconTips = {{"Oak", SRect(0, -10, 50, -60), 17}, {"Elm", SRect(60, -10, 110, -60), 18}};
  EXPECT_TRUE(palette.core.Qry_ToolTipsStale());
  palette.core.Move(SPoint(5, -5), 0);
  palette.core.Move(SPoint(6, -5), 0);
  // Two moves but one rebuild: the first move clears the stale mark and the second finds nothing
  // to do.
  ASSERT_EQ(palette.window.toolTips.size(), 1u);
  EXPECT_EQ(palette.window.toolTips[0], (std::vector<IIconPaletteWindow::ToolTip>{{17, RECT{0, 10, 50, 60}, "Oak"},
                                                                                  {18, RECT{60, 10, 110, 60}, "Elm"}}));
  EXPECT_EQ(palette.core.Qry_ToolIds(), (std::vector<DWORD>{17, 18}));
  // Only this call shifts the icons, by 20 pixels, so the first tip's top goes from 10 to -10. The
  // line command after it moves nothing here, as vertical scrolling was never turned on for this
  // palette.
  palette.core.ScrollByPixels(-20);
  palette.core.Scroll(kWndIconsCore::kLineDown, 0);
  palette.core.Move(SPoint(6, -5), 0);
  ASSERT_EQ(palette.window.toolTips.size(), 2u);
  EXPECT_EQ(palette.window.toolTips[1][0].rect, (RECT{0, -10, 50, 40})) << "in device units after scrolling";
  palette.core.Resized();
  palette.core.Move(SPoint(6, -5), 0);
  EXPECT_EQ(palette.window.toolTips.size(), 3u);
}

TEST(IconPalette, NoToolTipsUnlessTheOwnerWantsThem)
{
  Palette palette;
  WindowDrawingFake& drawing = palette.Bind();
  palette.core.Move(SPoint(5, -5), 0);
  EXPECT_TRUE(palette.window.toolTips.empty());
  // The drawing isn't even asked for its tips, so an owner that doesn't want them pays nothing on
  // a move.
  EXPECT_EQ(drawing.tipQueries, 0);
}

// The button is a square with the scroll bar's width as its side. Half of 15 is 7 in whole
// numbers, so the top is 125 - 7 = 118 and the bottom 118 + 15 = 133; the right edge is 200 - 15 /
// 5 = 197.
TEST(IconPalette, TheCornerButtonSitsBesideItsIconAtTheRightEdge)
{
  Palette palette;
  WindowDrawingFake& drawing = palette.Bind();
  drawing.icons[5] = SRect(10, -100, 60, -150);
  EXPECT_FALSE(palette.core.Qry_CornerButtonRect()) << "no icon remembered";
  palette.core.SetCornerIcon(5);
  // Centred on device y 125, right edge 15 / 5 pixels inside the client's right edge.
  EXPECT_EQ(palette.core.Qry_CornerButtonRect(), (RECT{182, 118, 197, 133}));
  palette.core.Resized();
  EXPECT_EQ(palette.window.cornerButton, (RECT{182, 118, 197, 133}));
}

// Background pixels against colours, allowing for the gradient's rounding.
bool Near(COLORREF actual, COLORREF expected)
{
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 3)
      return false;
  return true;
}

// The profile text is the settings file's content for the case. The two colours are those expected
// at the first and last pixel of a row.
struct BackgroundCase {
  std::string name;
  std::string profile;
  std::optional<CBrush> brush;
  COLORREF left;
  COLORREF right;
};

// A COLORREF holds red in its lowest byte, so the setting 255 is red and 16711680 is blue,
// 0xFF0000. The setting 4227072 is 0x408000. An owner's brush fills both ends alike.
TEST(IconPalette, TheBackgroundIsTheBrushOrAGradientFromLeftToRight)
{
  const std::vector<BackgroundCase> cases{
      {"owner's brush", "", CBrush(0x00FF00), 0x00FF00, 0x00FF00},
      {"default gradient", "", std::nullopt, kWndIconsCore::kGradientStart, kWndIconsCore::kGradientStop},
      {"configured gradient", "[Colors]\r\nIconBgGradientStart=255\r\nIconBgGradientStop=16711680\r\n", std::nullopt,
       0x0000FF, 0xFF0000},
      {"equal colours", "[Colors]\r\nIconBgGradientStart=4227072\r\nIconBgGradientStop=4227072\r\n", std::nullopt,
       0x408000, 0x408000},
  };
  for (const BackgroundCase& test : cases) {
    // Must exist before the palette so that the settings are in place by the time the background
    // is chosen and painted.
    const TempProfile profile(test.profile);
    Palette palette;
    palette.Bind(SRect(0, 0, 180, -1000), true, test.brush);
    CBitmap picture(kWidth, 20, 32);
    CDC dc = CDC::ForBitmap(picture);
    // Fills the picture with a colour that no case expects, so pixels left unpainted fail the
    // comparison.
    dc.FillSolidRect(RECT{0, 0, kWidth, 20}, 0x123456);
    palette.core.EraseBackground(dc, RECT{0, 0, kWidth, 20});
    EXPECT_TRUE(Near(dc.GetPixel(0, 10), test.left)) << test.name << std::hex << " " << dc.GetPixel(0, 10);
    EXPECT_TRUE(Near(dc.GetPixel(kWidth - 1, 10), test.right))
        << test.name << std::hex << " " << dc.GetPixel(kWidth - 1, 10);
  }
}

// Walks through one palette's life, each step building on the last: a cancelled dialog, a chosen
// colour, the dialog again, then Shift. The colour is stored as a decimal number, 0x2040A0 being
// 2113696. No globals are loaded, so Shift finds no pattern bitmap and must leave brush and
// setting alone.
TEST(IconPalette, ControlWithTheRightButtonStoresTheChosenColour)
{
  const TempProfile profile;
  Palette palette;
  palette.Bind();
  palette.window.chosenColor.reset();
  palette.core.RightUp(kControl);
  EXPECT_EQ(palette.window.offeredColors, std::vector<COLORREF>{0xFFFFFF}) << "white without a setting";
  EXPECT_FALSE(palette.core.Qry_BackgroundBrush()) << "a cancelled dialog changes nothing";
  EXPECT_EQ(IniReadString("Colors", "IconBackground", "absent"), "absent");

  palette.window.chosenColor = 0x2040A0;
  palette.core.RightUp(kControl);
  EXPECT_EQ(IniReadString("Colors", "IconBackground", ""), "2113696");
  ASSERT_TRUE(palette.core.Qry_BackgroundBrush());
  EXPECT_EQ(palette.core.Qry_BackgroundBrush()->Style(), BS_SOLID);
  EXPECT_EQ(palette.core.Qry_BackgroundBrush()->Color(), 0x2040A0u);
  EXPECT_EQ(palette.window.invalidations, 2) << "binding and the new colour";
  palette.core.RightUp(kControl);
  EXPECT_EQ(palette.window.offeredColors.back(), 0x2040A0u) << "the stored colour next time";
  EXPECT_TRUE(palette.window.opened.empty());
  palette.core.RightUp(kShift);
  EXPECT_EQ(palette.core.Qry_BackgroundBrush()->Style(), BS_SOLID) << "without the pattern bitmap nothing changes";
  EXPECT_EQ(IniReadString("Colors", "IconBackground", ""), "2113696");
}

class PaletteWithGlobals : public LoadedGlobalsFixture {};

// With globals loaded, Control replaces the application's shared brush as well as the palette's
// own. Shift puts the pattern back in both and deletes the stored colour.
TEST_F(PaletteWithGlobals, ShiftTakesThePatternBackAndControlChangesTheApplicationsBrush)
{
  Palette palette;
  palette.Bind();
  palette.window.chosenColor = 0x00FF00;
  palette.core.RightUp(kControl);
  EXPECT_EQ(m_globals->GetGdiObjects().iconBackgroundBrush.Style(), BS_SOLID);
  EXPECT_EQ(m_globals->GetGdiObjects().iconBackgroundBrush.Color(), 0x00FF00u);

  palette.core.RightUp(kShift);
  EXPECT_EQ(m_globals->GetGdiObjects().iconBackgroundBrush.Style(), BS_PATTERN);
  ASSERT_TRUE(palette.core.Qry_BackgroundBrush());
  EXPECT_EQ(palette.core.Qry_BackgroundBrush()->Style(), BS_PATTERN);
  EXPECT_EQ(IniReadString("Colors", "IconBackground", "absent"), "absent") << "the setting is removed";
}

TEST_F(PaletteWithGlobals, ControlAndShiftOpenOnlySymbolSetsInsideTheSymbolLibrary)
{
  const std::filesystem::path symbols = m_globals->GetSysFldr(5);
  std::filesystem::create_directories(symbols / "Sets");
  std::ofstream(symbols / "Sets" / "trees.zqs") << "set";
  const TempFolder outside;
  // The file exists, so a refusal can't be put down to a missing file.
  std::ofstream(outside.Path() / "x") << "elsewhere";
  // Starts with the library folder's own text yet climbs two levels above it once the dots are
  // resolved, so a plain prefix comparison would let it through.
  const std::filesystem::path escaping = symbols / "Sets" / ".." / ".." / ".." / "x";

  struct OpenCase {
    std::string name;
    std::string path;
    bool opened;
  };
  const std::vector<OpenCase> cases{
      {"inside the system symbols", (symbols / "Sets" / "trees.zqs").string(), true},
      {"relative escape", "../../x", false},
      {"absolute outside", (outside.Path() / "x").string(), false},
      {"dot components out of the library", escaping.string(), false},
      {"empty", "", false},
  };
  for (const OpenCase& test : cases) {
    // A new capture for each case keeps one case's refusal message out of the next case's check.
    const LogCapture log;
    Palette palette;
    WindowDrawingFake& drawing = palette.Bind();
    drawing.properties[kSymbSetPath] = test.path;
    palette.core.RightUp(kControl | kShift);
    EXPECT_EQ(palette.window.opened.size(), test.opened ? 1u : 0u) << test.name;
    // Control and Shift together must not also run the colour dialog that Control alone opens.
    EXPECT_TRUE(palette.window.offeredColors.empty()) << test.name;
    // An empty path is ignored silently; a warning is expected just for a path that was given and
    // turned down.
    const bool refused = !test.opened && !test.path.empty();
    EXPECT_EQ(log.Text().find("outside the symbol library") != std::string::npos, refused) << test.name;
  }
}

// An empty result means refusal. The listed files are never created, so resolving doesn't require
// the file to exist. The returned path has its dot components removed: Sets/../c.zqs comes back as
// c.zqs directly below the library.
TEST(SymbolSetPath, OnlyFilesBelowTheLibraryFoldersResolve)
{
  const TempFolder library;
  const TempFolder user;
  const TempFolder outside;
  std::filesystem::create_directories(library.Path() / "Sets");
  // The link's text lies inside the library but its target doesn't, so the check has to follow
  // links before comparing folders.
  std::filesystem::create_symlink(outside.Path(), library.Path() / "Sets" / "link");
  const std::vector<std::string> folders{library.Path().string(), user.Path().string()};
  struct Case {
    std::string name;
    std::string path;
    std::string resolved;
  };
  const std::vector<Case> cases{
      {"system folder", (library.Path() / "Sets" / "a.zqs").string(), (library.Path() / "Sets" / "a.zqs").string()},
      {"user folder", (user.Path() / "b.zqs").string(), (user.Path() / "b.zqs").string()},
      {"dot components resolved", (library.Path() / "Sets" / ".." / "c.zqs").string(),
       (library.Path() / "c.zqs").string()},
      {"climbing out", (library.Path() / ".." / "d.zqs").string(), ""},
      {"a link out of the library", (library.Path() / "Sets" / "link" / "e.zqs").string(), ""},
      {"the folder itself", library.Path().string(), ""},
      {"outside", (outside.Path() / "f.zqs").string(), ""},
      {"empty", "", ""},
  };
  for (const Case& test : cases)
    EXPECT_EQ(ResolveSymbolSetPath(test.path, folders), test.resolved) << test.name;
  EXPECT_EQ(ResolveSymbolSetPath((library.Path() / "a").string(), {}), "") << "no folders, nothing opens";
}

}  // namespace icon_palette_test
