/*
 * Feeds kDrawingInput the calls a window would make and checks which drawing events come out for
 * the edit, base and form windows. The events end up in WindowDrawingFake; cursors, menus,
 * highlights, drags and grid codes end up in InputWindowFake. One kDrawingInput keeps state
 * between calls, such as a pending press, the last point and the shown highlight, so the order of
 * calls is part of what a test checks. The context is shared with the input, so a test can plant a
 * cursor or a menu in it and read back what was reset.
 */
#include "control/tests/WindowDrawingFake.h"
#include "control/windows/kDrawingInput.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace drawing_input_test {

using control_test::InputWindowFake;
using control_test::RecordedMouse;
using control_test::WindowDrawingFake;

constexpr unsigned kLeft = event_mouse::kLeftButton;

// A shape as the drawing hands it over for the hover highlight.
class HoverShape : public CObject {};
constexpr int kMenu = 2518;

// The input is declared last because its constructor is handed the context and the window, which
// must exist by then; it is also destroyed first. The drawing is bound separately, so a test can
// unbind it again.
struct Harness {
  explicit Harness(kDrawingInput::Kinds kinds = kDrawingInput::Kinds::kEditWindow) : input(context, window, kinds)
  {
    input.SetDrawing(&drawing);
  }
  kDrawWndContext context;
  WindowDrawingFake drawing;
  InputWindowFake window;
  kDrawingInput input;
};

// Keeps the order of dispatch, so comparing the result with a list also catches an extra, missing
// or swapped event.
std::vector<int> Kinds(const WindowDrawingFake& drawing)
{
  std::vector<int> kinds;
  for (const RecordedMouse& event : drawing.mouse)
    kinds.push_back(event.kind);
  return kinds;
}

// One row of the table: the calls in input run on a fresh input of the given window kind, and both
// lists must match exactly. An empty list means that nothing of that sort may be dispatched.
struct SequenceCase {
  std::string name;
  kDrawingInput::Kinds window;
  std::function<void(kDrawingInput&)> input;
  std::vector<int> mouseKinds;
  std::vector<int> keyKinds;
};

TEST(DrawingInput, SequencesDispatchTheirKinds)
{
  using enum kDrawingInput::Kinds;
  const SPoint p(10, 20);
  // The same gesture has its own event numbers in each window: a press, release and double click
  // are 1, 2, 3 in the edit window, 10, 11, 12 in the base window and 17, 18, 19 in the form
  // window. In keyKinds, 0 comes from KeyDown and 1 from Character. The lambdas hold p by
  // reference, so p must outlive this table.
  const std::vector<SequenceCase> cases{
      {"press, release, double click, release",
       kEditWindow,
       [&](kDrawingInput& in) {
         in.LeftDown(p, kLeft);
         in.LeftUp(p, 0);
         in.LeftDoubleClick(p, kLeft);
         // Dispatches nothing: a double click does not count as a pending press, so four calls
         // give three events.
         in.LeftUp(p, 0);
       },
       {1, 2, 3},
       {}},
      {"a release without a press", kEditWindow, [&](kDrawingInput& in) { in.LeftUp(p, 0); }, {}, {}},
      {"a second release",
       kEditWindow,
       [&](kDrawingInput& in) {
         in.LeftDown(p, kLeft);
         in.LeftUp(p, 0);
         // The first release used up the press, so this one finds none pending.
         in.LeftUp(p, 0);
       },
       {1, 2},
       {}},
      {"Enter with capture", kEditWindow, [&](kDrawingInput& in) { in.KeyDown(13, 1, 0, true); }, {24}, {}},
      {"Enter without capture", kEditWindow, [&](kDrawingInput& in) { in.KeyDown(13, 1, 0, false); }, {}, {0}},
      {"another key with capture", kEditWindow, [&](kDrawingInput& in) { in.KeyDown(65, 1, 0, true); }, {}, {0}},
      {"tab, line feed and carriage return",
       kEditWindow,
       [&](kDrawingInput& in) {
         in.Character(9, 1, 0);
         in.Character(10, 1, 0);
         // Carriage return is dropped as a character, while as a key down without capture it does
         // reach the drawing, as the Enter case above shows.
         in.Character(13, 1, 0);
       },
       {},
       {}},
      {"space, backspace and a letter",
       kEditWindow,
       [&](kDrawingInput& in) {
         in.Character(32, 1, 0);
         // Backspace (8) is let through although it lies below the space; 7, 9, 10 and 13 are held
         // back.
         in.Character(8, 1, 0);
         in.Character('x', 1, 0);
       },
       {},
       {1, 1, 1}},
      {"a control character", kEditWindow, [&](kDrawingInput& in) { in.Character(7, 1, 0); }, {}, {}},
      {"right button up while the left is down", kEditWindow, [&](kDrawingInput& in) { in.RightUp(p, kLeft); }, {}, {}},
      {"right button up", kEditWindow, [&](kDrawingInput& in) { in.RightUp(p, 0); }, {5}, {}},
      {"mouse leave", kEditWindow, [&](kDrawingInput& in) { in.Leave(); }, {7}, {}},
      {"move", kEditWindow, [&](kDrawingInput& in) { in.Move(p, 0); }, {0}, {}},
      {"base press, release, double click, release",
       kBaseWindow,
       [&](kDrawingInput& in) {
         in.LeftDown(p, kLeft);
         in.LeftUp(p, 0);
         in.LeftDoubleClick(p, kLeft);
         in.LeftUp(p, 0);
       },
       {10, 11, 12},
       {}},
      {"base move", kBaseWindow, [&](kDrawingInput& in) { in.Move(p, 0); }, {9}, {}},
      {"form press, release, double click, release, right button up",
       kFormWindow,
       [&](kDrawingInput& in) {
         in.LeftDown(p, kLeft);
         in.LeftUp(p, 0);
         in.LeftDoubleClick(p, kLeft);
         in.LeftUp(p, 0);
         // The left button is no longer in the flags here, so the release goes through as 21.
         in.RightUp(p, 0);
       },
       {17, 18, 19, 21},
       {}},
      {"a form move only chooses the cursor", kFormWindow, [&](kDrawingInput& in) { in.Move(p, 0); }, {}, {}},
      {"a press the form window took itself still releases to the drawing",
       kFormWindow,
       [&](kDrawingInput& in) {
         // Marks a press as pending without dispatching one, so the first release below gives 18
         // and the second gives nothing.
         in.NotePress(p);
         in.LeftUp(p, 0);
         in.LeftUp(p, 0);
       },
       {18},
       {}},
  };
  for (const SequenceCase& c : cases) {
    // A new harness for each row keeps a pending press of one row from letting through a release
    // in the next.
    Harness h(c.window);
    c.input(h.input);
    EXPECT_EQ(Kinds(h.drawing), c.mouseKinds) << c.name;
    std::vector<int> keyKinds;
    for (const auto& key : h.drawing.keys)
      keyKinds.push_back(key.kind);
    EXPECT_EQ(keyKinds, c.keyKinds) << c.name;
  }
}

// The input goes by the press it has seen, not by the flags alone: once the release has come, the
// left button is taken out of a move's flags and the other flags stay.
TEST(DrawingInput, AMoveAfterAReleaseCarriesNoLeftButton)
{
  for (const auto kinds : {kDrawingInput::Kinds::kEditWindow, kDrawingInput::Kinds::kBaseWindow}) {
    Harness h(kinds);
    h.input.LeftDown(SPoint(0, 0), kLeft);
    h.input.Move(SPoint(5, 5), kLeft | event_mouse::kShift);
    h.input.LeftUp(SPoint(5, 5), 0);
    // Same flags as the drag above, but after the release, so only kShift should be left.
    h.input.Move(SPoint(6, 6), kLeft | event_mouse::kShift);
    // Stops the test on a wrong count, since the lines below index into the list.
    ASSERT_EQ(h.drawing.mouse.size(), 4u);
    EXPECT_EQ(h.drawing.mouse[1].keyFlags, kLeft | event_mouse::kShift) << "a drag while pressed";
    EXPECT_EQ(h.drawing.mouse[3].keyFlags, unsigned{event_mouse::kShift});
  }
}

TEST(DrawingInput, EnterUnderCaptureCarriesTheLastPointAndNoKeyFlags)
{
  Harness h;
  h.input.LeftDown(SPoint(7, 8), kLeft);
  // Both this 0x1C and the kLeft of the press are non-zero, so the zero keyFlags expected below
  // cannot have been carried over from either.
  h.input.KeyDown(13, 1, 0x1C, true);
  ASSERT_EQ(h.drawing.mouse.size(), 2u);
  EXPECT_EQ(h.drawing.mouse[1].kind, event_mouse::kEnter);
  EXPECT_EQ(h.drawing.mouse[1].keyFlags, 0u);
  EXPECT_EQ(h.drawing.mouse[1].point, SPoint(7, 8));
  EXPECT_EQ(h.drawing.mouse[1].anchor, SPoint(7, 8));
  EXPECT_TRUE(h.drawing.keys.empty());
}

// A press that the drawing snaps moves the last point, and later events take that point as their
// anchor.
TEST(DrawingInput, ASnappedPressMakesTheSnappedPointTheLastPoint)
{
  Harness h;
  h.drawing.snapTo = SPoint(100, 200);
  h.input.LeftDown(SPoint(98, 203), kLeft);
  EXPECT_EQ(h.input.Qry_LastPoint(), SPoint(100, 200));
  // Without this the fake could snap the release as well, and its own point (150, 250) would not
  // be told apart from the snapped one.
  h.drawing.snapTo.reset();
  h.input.LeftUp(SPoint(150, 250), 0);
  ASSERT_EQ(h.drawing.mouse.size(), 2u);
  EXPECT_EQ(h.drawing.mouse[0].anchor, SPoint(98, 203)) << "the press carries its own point";
  EXPECT_EQ(h.drawing.mouse[1].point, SPoint(150, 250));
  // The anchor is where the press snapped to, not the (98, 203) where the button went down.
  EXPECT_EQ(h.drawing.mouse[1].anchor, SPoint(100, 200));
}

TEST(DrawingInput, MouseLeaveResetsTheContextAndTellsTheGrid)
{
  Harness h;
  // Gives the input a last point, which the leave event must carry because Leave receives no point
  // of its own.
  h.input.LeftDown(SPoint(3, 4), kLeft);
  h.context.SetStatusText("12 ft");
  h.context.SetContextMenu(kMenu, SPoint(1, 1));
  h.input.Leave();
  EXPECT_EQ(h.context.Qry_StatusText(), "") << "reset before the event";
  EXPECT_EQ(h.context.Qry_ContextMenu(), 0);
  ASSERT_EQ(h.drawing.mouse.size(), 2u);
  EXPECT_EQ(h.drawing.mouse[1].kind, event_mouse::kLeave);
  EXPECT_EQ(h.drawing.mouse[1].keyFlags, 0u);
  EXPECT_EQ(h.drawing.mouse[1].point, SPoint(3, 4));
  EXPECT_EQ(h.drawing.mouse[1].anchor, SPoint(3, 4));
  // One code in all, so the press before it told the grid nothing.
  EXPECT_EQ(h.window.gridCodes, std::vector<int>{kDrawingInput::kGridMouseLeft});
}

TEST(DrawingInput, EveryMouseEventAppliesTheCursorTheContextHoldsAfterIt)
{
  Harness h;
  // Planted to show that it does not survive: the first move sets the arrow before dispatching, so
  // 4117 never reaches the window.
  h.context.SetCursor(4117);
  h.input.Move(SPoint(1, 1), 0);
  // The fake sets this cursor while it handles the event, after the arrow was set, so it is the
  // one applied.
  h.drawing.cursorOnEvent = 4296;
  h.input.Move(SPoint(2, 2), 0);
  EXPECT_EQ(h.window.cursors, (std::vector<int>{kDrawWndContext::kArrowCursor, 4296}))
      << "the arrow is set before each dispatch";
}

// The drawing asks for a menu through the context while it handles an event. The input then shows
// it and clears the menu but keeps the point. A right button release shows it with focus set, a
// left press without.
TEST(DrawingInput, MenusShowAtTheContextPointAndAreClearedAfterwards)
{
  Harness h;
  h.drawing.menu = kMenu;
  h.drawing.menuOnKind = event_mouse::kRightUp;
  h.input.RightUp(SPoint(30, 40), 0);
  ASSERT_EQ(h.window.menus.size(), 1u);
  EXPECT_EQ(h.window.menus[0].menu, kMenu);
  EXPECT_EQ(h.window.menus[0].point, SPoint(30, 40));
  EXPECT_TRUE(h.window.menus[0].focus);
  EXPECT_EQ(h.context.Qry_ContextMenu(), 0);
  EXPECT_EQ(h.context.Qry_ContextMenuPoint(), SPoint(30, 40)) << "the next command carries it";

  h.drawing.menuOnKind = event_mouse::kLeftDown;
  h.input.LeftDown(SPoint(5, 6), kLeft);
  ASSERT_EQ(h.window.menus.size(), 2u) << "a tool may ask for a menu on a left click";
  EXPECT_FALSE(h.window.menus[1].focus);
}

TEST(DrawingInput, TheFormWindowShowsTheMenuOfARightButtonRelease)
{
  Harness h(kDrawingInput::Kinds::kFormWindow);
  h.drawing.menu = kMenu;
  h.drawing.menuOnKind = event_mouse::kFormRightUp;
  h.input.RightUp(SPoint(30, 40), 0);
  ASSERT_EQ(h.window.menus.size(), 1u);
  EXPECT_EQ(h.window.menus[0].menu, kMenu);
  EXPECT_EQ(h.context.Qry_ContextMenu(), 0) << "cleared afterwards";
}

TEST(DrawingInput, TheBaseWindowShowsNoMenusAndNoHighlight)
{
  Harness h(kDrawingInput::Kinds::kBaseWindow);
  // Both a menu and a highlight are on offer, so the empty lists below come from the window kind
  // and not from a drawing that asked for nothing.
  h.drawing.menu = kMenu;
  h.drawing.menuOnKind = event_mouse::kBaseLeftDown;
  h.drawing.highlight = [] { return std::make_unique<HoverShape>(); };
  h.input.LeftDown(SPoint(5, 6), kLeft);
  h.input.Move(SPoint(6, 6), 0);
  EXPECT_TRUE(h.window.menus.empty());
  EXPECT_TRUE(h.window.drawn.empty());
  EXPECT_TRUE(h.window.gridCodes.empty());
}

TEST(DrawingInput, TheHoverHighlightLastsUntilTheNextMouseEvent)
{
  Harness h;
  h.drawing.highlight = [] { return std::make_unique<HoverShape>(); };
  h.input.Move(SPoint(1, 1), 0);
  ASSERT_EQ(h.window.drawn.size(), 1u);
  EXPECT_TRUE(h.window.erased.empty());
  // Kept only to compare addresses; the shape may be gone by the time of the comparison, so it
  // must not be dereferenced.
  CObject* first = h.window.drawn[0];
  // With no new highlight offered, the second move can only erase, which keeps the drawn count at
  // one.
  h.drawing.highlight = nullptr;
  h.input.Move(SPoint(2, 2), 0);
  EXPECT_EQ(h.window.erased, std::vector<CObject*>{first}) << "taken away before the next event";
  EXPECT_EQ(h.window.drawn.size(), 1u);
  EXPECT_EQ(h.window.gridCodes, (std::vector<int>{kDrawingInput::kGridMouseMoved, kDrawingInput::kGridMouseMoved}));
}

TEST(DrawingInput, TheEditWindowStartsTheDragALayerAsksForOnAMove)
{
  const GlobalBlock block(std::size_t{16});
  for (const auto kinds : {kDrawingInput::Kinds::kEditWindow, kDrawingInput::Kinds::kBaseWindow}) {
    Harness h(kinds);
    // Offered before the press, so that a drag wrongly started by the press would show up.
    h.drawing.dragData = kDrawWndContext::DragData{0xC123, block};
    h.input.LeftDown(SPoint(1, 1), kLeft);
    EXPECT_TRUE(h.window.dragsStarted.empty()) << "not on a press";
    h.input.Move(SPoint(2, 2), kLeft);
    if (kinds == kDrawingInput::Kinds::kBaseWindow) {
      EXPECT_TRUE(h.window.dragsStarted.empty());
      continue;
    }
    ASSERT_EQ(h.window.dragsStarted.size(), 1u);
    EXPECT_EQ(h.window.dragsStarted[0].format, 0xC123u);
    EXPECT_TRUE(h.window.dragsStarted[0].block.SameBlock(block));
    // The drawing offers nothing more, so a second drag could only come from data left behind by
    // the first move.
    h.drawing.dragData.reset();
    h.input.Move(SPoint(3, 3), kLeft);
    EXPECT_EQ(h.window.dragsStarted.size(), 1u) << "taken with the first move";
  }
}

TEST(DrawingInput, AnUnboundWindowDispatchesNothing)
{
  Harness h;
  // Replaces the drawing the harness bound. Without one, not even the arrow cursor is set and the
  // grid is not told of the moves or the leave.
  h.input.SetDrawing(nullptr);
  h.input.LeftDown(SPoint(1, 1), kLeft);
  h.input.Move(SPoint(1, 1), kLeft);
  h.input.KeyDown(65, 1, 0, false);
  h.input.Character('a', 1, 0);
  h.input.Leave();
  EXPECT_TRUE(h.drawing.mouse.empty());
  EXPECT_TRUE(h.drawing.keys.empty());
  EXPECT_TRUE(h.window.cursors.empty());
  EXPECT_TRUE(h.window.gridCodes.empty());
}

}  // namespace drawing_input_test
