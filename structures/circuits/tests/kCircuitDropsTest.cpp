/*
 * Sends drag-and-drop events to a small circuit and checks where a new wire or inline element
 * would lie, what is added, which undo step is recorded and what preview is returned. Drop builds
 * the events from a keyword, a point and text arguments. Events passed to Ntfy_event may change
 * the circuit, whereas the target, placement and preview calls only answer. The geometry is tested
 * directly through Qry_NewWirePlacement first, and the wire drops at (500, 300) then expect the
 * same run from x 0 to x 1000.
 */
#include "core/base/MathUtil.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "shapes-symbols/linear/kLnShadow.h"
#include "shapes-symbols/linear/kLnSymb.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/circuits/ceInline.h"
#include "structures/circuits/kCircuit.h"
#include "structures/circuits/tests/CircuitFixtures.h"
#include "structures/editing/EditingContext.h"

#include <gtest/gtest.h>

namespace kcircuit_drops_test {
using namespace circuit_fixtures;

// Drops on a window of 1200 units a foot at 10 feet an inch.
class CircuitDrops : public CircuitPicture {
protected:
  // The meaning of arg1 depends on the keyword: an angle for ADDWIRE, a length for ADDINLINE. The
  // symbol's name goes in arg4. The event is given the address of the fixture's context, so it
  // must not outlive the fixture.
  std::unique_ptr<event_OLEDrag> Drop(const std::string& keyword, const SPoint& point, const std::string& arg1,
                                      const std::string& arg4 = "", int phase = event_OLEDrag::kDrop)
  {
    return std::make_unique<event_OLEDrag>(&m_context, phase, point, nullptr, keyword,
                                           std::array<std::string, 5>{arg1, "", "", arg4, ""});
  }
  // A line symbol of two strokes 20 either side of a line 300 long, in red.
  static std::unique_ptr<kLnSymb> Strokes()
  {
    const kLnWrap axis(std::make_unique<olLn>(SPoint(0, 0), SPoint(300, 0)));
    std::vector<std::unique_ptr<kShape>> members;
    for (const std::int32_t offset : {20, -20})
      members.push_back(std::make_unique<kLnShadow>(axis, offset));
    auto symbol = std::make_unique<kLnSymb>(std::move(members), std::make_unique<olLn>(SPoint(0, 0), SPoint(300, 0)));
    // The colour is there to be traced: after Exec_AddInline it is expected on the element and no
    // longer on the symbol.
    symbol->Qry_Style().SetLineColor(0x0000FF, 0);
    return symbol;
  }
  double Tolerance() { return DropTolerance(&m_context); }
  // The drop point is the middle of a free wire, so half of the length goes each way.
  std::int32_t HalfLength() const { return kCircuit::Qry_NewWireLength(m_scale) / 2; }

  kDrawWndContext m_context{nullptr, &m_dc};
  FakeCmdMachine m_machine;
  // Two upright wires 1000 apart joined at the bottom; the circuit's width is its wires'.
  std::unique_ptr<kCircuit> m_circuit = [] {
    std::unique_ptr<kCircuit> circuit = CircuitOf(
        {{SPoint(0, 0), SPoint(0, 600)}, {SPoint(0, 0), SPoint(1000, 0)}, {SPoint(1000, 0), SPoint(1000, 600)}});
    // A dropped wire takes its width from the circuit's style, not from its neighbours, so the
    // style has to be set for kWidth to be found on it.
    circuit->Qry_Style().SetProfile(kWidth);
    return circuit;
  }();
};

TEST_F(CircuitDrops, WherePlacedWiresRun)
{
  const std::int32_t half = HalfLength();
  ASSERT_GT(half, 0);
  // Only the upright wire can be crossed to the right of x 0; the second one runs off to the left
  // at y 0.
  std::unique_ptr<kCircuit> single = CircuitOf({{SPoint(0, 0), SPoint(0, 600)}, {SPoint(0, 0), SPoint(-100, 0)}});
  struct Case {
    const char* name;
    const kCircuit* circuit;
    SPoint drop;
    double degrees;
    SPoint start;
    SPoint end;
  };
  // With the single upright, a drop at (100, 300) meets the wire at x 0 and stops there, while the
  // free end keeps its half length and lies at 100 + half. At (100, 597) the crossing is 3 from
  // the wire's end at (0, 600), within the 6.0 passed below, so the whole new wire moves up to y
  // 600 and stays level.
  const Case cases[] = {
      {"far from every wire: the full length about the point", m_circuit.get(), SPoint(500, 90000), 0.0,
       SPoint(500 - half, 90000), SPoint(500 + half, 90000)},
      {"between two upright wires: from one to the other", m_circuit.get(), SPoint(500, 300), 0.0, SPoint(0, 300),
       SPoint(1000, 300)},
      {"one crossing: that end on the wire", single.get(), SPoint(100, 300), 0.0, SPoint(0, 300),
       SPoint(100 + half, 300)},
      {"an end near its partner's end snaps onto it", single.get(), SPoint(100, 597), 0.0, SPoint(0, 600),
       SPoint(100 + half, 600)},
      {"upright between the bottom wire and nothing", m_circuit.get(), SPoint(500, 300), 90.0, SPoint(500, 0),
       SPoint(500, 300 + half)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const kCircuit::WirePlacement placed =
        c.circuit->Qry_NewWirePlacement(c.drop, c.degrees * kPi / 180.0, m_scale, 6.0);
    EXPECT_TRUE(Near(placed.localStart, c.start)) << placed.localStart.x << "," << placed.localStart.y;
    EXPECT_TRUE(Near(placed.localEnd, c.end)) << placed.localEnd.x << "," << placed.localEnd.y;
    EXPECT_EQ(placed.worldStart, placed.localStart) << "an unturned circuit";
  }

  // A turned circuit: the local ends turn into the world.
  m_circuit->SetRotation(kPi / 2);
  m_circuit->Exec_Recalc();
  // Taken from the turned wire itself, because the drop point is in world coordinates and the
  // numbers used above no longer lie on the circuit's wires.
  const SPoint drop = WiresOf(*m_circuit)[1]->Qry_WorldLine().Qry_MidPoint();
  const kCircuit::WirePlacement turned = m_circuit->Qry_NewWirePlacement(drop, 0.0, m_scale, 6.0);
  // Compares the two pairs of ends with each other instead of with fixed numbers: world ends
  // brought back to the local frame must give the local ends. The last check makes sure that the
  // turn had an effect.
  EXPECT_TRUE(Near(m_circuit->ToLocal(turned.worldStart), turned.localStart));
  EXPECT_TRUE(Near(m_circuit->ToLocal(turned.worldEnd), turned.localEnd));
  EXPECT_NE(turned.worldStart, turned.localStart);
}

TEST_F(CircuitDrops, AWireDropAddsSortsSelectsAndRecordsOneStep)
{
  m_circuit->Ntfy_event(*Drop("ADDWIRE", SPoint(500, 300), "0"), m_machine);
  ASSERT_EQ(WiresOf(*m_circuit).size(), 4U);
  const kShape* selected = m_circuit->Qry_SelectedMember();
  const auto* added = dynamic_cast<const ceWire*>(selected);
  ASSERT_NE(added, nullptr) << "the new wire is selected";
  EXPECT_EQ(added->Qry_Start(), SPoint(0, 300));
  EXPECT_EQ(added->Qry_End(), SPoint(1000, 300));
  EXPECT_EQ(added->Qry_Width(), kWidth) << "the circuit's style";
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5008"});
  kCircuit restored;
  LoadObjectFromGlobalMem(restored, m_machine.commands[0].snapshot);
  EXPECT_EQ(WiresOf(restored).size(), 3U) << "the undo step holds the circuit before the drop";
}

TEST_F(CircuitDrops, TheDroppedAngleIsReadAsWholeDegrees)
{
  struct Case {
    const char* text;
    bool upright;
  };
  // Only the leading whole number counts: "90.7" and "90 degrees" both give 90, and text without a
  // number gives 0, a level wire. If the .7 counted, the ends would differ in x.
  for (const Case& c : {Case{"0", false}, Case{"not a number", false}, Case{"", false}, Case{"90", true},
                        Case{"90.7", true}, Case{"90 degrees", true}})
  {
    SCOPED_TRACE(c.text);
    // Each case works on its own clone, since a drop adds a wire that later drops could run into.
    // The cast and release pass ownership on as a kCircuit.
    std::unique_ptr<kCircuit> circuit(static_cast<kCircuit*>(m_circuit->Clone().release()));
    FakeCmdMachine machine;
    circuit->Ntfy_event(*Drop("ADDWIRE", SPoint(500, 300), c.text), machine);
    const auto* added = dynamic_cast<const ceWire*>(circuit->Qry_SelectedMember());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Qry_Start().x == added->Qry_End().x, c.upright);
  }
}

TEST_F(CircuitDrops, OnlyTheDropPhaseOfTheCircuitsKeywordsActs)
{
  // Each call breaks one condition: the first has the right keyword in the wrong phase, the second
  // the right phase with a keyword that the circuit does not act on.
  m_circuit->Ntfy_event(*Drop("ADDWIRE", SPoint(500, 300), "0", "", event_OLEDrag::kDragOver), m_machine);
  m_circuit->Ntfy_event(*Drop("ADDWALL", SPoint(500, 300), "0"), m_machine);
  EXPECT_EQ(WiresOf(*m_circuit).size(), 3U);
  EXPECT_TRUE(m_machine.commands.empty());
}

TEST_F(CircuitDrops, InlinePlacementTakesThePayloadsLengthOnlyForThePlace)
{
  struct Case {
    const char* length;
    double position;
  };
  // The drop is at 250 on a wire of 1000, which is 0.25. A length of "0" puts the element in the
  // middle wherever the point is, while text that is no length still leaves the place to the
  // point.
  for (const Case& c : {Case{"0", 0.5}, Case{"1 in", 0.25}, Case{"not a length", 0.25}}) {
    SCOPED_TRACE(c.length);
    DWORD wire = 0;
    double position = 0.0;
    double length = 0.0;
    ASSERT_TRUE(m_circuit->Qry_InlinePlacement(*Drop("ADDINLINE", SPoint(250, 2), c.length), wire, position, length));
    EXPECT_EQ(wire, WiresOf(*m_circuit)[1]->Qry_Id());
    EXPECT_NEAR(position, c.position, 1e-4);
  }
  DWORD wire = 0;
  double position = 0.0;
  double length = 0.0;
  // The point is 200 from the bottom wire and 250 from the left one, too far from either.
  EXPECT_FALSE(m_circuit->Qry_InlinePlacement(*Drop("ADDINLINE", SPoint(250, 200), "1 in"), wire, position, length));

  olLn segment;
  ASSERT_TRUE(m_circuit->Qry_InlineSegment(*Drop("ADDINLINE", SPoint(20, 2), "1 in"), segment));
  const int inch = m_scale.UnitsToLogical(1.0, 4);
  EXPECT_EQ(segment.Qry_Start(), SPoint(0, 0)) << "kept on the wire";
  // An inch centred on x 20 would begin before the wire does. The stretch is cut at 0 rather than
  // shifted, so its other end stays half an inch from the drop point.
  EXPECT_EQ(segment.Qry_End(), SPoint(20 + inch / 2, 0));
}

TEST_F(CircuitDrops, AnInlineElementTakesTheSymbolItsLengthAndLook)
{
  const ceWire& bottom = *WiresOf(*m_circuit)[1];
  const DWORD id = m_circuit->Exec_AddInline(bottom.Qry_Id(), 0.5, Strokes());
  kShape* member = nullptr;
  ASSERT_TRUE(m_circuit->Qry_Members().Lookup(id, member));
  const auto* element = dynamic_cast<const ceInline*>(member);
  ASSERT_NE(element, nullptr);
  EXPECT_DOUBLE_EQ(element->Qry_Length(), 300.0) << "the symbol's own length";
  EXPECT_EQ(element->Qry_WireId(), bottom.Qry_Id());
  viColor colour;
  ASSERT_TRUE(element->Qry_Style().Qry_LineColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 0x0000FFU) << "the symbol's look";
  EXPECT_FALSE(element->Qry_Symbol()->Qry_Style().Qry_LineColor(colour)) << "the symbol keeps none of its own";
  // The middle of the 1000 long wire is 500, and half of the symbol's 300 before it gives 350.
  EXPECT_EQ(element->Qry_Symbol()->Qry_FigurePoint(), SPoint(350, 0)) << "laid along its stretch";

  // No line symbol, or no such wire: nothing.
  const int count = m_circuit->Qry_Members().Qry_Count();
  // A refused call returns 0 in place of an id and adds no member.
  EXPECT_EQ(m_circuit->Exec_AddInline(bottom.Qry_Id(), 0.5, std::make_unique<kShape>()), 0U);
  EXPECT_EQ(m_circuit->Exec_AddInline(999, 0.5, Strokes()), 0U);
  EXPECT_EQ(m_circuit->Qry_Members().Qry_Count(), count);
}

TEST_F(CircuitDrops, AnInlineDropWithoutItsSymbolStillRecordsTheStep)
{
  m_circuit->Ntfy_event(*Drop("ADDINLINE", SPoint(250, 2), "0", "no such symbol"), m_machine);
  EXPECT_EQ(m_circuit->Qry_Members().Qry_Count(), 3);
  // A recorded step is therefore no proof that an element was added: the member count stays at 3.
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5009"});
}

TEST_F(CircuitDrops, TargetsAndPreviews)
{
  EXPECT_EQ(m_circuit->Qry_DropTarget(*Drop("ADDWIRE", SPoint(500, 300), "0")), m_circuit.get());
  EXPECT_EQ(m_circuit->Qry_DropTarget(*Drop("ADDWIRE", SPoint(500, 90000), "0")), nullptr) << "far above";
  // A wire can be dropped in the open middle, 300 from the bottom wire, but an inline element has
  // to be close to a wire: 1 away is taken, 300 is not.
  EXPECT_EQ(m_circuit->Qry_DropTarget(*Drop("ADDINLINE", SPoint(250, 1), "0")), m_circuit.get());
  EXPECT_EQ(m_circuit->Qry_DropTarget(*Drop("ADDINLINE", SPoint(250, -300), "0")), nullptr);
  EXPECT_EQ(m_circuit->Qry_DropTarget(*Drop("ADDSHAPE", SPoint(250, 1), "0")), nullptr);

  const std::unique_ptr<kShape> wire(m_circuit->Exec_Drop(*Drop("ADDWIRE", SPoint(500, 300), "0")));
  const auto* wirePreview = dynamic_cast<const kRSymb*>(wire.get());
  ASSERT_NE(wirePreview, nullptr);
  ASSERT_EQ(wirePreview->Qry_Members().Qry_Count(), 1);
  const auto* shown = dynamic_cast<const ceWire*>(wirePreview->Qry_Members().Qry_Members().front().get());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->Qry_WorldStart(), SPoint(0, 300));
  EXPECT_EQ(shown->Qry_WorldEnd(), SPoint(1000, 300));
  EXPECT_EQ(WiresOf(*m_circuit).size(), 3U) << "the circuit itself is untouched";

  const std::unique_ptr<kShape> item(m_circuit->Exec_Drop(*Drop("ADDINLINE", SPoint(250, 1), "1 in")));
  const auto* itemPreview = dynamic_cast<const kRSymb*>(item.get());
  ASSERT_NE(itemPreview, nullptr);
  ASSERT_EQ(itemPreview->Qry_Members().Qry_Count(), 2);
  const double t = Tolerance();
  WORD profile = 0;
  ASSERT_TRUE(itemPreview->Qry_Style().Qry_Profile(profile));
  // The cast cuts off the fraction, as a profile holds whole units only.
  EXPECT_EQ(profile, static_cast<WORD>(t));
  // The preview is a pair of lines one tolerance either side of the wire at y 0, so the size of y
  // is compared without its sign, with one unit of room for rounding.
  for (const auto& side : itemPreview->Qry_Members().Qry_Members()) {
    const auto* line = dynamic_cast<const kLnWrap*>(side.get());
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(std::abs(line->Qry_FigurePoint().y), t, 1.0);
  }
  // No wire is near enough to carry the element, so there is no preview at all, not an empty one.
  EXPECT_EQ(m_circuit->Exec_Drop(*Drop("ADDINLINE", SPoint(250, 300), "1 in")), nullptr);
}
}  // namespace kcircuit_drops_test
