/*
 * Tests a circuit's wire from four sides: the bytes it is stored as, the pieces it is drawn in,
 * its answer to line-width and arrow-key events, and its movement when dragged. The archive and
 * segment tests compare values, while the paint tests draw into a bitmap and read single pixels
 * back. The edit tests send events to a lone wire and read the result from its style or from the
 * commands collected by a fake machine. The drag tests go through DragWire, which starts a drag on
 * the circuit, then on the wire, and hands the circuit to the wire's move.
 */
#include "structures/circuits/ceWire.h"

#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/circuits/tests/CircuitFixtures.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace cewire_test {
using namespace circuit_fixtures;
constexpr UINT kVkLeft = 0x25;
constexpr UINT kVkUp = 0x26;

TEST(ceWireArchive, IdenticalLinesStoreTheSameByteAndOneLine)
{
  ceWire same(SPoint(10, 20), SPoint(300, 20));
  const std::vector<BYTE> one = Stored(same);
  ceWire turned(SPoint(10, 20), SPoint(300, 20));
  // Replaces the world line only. The local line still starts at (10, 20), so the two differ and
  // both have to be stored.
  turned.SetReferenceLine(olLn(SPoint(5, 5), SPoint(6, 6)));
  const std::vector<BYTE> two = Stored(turned);
  kShape part;
  const std::vector<BYTE> shapePart = Stored(part);

  // The indices below rest on this layout: schema at 0, flag presence at 1, the shape part from 2,
  // then the byte telling whether both lines are the same. Storing a bare kShape measures the
  // shape part, so no fixed length is needed. Stopping here keeps the reads inside the buffer.
  ASSERT_GT(one.size(), shapePart.size() + 3);
  EXPECT_EQ(one[0], 1) << "schema";
  EXPECT_EQ(one[1], 0) << "no flags";
  EXPECT_EQ(one[2 + shapePart.size()], 1) << "same";
  EXPECT_EQ(two[2 + shapePart.size()], 0);
  EXPECT_GT(two.size(), one.size());

  ceWire loaded;
  Load(loaded, two);
  EXPECT_EQ(loaded.Qry_WorldStart(), SPoint(5, 5));
  EXPECT_EQ(loaded.Qry_Start(), SPoint(10, 20));
  // Loads into the object that already holds two different lines, so the world end (6, 6) from the
  // first load has to be overwritten from the single stored line.
  Load(loaded, one);
  EXPECT_EQ(loaded.Qry_WorldEnd(), SPoint(300, 20)) << "the world line read as the local line";
}

TEST(ceWireArchive, AWireWithFlagsStoresThemAfterThePresenceByte)
{
  ceWire wire(SPoint(0, 0), SPoint(100, 0));
  wire.SetFlag(ceWire::kFlagSet, ceWire::kEndJoined, true);
  const std::vector<BYTE> bytes = Stored(wire);
  // The presence byte turns to 1 and the flag value follows it, which pushes the shape part
  // further back than in the test above.
  EXPECT_EQ(bytes[1], 1);
  EXPECT_EQ(bytes[2], ceWire::kEndJoined);
  ceWire loaded;
  Load(loaded, bytes);
  EXPECT_EQ(loaded.Qry_Flag(ceWire::kFlagSet, ceWire::kEndJoined), ceWire::kEndJoined);
}

TEST(ceWireSegments, ElementsBreakTheWireIntoPieces)
{
  struct Case {
    const char* name;
    // Where the element's middle lies, as a fraction of the wire. 0.5 of 300 is 150, and 45 either
    // side gives the gap 105 to 195. At 0.15 the middle is 45 and the gap begins at 0, so no empty
    // piece is returned before it; 0.85 does the same at the far end.
    double position;
    std::vector<std::pair<SPoint, SPoint>> pieces;
  };
  // A wire of 300 with an element of 90.
  const Case cases[] = {
      {"in the middle", 0.5, {{SPoint(0, 0), SPoint(105, 0)}, {SPoint(195, 0), SPoint(300, 0)}}},
      {"at the start", 0.15, {{SPoint(90, 0), SPoint(300, 0)}}},
      {"at the end", 0.85, {{SPoint(0, 0), SPoint(210, 0)}}},
  };
  for (const Case& c : cases) {
    // A new circuit for each case, as elements left from earlier cases would cut the wire too.
    std::unique_ptr<kCircuit> circuit = CircuitOf({{SPoint(0, 0), SPoint(300, 0)}});
    const ceWire& wire = *WiresOf(*circuit)[0];
    AddElement(*circuit, wire, c.position, 90.0);
    const std::vector<olLn> pieces = wire.Qry_DrawSegments(*circuit);
    // Has to stop on a wrong count, because the loop indexes the expected pieces by the number of
    // actual ones.
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].Qry_Start(), c.pieces[i].first) << c.name << " " << i;
      EXPECT_EQ(pieces[i].Qry_End(), c.pieces[i].second) << c.name << " " << i;
    }
  }
}

class ceWirePaintTest : public CircuitPicture {};

TEST_F(ceWirePaintTest, AWireWithAnElementInItsMiddlePaintsTwoPiecesAndATEndGetsADot)
{
  // A T: the stem stands on the middle of the bar, upwards from (100, 40) in the world.
  std::unique_ptr<kCircuit> circuit =
      CircuitOf({{SPoint(20, 40), SPoint(180, 40)}, {SPoint(100, 40), SPoint(100, 160)}}, 4);
  // The bar is 160 long, so 0.25 puts the element's middle at x 60 and its length of 40 opens a
  // gap from 40 to 80.
  AddElement(*circuit, *WiresOf(*circuit)[0], 0.25, 40.0);
  circuit->Draw(m_dc);
  EXPECT_EQ(Pixel(30, 40), kBlack) << "the piece before the element";
  EXPECT_EQ(Pixel(60, 40), kWhite) << "the gap where the element sits";
  EXPECT_EQ(Pixel(150, 40), kBlack) << "the piece after it";
  // The dot: the larger half width (2) and two points beyond the T end, filled; on the side of the
  // bar away from the stem it shows alone.
  const int radius = 2 + m_scale.UnitsToLogical(2.0, 6);
  // The probe at radius - 1 must lie outside the bar's half width of 2; otherwise the bar itself
  // would be black there and prove nothing about the dot.
  ASSERT_GT(radius, 3);
  EXPECT_EQ(Pixel(100, 40 - (radius - 1)), kBlack) << "inside the dot off both wires";
  EXPECT_EQ(Pixel(100, 40 - (radius + 2)), kWhite);
  EXPECT_FALSE(circuit->Qry_DeviceBoundsCache().IsNull()) << "Draw records the members' device rectangle";

  // Exports from a copy, since the original already holds a rectangle from Draw and could not show
  // that Draw_Export leaves none.
  kCircuit exported(*circuit);
  exported.Exec_ResetHandles();
  exported.Draw_Export(m_dc);
  EXPECT_TRUE(exported.Qry_DeviceBoundsCache().IsNull()) << "Draw_Export records nothing";
}

TEST_F(ceWirePaintTest, ACircuitPicture)
{
  // A T with an element on the bar and a branch ending on the stem; QUENDA_PICTURE_DIR keeps the
  // picture.
  std::unique_ptr<kCircuit> circuit = CircuitOf(
      {{SPoint(20, 60), SPoint(180, 60)}, {SPoint(100, 60), SPoint(100, 180)}, {SPoint(40, 120), SPoint(100, 120)}}, 4);
  AddElement(*circuit, *WiresOf(*circuit)[0], 0.25, 40.0);
  circuit->Draw(m_dc);
  // The picture is written only when the variable is set, and a failed write ends the test. The
  // pixel checks below do not depend on it.
  if (const char* folder = std::getenv("QUENDA_PICTURE_DIR")) {
    ASSERT_TRUE(m_bitmap.WritePng((std::filesystem::path(folder) / "circuit.png").string()));
  }
  EXPECT_EQ(Pixel(30, 60), kBlack);
  EXPECT_EQ(Pixel(60, 60), kWhite) << "the element's gap";
  EXPECT_EQ(Pixel(70, 120), kBlack) << "the branch";
  const int radius = 2 + m_scale.UnitsToLogical(2.0, 6);
  // The branch comes from the left, so the probe is on the right of the stem, where neither wire
  // but only the dot can reach.
  EXPECT_EQ(Pixel(100 + radius - 1, 120), kBlack) << "the branch's dot on the stem";
  EXPECT_EQ(Pixel(100 + radius + 2, 120), kWhite);
}

TEST_F(ceWirePaintTest, AnLHasNoDot)
{
  std::unique_ptr<kCircuit> circuit =
      CircuitOf({{SPoint(20, 40), SPoint(100, 40)}, {SPoint(100, 40), SPoint(100, 160)}}, 4);
  circuit->Draw(m_dc);
  const int radius = 2 + m_scale.UnitsToLogical(2.0, 6);
  // The same spot that is black in the T test. Here both wires end at (100, 40) and neither runs
  // on past the other.
  EXPECT_EQ(Pixel(100, 40 - (radius - 1)), kWhite);
  // Shows that something was drawn at all; on a blank picture the white pixel above would pass
  // too.
  EXPECT_EQ(Pixel(60, 40), kBlack);
}

class ceWireEditTest : public ::testing::Test {
protected:
  // 1440 twips an inch, 100 logical units an inch: 20 twips are 1.39 units.
  void SetLineWidth(ceWire& wire, std::int32_t width)
  {
    // The wire already has the asked width when the event arrives, so the profile read afterwards
    // shows whether the handler corrected it.
    wire.Qry_Style().SetProfile(static_cast<WORD>(width));
    SDC dc(&m_device, kScale, false);
    kDrawWndContext context(nullptr, &dc);
    event_shapeAttrib event(&context, "LINEWIDTH", "", "", "", width, 0, 0);
    wire.Ntfy_event(event, m_machine);
  }

  const kDgmScale kScale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1200};
  CBitmap m_bitmap{20, 20, 32};
  // Built from m_bitmap, so it must stay declared after it: members are initialised in order of
  // declaration.
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  FakeCmdMachine m_machine;
};

TEST_F(ceWireEditTest, LineWidthKeepsAWireBetween20And200Twips)
{
  // The limits go through the same conversion as the asked widths, so rounding to whole units is
  // the same on both sides.
  const int thinnest = kScale.TwipsToLogical(20);
  const int widest = kScale.TwipsToLogical(200);
  struct Case {
    const char* name;
    std::int32_t asked;
    int expected;
  };
  const Case cases[] = {{"10 twips", kScale.TwipsToLogical(10), thinnest},
                        {"250 twips", kScale.TwipsToLogical(250), widest},
                        {"100 twips", kScale.TwipsToLogical(100), kScale.TwipsToLogical(100)}};
  for (const Case& c : cases) {
    ceWire wire(SPoint(0, 0), SPoint(1000, 0));
    SetLineWidth(wire, c.asked);
    EXPECT_EQ(wire.Qry_Style().Qry_RawProfile(), c.expected) << c.name;
  }
}

TEST_F(ceWireEditTest, AnArrowKeyAddsAnOffsetThenTheCircuitRecalculation)
{
  ceWire wire(SPoint(0, 0), SPoint(1000, 0));
  m_machine.path = {1, 2, 3};
  // The third argument is the repeat count: 2 for Left gives -2 in x, and 1 for Up with Shift
  // gives 1 * 10 in y, which grows upwards.
  event_keyboard left(event_keyboard::kKeyDown, kVkLeft, 2, nullptr);
  wire.Ntfy_event(left, m_machine);
  event_keyboard up(event_keyboard::kKeyDown, kVkUp, 1, nullptr, event_mouse::kShift);
  wire.Ntfy_event(up, m_machine);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdOffset 5553", "kCmdRecalcCircuit 0",
                                                                      "kCmdOffset 5553", "kCmdRecalcCircuit 0"}));
  EXPECT_EQ(m_machine.commands[0].offset, SPoint(-2, 0));
  EXPECT_EQ(m_machine.commands[2].offset, SPoint(0, 10)) << "ten times with Shift";
  // The recalculation carries the line from before the offset: its end is still at 1000, not at
  // 998.
  const auto* former = dynamic_cast<const olLn*>(m_machine.commands[1].formerFigure.get());
  ASSERT_NE(former, nullptr);
  EXPECT_EQ(former->Qry_End(), SPoint(1000, 0));
  EXPECT_EQ(m_machine.commands[1].path, (std::vector<DWORD>{1, 2, 3}));
}

// Starts a drag of the wire inside its circuit and moves it to the point.
void DragWire(kCircuit& circuit, ceWire& wire, std::int32_t kind, const SPoint& from, const SPoint& to, unsigned keys)
{
  circuit.Qry_Style().Exec_BeginDragTracker(circuit, circuit.Qry_Bounds(), 0, from);
  ksDragTracker* tracker = wire.Qry_Style().Exec_BeginDragTracker(wire, wire.Qry_Bounds(), kind, from);
  // In a helper, ASSERT only returns from the helper; the calling test goes on to its own checks.
  ASSERT_NE(tracker, nullptr);
  // Index 0 stands for the start grip. A drag of the end and a drag of the whole wire both get 1.
  tracker->SetHandleIndex(kind == ceWire::kDragStartGrip ? 0 : 1);
  event_mouse move(nullptr, event_mouse::kMove, event_mouse::kLeftButton | keys, to, from);
  wire.Exec_DragMove(move, &circuit);
}

TEST(ceWireDrag, AHorizontalWireMovesOnlyUpAndDownUnlessAltIsHeld)
{
  struct Case {
    const char* name;
    unsigned keys;
    SPoint start;
  };
  // The pointer moves by (200, 300). A plain drag drops the 200 along the wire, while Alt keeps
  // both parts.
  const Case cases[] = {{"plain", 0, SPoint(0, 300)}, {"with Alt", event_mouse::kAlt, SPoint(200, 300)}};
  for (const Case& c : cases) {
    std::unique_ptr<kCircuit> circuit =
        CircuitOf({{SPoint(0, 0), SPoint(1000, 0)}, {SPoint(0, 2000), SPoint(1000, 2000)}});
    ceWire& wire = *WiresOf(*circuit)[0];
    DragWire(*circuit, wire, ceWire::kDragWhole, SPoint(500, 0), SPoint(700, 300), c.keys);
    EXPECT_EQ(wire.Qry_Start(), c.start) << c.name;
    // The circuit is not turned, so local and world places agree and one expected point serves
    // both checks.
    EXPECT_EQ(wire.Qry_WorldStart(), c.start) << c.name << ": the circuit recalculated";
  }
}

TEST(ceWireDrag, AnEndDraggedNearAnotherWireLandsOnItsLineAndCarriesJoinedWires)
{
  // The stem's end is dragged to 6 units beside the bar: within 9 pixels, it lands on the bar.
  std::unique_ptr<kCircuit> circuit =
      CircuitOf({{SPoint(0, 0), SPoint(1000, 0)}, {SPoint(500, 600), SPoint(500, 1200)}});
  ceWire& stem = *WiresOf(*circuit)[1];
  DragWire(*circuit, stem, ceWire::kDragStartGrip, SPoint(500, 600), SPoint(500, 6), 0);
  EXPECT_EQ(stem.Qry_Start(), SPoint(500, 0));
  EXPECT_EQ(stem.Qry_Flag(ceWire::kFlagSet, ceWire::kStartJoined), ceWire::kStartJoined);
}

TEST(ceWireDrag, InATurnedCircuitTheOtherWiresKeepTheirWorldPlaces)
{
  std::unique_ptr<kCircuit> circuit =
      CircuitOf({{SPoint(0, 0), SPoint(1000, 0)}, {SPoint(0, 2000), SPoint(1000, 2000)}});
  circuit->SetRotation(0.5);
  // Needed before the world lines are read or dragged, so that they follow the new rotation.
  circuit->Exec_Recalc();
  ceWire& moved = *WiresOf(*circuit)[0];
  const olLn other = WiresOf(*circuit)[1]->Qry_WorldLine();
  // The bottom wire dragged a long way down in the local frame: the wires' centre moves.
  const SPoint from = moved.Qry_WorldLine().Qry_MidPoint();
  SPoint to(from.x, from.y - 1500);
  // Turning the target by the circuit's own 0.5 makes the pointer's path run straight down in the
  // local frame.
  to.RotateAbout(0.5, from);
  DragWire(*circuit, moved, ceWire::kDragWhole, from, to, 0);
  EXPECT_TRUE(Near(WiresOf(*circuit)[1]->Qry_WorldStart(), other.Qry_Start(), 2));
  EXPECT_TRUE(Near(WiresOf(*circuit)[1]->Qry_WorldEnd(), other.Qry_End(), 2));
  EXPECT_LT(moved.Qry_Start().y, -1000) << "the dragged wire moved in the local frame";
}

TEST(ceWireDrag, AnEndDraggedWithControlSnapsTo15DegreesInTheLocalFrame)
{
  std::unique_ptr<kCircuit> circuit = CircuitOf({{SPoint(0, 0), SPoint(1000, 0)}});
  circuit->SetRotation(0.3);
  circuit->Exec_Recalc();
  ceWire& wire = *WiresOf(*circuit)[0];
  const SPoint anchor = wire.Qry_WorldStart();
  // Aim 20 degrees above the world line: the local direction snaps to 15 degrees.
  SPoint aim(anchor.x + 1000, anchor.y);
  // In the local frame the aim is 20 degrees, nearest to 15. Snapping in the world would fail the
  // check: 0.3 radians are 17.2 degrees, 37.2 snaps to 30, and that is 12.8 in the local frame.
  aim.RotateAbout(0.3 + 20.0 * std::numbers::pi / 180.0, anchor);
  DragWire(*circuit, wire, ceWire::kDragEndGrip, wire.Qry_WorldEnd(), aim, event_mouse::kControl);
  const olLn local = wire.Qry_Line();
  const double degrees = std::atan2(local.Qry_End().y - local.Qry_Start().y, local.Qry_End().x - local.Qry_Start().x) *
                         180.0 / std::numbers::pi;
  EXPECT_NEAR(degrees, 15.0, 0.2);
}
}  // namespace cewire_test
