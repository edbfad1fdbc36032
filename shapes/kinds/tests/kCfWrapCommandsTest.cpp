/*
 * Sends command and mouse events to closed-figure shapes and checks which requests they post to a
 * recording command machine. Nothing posted is carried out, so a shape that asks to be deleted
 * stays alive and can still be inspected. The event reaches the shape through a context holding a
 * real bitmap-backed drawing surface, which gives clicks a scale for finding handles. Line shapes,
 * walls and structures come from makers installed globally for each test and put back afterwards.
 * Besides the posted kinds and titles, the tests look at the changed figure, the snapshot kept for
 * undo, or the replacement shapes carried by the add requests.
 */
#include "core/commands/DrawingCommands.h"
#include "core/display/KeyState.h"
#include "gdi/dc/GdiConstants.h"
#include "geometry/PointEditor.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/outlineFigure.h"
#include "shapes/dc/SDC.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/seams/ShapeFamilyServices.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksHandleCache.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kcfwrap_commands_test {
// The line shape the line maker builds: it keeps the open figure.
class FakeLineShape : public kShape {
public:
  explicit FakeLineShape(std::unique_ptr<outlineFigure> figure) : figure(std::move(figure)) {}
  std::unique_ptr<outlineFigure> figure;
};

// Keeps only the two end points, so that a test can compare a wall's position and direction
// without a real wall shape.
class FakeWall : public kShape {
public:
  FakeWall(const SPoint& from, const SPoint& to) : from(from), to(to) {}
  SPoint from;
  SPoint to;
};

// Owns the walls handed over by the structure maker, in the order given. The wall tests compare
// that order, so it must not be changed here.
class FakeStructure : public kShape {
public:
  explicit FakeStructure(std::vector<std::unique_ptr<kShape>> walls) : walls(std::move(walls)) {}
  std::vector<std::unique_ptr<kShape>> walls;
};

// Each test gets a fresh machine, surface and context, while the makers and the key state provider
// are process-wide. Whatever a test installs there must be put back, or later tests would run with
// it.
class kCfWrapCommandsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    RegisterClosedFigureKinds();
    // The install call returns the maker that was there before. Keeping it here lets TearDown
    // restore it, even if a test installs yet another maker in between.
    m_oldFactory = InstallLineShapeMaker([](std::unique_ptr<outlineFigure> figure) -> std::unique_ptr<CObject> {
      return std::make_unique<FakeLineShape>(std::move(figure));
    });
    StructureMakers families;
    families.makeWall = [](const SPoint& from, const SPoint& to) -> std::unique_ptr<kShape> {
      return std::make_unique<FakeWall>(from, to);
    };
    families.makeStructure = [](std::vector<std::unique_ptr<kShape>> walls) -> std::unique_ptr<kShape> {
      return std::make_unique<FakeStructure>(std::move(walls));
    };
    m_oldFamilies = InstallStructureMakers(families);
    // The path under which the shape is taken to lie. Requests about the shape itself carry {3,
    // 12}, while a replacement shape is added under {3, 0}.
    m_machine.path = {3, 12};
    // One world unit a pixel, y up, so that grips are a few units wide.
    SDC::Mapping mapping;
    mapping.mode = MM_ANISOTROPIC;
    mapping.windowExt = {1, 1};
    mapping.viewportExt = {1, -1};
    m_dc.Exec_SetMapping(mapping);
  }
  void TearDown() override
  {
    InstallLineShapeMaker(m_oldFactory);
    InstallStructureMakers(m_oldFamilies);
    SetKeyStateProvider(m_oldKeys);
  }

  // Runs one command through the shape's general event entry. Commands that ignore the position
  // can leave out the point. What was posted is read from m_machine afterwards, and requests add
  // up over several calls until the test clears them.
  void Command(kCfWrap& shape, UINT command, const SPoint& point = SPoint())
  {
    event_cmd event(command, &m_context);
    event.SetPoint(point);
    shape.Ntfy_event(event, m_machine);
  }
  // Call this at most once in a test: a second call would store the shift provider itself as the
  // old one, and TearDown would then leave shift held for the tests that follow.
  void HoldShift()
  {
    m_oldKeys = SetKeyStateProvider([] { return KeyState{.shift = true}; });
  }

  // The order of the next four members matters. The device draws on the bitmap, the SDC points to
  // the device and the context points to the SDC, so each must be built after the one it uses and
  // destroyed before it.
  CBitmap m_bitmap{400, 400, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
  kDrawWndContext m_context{nullptr, &m_dc};
  FakeCmdMachine m_machine;
  LineShapeMaker m_oldFactory;
  StructureMakers m_oldFamilies;
  KeyStateProvider m_oldKeys;
};

// The last point is joined to the first without being repeated: four points give four sides, which
// the split test relies on when it expects five after one split.
std::unique_ptr<cfPolyg> Polygon(std::initializer_list<SPoint> points)
{
  SPointArray array;
  for (const SPoint& p : points)
    array.Add(p);
  return std::make_unique<cfPolyg>(array);
}

// A polygon of straight sides exactly as given, closing or not.
std::unique_ptr<cfPolyg> PolygonOfSides(std::initializer_list<std::pair<SPoint, SPoint>> sides)
{
  // Building from sides instead of points lets a test pass a zero-length side such as {a, a}, or
  // only two sides.
  cfPolyg::Sides arcs;
  for (const auto& [from, to] : sides)
    arcs.push_back(std::make_unique<olArc>(from, to, false, SPoint()));
  return std::make_unique<cfPolyg>(std::move(arcs));
}

// Every case converts a new 200 by 100 rectangle, so no result depends on the conversion before
// it. The single request must carry the shape's path and a snapshot taken before the figure was
// replaced; otherwise undo would bring back the new figure.
TEST_F(kCfWrapCommandsTest, ConversionsReplaceTheFigureWithAGeometricUndoRecord)
{
  struct Case {
    const char* name;
    UINT command;
    bool (*isResult)(const closedFigure*);
  };
  // The rectangle case compares the exact type, because a dynamic_cast would also accept a class
  // derived from cfRect. The other cases accept derived classes. The lambdas capture nothing, so
  // they convert to the plain function pointer in Case.
  const Case cases[] = {
      {"circle", Commands::kToCircle, [](const closedFigure* f) { return dynamic_cast<const cfCirc*>(f) != nullptr; }},
      {"ellipse", Commands::kToEllipse,
       [](const closedFigure* f) { return dynamic_cast<const cfEllip*>(f) != nullptr; }},
      {"rectangle", Commands::kToRectangle, [](const closedFigure* f) { return typeid(*f) == typeid(cfRect); }},
      {"square", Commands::kToSquare, [](const closedFigure* f) { return dynamic_cast<const cfSq*>(f) != nullptr; }},
      {"closed shape", Commands::kToPolygon,
       [](const closedFigure* f) { return dynamic_cast<const cfPolyg*>(f) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The machine is shared by the cases. Without clearing it, the second case would find two
    // requests and fail the check for exactly one.
    m_machine.commands.clear();
    kCfWrap shape(std::make_unique<cfRect>(SPoint(0, 0), 200, 100, 0.0));
    const GlobalBlock before = shape.SaveToGlobalMem();
    Command(shape, c.command);
    EXPECT_TRUE(c.isResult(shape.Qry_Figure()));
    // This must be an ASSERT, since the lines after it read commands[0].
    ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphPosition 5535"});
    const CmdRequest& record = m_machine.commands[0];
    EXPECT_EQ(record.path, (std::vector<DWORD>{3, 12}));
    // Loading the snapshot into an empty shape shows that it is complete in itself and takes
    // nothing from the converted shape.
    kCfWrap restored;
    restored.LoadFromGlobalMem(record.snapshot);
    const closedFigure& figure = *restored.Qry_Figure();
    EXPECT_EQ(typeid(figure), typeid(cfRect)) << "the snapshot holds the figure before";
  }
}

// An ellipse gives no polygon. Comparing pointers shows that the very same figure object is still
// in place, not merely an equal one put in its stead.
TEST_F(kCfWrapCommandsTest, AConversionThatGivesNothingRecordsNothing)
{
  kCfWrap shape(std::make_unique<cfEllip>(SPoint(0, 0), 200, 100));
  const closedFigure* figure = shape.Qry_Figure();
  Command(shape, Commands::kToPolygon);
  EXPECT_EQ(shape.Qry_Figure(), figure);
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(kCfWrapCommandsTest, PropertiesOpenTheLineInteriorAndTextPages)
{
  kCfWrap shape(SPoint(0, 0), 10, 10);
  Command(shape, 33350);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditShape 5813"});
  // The vector comparison also fixes the order of the pages, not just which ones are present.
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1021, 1020, 1022}));
}

TEST_F(kCfWrapCommandsTest, SplitAndMergeSegmentsOfAPolygon)
{
  kCfWrap shape(Polygon({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100), SPoint(0, 100)}));
  // (50, 0) is the middle of the side from (0, 0) to (100, 0). The split makes that point a
  // vertex, so four sides become five. The merge at the same point then joins the two halves again
  // and returns to four.
  Command(shape, Commands::kPolygonSplitSegment, SPoint(50, 0));
  // The pointer is taken once and used after both commands, which works because splitting and
  // merging change the polygon in place. If either replaced the figure, this pointer would dangle.
  auto* polygon = dynamic_cast<cfPolyg*>(shape.Qry_Figure());
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->Qry_Sides().size(), 5u);
  Command(shape, Commands::kPolygonMergeSegments, SPoint(50, 0));
  EXPECT_EQ(polygon->Qry_Sides().size(), 4u);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(),
            (std::vector<std::string>{"kCmdMorphPosition 6200", "kCmdMorphPosition 6201"}));

  m_machine.commands.clear();
  Command(shape, Commands::kPolygonSplitSegment, SPoint(7, 3));
  EXPECT_TRUE(m_machine.commands.empty()) << "no segment middle there: no change, no record";

  kCfWrap rect(SPoint(0, 0), 100, 100);
  Command(rect, Commands::kPolygonSplitSegment, SPoint(0, 50));
  Command(rect, Commands::kEditVertex, SPoint(50, 50));
  EXPECT_TRUE(m_machine.commands.empty()) << "other figures ignore the polygon commands";
}

TEST_F(kCfWrapCommandsTest, EditVertexEditsTheVertexOfTheHandleAtThePoint)
{
  // Stands in for the dialog: it overwrites the coordinates and returns true, which counts as
  // confirmed.
  const PointEditor oldEditor = SetPointEditor([](std::int32_t& x, std::int32_t& y) {
    x = 150;
    y = -20;
    return true;
  });
  kCfWrap shape(Polygon({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)}));
  // Next to the vertex (100, 0), inside its handle.
  Command(shape, Commands::kEditVertex, SPoint(101, 1));
  // Restored before the first ASSERT, because a failing ASSERT leaves the test at once and the
  // editor would stay installed for other tests.
  SetPointEditor(oldEditor);
  const auto* polygon = dynamic_cast<const cfPolyg*>(shape.Qry_Figure());
  ASSERT_NE(polygon, nullptr);
  EXPECT_TRUE(polygon->Qry_IsVertex(SPoint(150, -20)));
  EXPECT_FALSE(polygon->Qry_IsVertex(SPoint(100, 0)));
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphPosition 6100"});
  EXPECT_EQ(shape.Qry_Style().Qry_HandleCache(), nullptr) << "the handle cache is removed after the edit";
}

// Covers both ways to end without a change. The click at (1000, 0) hits a vertex, but the editor
// returns false. The click at (400, 700) is far from every vertex and side middle, the nearest
// being the middle (500, 500), so there is no handle to edit.
TEST_F(kCfWrapCommandsTest, EditVertexWithoutAHandleOrConfirmationRecordsNothing)
{
  const PointEditor oldEditor = SetPointEditor([](std::int32_t&, std::int32_t&) { return false; });
  kCfWrap shape(Polygon({SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000)}));
  Command(shape, Commands::kEditVertex, SPoint(1000, 0));
  Command(shape, Commands::kEditVertex, SPoint(400, 700));
  SetPointEditor(oldEditor);
  EXPECT_TRUE(m_machine.commands.empty());
}

// The polygon is not changed but exchanged: a delete request for the old shape comes first, then
// an add request for a line shape that takes over its property and profile. Four sides become
// three parts, since the side clicked at its middle (50, 0) is left out.
TEST_F(kCfWrapCommandsTest, OpeningAPolygonReplacesTheShapeByALineShape)
{
  kCfWrap shape(Polygon({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100), SPoint(0, 100)}));
  shape.SetProperty(18, "fence");
  shape.Qry_Style().SetProfile(12);
  Command(shape, Commands::kPolygonOpen, SPoint(50, 0));
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdDelete 5424", "kCmdAddShape 5559"}));
  EXPECT_EQ(m_machine.commands[0].shape, &shape);
  const CmdRequest& add = m_machine.commands[1];
  // Only the last step of the path differs from the polygon's own {3, 12}: the new shape goes to
  // index 0 under the same parent.
  EXPECT_EQ(add.path, (std::vector<DWORD>{3, 0}));
  EXPECT_EQ(add.inserted, 1);
  EXPECT_EQ(add.select, 1);
  const auto* line = dynamic_cast<const FakeLineShape*>(add.shape);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(add.made.get(), add.shape) << "the command keeps the new shape";
  const auto* path = dynamic_cast<const olPolyArc*>(line->figure.get());
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->Qry_Parts().size(), 3u) << "opened at the side whose middle was clicked";
  EXPECT_EQ(line->Qry_Property(18), "fence");
  EXPECT_EQ(line->Qry_Style().Qry_RawProfile(), 12);
}

TEST_F(kCfWrapCommandsTest, OpenNeedsAPolygonAndALineMaker)
{
  kCfWrap rect(SPoint(0, 0), 100, 100);
  Command(rect, Commands::kPolygonOpen, SPoint(50, 0));
  // The returned maker is ignored on purpose of restoring: m_oldFactory still holds the one from
  // before SetUp, and TearDown puts that back.
  InstallLineShapeMaker({});
  kCfWrap polygon(Polygon({SPoint(0, 0), SPoint(100, 0), SPoint(100, 100)}));
  Command(polygon, Commands::kPolygonOpen, SPoint(50, 0));
  EXPECT_TRUE(m_machine.commands.empty()) << "without a line shape the polygon is not deleted";
}

// Returns the walls' end points in stored order. A shape of another type gives an empty list and a
// wall of another type is skipped, so a wrong result shows up as a failed comparison and not as a
// crash.
std::vector<std::pair<SPoint, SPoint>> WallsOf(const CmdRequest& add)
{
  std::vector<std::pair<SPoint, SPoint>> walls;
  if (const auto* structure = dynamic_cast<const FakeStructure*>(add.shape))
    for (const auto& wall : structure->walls)
      if (const auto* w = dynamic_cast<const FakeWall*>(wall.get()))
        walls.emplace_back(w->from, w->to);
  return walls;
}

// Three vertices give a to b and b to c, and the closing wall c to a is added because the list
// does not end where it began.
TEST_F(kCfWrapCommandsTest, ATriangleBecomesAStructureOfThreeWalls)
{
  const SPoint a(0, 0);
  const SPoint b(1000, 0);
  const SPoint c(0, 1000);
  kCfWrap shape(Polygon({a, b, c}));
  Command(shape, Commands::kToStructure);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdDelete 33249", "kCmdAddShape 5559"}));
  EXPECT_EQ(m_machine.commands[0].shape, &shape);
  const CmdRequest& add = m_machine.commands[1];
  EXPECT_EQ(WallsOf(add), (std::vector<std::pair<SPoint, SPoint>>{{a, b}, {b, c}, {c, a}}));
  EXPECT_EQ(add.select, 1);
  // "6 in" at the default scale.
  EXPECT_EQ(add.shape->Qry_Style().Qry_RawProfile(),
            m_dc.Qry_Scale().GetLengthSetting("Structure", "WallWidth", "6 in", 100));
}

TEST_F(kCfWrapCommandsTest, AClosedVertexListGetsNoClosingWallAndTwoWallsRecordNothing)
{
  const SPoint a(0, 0);
  const SPoint b(1000, 0);
  const SPoint c(0, 1000);
  // The sides start at a, b, c and a. As this vertex list already ends on its first point, the
  // walls are ab, bc and ca; one more closing wall would run from a to a with no length.
  kCfWrap closed(PolygonOfSides({{a, b}, {b, c}, {c, a}, {a, a}}));
  Command(closed, Commands::kToStructure);
  ASSERT_EQ(m_machine.commands.size(), 2u);
  EXPECT_EQ(WallsOf(m_machine.commands[1]), (std::vector<std::pair<SPoint, SPoint>>{{a, b}, {b, c}, {c, a}}));

  m_machine.commands.clear();
  // The vertices a, b, a give the two walls ab and ba. The two-sided polygon below has the
  // vertices a and b and also ends with two walls once closed. Two are too few for a structure, so
  // not even the delete may be posted.
  kCfWrap twoWalls(PolygonOfSides({{a, b}, {b, a}, {a, a}}));
  Command(twoWalls, Commands::kToStructure);
  kCfWrap line(PolygonOfSides({{a, b}, {b, a}}));
  Command(line, Commands::kToStructure);
  EXPECT_TRUE(m_machine.commands.empty());
}

// One delete is followed by four adds. The lines share the shape's profile but lose its fill and
// text, and this stripping must happen on a copy of the style, because the shape needs its full
// look if the delete is undone.
TEST_F(kCfWrapCommandsTest, UngroupGivesFourLinesInTheLookWithoutTextAndFill)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  shape.Qry_Style().SetProfile(25);
  shape.Qry_Style().SetFill(0xFF, 1, 0);
  LOGFONT font{};
  shape.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("room");
  Command(shape, Commands::kUngroup);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(),
            (std::vector<std::string>{"kCmdDelete 5554", "kCmdAddShape 5559", "kCmdAddShape 5559", "kCmdAddShape 5559",
                                      "kCmdAddShape 5559"}));
  const auto* rect = dynamic_cast<const cfRect*>(shape.Qry_Figure());
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // Entry 0 is the delete, so line i is found at i + 1.
    const CmdRequest& add = m_machine.commands[static_cast<std::size_t>(i) + 1];
    EXPECT_EQ(add.select, i == 0 ? 1 : 0) << "only the first is selected";
    EXPECT_EQ(add.inserted, 1);
    const auto* line = dynamic_cast<const FakeLineShape*>(add.shape);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->figure->Qry_Start(), rect->Qry_Corner(i));
    EXPECT_EQ(line->figure->Qry_End(), rect->Qry_Corner((i + 1) % 4));
    EXPECT_EQ(line->Qry_Style().Qry_RawProfile(), 25);
    EXPECT_EQ(line->Qry_Style().Qry_Fill(), nullptr);
    EXPECT_EQ(line->Qry_Style().Qry_Text(), nullptr);
  }
  EXPECT_NE(shape.Qry_Style().Qry_Fill(), nullptr) << "the shape itself keeps its look";
}

// With shift held, the profile 25 set on the shape must not reach the lines; they show the profile
// of a default-made style. The loop starts at 1 to pass over the delete request.
TEST_F(kCfWrapCommandsTest, UngroupWithShiftKeepsTheDefaultLineStyle)
{
  HoldShift();
  kCfWrap shape(SPoint(0, 0), 200, 100);
  shape.Qry_Style().SetProfile(25);
  Command(shape, Commands::kUngroup);
  ASSERT_EQ(m_machine.commands.size(), 5u);
  for (std::size_t i = 1; i < 5; ++i)
    EXPECT_EQ(m_machine.commands[i].shape->Qry_Style().Qry_RawProfile(), kStyle().Qry_RawProfile());
}

TEST_F(kCfWrapCommandsTest, UngroupNeedsARectangle)
{
  kCfWrap ellipse(std::make_unique<cfEllip>(SPoint(0, 0), 200, 100));
  Command(ellipse, Commands::kUngroup);
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(kCfWrapCommandsTest, OtherCommandsGoToTheBase)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  Command(shape, 33022);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditText 0"});
}

// --- Context menu and mouse ---

std::vector<std::pair<UINT, UINT>> Items(const kDrawWndContext& context)
{
  std::vector<std::pair<UINT, UINT>> items;
  for (const auto& item : context.Qry_ContextMenuItems())
    items.emplace_back(item.command, item.text);
  return items;
}

TEST_F(kCfWrapCommandsTest, TheContextMenuOfARectangleOffersUngroup)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  event_mouse event(&m_context, event_mouse::kRightUp, 0, SPoint(10, 20), SPoint(10, 20));
  shape.Ntfy_event(event, m_machine);
  EXPECT_EQ(m_context.Qry_ContextMenu(), 2519);
  EXPECT_EQ(m_context.Qry_ContextMenuPoint(), SPoint(10, 20));
  // Each pair is a command and its text id. The pair of zeros comes before the real item and is
  // part of the expected list.
  EXPECT_EQ(Items(m_context), (std::vector<std::pair<UINT, UINT>>{{0, 0}, {33356, 5554}}));
  EXPECT_TRUE(m_machine.commands.empty());
}

// A click near a handle moves the menu point onto the handle itself, so a command chosen from the
// menu works on the exact position: (1001, 2) becomes (1000, 0) and (499, 1) becomes (500, 0).
// Away from the handles the click point is kept and no items are added. At a vertex of a two-sided
// polygon the merge item is missing, since merging would leave a single side.
TEST_F(kCfWrapCommandsTest, ThePolygonMenuOffersVertexItemsOnlyAtAHandle)
{
  struct Case {
    const char* name;
    std::unique_ptr<cfPolyg> (*make)();
    SPoint click;
    SPoint menuPoint;
    std::vector<std::pair<UINT, UINT>> items;
  };
  const auto square = [] { return Polygon({SPoint(0, 0), SPoint(1000, 0), SPoint(1000, 1000), SPoint(0, 1000)}); };
  const auto twoSides = [] {
    return PolygonOfSides({{SPoint(0, 0), SPoint(1000, 0)}, {SPoint(1000, 0), SPoint(0, 0)}});
  };
  const Case cases[] = {
      {"at a vertex", square, SPoint(1001, 2), SPoint(1000, 0), {{33140, 5427}, {33141, 5426}}},
      {"at a side's middle", square, SPoint(499, 1), SPoint(500, 0), {{33143, 5425}, {33142, 5424}}},
      {"away from the handles", square, SPoint(400, 300), SPoint(400, 300), {}},
      {"two sides cannot merge", twoSides, SPoint(1000, 0), SPoint(1000, 0), {{33140, 5427}}},
  };
  // All cases use the same context, so the exact item lists also show that nothing is left over
  // from the menu before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kCfWrap shape(c.make());
    event_mouse event(&m_context, event_mouse::kRightUp, 0, c.click, c.click);
    shape.Ntfy_event(event, m_machine);
    EXPECT_EQ(m_context.Qry_ContextMenu(), 2519);
    EXPECT_EQ(m_context.Qry_ContextMenuPoint(), c.menuPoint);
    EXPECT_EQ(Items(m_context), c.items);
  }
}

TEST_F(kCfWrapCommandsTest, ADoubleClickEditsTheLabel)
{
  kCfWrap shape(SPoint(0, 0), 200, 100);
  event_mouse event(&m_context, event_mouse::kLeftDoubleClick, 0, SPoint(0, 0), SPoint(0, 0));
  shape.Ntfy_event(event, m_machine);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditText 0"});
  EXPECT_EQ(m_machine.commands[0].shape, &shape);
}
}  // namespace kcfwrap_commands_test
