// The light sequence: its archive record, where the layouts put the housing and the lights, the drops
// that set them, and what a click, the alignment menu, Remove and Delete do in the form entry window.

#include "forms/graphics/fiLtSeq.h"

#include "afx/ArchiveCollections.h"
#include "afx/CArchiveException.h"
#include "core/commands/FormEntryCommands.h"
#include "forms/items/ItemEditing.h"
#include "forms/tests/ArchiveBytes.h"
#include "forms/tests/FormPageFixture.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/styles/ksText.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace fi_ltseq_test {

using Lights = std::vector<WORD>;
using Points = std::vector<SPoint>;

// The light most tests start from: shape code 0 is the ball, and white is the one colour here that
// gets no letter. Coloured or turned lights therefore stand out in the results.
constexpr WORD White = fiLtSeq::MakeLight(fiLtSeq::kWhite, 0);

// The figure that gives exactly these bounds (an item without a line widens its figure by one); a
// polygon, whose corners stay where they are put even for odd extents.
std::unique_ptr<cfPolyg> Bounded(const SRect& bounds)
{
  // Y grows upwards, so top is the larger value and shrinking the box means lowering top and
  // raising bottom. For bounds (0, 6000, 2000, 0) the corners lie at x 1 and 1999, y 1 and 5999.
  const std::int32_t l = bounds.left + 1;
  const std::int32_t t = bounds.top - 1;
  const std::int32_t r = bounds.right - 1;
  const std::int32_t b = bounds.bottom + 1;
  return std::make_unique<cfPolyg>(SPointArray{SPoint(l, b), SPoint(r, b), SPoint(r, t), SPoint(l, t)});
}

// Gives each test a real item on a form page and sends it events through Ntfy_event, the entry the
// tests share for drops, clicks and commands. Changes of value are judged by the steps the fake
// machine collects. The entry flag on the fixture's dc decides whether the item behaves as in the
// form entry window, so tests of that window set it first.
class fiLtSeqTest : public FormPageFixture {
protected:
  // The figure is swapped for the exact polygon before the lights are set, because tests read the
  // housing and the light shapes straight after this call without drawing. The bounds check stops
  // a wrong figure from showing up later as a puzzling layout error.
  fiLtSeq& Add(const SRect& bounds, Lights lights, int layout, BYTE alignment = fiLtSeq::kAlignCentre)
  {
    fiLtSeq& item = AddKind<fiLtSeq>(cfRect(bounds), "Signal");
    item.Exec_AdoptFigure(Bounded(bounds));
    EXPECT_EQ(item.Qry_Bounds(), bounds);
    item.SetLights(std::move(lights), layout, alignment);
    return item;
  }
  // The default point is the centre of the 2000 by 6000 item that most tests use. Only the first
  // of the five data strings is filled.
  void Drop(fiLtSeq& item, FakeCmdMachine& machine, const char* keyword, const std::string& data,
            const SPoint& point = SPoint(1000, 3000))
  {
    event_OLEDrag drop(&context, event_OLEDrag::kDrop, point, nullptr, keyword, {data, "", "", "", ""});
    item.Ntfy_event(drop, machine);
  }
  void Click(fiLtSeq& item, FakeCmdMachine& machine, const SPoint& point, int kind = event_mouse::kFormLeftDown)
  {
    event_mouse click(&context, kind, 0, point, point);
    item.Ntfy_event(click, machine);
  }
  void Command(fiLtSeq& item, FakeCmdMachine& machine, UINT command)
  {
    event_cmd event(command, &context);
    item.Ntfy_event(event, machine);
  }
};

// --- Archive ---

TEST_F(fiLtSeqTest, TheConstructorsStartWithThreeWhiteLightsOrNone)
{
  // The default constructor is the one the archive tests load into. Its three lights differ in
  // shape code, 0 to 2, so a load has to replace them.
  const fiLtSeq loaded;
  EXPECT_EQ(loaded.Qry_Lights(), (Lights{White, fiLtSeq::MakeLight(0, 1), fiLtSeq::MakeLight(0, 2)}));
  EXPECT_EQ(loaded.Qry_LayoutKind(), fiLtSeq::kVertical);
  EXPECT_EQ(loaded.Qry_Alignment(), fiLtSeq::kAlignCentre);
  const fiLtSeq drawn(cfRect(SRect(0, 100, 100, 0)), "New");
  EXPECT_TRUE(drawn.Qry_Lights().empty());
  EXPECT_NE(drawn.Qry_Flag(formItem::kFlagSet, formItem::kMouseResponsive), 0u);
  EXPECT_FALSE(drawn.Qry_XmlOutputEnabled());
  EXPECT_EQ(drawn.Qry_TypeNameId(), 5105u);
}

// Each stored value differs from the constructor's default: two lights instead of three, cluster
// instead of vertical, end instead of centre. A field that was skipped on loading would therefore
// fail its check.
TEST_F(fiLtSeqTest, TheRecordKeepsLightsLayoutAndAlignmentAndRebuildsTheShapes)
{
  fiLtSeq& item = Add(SRect(0, 6000, 2000, 0), {fiLtSeq::MakeLight(fiLtSeq::kRed, 0), fiLtSeq::MakeLight(1, 3)},
                      fiLtSeq::kCluster, fiLtSeq::kAlignEnd);
  const ArchiveBytes bytes = Archived([&](CArchive& ar) { item.Serialize(ar); });
  fiLtSeq loaded;
  LoadArchived(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_EQ(loaded.Qry_Lights(), item.Qry_Lights()) << "read over the default lights, not after them";
  EXPECT_EQ(loaded.Qry_LayoutKind(), fiLtSeq::kCluster);
  EXPECT_EQ(loaded.Qry_Alignment(), fiLtSeq::kAlignEnd);
  EXPECT_EQ(loaded.Qry_Property(formItem::kPropName), "Signal");
  ASSERT_NE(loaded.Qry_Housing(), nullptr) << "the shapes are built after loading";
  EXPECT_EQ(loaded.Qry_LightShapes().size(), 2u);
  // Both lights are coloured, so there are as many letters as lights.
  EXPECT_EQ(loaded.Qry_LetterShapes().size(), 2u);

  // A clone has to carry the lights and the alignment over and have a housing of its own without
  // being drawn first.
  const std::unique_ptr<kShape> copy = item.Clone();
  const auto* cloned = dynamic_cast<const fiLtSeq*>(copy.get());
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->Qry_Lights(), item.Qry_Lights());
  EXPECT_EQ(cloned->Qry_Alignment(), fiLtSeq::kAlignEnd);
  EXPECT_NE(cloned->Qry_Housing(), nullptr);
}

// Writes the record by hand in the order the loader reads it: schema byte, base item, lights,
// layout byte. Nothing follows the layout, so a loader that expected an alignment byte for schema
// 0 or 1 would run off the end.
TEST_F(fiLtSeqTest, OlderRecordsHaveNoAlignmentByteAndAreCentred)
{
  fiLtSeq source(cfRect(SRect(0, 100, 100, 0)), "Old");
  for (const BYTE schema : {BYTE{0}, BYTE{1}}) {
    const ArchiveBytes bytes = Archived([&](CArchive& ar) {
      ar << schema;
      // The qualified call writes the base item's part alone; a plain Serialize would write the
      // whole current record, with its own schema byte, in the middle of this one.
      source.formItem::Serialize(ar);
      WriteValues(ar, Lights{fiLtSeq::MakeLight(fiLtSeq::kGreen, 0)});
      ar << static_cast<BYTE>(fiLtSeq::kHorizontal);
    });
    fiLtSeq loaded;
    LoadArchived(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.Qry_Lights(), Lights{fiLtSeq::MakeLight(fiLtSeq::kGreen, 0)}) << int(schema);
    EXPECT_EQ(loaded.Qry_LayoutKind(), fiLtSeq::kHorizontal) << int(schema);
    EXPECT_EQ(loaded.Qry_Alignment(), fiLtSeq::kAlignCentre) << int(schema);
  }
}

TEST_F(fiLtSeqTest, ACountLargerThanTheBytesLeftIsRefused)
{
  fiLtSeq source(cfRect(SRect(0, 100, 100, 0)), "Big");
  const ArchiveBytes bytes = Archived([&](CArchive& ar) {
    ar << fiLtSeq::kLtSeqSchema;
    source.formItem::Serialize(ar);
    // An archive count that does not fit a WORD is written as 0xFFFF followed by a DWORD. Here it
    // announces 0x7FFFFFFF lights while two follow, so the loader must compare the count with the
    // remaining bytes before it allocates.
    ar << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(0x7FFFFFFF) << White << White;
  });
  fiLtSeq loaded;
  EXPECT_THROW(LoadArchived(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), CArchiveException);
  // The three default lights are gone too: a refused load leaves the item empty.
  EXPECT_TRUE(loaded.Qry_Lights().empty()) << "nothing was read";
}

// --- Layout ---

struct LayoutCase {
  const char* name;
  SRect bounds;
  // May be smaller than the number of positions: a cluster lays out five places even for three
  // lights.
  int count;
  int layout;
  BYTE alignment;
  // The space around and between the lights. Three in a column 6000 high leave a twentieth, 300;
  // four leave a fortieth, 150.
  std::int32_t gap;
  // What the gaps leave of the length, shared among the lights and truncated: (6000 - 5 * 150) / 4
  // is 1312.5 and gives 1312.
  std::int32_t diameter;
  // One gap more than the lights on every side, so it may reach beyond the item: 1600 + 2 * 300 =
  // 2200 about centre 1000 runs from -100 to 2100.
  SRect housing;
  // Centres in the order of the lights. In the first case the top one is at 6000 - 300 - 800 =
  // 4900 and each next one is a diameter and a gap, 1900, lower. The cluster goes top, then down
  // the left side, then down the right.
  Points positions;
};

// Alignment shifts the centre by half the difference between the item's extent and the housing's:
// 4000 against 2200 shifts by 900, from 2000 to 2900. A housing wider than the item gives a
// negative shift: 2001 - 2200 = -199 halves to -99, so the centre is 901, where rounding down
// would give 900. In the same way the centre -8001 / 2 becomes -4000, not -4001.
const LayoutCase kLayoutCases[] = {
    {"column of three, gap H/20",
     SRect(0, 6000, 2000, 0),
     3,
     fiLtSeq::kVertical,
     fiLtSeq::kAlignCentre,
     300,
     1600,
     SRect(-100, 6000, 2100, 0),
     {SPoint(1000, 4900), SPoint(1000, 3000), SPoint(1000, 1100)}},
    {"column of four, gap H/40, truncated",
     SRect(0, 6000, 2000, 0),
     4,
     fiLtSeq::kVertical,
     fiLtSeq::kAlignCentre,
     150,
     1312,
     SRect(194, 6000, 1806, 0),
     {SPoint(1000, 5194), SPoint(1000, 3732), SPoint(1000, 2270), SPoint(1000, 808)}},
    {"row of four, gap W/40",
     SRect(0, 2000, 8000, 0),
     4,
     fiLtSeq::kHorizontal,
     fiLtSeq::kAlignCentre,
     200,
     1750,
     SRect(0, 2075, 8000, -75),
     {SPoint(1075, 1000), SPoint(3025, 1000), SPoint(4975, 1000), SPoint(6925, 1000)}},
    {"cluster of three keeps five positions",
     SRect(0, 6000, 4000, 0),
     3,
     fiLtSeq::kCluster,
     fiLtSeq::kAlignCentre,
     200,
     1733,
     SRect(-33, 6000, 4033, 0),
     {SPoint(2000, 4934), SPoint(1034, 3001), SPoint(1034, 1068), SPoint(2967, 3001), SPoint(2967, 1068)}},
    {"a negative centre truncates toward zero",
     SRect(-6001, 0, -2000, -6001),
     1,
     fiLtSeq::kVertical,
     fiLtSeq::kAlignCentre,
     300,
     5401,
     SRect(-7000, 0, -1000, -6000),
     {SPoint(-4000, -3000)}},
    {"a negative shift truncates toward zero",
     SRect(0, 6000, 2001, 0),
     3,
     fiLtSeq::kVertical,
     fiLtSeq::kAlignEnd,
     300,
     1600,
     SRect(-199, 6000, 2001, 0),
     {SPoint(901, 4900), SPoint(901, 3000), SPoint(901, 1100)}},
    {"column aligned right is flush with the right edge",
     SRect(0, 6000, 4000, 0),
     3,
     fiLtSeq::kVertical,
     fiLtSeq::kAlignEnd,
     300,
     1600,
     SRect(1800, 6000, 4000, 0),
     {SPoint(2900, 4900), SPoint(2900, 3000), SPoint(2900, 1100)}},
    {"column aligned left is flush with the left edge",
     SRect(0, 6000, 4000, 0),
     3,
     fiLtSeq::kVertical,
     fiLtSeq::kAlignStart,
     300,
     1600,
     SRect(0, 6000, 2200, 0),
     {SPoint(1100, 4900), SPoint(1100, 3000), SPoint(1100, 1100)}},
    {"row aligned top is flush with the top edge",
     SRect(0, 4000, 8000, 0),
     4,
     fiLtSeq::kHorizontal,
     fiLtSeq::kAlignStart,
     200,
     1750,
     SRect(0, 4000, 8000, 1850),
     {SPoint(1075, 2925), SPoint(3025, 2925), SPoint(4975, 2925), SPoint(6925, 2925)}},
    {"row aligned bottom is flush with the bottom edge",
     SRect(0, 4000, 8000, 0),
     4,
     fiLtSeq::kHorizontal,
     fiLtSeq::kAlignEnd,
     200,
     1750,
     SRect(0, 2150, 8000, 0),
     {SPoint(1075, 1075), SPoint(3025, 1075), SPoint(4975, 1075), SPoint(6925, 1075)}},
};

TEST_F(fiLtSeqTest, TheLayoutsPlaceTheHousingAndTheLights)
{
  for (const LayoutCase& c : kLayoutCases) {
    SCOPED_TRACE(c.name);
    fiLtSeq& item = Add(c.bounds, Lights(c.count, White), c.layout, c.alignment);
    const fiLtSeq::Layout layout = item.Qry_Layout();
    EXPECT_EQ(layout.gap, c.gap);
    EXPECT_EQ(layout.diameter, c.diameter);
    EXPECT_EQ(layout.housing, c.housing);
    EXPECT_EQ(layout.positions, c.positions);
    ASSERT_NE(item.Qry_Housing(), nullptr);
    // The figure that is drawn has to agree with the computed layout, not just the numbers in it.
    EXPECT_EQ(item.Qry_Housing()->Qry_Figure()->Qry_BoundingRect(), c.housing);
    // Shapes exist for lights, not for places: the cluster of three has five positions but three
    // shapes.
    EXPECT_EQ(item.Qry_LightShapes().size(), std::min<std::size_t>(c.count, c.positions.size()));
  }
  EXPECT_TRUE(AddKind<fiLtSeq>(cfRect(SRect(0, 100, 100, 0)), "Empty").Qry_Layout().positions.empty());
}

TEST_F(fiLtSeqTest, BallsAreCirclesArrowsAreTurnedTemplatesAndColouredLightsGetLetters)
{
  fiLtSeq& item = Add(SRect(0, 6000, 2000, 0),
                      {fiLtSeq::MakeLight(fiLtSeq::kRed, 0), fiLtSeq::MakeLight(fiLtSeq::kGreen, 3),
                       fiLtSeq::MakeLight(fiLtSeq::kWhite, 5)},
                      fiLtSeq::kVertical);
  const auto& shapes = item.Qry_LightShapes();
  ASSERT_EQ(shapes.size(), 3u);
  const auto* ball = dynamic_cast<const cfCirc*>(shapes[0]->Qry_Figure());
  ASSERT_NE(ball, nullptr);
  // The top light's centre is (1000, 4900) and half the diameter is 800, which gives x 200 to 1800
  // and y 4100 to 5700.
  EXPECT_EQ(ball->Qry_BoundingRect(), SRect(200, 5700, 1800, 4100));
  viColor fill;
  ASSERT_TRUE(shapes[0]->Qry_Style().Qry_FillColor(fill));
  EXPECT_EQ(fill.Qry_RGB(), 0x0000FFu) << "red as COLORREF";
  // Code 3 is the template upright: 1600 high and a third as wide, centred on the position.
  const SRect up = shapes[1]->Qry_Figure()->Qry_BoundingRect();
  // The tolerance of one leaves room for rounding when the template is scaled and turned; a third
  // of 1600 is 533.33.
  EXPECT_NEAR(up.Height(), 1600, 1);
  EXPECT_NEAR(up.Width(), 533, 1);
  EXPECT_NEAR((up.left + up.right) / 2, 1000, 1);
  EXPECT_NEAR((up.top + up.bottom) / 2, 3000, 1);
  // Code 5 is turned a quarter clockwise: lying on its side.
  const SRect side = shapes[2]->Qry_Figure()->Qry_BoundingRect();
  EXPECT_NEAR(side.Width(), 1600, 1);
  EXPECT_NEAR(side.Height(), 533, 1);
  ASSERT_TRUE(shapes[2]->Qry_Style().Qry_FillColor(fill));
  EXPECT_EQ(fill.Qry_RGB(), 0xFFFFFFu);

  const auto& letters = item.Qry_LetterShapes();
  // Letters are packed, so an index here counts coloured lights, not lights. The two indexes agree
  // in this test because the white light comes last.
  ASSERT_EQ(letters.size(), 2u) << "white lights have no letter";
  EXPECT_EQ(letters[0]->GetName(), "R");
  // The 2 is the one unit that an item without a line adds to its figure on each side.
  EXPECT_EQ(letters[0]->Qry_Bounds().Width(), 1600 + 2) << "a ball's letter box is the ball's square";
  const auto fontHeight = [](const kCfTxt& letter) {
    LOGFONT font;
    letter.Qry_Style().Qry_Text()->Qry_Font(font);
    return font.lfHeight;
  };
  // Three fifths of the 1600 diameter; the arrow's letter below gets a third, 533, to fit its
  // narrower shape.
  EXPECT_EQ(fontHeight(*letters[0]), 960);
  EXPECT_EQ(letters[1]->GetName(), "G");
  EXPECT_EQ(fontHeight(*letters[1]), 533) << "an arrow's letter is a third";
  EXPECT_EQ(letters[1]->Qry_Center(), SPoint(1000, 3000));
}

// The cached shapes are tied to the item's centre. Comparing the housing pointer tells a kept
// shape from an equal one that was built again.
TEST_F(fiLtSeqTest, AMovedCentreRebuildsTheShapesAndAResizeAroundItDoesNot)
{
  fiLtSeq& item = Add(SRect(0, 6000, 2000, 0), Lights(3, White), fiLtSeq::kVertical);
  dc.SetFormEntryFlag(true);
  item.Draw(dc);
  const kCfWrap* housing = item.Qry_Housing();
  // Twice as wide and twice as high, but the centre is still (1000, 3000).
  item.Exec_AdoptFigure(Bounded(SRect(-1000, 9000, 3000, -3000)));
  item.Draw(dc);
  EXPECT_EQ(item.Qry_Housing(), housing) << "the same centre keeps the cached shapes";
  // The original size again, moved 1000 to the right, so the middle light has to follow from x
  // 1000 to 2000.
  item.Exec_AdoptFigure(Bounded(SRect(1000, 6000, 3000, 0)));
  item.Draw(dc);
  ASSERT_NE(item.Qry_Housing(), nullptr);
  EXPECT_EQ(item.Qry_LightShapes()[1]->Qry_Center(), SPoint(2000, 3000)) << "rebuilt about the new centre";
}

// --- Drops ---

TEST_F(fiLtSeqTest, LayoutDropsSetTheLayoutCountAndOneColour)
{
  const WORD Red = fiLtSeq::MakeLight(fiLtSeq::kRed, 0);
  // The data is a layout letter, a count and an optional colour letter with a position counted
  // from 1: D5G5 is a cluster of five whose fifth light is green. The count is held between 1 and
  // 7, so V9 gives seven and V0 one, and a missing count gives one. Colour letters may be lower
  // case; an unknown letter or a position past the last light leaves all of them white. Empty data
  // means a single vertical light.
  const struct {
    const char* data;
    int layout;
    Lights lights;
  } cases[] = {
      {"H4", fiLtSeq::kHorizontal, Lights(4, White)},
      {"D5G5", fiLtSeq::kCluster, {White, White, White, White, fiLtSeq::MakeLight(fiLtSeq::kGreen, 0)}},
      {"D3", fiLtSeq::kCluster, Lights(3, White)},
      {"V9", fiLtSeq::kVertical, Lights(7, White)},
      {"V0", fiLtSeq::kVertical, Lights(1, White)},
      {"V3R1", fiLtSeq::kVertical, {Red, White, White}},
      {"V3r2", fiLtSeq::kVertical, {White, Red, White}},
      {"V3R9", fiLtSeq::kVertical, Lights(3, White)},
      {"V3Q1", fiLtSeq::kVertical, Lights(3, White)},
      {"H", fiLtSeq::kHorizontal, Lights(1, White)},
      {"", fiLtSeq::kVertical, Lights(1, White)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    // Starts as a cluster with one red, turned light, so both layout and lights must be replaced
    // in every case, even by empty data.
    fiLtSeq& item = Add(SRect(0, 6000, 2000, 0), {fiLtSeq::MakeLight(fiLtSeq::kRed, 4)}, fiLtSeq::kCluster);
    FakeCmdMachine machine = MachineFor(item);
    Drop(item, machine, "TRSIG_LAYOUT", c.data);
    EXPECT_EQ(item.Qry_LayoutKind(), c.layout);
    EXPECT_EQ(item.Qry_Lights(), c.lights);
    EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5520"});
    // The step restores the item as it was.
    fiLtSeq restored;
    // The snapshot has to be taken before the drop changes anything; loading it into a fresh item
    // brings back the red light with code 4.
    LoadObjectFromGlobalMem(restored, machine.commands.front().snapshot);
    EXPECT_EQ(restored.Qry_Lights(), Lights{fiLtSeq::MakeLight(fiLtSeq::kRed, 4)});
  }
}

TEST_F(fiLtSeqTest, ALightTypeDropTurnsTheNearestLightIntoThatShape)
{
  fiLtSeq& item =
      Add(SRect(0, 6000, 2000, 0), {White, fiLtSeq::MakeLight(fiLtSeq::kYellow, 0), White}, fiLtSeq::kVertical);
  FakeCmdMachine machine = MachineFor(item);
  // The point is 500 across and 300 up from the middle light, about 583 away and so within the
  // radius of 800. The next light is more than 1600 away.
  Drop(item, machine, "TRSIG_BALLTYPE", "3", SPoint(1500, 3300));
  EXPECT_EQ(item.Qry_Lights()[1], fiLtSeq::MakeLight(fiLtSeq::kYellow, 3)) << "the colour is kept";
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5521"});
  EXPECT_NEAR(item.Qry_LightShapes()[1]->Qry_Figure()->Qry_BoundingRect().Width(), 533, 1) << "rebuilt as an arrow";

  // 800 from the centre is not closer than half the diameter.
  Drop(item, machine, "TRSIG_BALLTYPE", "5", SPoint(1800, 4900));
  EXPECT_EQ(item.Qry_Lights()[0], White);
  // The point is exactly on a light and the data would be valid, so the keyword alone must turn
  // this drop away.
  Drop(item, machine, "SETPROPERTY", "5", SPoint(1000, 4900));
  EXPECT_EQ(item.Qry_Lights()[0], White);
  EXPECT_EQ(machine.commands.size(), 1u) << "nothing changed, nothing recorded";
}

TEST_F(fiLtSeqTest, OnlyItsDropsInsideTheFigureAreAcceptedWithOutlines)
{
  fiLtSeq& item = Add(SRect(0, 6000, 2000, 0), Lights(3, White), fiLtSeq::kVertical);
  const auto target = [&](const char* keyword, const SPoint& point) {
    event_OLEDrag over(&context, event_OLEDrag::kDragOver, point, nullptr, keyword, {});
    return item.Qry_DropTarget(over) == &item;
  };
  EXPECT_TRUE(target("TRSIG_LAYOUT", SPoint(1000, 3000)));
  // No light is near: the closest centre, (1000, 1100), is about 1345 away. Acceptance depends on
  // the keyword and the figure; the light is looked for when the outline is built.
  EXPECT_TRUE(target("TRSIG_BALLTYPE", SPoint(100, 100)));
  EXPECT_FALSE(target("TRSIG_LAYOUT", SPoint(2500, 3000))) << "outside the figure";
  EXPECT_FALSE(target("LINKEV", SPoint(1000, 3000)));

  // The same three pixels and a half again that DropFeedbackWidth uses, with a touch factor of 1.
  const double width = std::round(dc.Qry_WorldUnitsPerPixel() * 4.5);
  event_OLEDrag layout(&context, event_OLEDrag::kDragOver, SPoint(1000, 3000), nullptr, "TRSIG_LAYOUT", {});
  // Exec_Drop hands over a new outline shape that the caller must delete.
  const std::unique_ptr<kShape> box(item.Exec_Drop(layout));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(dynamic_cast<kCfWrap&>(*box).Qry_Figure()->Qry_BoundingRect(), item.Qry_Bounds());
  EXPECT_EQ(box->Qry_Style().Qry_RawProfile(), static_cast<WORD>(width));
  event_OLEDrag light(&context, event_OLEDrag::kDragOver, SPoint(1100, 1000), nullptr, "TRSIG_BALLTYPE", {});
  const std::unique_ptr<kShape> circle(item.Exec_Drop(light));
  ASSERT_NE(circle, nullptr);
  // The drag is about 141 from the lowest light at (1000, 1100), so the outline is that light's
  // circle, 800 to each side, and not one around the pointer.
  EXPECT_EQ(dynamic_cast<kCfWrap&>(*circle).Qry_Figure()->Qry_BoundingRect(), SRect(200, 1900, 1800, 300));
  // Halfway between the centres at 3000 and 1100, the point is 950 from both, beyond the radius of
  // 800.
  event_OLEDrag between(&context, event_OLEDrag::kDragOver, SPoint(1000, 2050), nullptr, "TRSIG_BALLTYPE", {});
  EXPECT_EQ(item.Exec_Drop(between), nullptr) << "no light within half a diameter";
}

// --- The form entry window ---

TEST_F(fiLtSeqTest, AClickStepsTheColourOfTheLightHitAndKeepsItsShape)
{
  dc.SetFormEntryFlag(true);
  fiLtSeq& item =
      Add(SRect(0, 6000, 2000, 0),
          {fiLtSeq::MakeLight(fiLtSeq::kRed, 0), fiLtSeq::MakeLight(fiLtSeq::kGreen, 3), White}, fiLtSeq::kVertical);
  FakeCmdMachine machine = MachineFor(item);
  Click(item, machine, SPoint(1000, 4900));
  EXPECT_EQ(item.Qry_Lights()[0], White) << "red steps round to white";
  // Inside the upright arrow's shaft.
  Click(item, machine, SPoint(1130, 3000), event_mouse::kFormLeftDoubleClick);
  EXPECT_EQ(item.Qry_Lights()[1], fiLtSeq::MakeLight(fiLtSeq::kYellow, 3)) << "still an arrow";
  EXPECT_EQ(item.Qry_LetterShapes().size(), 1u) << "rebuilt: only the yellow light has a letter";
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5168", "kCmdMorphShape 5168"}));
  // Y 2050 falls in the gap between the middle and the lowest light, so no light is hit.
  Click(item, machine, SPoint(1000, 2050));
  Click(item, machine, SPoint(1000, 1100), event_mouse::kFormLeftUp);
  EXPECT_EQ(machine.commands.size(), 2u) << "between the lights, and a release, change nothing";
  EXPECT_FALSE(windowLog.empty()) << "the item is repainted";

  // The third light is still white, so a press that stepped its colour would show.
  dc.SetFormEntryFlag(false);
  Click(item, machine, SPoint(1000, 1100), event_mouse::kLeftDown);
  EXPECT_EQ(item.Qry_Lights()[2], White) << "the diagram editor selects, it does not step colours";
}

TEST_F(fiLtSeqTest, TheRightButtonOpensTheLayoutsAlignmentMenuOnlyWithLights)
{
  dc.SetFormEntryFlag(true);
  const struct {
    const char* name;
    int layout;
    int count;
    int menu;
  } cases[] = {{"column", fiLtSeq::kVertical, 2, 2578},
               {"cluster", fiLtSeq::kCluster, 5, 2578},
               {"row", fiLtSeq::kHorizontal, 3, 2579},
               {"no lights", fiLtSeq::kVertical, 0, 0}};
  for (const auto& c : cases) {
    // The context is shared by all cases; without clearing it, the case without lights would still
    // see the row's menu.
    context.ClearContextMenu();
    fiLtSeq& item = Add(SRect(0, 6000, 6000, 0), Lights(c.count, White), c.layout);
    FakeCmdMachine machine = MachineFor(item);
    Click(item, machine, SPoint(3000, 3000), event_mouse::kFormRightUp);
    EXPECT_EQ(context.Qry_ContextMenu(), c.menu) << c.name;
  }
  EXPECT_EQ(AddKind<fiLtSeq>().Qry_ContextMenuId(), 2577u);
}

TEST_F(fiLtSeqTest, AlignmentCommandsMoveTheHousingAndCenterRestoresIt)
{
  dc.SetFormEntryFlag(true);
  fiLtSeq& item = Add(SRect(0, 6000, 4000, 0), Lights(3, White), fiLtSeq::kVertical);
  FakeCmdMachine machine = MachineFor(item);
  Command(item, machine, Commands::kItemAlignRight);
  EXPECT_EQ(item.Qry_Housing()->Qry_Figure()->Qry_BoundingRect().right, 4000);
  // On a row, top is a valid command that selects the start alignment, so a column that obeyed it
  // would no longer be at the end.
  Command(item, machine, Commands::kItemAlignTop);
  EXPECT_EQ(item.Qry_Alignment(), fiLtSeq::kAlignEnd) << "a column has no top alignment";
  Command(item, machine, Commands::kItemAlignCentre);
  // The 2200 wide housing is back about the item's centre: 2000 - 1100 = 900 and 2000 + 1100 =
  // 3100.
  EXPECT_EQ(item.Qry_Housing()->Qry_Figure()->Qry_BoundingRect(), SRect(900, 6000, 3100, 0));
  Command(item, machine, Commands::kItemAlignCentre);
  Command(item, machine, Commands::kItemAlignLeft);
  // Five commands leave three steps: top does not apply to a column, and the second centre changes
  // nothing.
  EXPECT_EQ(machine.Qry_KindsAndTitles(),
            (std::vector<std::string>{"kCmdMorphShape 5549", "kCmdMorphShape 5545", "kCmdMorphShape 5548"}));

  fiLtSeq& row = Add(SRect(0, 4000, 8000, 0), Lights(4, White), fiLtSeq::kHorizontal);
  FakeCmdMachine rowMachine = MachineFor(row);
  Command(row, rowMachine, Commands::kItemAlignBottom);
  Command(row, rowMachine, Commands::kItemAlignRight);
  EXPECT_EQ(row.Qry_Alignment(), fiLtSeq::kAlignEnd);
  // Right would also mean the end alignment, so the value alone cannot show that the row ignored
  // it; the single step does.
  EXPECT_EQ(rowMachine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5544"});
}

TEST_F(fiLtSeqTest, RemoveAndTheDeleteKeyTakeAllLightsAway)
{
  dc.SetFormEntryFlag(true);
  std::string unused;
  fiLtSeq& removed = Add(SRect(0, 6000, 2000, 0), Lights(3, White), fiLtSeq::kVertical);
  EXPECT_TRUE(removed.Qry_CommandEnabled(Commands::kItemRemove, unused));
  FakeCmdMachine machine = MachineFor(removed);
  Command(removed, machine, Commands::kItemRemove);
  EXPECT_TRUE(removed.Qry_Lights().empty());
  EXPECT_EQ(removed.Qry_Housing(), nullptr);

  fiLtSeq& deleted = Add(SRect(0, 6000, 2000, 0), Lights(3, White), fiLtSeq::kVertical);
  // 0x2E is the virtual key code of Delete.
  event_keyboard key(event_keyboard::kKeyDown, 0x2E, 1, &context);
  // The machine made for the first item also collects this step, which is why two equal titles are
  // expected below.
  deleted.Ntfy_event(key, machine);
  EXPECT_TRUE(deleted.Qry_Lights().empty());
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5043", "kCmdMorphShape 5043"}));

  dc.SetFormEntryFlag(false);
  fiLtSeq& designed = Add(SRect(0, 6000, 2000, 0), Lights(3, White), fiLtSeq::kVertical);
  // The same key event is sent again; what differs is the entry flag, which the item must
  // therefore look up while handling the event.
  designed.Ntfy_event(key, machine);
  EXPECT_EQ(designed.Qry_Lights().size(), 3u) << "outside the form entry window Delete is not the item's";
}

}  // namespace fi_ltseq_test
