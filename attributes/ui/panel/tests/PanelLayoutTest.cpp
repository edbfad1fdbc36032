/*
 * Checks the arithmetic that lays out the attribute panel: where an item's label, control and side
 * part go, how rows are fitted to a width, and the rules for row tops, centring, units, captions
 * and direction icons. Small builders make the cDef items, and FixedPanelMetrics replaces real
 * font and system measures, so the expected pixels can be worked out by hand. PlaceItem and
 * FitRows write to the items they get, so the table loops hand them copies.
 */
#include "attributes/ui/panel/PanelLayout.h"

#include "attributes/ui/panel/tests/FixedPanelMetrics.h"

#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace panel_layout_test {

// A positive width is in dialog units, a negative one in pixels. FitRows keeps an item of priority
// 0 even when its row is too wide, so the defaults give a permanent item of the top row.
cDef Item(const std::string& id, short width, short priority = 0, short row = 0)
{
  cDef item;
  item.id = id;
  item.width = width;
  item.priority = priority;
  item.row = row;
  return item;
}

cDef Labelled(const std::string& textp, short width)
{
  cDef item = Item("line_color", width);
  item.textp = textp;
  return item;
}

// Some placements hang on the id: flip_frontToBack is square only with 33354, and arrow_width gets
// its spinner only with 4078.
cDef WithId(cDef item, int ctlId)
{
  item.ctlId = ctlId;
  return item;
}

cDef WithPrefix(cDef item, short prefix)
{
  item.prefix = prefix;
  return item;
}

cDef WithCaption(cDef item, const std::string& texti)
{
  item.texti = texti;
  return item;
}

// FitRows removes items from the vector, so the ids left, in order, tell which ones were dropped.
std::vector<std::string> Kinds(const std::vector<cDef>& items)
{
  std::vector<std::string> kinds;
  for (const cDef& item : items)
    kinds.push_back(item.id);
  return kinds;
}

// One dialog unit is two pixels, a character six, a scroll bar seventeen.
TEST(PanelLayoutTest, PlacesLabelControlAndSide)
{
  // At x 50 the label "Ab" takes 14 pixels, then come 3 units of gap (6), a control of 20 units
  // (40) and one closing pixel: 14 + 6 + 40 + 1 = 61.
  struct Case {
    const char* name;
    cDef item;
    int x;
    int y;
    bool touch;
    // Empty braces in a case mean the all-zero rectangle, expected for a part the item does not
    // have.
    RECT label;
    RECT control;
    // A spinner starts one pixel after the control and is one scroll bar wide, 41 to 58. The side
    // part of struct_elemLength starts 4 units after it, 40 + 8 = 48, and is 26 pixels wide, as
    // much as the row is high.
    RECT side;
    // A distance from x, not a coordinate. The closing pixel is not added after a spinner, so
    // line_width advances by 58, not 59.
    int advance;
  } const cases[] = {
      {"the first label is at least 30 DLU",
       Labelled("Ab", 20),
       0,
       0,
       false,
       {0, 4, 60, 30},
       {60, 4, 100, 30},
       {},
       101},
      {"a later label is its text and a 3-DLU gap",
       Labelled("Ab", 20),
       50,
       0,
       false,
       {50, 4, 64, 30},
       {70, 4, 110, 30},
       {},
       61},
      {"prefix 8 DLU", WithPrefix(Item("x", 10), 8), 0, 0, false, {}, {16, 4, 36, 30}, {}, 37},
      {"a caption gives 22 DLU and its extent",
       WithCaption(Item("text_bold", 5), "Bold"),
       0,
       0,
       false,
       {},
       {0, 4, 68, 30},
       {},
       69},
      {"a negative width is pixels", Item("x", -24), 10, 0, false, {}, {10, 4, 34, 30}, {}, 25},
      {"a square button once it has its id",
       WithId(Item("flip_frontToBack", -24), 33354),
       0,
       0,
       false,
       {},
       {0, 4, 24, 28},
       {},
       25},
      {"a square taller than the row stops at the top",
       WithId(Item("flip_ringnext", -40), 33381),
       0,
       0,
       false,
       {},
       {0, 0, 40, 40},
       {},
       41},
      {"no square before the builder gives the id",
       Item("flip_frontToBack", -40),
       0,
       0,
       false,
       {},
       {0, 4, 40, 30},
       {},
       41},
      {"line_width has a spinner", Item("line_width", 20), 0, 0, false, {}, {0, 4, 40, 30}, {41, 4, 58, 30}, 58},
      {"three scroll bars wide for fingers",
       Item("line_width", 20),
       0,
       0,
       true,
       {},
       {0, 4, 40, 30},
       {41, 4, 92, 30},
       92},
      {"every dim_ kind has one", Item("dim_length", 20), 0, 38, false, {}, {0, 42, 40, 68}, {41, 42, 58, 68}, 58},
      {"4078 once built", WithId(Item("arrow_width", 20), 4078), 0, 0, false, {}, {0, 4, 40, 30}, {41, 4, 58, 30}, 58},
      {"arrow_width while measuring", Item("arrow_width", 20), 0, 0, false, {}, {0, 4, 40, 30}, {}, 41},
      {"struct_elemLength after a 4-DLU gap",
       Item("struct_elemLength", 20),
       0,
       0,
       false,
       {},
       {0, 4, 40, 30},
       {48, 4, 74, 30},
       75},
  };
  for (const Case& c : cases) {
    FixedPanelMetrics metrics;
    metrics.touch = c.touch;
    cDef item = c.item;
    const ItemPlacement placement = PlaceItem(item, c.x, c.y, metrics);
    EXPECT_EQ(placement.label, c.label) << c.name;
    EXPECT_EQ(placement.control, c.control) << c.name;
    EXPECT_EQ(placement.side, c.side) << c.name;
    EXPECT_EQ(placement.advance, c.advance) << c.name;
  }
}

TEST(PanelLayoutTest, ACaptionSetsTheItemsWidth)
{
  FixedPanelMetrics metrics;
  // The 5 is replaced by 22 units. The caption's extent is not stored in the width; it only widens
  // the placed control, as "Bold" does above: 44 + 24 = 68.
  cDef item = WithCaption(Item("text_bold", 5), "B");
  PlaceItem(item, 0, 0, metrics);
  EXPECT_EQ(item.width, 22);
}

TEST(PanelLayoutTest, RowWidthCountsEveryItemOfTheRowButNewline)
{
  FixedPanelMetrics metrics;
  std::vector<cDef> items{Item("line_width", 20), Item("unknown_kind", 20), Item("newline", 0), Item("x", 20, 0, 1)};
  // The newline lies in row 0 like the two items before it, so it is its kind that keeps it out of
  // the sum.
  items[2].row = 0;
  EXPECT_EQ(RowWidth(items, 0, metrics), 58 + 41);
  EXPECT_EQ(RowWidth(items, 1, metrics), 41);
}

TEST(PanelLayoutTest, FitsRowsToThePanelsWidth)
{
  // At 200 pixels 21 are free, which is 10.5 units, and the text item goes from 60 to 71. At 400
  // there are 221 free, but growth stops at the item's own 120 pixels, so 60 units become 120.
  struct Case {
    const char* name;
    std::vector<cDef> items;
    int width;
    // At 100 pixels dropping b leaves 82, so c may stay; d has priority 2 as well, but its own row
    // needs only 41. At 50 c goes too, and at 30 a stays although it needs 41.
    std::vector<std::string> kinds;
    std::vector<short> widths;
  } const cases[] = {
      // 58 + 121 = 179 pixels; text_content may grow by its own 120 pixels.
      {"wide: by its own width",
       {Item("line_width", 20), Item("text_content", 60)},
       400,
       {"line_width", "text_content"},
       {20, 120}},
      {"by the free room at most",
       {Item("line_width", 20), Item("text_content", 60)},
       200,
       {"line_width", "text_content"},
       {20, 71}},
      {"just too narrow to grow",
       {Item("line_width", 20), Item("text_content", 60)},
       179,
       {"line_width", "text_content"},
       {20, 60}},
      {"only the first text item grows",
       {Item("dim_text", 30), Item("text_content", 30)},
       1000,
       {"dim_text", "text_content"},
       {60, 30}},
      // Three items of 41 pixels, 123 in all.
      {"priority 2 goes first",
       {Item("a", 20, 0), Item("b", 20, 2), Item("c", 20, 1), Item("d", 20, 2, 1)},
       100,
       {"a", "c", "d"},
       {20, 20, 20}},
      {"then priority 1", {Item("a", 20, 0), Item("b", 20, 2), Item("c", 20, 1)}, 50, {"a"}, {20}},
      {"priority 0 stays too wide", {Item("a", 20, 0), Item("b", 20, 2), Item("c", 20, 1)}, 30, {"a"}, {20}},
      {"too wide with nothing to drop",
       {Item("line_width", 20), Item("text_content", 60)},
       178,
       {"line_width", "text_content"},
       {20, 60}},
  };
  for (const Case& c : cases) {
    FixedPanelMetrics metrics;
    std::vector<cDef> items = c.items;
    FitRows(items, c.width, metrics);
    EXPECT_EQ(Kinds(items), c.kinds) << c.name;
    std::vector<short> widths;
    for (const cDef& item : items)
      widths.push_back(item.width);
    EXPECT_EQ(widths, c.widths) << c.name;
  }
}

TEST(PanelLayoutTest, RowsStartAtZeroThenEveryFifteenDialogUnitsAfterFour)
{
  FixedPanelMetrics metrics;
  EXPECT_EQ(RowTopPixel(0, metrics), 0);
  // The 4 units are added once, not per row: (4 + 15) * 2 = 38 and (4 + 30) * 2 = 68.
  EXPECT_EQ(RowTopPixel(1, metrics), 38);
  EXPECT_EQ(RowTopPixel(2, metrics), 68);
}

TEST(PanelLayoutTest, ThePanelSitsCentredAtLeastOnePixelDown)
{
  EXPECT_EQ(PanelTopIn(200, 100), 50);
  // Half pixels are cut off: 101 / 2 gives 50. Equal heights would give 0 and a lower parent -10;
  // both are raised to 1.
  EXPECT_EQ(PanelTopIn(201, 100), 50);
  EXPECT_EQ(PanelTopIn(100, 100), 1);
  EXPECT_EQ(PanelTopIn(80, 100), 1) << "a parent lower than the panel";
}

TEST(PanelLayoutTest, UnitsFollowTheUnitTypeAndTheScene)
{
  struct Case {
    const char* name;
    bool metric;
    int sceneType;
    PanelUnits units;
  } const cases[] = {
      {"feet and inches", false, 3, {2, 4}},  {"metres and centimetres", true, 3, {3, 5}},
      {"a form in points", false, 1, {2, 6}}, {"a metric circuit in points", true, 4, {3, 6}},
      {"a person scene", true, 2, {3, 5}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PanelUnitsFor(c.metric, c.sceneType), c.units) << c.name;
}

TEST(PanelLayoutTest, TheCaptionNamesTheShapes)
{
  EXPECT_EQ(SelectionCaption({"Line"}), "Shape: Line");
  // With several shapes each name is followed by a space and the names are joined by a bare comma,
  // so the text ends in a space.
  EXPECT_EQ(SelectionCaption({"Line", "Rectangle"}), "Shapes: Line ,Rectangle ");
  EXPECT_EQ(SelectionCaption({"A", "B", "C"}), "Shapes: A ,B ,C ");
}

TEST(PanelLayoutTest, StaticLabelsAreKindsStartingWithTextStatic)
{
  EXPECT_TRUE(IsStaticTextKind("text_static"));
  EXPECT_TRUE(IsStaticTextKind("text_staticLeft"));
  EXPECT_FALSE(IsStaticTextKind("text_stati"));
  EXPECT_FALSE(IsStaticTextKind("text_content"));
}

TEST(PanelLayoutTest, DirectionIconsGoByFifteenDegreesOfAHalfTurn)
{
  const double pi = std::numbers::pi;
  // Icons count steps of 15 degrees from 3010 and repeat after a half turn: 90 and 270 degrees are
  // both 6 steps, 3016, and -45 points along the same line as 135, which is 9 steps, 3019.
  struct Case {
    const char* name;
    double radians;
    int icon;
  } const cases[] = {
      {"0", 0.0, 3010},
      {"nearly 0", 0.004, 3010},
      {"nearly a full turn", 2 * pi - 0.005, 3010},
      {"a quarter turn", pi / 2, 3016},
      {"a half turn", pi, 3010},
      {"three quarters", 3 * pi / 2, 3016},
      {"7.5 degrees (7.4999998) rounds to 7", pi / 24, 3010},
      {"8 degrees", 8 * pi / 180, 3011},
      {"minus an eighth", -pi / 4, 3019},
      {"out of range after four corrections", 100.0, 3010},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DirectionIconFor(c.radians), c.icon) << c.name;
}

}  // namespace panel_layout_test
