/*
 * Checks a form layout's lines: their records, hit testing, outline, painting, width limits, and
 * moves by key and by mouse. A line keeps a placed segment and a joined one that the layout fits
 * to its neighbours, and several tests compare the two. Key tests build a drawing with form layers
 * and set the machine's path of layer, layout and line ids, by which the line finds its
 * surroundings, then read the recorded commands in order. Drag tests take a snapshot with
 * BeginDrag and start a tracker before they send a move.
 */
#include "structures/formlayout/flLine.h"

#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "gdi/dc/CDC.h"
#include "gdi/dc/GdiConstants.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/kinds/kCfWrap.h"
#include "structures/formlayout/tests/FormLayoutFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace flline_test {
using namespace form_fixtures;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
// Windows virtual key codes, passed on in the keyboard events.
constexpr UINT kVkRight = 0x27;
constexpr UINT kVkDown = 0x28;

// World units over device pixels, y up.
void MapUnitsPerPixel(SDC& dc, int units, int pixels)
{
  SDC::Mapping mapping;
  mapping.mode = MM_ANISOTROPIC;
  mapping.windowExt = {units, units};
  // The negative height turns the y axis upwards. With 12 units over 5 pixels, one pixel is 12 / 5
  // = 2.4 units.
  mapping.viewportExt = {pixels, -pixels};
  dc.Exec_SetMapping(mapping);
}

TEST(flLineArchive, EqualSegmentsStoreOneByteAndThePlacedSegmentDifferentOnesBoth)
{
  flLine same(SPoint(10, 20), SPoint(300, 20));
  const std::vector<BYTE> one = Stored(same);
  flLine moved(SPoint(10, 20), SPoint(300, 20));
  // Makes the joined segment differ from the placed one, so the record has to hold both.
  moved.SetReferenceLine(olLn(SPoint(5, 5), SPoint(6, 6)));
  const std::vector<BYTE> two = Stored(moved);
  // Gives the length of the shape part, which is needed to find the byte that says whether the
  // segments are equal.
  kShape part;
  const std::vector<BYTE> shapePart = Stored(part);

  ASSERT_GT(one.size(), shapePart.size() + 3);
  EXPECT_EQ(one[0], 1) << "schema";
  EXPECT_EQ(one[1], 0) << "no flags";
  // Schema and presence byte take two bytes as no flags are set, then comes the shape part, and
  // this byte follows it.
  EXPECT_EQ(one[2 + shapePart.size()], 1) << "equal";
  EXPECT_EQ(two[2 + shapePart.size()], 0);
  EXPECT_GT(two.size(), one.size());

  flLine loaded;
  Load(loaded, two);
  EXPECT_EQ(loaded.Qry_JoinedLine().Qry_Start(), SPoint(5, 5));
  EXPECT_EQ(loaded.Qry_Start(), SPoint(10, 20));
  // Loaded into the same line on purpose: the joined segment left from the record before, starting
  // at (5, 5), has to be replaced although this record holds just one segment.
  Load(loaded, one);
  EXPECT_EQ(loaded.Qry_JoinedLine().Qry_End(), SPoint(300, 20)) << "the joined segment read as the placed one";
  EXPECT_EQ(Stored(loaded), one);
}

TEST(flLineArchive, FlagsFollowThePresenceByteAndCopiesDropThem)
{
  flLine line(SPoint(0, 0), SPoint(100, 0));
  line.SetFlag(flLine::kFlagSet, flLine::kEndJoined, true);
  // A property beside the flag shows that copying drops the joint but not everything else.
  line.SetProperty(34, "12");
  const std::vector<BYTE> bytes = Stored(line);
  // The presence byte is 1 here, so the flag word follows it at offset 2.
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], flLine::kEndJoined);
  flLine loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Qry_Flag(flLine::kFlagSet, flLine::kEndJoined), flLine::kEndJoined);
  const std::unique_ptr<kShape> copy = loaded.Clone();
  // A joint describes the neighbours in one layout, so a copy starts without it.
  EXPECT_EQ(copy->Qry_Flag(flLine::kFlagSet, flLine::kEndJoined), 0u) << "the layout finds joints again";
  EXPECT_EQ(copy->Qry_Property(34), "12");
}

TEST(flLineHit, TheToleranceIsNeverBelowHalfTheThicknessAndOne)
{
  struct Case {
    const char* name;
    WORD thickness;
    std::int32_t within;
  };
  // The least tolerance is half the thickness plus one: 0 / 2 + 1 = 1 and 40 / 2 + 1 = 21.
  const Case cases[] = {{"thickness 0", 0, 1}, {"thickness 40", 40, 21}};
  for (const Case& c : cases) {
    flLine line(SPoint(0, 0), SPoint(1000, 0));
    line.Qry_Style().SetProfile(c.thickness);
    EXPECT_TRUE(line.Qry_IsNear(SPoint(500, c.within), 0.0)) << c.name;
    // Two units further, at 3 and 23, a tolerance of 0 misses. The same points are hit below,
    // where the caller's 30 is the larger value.
    EXPECT_FALSE(line.Qry_IsNear(SPoint(500, c.within + 2), 0.0)) << c.name;
    EXPECT_TRUE(line.Qry_IsNear(SPoint(500, c.within + 2), 30.0)) << c.name << ": a wider tolerance counts";
  }
}

TEST(flLineEdges, ExtensionsLengthenEachEdgeAtItsEnds)
{
  struct Case {
    const char* name;
    SPoint end;
    const char* startN;
    const char* stopO;
    std::array<SPoint, 4> quad;
  };
  // A horizontal line 20 thick: edge N lies 10 above it, edge O 10 below.
  const Case cases[] = {
      {"numbers", SPoint(100, 0), "30", "-10", {SPoint(-30, 10), SPoint(100, 10), SPoint(90, -10), SPoint(0, -10)}},
      {"text that is no number",
       SPoint(100, 0),
       "wide",
       "",
       {SPoint(0, 10), SPoint(100, 10), SPoint(100, -10), SPoint(0, -10)}},
      {"a degenerate line", SPoint(0, 0), "30", "-10", {SPoint(0, 0), SPoint(0, 0), SPoint(0, 0), SPoint(0, 0)}},
  };
  for (const Case& c : cases) {
    flLine line(SPoint(0, 0), c.end);
    line.Qry_Style().SetProfile(20);
    // Property 34 lengthens edge N at the start, and 38 lengthens edge O at the stop.
    line.SetProperty(34, c.startN);
    line.SetProperty(38, c.stopO);
    const std::array<SPoint, 4> quad = line.Qry_OutlineQuad();
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(quad[i], c.quad[i]) << c.name << " " << i;
  }
}

TEST(flLinePieces, TagsBreakTheLineIntoPieces)
{
  struct Case {
    const char* name;
    std::vector<double> positions;
    double length;
    std::size_t pieces;
  };
  // A piece remains on each side of a tag if there is room. At 0.05 the tag's middle is 50 from
  // the start: half of 120 is 60 and leaves nothing before it, so one piece is left, while half of
  // 30 is 15 and leaves a piece of 35 before it.
  const Case cases[] = {
      {"three tags", {0.2, 0.5, 0.8}, 100.0, 4},
      {"no tag", {}, 100.0, 1},
      {"a tag whose half length reaches the start", {0.05}, 120.0, 1},
      {"a short tag near the start", {0.05}, 30.0, 2},
  };
  for (const Case& c : cases) {
    FakeFormLayout layout;
    // The line must be in the layout before its tags, since each tag is added for that line.
    const flLine& line = AddLine(layout, SPoint(0, 0), SPoint(1000, 0));
    for (double position : c.positions)
      AddTag(layout, line, position, c.length);
    EXPECT_EQ(line.Qry_PiecesBetweenTags(layout.members).size(), c.pieces) << c.name;
  }
}

// Paints on a white 200 x 200 picture, one world unit a pixel.
class flLinePaintTest : public ::testing::Test {
protected:
  flLinePaintTest() { m_device.FillSolidRect(0, 0, 200, 200, kWhite); }
  COLORREF Pixel(int x, int y) const { return m_device.GetPixel(x, y); }

  // The order of these members matters: the device is built on the bitmap and the drawing context
  // on the device and the scale, and members are initialised in the order they are declared.
  CBitmap m_bitmap{200, 200, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap);
  const kDgmScale m_scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  SDC m_dc{&m_device, m_scale, false};
};

TEST_F(flLinePaintTest, InItsLayoutALineLeavesGapsWhereItsTagsSit)
{
  FakeFormLayout layout;
  // The line is 160 long, so the tag's middle is at x 100, and its length of 40 opens a gap from x
  // 80 to x 120.
  flLine& line = AddLine(layout, SPoint(20, 40), SPoint(180, 40), 4);
  AddTag(layout, line, 0.5, 40.0);
  // Drawing takes the layout as an argument because the line needs its tags to know where the gaps
  // are.
  line.Draw_InLayout(m_dc, layout);
  EXPECT_EQ(Pixel(30, 40), kBlack);
  EXPECT_EQ(Pixel(100, 40), kWhite) << "the tag's gap";
  EXPECT_EQ(Pixel(170, 40), kBlack);
}

TEST_F(flLinePaintTest, ByItselfALinePaintsItsBandLengthenedAtItsCorners)
{
  flLine line(SPoint(40, 100), SPoint(160, 100));
  line.Qry_Style().SetProfile(10);
  line.Qry_Style().SetLineColor(kBlack, 0);
  // Edge N, 5 above the line, now starts at x 10 while edge O, 5 below, still starts at x 40, so
  // the band begins with a slanted side. At y 103 that side is at x 16, so x 20 is painted; at y
  // 97 it is at x 34, so x 20 stays white.
  line.SetProperty(34, "30");
  line.Draw(m_dc);
  EXPECT_EQ(Pixel(100, 100), kBlack);
  EXPECT_EQ(Pixel(100, 97), kBlack) << "the band is 10 thick";
  EXPECT_EQ(Pixel(20, 103), kBlack) << "edge N reaches 30 before the start";
  EXPECT_EQ(Pixel(20, 97), kWhite) << "edge O does not";
}

TEST(flLineWidth, LineWidthKeepsALineBetween20And200TwipsAndRestylesTheLayout)
{
  const kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  struct Case {
    const char* name;
    double twips;
    double expected;
  };
  // 5 is raised to 20, 500 is lowered to 200, and 100 lies in between and stays.
  const Case cases[] = {{"5 twips", 5, 20}, {"500 twips", 500, 200}, {"100 twips", 100, 100}};
  for (const Case& c : cases) {
    // Each case gets its own drawing and layout, so the count of applied profiles below comes from
    // a single event.
    kDrawing drawing("Form", scale);
    kLayer* rows = drawing.Exec_AddLayer("Form Rows");
    auto owned = std::make_unique<FakeFormLayout>();
    FakeFormLayout& layout = *owned;
    // The layer now owns the layout; the reference taken before stays usable as long as the
    // drawing lives.
    rows->Qry_Shapes().AddTail(std::move(owned));
    flLine& line = AddLine(layout, SPoint(0, 0), SPoint(1000, 0));
    FakeCmdMachine machine;
    machine.drawing = &drawing;
    // The ids lead from the layer through the layout to the line, which is how the line reaches
    // the layout it has to restyle.
    machine.path = {rows->Qry_Id(), layout.Qry_Id(), line.Qry_Id()};
    SDC dc(&device, scale, false);
    kDrawWndContext context(nullptr, &dc);
    const std::int32_t asked = scale.TwipsToLogical(c.twips);
    event_shapeAttrib event(&context, "LineWidth", "", "", "", asked, 0, 0);
    // The style already holds the asked width when the event arrives; handling the event then
    // brings it into range.
    line.Qry_Style().SetProfile(static_cast<WORD>(asked));
    line.Ntfy_event(event, machine);
    EXPECT_EQ(line.Qry_Style().Qry_RawProfile(), scale.TwipsToLogical(c.expected)) << c.name;
    EXPECT_EQ(layout.appliedProfiles.size(), 1u) << c.name << ": the layout took the layer's style again";
  }
}

// Sets up a drawing with a layout in the rows layer and two more form layers whose shapes can be
// carried along. The layout is owned by its layer, and the raw pointer is kept for the tests.
class flLineKeysTest : public ::testing::Test {
protected:
  flLineKeysTest()
  {
    rows = drawing.Exec_AddLayer("Form Rows");
    formLines = drawing.Exec_AddLayer("Form Lines");
    formEntry = drawing.Exec_AddLayer("Form Entry");
    auto owned = std::make_unique<FakeFormLayout>();
    layout = owned.get();
    rows->Qry_Shapes().AddTail(std::move(owned));
    machine.drawing = &drawing;
  }
  // A key press on a context whose pixel is 2.4 world units.
  void Press(flLine& line, UINT key, int repeat, unsigned flags)
  {
    // The path is set anew for each press, because the line is told where it sits by the machine
    // and not by a member of its own.
    machine.path = {rows->Qry_Id(), layout->Qry_Id(), line.Qry_Id()};
    SDC dc(&device, scale, false);
    MapUnitsPerPixel(dc, 12, 5);
    kDrawWndContext context(nullptr, &dc);
    event_keyboard event(event_keyboard::kKeyDown, key, repeat, &context, flags);
    line.Ntfy_event(event, machine);
  }
  DWORD AddBox(kLayer& layer, const SRect& bounds)
  {
    // Hands back the id the layer gave the box, which the tests need to build the expected command
    // path.
    return layer.Qry_Shapes().AddTail(std::make_unique<FakeBoxShape>(bounds, 0));
  }

  const kDgmScale scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  kDrawing drawing{"Form", scale};
  kLayer* rows = nullptr;
  kLayer* formLines = nullptr;
  kLayer* formEntry = nullptr;
  FakeFormLayout* layout = nullptr;
  FakeCmdMachine machine;
};

TEST_F(flLineKeysTest, AnArrowKeyOffsetsTheLineThenRecalculatesTheLayout)
{
  flLine& line = AddLine(*layout, SPoint(0, 1000), SPoint(1000, 1000));
  // Three repeats arrive as one event and make one offset. The pixel of 2.4 units is rounded up to
  // 3, giving 3 * 3 = 9.
  Press(line, kVkRight, 3, 0);
  Press(line, kVkRight, 1, event_mouse::kShift);
  // Each press gives an offset and then a recalculation, in that order, as the layout has to be
  // fitted to the line's new place.
  ASSERT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdOffset 5553", "kCmdRecalcFormLayout 0",
                                                                    "kCmdOffset 5553", "kCmdRecalcFormLayout 0"}));
  EXPECT_EQ(machine.commands[0].offset, SPoint(9, 0)) << "3 presses of 3 units (2.4 rounded up)";
  EXPECT_EQ(machine.commands[2].offset, SPoint(30, 0)) << "ten times with Shift";
  const auto* former = dynamic_cast<const olLn*>(machine.commands[1].formerFigure.get());
  ASSERT_NE(former, nullptr);
  // The recalculation carries the line as it was before the press, so its start is still at x 0
  // and not at 9.
  EXPECT_EQ(former->Qry_Start(), SPoint(0, 1000));
  EXPECT_EQ(machine.commands[1].path, (std::vector<DWORD>{rows->Qry_Id(), layout->Qry_Id(), line.Qry_Id()}));
}

TEST_F(flLineKeysTest, ShiftControlCarriesEverythingBelowAHorizontalLineAlong)
{
  flLine& line = AddLine(*layout, SPoint(0, 1000), SPoint(1000, 1000));
  const flLine& below = AddLine(*layout, SPoint(0, 500), SPoint(1000, 500));
  // Lies above the moved line and has to stay; it appears in no command below.
  AddLine(*layout, SPoint(0, 1500), SPoint(1000, 1500));
  // A vertical line counts as below if it ends lower than 144 twips above the moved line. The
  // short one ends one unit under that limit and goes along; the tall one passes it and stays.
  const std::int32_t h = 1000 + scale.TwipsToLogical(144);
  const flLine& shortVertical = AddLine(*layout, SPoint(300, 500), SPoint(300, h - 1));
  flLine& tallVertical = AddLine(*layout, SPoint(600, 0), SPoint(600, 10000));
  // Makes sure the tall line really reaches above the limit at this scale, as the case would
  // otherwise test nothing.
  ASSERT_LT(h, 10000);
  // At 0.05 of 10000 the tag sits at y 500, below the moved line, so it slides although its own
  // line stays. The next tag sits at y 8000 and does not move.
  const flInline& lowTag = AddTag(*layout, tallVertical, 0.05, 100.0);
  AddTag(*layout, tallVertical, 0.8, 100.0);
  const DWORD lowBox = AddBox(*formLines, SRect(0, 900, 100, 800));
  // This box spans 1100 to 1200, above the line at 1000, and is left where it is.
  AddBox(*formLines, SRect(0, 1200, 100, 1100));
  const DWORD lowEntry = AddBox(*formEntry, SRect(200, 100, 300, 0));

  // Control cancels the tenfold step of Shift, so the offset is one step of 3 units downwards.
  Press(line, kVkDown, 1, event_mouse::kShift | event_mouse::kControl);
  const std::vector<DWORD> base{rows->Qry_Id(), layout->Qry_Id()};
  auto pathOf = [&base](DWORD id) {
    std::vector<DWORD> path = base;
    path.push_back(id);
    return path;
  };
  // Horizontal lines bring a recalculation with them; the vertical line and the boxes are offset
  // alone. The assertion keeps the loop below within the list.
  ASSERT_EQ(machine.commands.size(), 8u);
  // The tag slides at once, so its record comes first (undone last, on a line back in place).
  const std::vector<std::pair<std::string, std::vector<DWORD>>> expected = {
      {"kCmdMorphShape", pathOf(lowTag.Qry_Id())},      {"kCmdOffset", pathOf(line.Qry_Id())},
      {"kCmdRecalcFormLayout", pathOf(line.Qry_Id())},  {"kCmdOffset", pathOf(below.Qry_Id())},
      {"kCmdRecalcFormLayout", pathOf(below.Qry_Id())}, {"kCmdOffset", pathOf(shortVertical.Qry_Id())},
      {"kCmdOffset", {formLines->Qry_Id(), lowBox}},    {"kCmdOffset", {formEntry->Qry_Id(), lowEntry}},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(machine.commands[i].kind, expected[i].first) << i;
    EXPECT_EQ(machine.commands[i].path, expected[i].second) << i;
    if (machine.commands[i].kind == "kCmdOffset") {
      EXPECT_EQ(machine.commands[i].offset, SPoint(0, -3)) << i << ": one plain step with Ctrl";
    }
  }
  // Commands for other shapes are recorded under their own paths, so the line has to put its own
  // path back for whoever uses the machine next.
  EXPECT_EQ(machine.path, pathOf(line.Qry_Id())) << "the path is restored";
}

TEST_F(flLineKeysTest, WithoutItsLayoutALineStillCarriesTheFormLayersShapes)
{
  flLine line(SPoint(0, 1000), SPoint(1000, 1000));
  line.SetId(77);
  const DWORD lowBox = AddBox(*formLines, SRect(0, 900, 100, 800));
  // No layout has the id 999 in the rows layer, so looking it up fails, while the form layers can
  // still be reached through the drawing.
  machine.path = {rows->Qry_Id(), 999, 77};
  SDC dc(&device, scale, false);
  kDrawWndContext context(nullptr, &dc);
  event_keyboard event(event_keyboard::kKeyDown, kVkDown, 1, &context, event_mouse::kShift | event_mouse::kControl);
  line.Ntfy_event(event, machine);
  ASSERT_EQ(machine.commands.size(), 3u);
  // The box comes third, after two other commands whose contents are not checked here.
  EXPECT_EQ(machine.commands[2].path, (std::vector<DWORD>{formLines->Qry_Id(), lowBox}));
}

// Starts a drag of the line inside its layout from its place and moves it to the point.
void DragLine(FakeFormLayout& layout, flLine& line, std::int32_t kind, const SPoint& from, const SPoint& to,
              unsigned keys, kDrawWndContext* context = nullptr)
{
  // Has to come first: every move starts again from the state saved here.
  layout.BeginDrag();
  ksDragTracker* tracker = line.Qry_Style().Exec_BeginDragTracker(line, line.Qry_Bounds(), kind, from);
  // Leaves this helper and not the test that called it, so the caller's checks still run after a
  // failure.
  ASSERT_NE(tracker, nullptr);
  // Handle 0 is the start grip. The end grip takes 1, and so does dragging the whole line.
  tracker->SetHandleIndex(kind == flLine::kDragStartGrip ? 0 : 1);
  event_mouse move(context, event_mouse::kMove, event_mouse::kLeftButton | keys, to, from);
  line.Exec_DragMove(move, &layout);
}

TEST(flLineDrag, AHorizontalLineMovesOnlyUpAndDownUnlessAltIsHeld)
{
  struct Case {
    const char* name;
    unsigned keys;
    SPoint start;
  };
  const Case cases[] = {{"plain", 0, SPoint(0, 300)}, {"with Alt", event_mouse::kAlt, SPoint(200, 300)}};
  for (const Case& c : cases) {
    FakeFormLayout layout;
    flLine& line = AddLine(layout, SPoint(0, 0), SPoint(1000, 0));
    AddLine(layout, SPoint(0, 2000), SPoint(1000, 2000));
    // The pointer moves by (200, 300). Without Alt a horizontal line takes just the 300 upwards;
    // with Alt it takes both.
    DragLine(layout, line, flLine::kDragWhole, SPoint(500, 0), SPoint(700, 300), c.keys);
    EXPECT_EQ(line.Qry_Start(), c.start) << c.name;
    EXPECT_EQ(line.Qry_JoinedLine().Qry_Start(), c.start) << c.name << ": the layout recalculated";
  }
}

TEST(flLineDrag, EachStepStartsFromTheDragStart)
{
  FakeFormLayout layout;
  flLine& line = AddLine(layout, SPoint(0, 0), SPoint(1000, 0));
  DragLine(layout, line, flLine::kDragWhole, SPoint(500, 0), SPoint(500, 300), 0);
  // Still measured from the same starting point (500, 0), so this move asks for 100 in total and
  // not for 100 more.
  event_mouse again(nullptr, event_mouse::kMove, event_mouse::kLeftButton, SPoint(500, 100), SPoint(500, 0));
  line.Exec_DragMove(again, &layout);
  EXPECT_EQ(line.Qry_Start(), SPoint(0, 100)) << "not 400: the step began again from the drag start";
}

TEST(flLineDrag, AnEndDraggedNearAnotherLineLandsOnItAndShowsAMarker)
{
  RegisterClosedFigureShape();
  const kDgmScale scale;
  CBitmap bitmap{20, 20, 32};
  CDC device = CDC::ForBitmap(bitmap, 96);
  SDC dc(&device, scale, false);
  // One unit to a pixel, so that the reach of 9 pixels is also 9 units.
  MapUnitsPerPixel(dc, 1, 1);
  kDrawWndContext context(nullptr, &dc);
  FakeFormLayout layout;
  AddLine(layout, SPoint(0, 0), SPoint(1000, 0));
  flLine& stem = AddLine(layout, SPoint(500, 600), SPoint(500, 1200));
  layout.BeginDrag();
  ksDragTracker* tracker =
      stem.Qry_Style().Exec_BeginDragTracker(stem, stem.Qry_Bounds(), flLine::kDragStartGrip, SPoint(500, 600));
  tracker->SetHandleIndex(0);
  // 8 units (8 pixels) above the bar's edge: within 9 pixels; far enough aside to meet no axis.
  event_mouse move(&context, event_mouse::kMove, event_mouse::kLeftButton, SPoint(600, 13), SPoint(500, 600));
  stem.Exec_DragMove(move, &layout);
  // The end lands on the bar's centre line at y 0 and not on its edge; x 600 is kept from the
  // pointer.
  EXPECT_EQ(stem.Qry_Start(), SPoint(600, 0));
  // The move reports back through the event that both coordinates were caught.
  EXPECT_TRUE(move.xSnapped && move.ySnapped);
  EXPECT_NE(context.TakeMarker(), nullptr);
  // The joint is found during the drag itself, with no separate call to rejoin.
  EXPECT_EQ(stem.Qry_Flag(flLine::kFlagSet, flLine::kStartJoined), flLine::kStartJoined);
}

TEST(flLineDrag, AnEndDraggedWithControlTurnsIn15DegreeSteps)
{
  FakeFormLayout layout;
  flLine& line = AddLine(layout, SPoint(0, 0), SPoint(1000, 0));
  // Aim 20 degrees above the line at a distance of 1000.
  const double aim = 20.0 * std::numbers::pi / 180.0;
  DragLine(layout, line, flLine::kDragEndGrip, SPoint(1000, 0),
           SPoint(static_cast<int>(1000 * std::cos(aim)), static_cast<int>(1000 * std::sin(aim))),
           event_mouse::kControl);
  const SPoint end = line.Qry_End();
  const double degrees = std::atan2(end.y, end.x) * 180.0 / std::numbers::pi;
  // The end is held in whole units, so angle and length can be slightly off; both checks allow for
  // that.
  EXPECT_NEAR(degrees, 15.0, 0.2);
  // Turning keeps the line's length of 1000 and changes just its direction.
  EXPECT_NEAR(std::hypot(end.x, end.y), 1000.0, 1.5);
}
}  // namespace flline_test
