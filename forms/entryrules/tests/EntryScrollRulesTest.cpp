// The form entry window's scroll bars, wheel steps and the moves that show an item being entered,
// over a fixed client of 400 × 300 pixels (visible area 3, 3 to 397, 297) and bars 16 pixels thick.
#include "forms/entryrules/EntryScrollRules.h"

#include <gtest/gtest.h>

namespace entry_scroll_rules_test {

using entry_scroll::ShowItem;

// The cases hold only for these two constants: the view is 394 wide and 294 high, so the "third of
// the view" that several cases move by is 98.
constexpr RECT kClient{0, 0, 400, 300};
// Half a bar, 8 pixels, shows up in the expected moves: the item right of the view ends at 450 -
// 61 = 389, which is 8 short of 397.
constexpr entry_scroll::BarMetrics kBars{16, 16, 16};

TEST(EntryScrollRules, ShowingAnItem)
{
  // All rectangles are in client pixels, and a positive move shifts the page right or down. When
  // the page has less room below than the 98 pixel step, the move shrinks to that room: with the
  // page bottom at 310 it is 310 - 297 = 13.
  struct Case {
    const char* name;
    RECT item;
    // Extends the item downwards for the test of visibility, but by no more than 98: an item
    // ending at 220 with a list of 500 counts to 318, past 297, and then moves by the 33 pixels of
    // page left below.
    int dropHeight;
    RECT page;
    // Index 0 takes a path of its own, which prefers to show the page top: from -200 to 3 is 203,
    // and the item then lies at 53, still in view.
    int index;
    // Horizontal move, vertical move, and a height limit that is 0 when the item fits. The item
    // 400 high gets 278, the view less 16, and its top lands at 100 - 89 = 11.
    ShowItem expected;
  } cases[] = {
      {"inside: no move", {50, 100, 300, 120}, 0, {3, 3, 600, 1000}, 1, {0, 0, 0}},
      {"first item: the page top into view", {50, -150, 300, -130}, 0, {3, -200, 600, 1000}, 0, {0, 203, 0}},
      {"first item lying low: to half the height", {50, 400, 300, 420}, 0, {3, -200, 600, 1000}, 0, {0, -242, 0}},
      {"below: a third of the view", {50, 290, 300, 310}, 0, {3, 3, 600, 1000}, 2, {0, -98, 0}},
      {"below, near the page end: the room below", {50, 280, 300, 300}, 0, {3, 3, 600, 310}, 2, {0, -13, 0}},
      {"below and taller than the view: top to the top, height limited",
       {50, 100, 300, 500},
       0,
       {3, 3, 600, 1000},
       1,
       {0, -89, 278}},
      {"above: a third of the view", {50, -20, 300, 0}, 0, {3, -1000, 600, 1000}, 3, {0, 98, 0}},
      {"above, near the page top: the page top to the view top",
       {50, -20, 300, 0},
       0,
       {3, -100, 600, 1000},
       3,
       {0, 103, 0}},
      {"a drop list counts up to a third of the view", {50, 200, 300, 220}, 500, {3, 3, 600, 330}, 1, {0, -33, 0}},
      {"inside, page scrolled left: its left edge to x = 3",
       {50, 100, 300, 120},
       0,
       {-50, 3, 600, 1000},
       1,
       {53, 0, 0}},
      {"right of the view: half a bar inside the right",
       {350, 100, 450, 120},
       0,
       {-500, 3, 2000, 1000},
       1,
       {-61, 0, 0}},
      {"wider than the view: its left at 0", {100, 100, 600, 120}, 0, {-500, 3, 2000, 1000}, 1, {-100, 0, 0}},
      {"left of the view", {-40, 100, 100, 120}, 0, {-500, 3, 2000, 1000}, 1, {43, 0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(entry_scroll::Qry_ShowItem(kClient, c.item, c.dropHeight, c.page, c.index, kBars), c.expected) << c.name;
}

TEST(EntryScrollRules, WheelStopsAtThePageEdges)
{
  // A height of 320 makes the wheel step of an eighth exactly 40. The edges here are 0 and 320
  // themselves, without the 3 pixel inset: a page bottom at 330 leaves 10 to move.
  const RECT client{0, 0, 400, 320};
  struct Case {
    const char* name;
    int delta;
    RECT page;
    int expected;
  } cases[] = {
      {"down by an eighth", -120, {0, -100, 400, 1000}, -40},
      {"down to the page bottom", -120, {0, -100, 400, 330}, -10},
      {"down with the bottom in view", -120, {0, -100, 400, 300}, 0},
      {"up by an eighth", 120, {0, -100, 400, 1000}, 40},
      {"up to the page top", 120, {0, -15, 400, 1000}, 15},
      {"up with the top in view", 120, {0, 10, 400, 1000}, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(entry_scroll::Qry_WheelOffset(c.delta, client, c.page), c.expected) << c.name;
}

TEST(EntryScrollRules, BarsCoverThePageAndItsMarginWithTheVerticalAxisReversed)
{
  // The page's y axis grows upwards while a bar grows downwards, so y values are negated: the top
  // 1000 with its margin of 250 becomes -1250, and the visible top 800 becomes the position -800.
  const entry_scroll::Bars bars = entry_scroll::Qry_Bars({0, 1000, 2000, 0}, 250, {100, 800, 500, 500});
  EXPECT_EQ(bars.horizontal, (kDrawingView::ScrollBar{-250, 2250, 400, 100}));
  EXPECT_EQ(bars.vertical, (kDrawingView::ScrollBar{-1250, 250, 300, -800}));
}

// A bar from -250 to 2250 with a page of 400 units, 2 units to the pixel.
struct ScrollCase {
  const char* name;
  entry_scroll::ScrollCode code;
  // The start of the shown part in bar units, whereas the offset below is in pixels.
  std::int64_t shownStart;
  // The thumb position in bar units; the line and page cases leave it 0.
  int tracked;
  int offset;
};

TEST(EntryScrollRules, LinesPagesAndTheThumbStopAtTheRangeEnds)
{
  using Code = entry_scroll::ScrollCode;
  constexpr kDrawingView::ScrollBar kBar{-250, 2250, 400, 0};
  // Moving back gives a positive offset, forward a negative one. From 1700 the shown part ends at
  // 2100, so 150 units or 75 pixels remain. The thumb at 403 gives (100 - 403) / 2 = -151.5, which
  // becomes -151, towards the greater value.
  const ScrollCase cases[] = {
      {"a line back is 10 pixels", Code::kLineBack, 100, 0, 10},
      {"a line forward is 10 pixels the other way", Code::kLineForward, 100, 0, -10},
      {"a line back stops at the range start", Code::kLineBack, -240, 0, 5},
      {"nothing at the start", Code::kLineBack, -250, 0, 0},
      {"a page is the page in pixels", Code::kPageForward, 100, 0, -200},
      {"a page back stops at the start", Code::kPageBack, 0, 0, 125},
      {"a page forward stops at the end", Code::kPageForward, 1700, 0, -75},
      {"nothing at the end", Code::kPageForward, 1850, 0, 0},
      {"the thumb brings the start to the track", Code::kThumb, 100, 500, -200},
      {"the thumb back", Code::kThumb, 100, -100, 100},
      {"the thumb's pixels round up", Code::kThumb, 100, 403, -151},
  };
  for (const ScrollCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The shown length must equal the bar's page of 400, as the distance to the range end is
    // measured from the end of the shown part.
    EXPECT_EQ(entry_scroll::Qry_ScrollOffset(testCase.code, kBar, testCase.shownStart, testCase.shownStart + 400, 2.0,
                                             testCase.tracked),
              testCase.offset);
  }
  EXPECT_EQ(entry_scroll::Qry_ScrollOffset(Code::kLineBack, kBar, 100, 500, 0.0, 0), 0) << "no scale, no move";
}

}  // namespace entry_scroll_rules_test
