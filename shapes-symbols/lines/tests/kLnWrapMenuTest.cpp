/*
 * Drives line shapes through simulated right clicks and numeric menu commands and checks three
 * results: the menu offered, the figure the line then holds, and the requests the fixture's
 * machine recorded. A test builds its line, often saves it to a memory block, sends the command
 * and compares the recorded snapshot with that block, so a snapshot taken after the change would
 * fail. The context and the machine live for a whole test, so the table-driven tests clear the one
 * they read before each case. Figures are recognised by dynamic casts on the line's current
 * figure.
 */
#include "geometry/PointEditor.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksHandleCache.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lnwrap_menu_test {

using MenuItems = std::vector<kDrawWndContext::MenuItem>;

std::unique_ptr<kLnWrap> StraightLine(const SPoint& start, const SPoint& end)
{
  return std::make_unique<kLnWrap>(std::make_unique<olLn>(start, end));
}

// Makes one segment fewer than the points given: three points give two parts, which is the count
// the split and merge cases start from.
std::unique_ptr<kLnWrap> PolyLine(std::initializer_list<SPoint> points)
{
  SPointArray array;
  for (const SPoint& point : points)
    array.Add(point);
  return std::make_unique<kLnWrap>(std::make_unique<olPolyArc>(array));
}

// Gives null when the line holds another kind of figure. The pointer is only borrowed from the
// line, so fetch it again after a command that may have replaced the figure.
const olPolyArc* PolyArcOf(const kLnWrap& line)
{
  return dynamic_cast<const olPolyArc*>(line.Qry_Line());
}

class kLnWrapMenuTest : public LineEditFixture {
public:
  // The point editor is set through a free function and outlives the test, so the old one has to
  // go back; otherwise a lambda installed here would still answer in later tests.
  ~kLnWrapMenuTest() override { SetPointEditor(m_oldEditor); }

  // Read while the fixture is being constructed, before a test body can install its own editor.
  PointEditor m_oldEditor = GetPointEditor();
};

TEST_F(kLnWrapMenuTest, TheMenuOffersTheSegmentItemsOfTheHandleUnderThePoint)
{
  // On a poly-line an entry of zeros comes before the command entry; the arc row below expects its
  // command entry alone.
  const MenuItems split = {{0, 0}, {40080, 40080}};
  const MenuItems merge = {{0, 0}, {40081, 40081}};
  // The line is made by a function, so each case works on a fresh shape built inside the loop.
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kLnWrap>()> make;
    SPoint at;
    MenuItems items;
  };
  const auto polyLine = [] { return PolyLine({{0, 0}, {200, 0}, {200, 200}}); };
  const auto arc = [] { return std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(200, 0), SPoint(100, 60)); };
  // The two-segment poly-line answers at its vertices and at the middles of its segments. Only the
  // vertex at (200, 0) joins two segments and can be merged, (100, 0) is the middle of the first
  // segment and can be split, and the two outer vertices offer nothing.
  const Case cases[] = {
      {"poly-line inner vertex", polyLine, {200, 0}, merge},
      {"poly-line first vertex", polyLine, {0, 0}, {}},
      {"poly-line last vertex", polyLine, {200, 200}, {}},
      {"poly-line segment middle", polyLine, {100, 0}, split},
      {"poly-line away from the handles", polyLine, {150, 100}, {}},
      {"one-segment poly-line inner handle",
       [] {
         return PolyLine({{0, 0}, {200, 0}});
       },
       {100, 0},
       split},
      {"arc middle", arc, {100, 60}, {{40080, 40080}}},
      {"arc start", arc, {0, 0}, {}},
      {"straight line middle",
       [] {
         return StraightLine({0, 0}, {200, 0});
       },
       {100, 0},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kLnWrap> line = c.make();
    // Without this the menu of the case before could satisfy the checks, or fail a case that
    // expects no items.
    m_context.ClearContextMenu();
    RightClick(*line, c.at);
    EXPECT_EQ(m_context.Qry_ContextMenu(), static_cast<int>(line->Qry_ContextMenuId()));
    EXPECT_EQ(m_context.Qry_ContextMenuPoint(), c.at);
    EXPECT_EQ(m_context.Qry_ContextMenuItems(), c.items);
    // Opening the menu must not record a request; only choosing an item does.
    EXPECT_TRUE(Recorded().empty());
  }
}

TEST_F(kLnWrapMenuTest, ProfilesReplaceTheFigureThroughItsEnds)
{
  struct Case {
    const char* name;
    UINT command;
    std::function<bool(const outlineFigure*)> isResult;
  };
  const Case cases[] = {
      {"arc", 33240, [](const outlineFigure* f) { return dynamic_cast<const olArc*>(f) != nullptr; }},
      {"line", 33243, [](const outlineFigure* f) { return dynamic_cast<const olLn*>(f) != nullptr; }},
      {"offset arc", 33244, [](const outlineFigure* f) { return dynamic_cast<const olOffsetArc*>(f) != nullptr; }},
      {"multiple arc", 33245,
       [](const outlineFigure* f) {
         // Two parts that meet at (500, 100), the point the original arc was drawn through, so the
         // new figure keeps the old middle as well as the ends.
         const auto* polyArc = dynamic_cast<const olPolyArc*>(f);
         return polyArc != nullptr && polyArc->Qry_Parts().size() == 2 &&
                polyArc->Qry_Parts()[0]->Qry_End() == SPoint(500, 100);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    auto line = std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 100));
    // Has to be saved before the command, since the command changes this same line.
    const GlobalBlock before = line->SaveToGlobalMem();
    Command(*line, c.command);
    EXPECT_TRUE(c.isResult(line->Qry_Line()));
    // An offset arc's ends lie beside its base, which runs between the old ends.
    const auto* shifted = dynamic_cast<const olOffsetArc*>(line->Qry_Line());
    // For the other results the line's own ends are compared, and they must be the old ones
    // exactly.
    EXPECT_EQ(shifted != nullptr ? shifted->Qry_BaseArc().Qry_Start() : line->Qry_FigurePoint(), SPoint(0, 0));
    EXPECT_EQ(shifted != nullptr ? shifted->Qry_BaseArc().Qry_End() : line->Qry_End(), SPoint(1000, 0));
    // Stops the test on a mismatch, because the next line indexes the first request.
    ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphPosition 5535"});
    EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before));
  }
}

TEST_F(kLnWrapMenuTest, TheOffsetArcShiftsHalfATravelLane)
{
  // The default lane is 10 ft; a line eight lanes long shifts by half a lane, less than its quarter.
  const int lane = m_drawing.Qry_Scale().UnitsToLogical(10.0, kDgmScale::kFoot);
  // A lane of 0 would give a line without length and make the offset check meaningless.
  ASSERT_GT(lane, 8);
  // A quarter of this line is two lanes, so the half lane is the smaller of the two and decides
  // the offset.
  std::unique_ptr<kLnWrap> line = StraightLine({0, 0}, {8 * lane, 0});
  Command(*line, 33244);
  const auto* shifted = dynamic_cast<const olOffsetArc*>(line->Qry_Line());
  ASSERT_NE(shifted, nullptr);
  EXPECT_DOUBLE_EQ(shifted->Qry_OffsetValue(), lane / 2.0);
}

// The request is recorded even when the figure cannot be split or merged. On the poly-line of two
// parts a split gives 3 and a merge gives 1; the straight line keeps its figure.
TEST_F(kLnWrapMenuTest, SplitAndMergeEditPolyLinesAndRecordTheirCommandOnAnyFigure)
{
  struct Case {
    const char* name;
    std::function<std::unique_ptr<kLnWrap>()> make;
    UINT command;
    SPoint at;
    std::size_t parts;  // 0: the figure is no poly-arc and stays a straight line
  };
  const auto polyLine = [] { return PolyLine({{0, 0}, {200, 0}, {200, 200}}); };
  const auto line = [] { return StraightLine({0, 0}, {200, 0}); };
  const Case cases[] = {
      {"split a segment at its middle", polyLine, 40080, {100, 0}, 3},
      {"merge at an inner vertex", polyLine, 40081, {200, 0}, 1},
      {"split a straight line", line, 40080, {100, 0}, 0},
      {"merge on a straight line", line, 40081, {100, 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    std::unique_ptr<kLnWrap> shape = c.make();
    // The point matters here: it tells the command which segment to split or which vertex to
    // remove.
    Command(*shape, c.command, c.at);
    EXPECT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphPosition " + std::to_string(c.command)});
    if (c.parts == 0) {
      EXPECT_NE(dynamic_cast<const olLn*>(shape->Qry_Line()), nullptr);
      continue;
    }
    ASSERT_NE(PolyArcOf(*shape), nullptr);
    EXPECT_EQ(PolyArcOf(*shape)->Qry_Parts().size(), c.parts);
  }
}

TEST_F(kLnWrapMenuTest, CloseReplacesAPolyLineByAPolygonOfItsLook)
{
  std::unique_ptr<kLnWrap> line = PolyLine({{0, 0}, {200, 0}, {200, 200}});
  // A colour set on purpose, so that finding it on the polygon proves the style was carried over.
  line->Qry_Style().SetLineColor(0x0000FF, 0);
  Command(*line, 33282);
  // The order is fixed: the first request names the old line for deletion, the second carries the
  // newly made polygon.
  ASSERT_EQ(Recorded(), (std::vector<std::string>{"kCmdDelete 5551", "kCmdAddShape 5559"}));
  EXPECT_EQ(m_machine.commands[0].shape, line.get());
  const CmdRequest& add = m_machine.commands[1];
  EXPECT_EQ(add.path, (Ids{m_layer->Qry_Id(), 0}));
  const auto* closed = dynamic_cast<const kCfWrap*>(add.made.get());
  ASSERT_NE(closed, nullptr);
  EXPECT_NE(dynamic_cast<const cfPolyg*>(closed->Qry_Figure()), nullptr);
  viColor colour;
  ASSERT_TRUE(closed->Qry_Style().Qry_LineColor(colour));
  EXPECT_EQ(colour, viColor(0x0000FF, 0));

  // A straight line has no area to close, so the same command leaves no request at all.
  m_machine.commands.clear();
  std::unique_ptr<kLnWrap> straight = StraightLine({0, 0}, {200, 0});
  Command(*straight, 33282);
  EXPECT_TRUE(Recorded().empty());
}

TEST_F(kLnWrapMenuTest, MirrorContinuesAPolyLineSymmetricallyAndKeepsItSymmetric)
{
  std::unique_ptr<kLnWrap> line = PolyLine({{0, 0}, {100, 100}});
  // The request for a changed shape is compared with the whole-object block, unlike the position
  // requests above, which match SaveToGlobalMem.
  const GlobalBlock before = SaveObjectToGlobalMem(*line);
  Command(*line, 33353);
  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdMorphShape 5552"});
  EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before));
  ASSERT_NE(PolyArcOf(*line), nullptr);
  EXPECT_EQ(PolyArcOf(*line)->Qry_Parts().size(), 2u);
  // The mirror axis is the vertical through the last point: (0, 0) reflected about x = 100 lands
  // on (200, 0), and the old end becomes the vertex between the two parts.
  EXPECT_EQ(line->Qry_End(), SPoint(200, 0));
  EXPECT_NE(line->Qry_Flag(1, ShapeFlag::kSymmetricDrag), 0u);
}

TEST_F(kLnWrapMenuTest, PropertiesOpenTheLineAndTextPages)
{
  std::unique_ptr<kLnWrap> line = StraightLine({0, 0}, {200, 0});
  Command(*line, 33350);
  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdEditStyle 5813"});
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1021, 1022}));
}

TEST_F(kLnWrapMenuTest, DuplicateAddsAPlainParallelLineAndPointsThePathAtIt)
{
  std::unique_ptr<kLnWrap> line = StraightLine({0, 0}, {1000, 0});
  // Set only to show that it is not inherited: the duplicate must report no line colour of its
  // own.
  line->Qry_Style().SetLineColor(0x0000FF, 0);
  Command(*line, 33260);
  ASSERT_EQ(Recorded(), std::vector<std::string>{"kCmdAddShape 5559"});
  const CmdRequest& add = m_machine.commands[0];
  EXPECT_EQ(add.path, (Ids{m_layer->Qry_Id(), 0}));
  // The machine's current path must name the added shape too, not just the path inside the
  // request.
  EXPECT_EQ(m_machine.path, (Ids{m_layer->Qry_Id(), 0}));
  const auto* copy = dynamic_cast<const kLnWrap*>(add.made.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Qry_FigurePoint(), SPoint(0, 250));
  EXPECT_EQ(copy->Qry_End(), SPoint(1000, 250));
  viColor colour;
  EXPECT_FALSE(copy->Qry_Style().Qry_LineColor(colour));
}

TEST_F(kLnWrapMenuTest, ShiftControlRightClickEditsTheHandlesPoint)
{
  struct Case {
    const char* name;
    bool accept;
    SPoint at;
    std::vector<std::string> recorded;
    SPoint start;
  };
  const Case cases[] = {
      {"accepted on the start handle", true, {0, 0}, {"kCmdMorphPosition 6100"}, {-40, 30}},
      {"cancelled", false, {0, 0}, {}, {0, 0}},
      {"away from the handles", true, {400, 300}, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m_machine.commands.clear();
    // Writes new coordinates even when it returns false, so the cancelled case proves that the
    // values are dropped unless the editor accepts. The flag is captured by value.
    SetPointEditor([accept = c.accept](std::int32_t& x, std::int32_t& y) {
      x = -40;
      y = 30;
      return accept;
    });
    std::unique_ptr<kLnWrap> line = StraightLine({0, 0}, {200, 0});
    const GlobalBlock before = line->SaveToGlobalMem();
    RightClick(*line, c.at, event_mouse::kShift | event_mouse::kControl);
    EXPECT_EQ(Recorded(), c.recorded);
    EXPECT_EQ(line->Qry_FigurePoint(), c.start);
    // With both keys held the click goes to the point editor, and no menu may open whether or not
    // a handle was hit.
    EXPECT_EQ(m_context.Qry_ContextMenu(), 0);
    if (!c.recorded.empty()) {
      EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before));
      // The handles were computed for the old start, so the move must leave no cached ones behind.
      EXPECT_EQ(line->Qry_Style().Qry_HandleCache(), nullptr);
    }
  }
}

}  // namespace lnwrap_menu_test
