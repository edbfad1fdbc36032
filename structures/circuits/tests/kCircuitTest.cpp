/*
 * Checks the circuit without a drawing around it: its bytes in an archive, its world lines after a
 * recalculation, transforms, copying, ordering, styling, hit tests, label and selection. Many
 * tests start from the same T of two wires and tell apart the local lines and the world lines that
 * follow from them and the circuit's rotation. A test that changes lines or members directly calls
 * Exec_Recalc before it reads world lines; loading, rotating and the array constructor are
 * expected to bring them up to date themselves.
 */
#include "structures/circuits/kCircuit.h"

#include "afx/CArchive.h"
#include "afx/CMemFile.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "geometry/SMatrix.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/input/kDrawWndContext.h"
#include "geometry/kDgmScale.h"
#include "shapes/dc/SDC.h"
#include "structures/circuits/tests/CircuitFixtures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace kcircuit_test {
using namespace circuit_fixtures;
constexpr double kPi = std::numbers::pi;

// A T: a long wire along the x axis and one standing on its middle; an L: two wires meeting at
// their ends.
std::unique_ptr<kCircuit> TCircuit()
{
  // Tests count on this order: wire 0 is the bar, wire 1 the stem, whose start (500, 0) lies
  // inside the bar.
  return CircuitOf({{SPoint(0, 0), SPoint(1000, 0)}, {SPoint(500, 0), SPoint(500, 600)}});
}

TEST(kCircuitArchive, StoresSchemaShapePartMembersRotationAndTheFlagAsRead)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  circuit->SetRotation(0.5);
  circuit->Exec_Recalc();
  const std::vector<BYTE> bytes = Stored(*circuit);
  // One schema byte, eight rotation bytes and one flag byte make 10, so a longer result leaves
  // room for the shape part and the members and keeps the offsets below in range.
  ASSERT_GT(bytes.size(), 10U);
  EXPECT_EQ(bytes[0], 1) << "schema";

  // The flag byte has no meaning and comes back as it was written.
  std::vector<BYTE> flagged = bytes;
  flagged.back() = 0x5A;
  kCircuit loaded;
  Load(loaded, flagged);
  EXPECT_EQ(loaded.Qry_FlagByte(), 0x5A);
  double rotation = 0.0;
  // The rotation fills the eight bytes before the last one, hence size minus 9. It is copied out
  // because that address need not suit a double.
  std::memcpy(&rotation, &bytes[bytes.size() - 9], sizeof rotation);
  EXPECT_EQ(rotation, 0.5);
  EXPECT_EQ(loaded.Qry_Rotation(), 0.5);
  EXPECT_EQ(Stored(loaded), flagged) << "a loaded circuit stores the same bytes";
}

TEST(kCircuitArchive, TheBytesAreSchemaShapePartMemberListRotationAndFlag)
{
  kCircuit circuit;
  circuit.SetRotation(0.5);
  // A plain shape in its default state gives the bytes expected for the shape part of a fresh
  // circuit.
  kShape part;
  const std::vector<BYTE> shapePart = Stored(part);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ceColl members;
  members.Serialize(ar);
  // Closing writes out what the archive still buffers, so it has to come before the file gives up
  // its block.
  ar.Close();
  const std::vector<BYTE> list = BlockBytes(file.Detach());
  ASSERT_GE(list.size(), 2U);
  EXPECT_EQ(list[0], 1);
  EXPECT_EQ(list[1], 1);

  std::vector<BYTE> expected{1};
  expected.insert(expected.end(), shapePart.begin(), shapePart.end());
  expected.insert(expected.end(), list.begin(), list.end());
  const double rotation = 0.5;
  const auto* bytes = reinterpret_cast<const BYTE*>(&rotation);
  expected.insert(expected.end(), bytes, bytes + sizeof rotation);
  expected.push_back(0);
  EXPECT_EQ(Stored(circuit), expected);
}

TEST(kCircuitArchive, LoadingRecomputesTheStoredWorldLinesOfATurnedCircuit)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  circuit->SetRotation(kPi / 6.0);
  circuit->Exec_Recalc();
  const olLn right = WiresOf(*circuit)[0]->Qry_WorldLine();
  // A false line goes into the archive, so the right ends after loading can only come from a
  // recalculation.
  WiresOf(*circuit)[0]->SetReferenceLine(olLn(SPoint(1, 2), SPoint(3, 4)));
  kCircuit loaded;
  Load(loaded, Stored(*circuit));
  EXPECT_EQ(WiresOf(loaded)[0]->Qry_WorldStart(), right.Qry_Start());
  EXPECT_EQ(WiresOf(loaded)[0]->Qry_WorldEnd(), right.Qry_End());
  EXPECT_EQ(loaded.Qry_WorldLines().size(), 2U);
}

TEST(kCircuitArchive, TheContentsFormGoesBackIntoTheSameCircuit)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  const GlobalBlock snapshot = circuit->SaveToGlobalMem();
  WiresOf(*circuit)[1]->SetCentreLine(olLn(SPoint(100, 0), SPoint(100, 900)));
  circuit->SetRotation(1.0);
  // Brings the changes into the world lines too; otherwise the last check could pass on lines that
  // had never changed.
  circuit->Exec_Recalc();
  circuit->LoadFromGlobalMem(snapshot);
  EXPECT_EQ(circuit->Qry_Rotation(), 0.0);
  // The wires are asked for again, since pointers from before the load may no longer hold.
  EXPECT_EQ(WiresOf(*circuit)[1]->Qry_End(), SPoint(500, 600));
  EXPECT_EQ(WiresOf(*circuit)[1]->Qry_WorldEnd(), SPoint(500, 600)) << "reading it back recalculates";
}

TEST(kCircuitRecalc, GeometryCases)
{
  // A circuit without wires: an all-zero frame and no cached lines.
  kCircuit empty;
  empty.Exec_Recalc();
  EXPECT_EQ(empty.Qry_FrameCache().Qry_BoundingRect(), SRect());
  EXPECT_TRUE(empty.Qry_WorldLines().empty());

  // Adding a wire to a circuit turned by 30 degrees keeps the world lines of the others.
  std::unique_ptr<kCircuit> turned = TCircuit();
  turned->SetRotation(kPi / 6.0);
  turned->Exec_Recalc();
  const std::vector<olLn> before = turned->Qry_WorldLines();
  // The new wire lies outside the old frame and moves the frame's centre. Turning the old local
  // lines about the new centre would shift the first two wires, so the circuit has to make up for
  // the move.
  turned->Qry_Members().AddTail(MakeWire(SPoint(2000, 2000), SPoint(3000, 2000)));
  turned->Exec_Recalc();
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(Near(WiresOf(*turned)[i]->Qry_WorldStart(), before[i].Qry_Start())) << i;
    EXPECT_TRUE(Near(WiresOf(*turned)[i]->Qry_WorldEnd(), before[i].Qry_End())) << i;
  }
  EXPECT_EQ(turned->Qry_WorldLines().size(), 3U);
}

TEST(kCircuitTransform, ARotationWithinHalfADegreeOfARightAngleBecomesExact)
{
  struct Case {
    const char* name;
    double degrees;
    double expected;
  };
  const Case cases[] = {{"90.3 degrees", 90.3, kPi / 2.0},
                        {"179.7 degrees", 179.7, kPi},
                        {"270.2 degrees", 270.2, 3.0 * kPi / 2.0},
                        {"37 degrees stays", 37.0, 37.0 * kPi / 180.0}};
  for (const Case& c : cases) {
    std::unique_ptr<kCircuit> circuit = TCircuit();
    SMatrix turn;
    turn.SetRotation(c.degrees * kPi / 180.0, SPoint(500, 300));
    circuit->Exec_Transform(turn);
    // 0.01 radians is about 0.57 degrees, wide enough for a snapped angle and for 37 degrees
    // alike; the exact check follows for the snapped cases alone.
    EXPECT_NEAR(circuit->Qry_Rotation(), c.expected, 0.01) << c.name;
    if (c.expected != 37.0 * kPi / 180.0) {
      EXPECT_EQ(circuit->Qry_Rotation(), c.expected) << c.name;
    }
    // The local lines keep their shape: the horizontal wire stays horizontal.
    const ceWire& first = *WiresOf(*circuit)[0];
    EXPECT_EQ(first.Qry_Start().y, first.Qry_End().y) << c.name;
  }
}

TEST(kCircuitTransform, AfterATransformWithRotation0AHorizontalWireIsExactlyHorizontal)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  // A slight shear lifts the right end of the horizontal wire by a unit, under half a degree.
  SMatrix shear;
  shear.SetIdentity();
  // Over 1000 units 0.001 makes a rise of 1, an angle of about 0.06 degrees, so it is straightened
  // away and the rotation stays 0.
  shear.At(0, 1) = 0.001;
  circuit->Exec_Transform(shear);
  EXPECT_EQ(circuit->Qry_Rotation(), 0.0);
  const ceWire& flat = *WiresOf(*circuit)[0];
  const ceWire& upright = *WiresOf(*circuit)[1];
  EXPECT_EQ(flat.Qry_Start().y, flat.Qry_End().y);
  EXPECT_EQ(upright.Qry_Start().x, upright.Qry_End().x);
}

TEST(kCircuitTransform, RotatingAboutAPointMovesTheLocalLinesAndTurnsTheFrame)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  const double length = WiresOf(*circuit)[0]->Qry_Length();
  circuit->Exec_RotateAround(kPi / 4.0, SPoint(0, 0));
  const ceWire& first = *WiresOf(*circuit)[0];
  EXPECT_EQ(first.Qry_Start().y, first.Qry_End().y) << "the local line keeps its shape";
  EXPECT_DOUBLE_EQ(first.Qry_Length(), length);
  EXPECT_NEAR(circuit->Qry_Rotation(), kPi / 4.0, 1e-9);
  // The world line turned by 45 degrees about the origin: its middle at (500, 0) turned.
  const SPoint middle = first.Qry_WorldLine().Qry_MidPoint();
  // The cosine of 45 degrees is 0.7071, so (500, 0) turns to (353.6, 353.6), rounded to (354,
  // 354); the 3 units allow for rounding of the lines on the way.
  EXPECT_TRUE(Near(middle, SPoint(354, 354), 3)) << middle.x << " " << middle.y;
}

TEST(kCircuitTransform, ScaleScalesTheStyleAndEveryMemberAndOffsetMovesWithoutRecalculating)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  circuit->Qry_Style().SetProfile(40);
  circuit->Exec_Scale(2.0);
  EXPECT_EQ(circuit->Qry_Style().Qry_RawProfile(), 80);
  EXPECT_EQ(WiresOf(*circuit)[0]->Qry_End(), SPoint(2000, 0));
  EXPECT_EQ(WiresOf(*circuit)[0]->Qry_Style().Qry_RawProfile(), 2 * kWidth);

  const SRect frame = circuit->Qry_FrameCache().Qry_BoundingRect();
  circuit->Exec_Offset(SPoint(7, -3));
  EXPECT_EQ(circuit->Qry_FrameCache().Qry_BoundingRect(),
            SRect(frame.left + 7, frame.top - 3, frame.right + 7, frame.bottom - 3));
  // The end at 2000 after the scaling plus 7, and 0 minus 3: the cached lines and the wires' own
  // world lines have to move together.
  EXPECT_EQ(circuit->Qry_WorldLines()[0].Qry_End(), SPoint(2007, -3));
  EXPECT_EQ(WiresOf(*circuit)[0]->Qry_WorldEnd(), SPoint(2007, -3));
}

TEST(kCircuitMembers, ATGivesTheJunctionBitAndTheHostIdAnLGivesNone)
{
  std::unique_ptr<kCircuit> t = TCircuit();
  const ceWire& stem = *WiresOf(*t)[1];
  EXPECT_EQ(const_cast<ceWire&>(stem).Qry_Flag(ceWire::kFlagSet, ceWire::kStartJoined), ceWire::kStartJoined);
  // The host's id is kept as decimal text, and an end without a host gives an empty string.
  EXPECT_EQ(stem.Qry_Property(ceWire::kStartHost), std::to_string(WiresOf(*t)[0]->Qry_Id()));

  // Here the wires meet end to end, and neither end lies inside the other wire, so there is no
  // host.
  std::unique_ptr<kCircuit> l = CircuitOf({{SPoint(0, 0), SPoint(1000, 0)}, {SPoint(1000, 0), SPoint(1000, 600)}});
  for (ceWire* wire : WiresOf(*l)) {
    EXPECT_EQ(wire->Qry_Flag(ceWire::kFlagSet, ceWire::kStartJoined | ceWire::kEndJoined), 0U);
    EXPECT_EQ(wire->Qry_Property(ceWire::kStartHost), "");
  }
}

TEST(kCircuitCopy, WiresGetNewIdsAndElementsFollowTheirWiresInOrderOfPosition)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  ceWire& first = *WiresOf(*circuit)[0];
  // Ids out of step with the list: the first wire is moved behind the second.
  AddElement(*circuit, first, 0.7, 90.0);
  AddElement(*circuit, first, 0.3, 90.0);
  // The wire id 77 is meant to match no wire, which makes this element an orphan.
  auto orphan = std::make_unique<ceElement>(77, olLn(SPoint(0, 0), SPoint(10, 0)), 0.5, 3.0);
  circuit->Qry_Members().AddTail(std::move(orphan));
  circuit->Qry_Members().Exec_SendToBack(WiresOf(*circuit)[1]->Qry_Id());
  circuit->SetRotation(0.25);
  circuit->Exec_Recalc();

  kCircuit copy(*circuit);
  std::vector<DWORD> ids;
  for (const auto& member : copy.Qry_Members().Qry_Members())
    ids.push_back(member->Qry_Id());
  // The copy numbers the stem 1 and the bar 2, in list order, then the bar's elements by position:
  // 0.3 gets 3 and 0.7 gets 4, though they were added the other way round.
  EXPECT_EQ(ids, (std::vector<DWORD>{1, 2, 3, 4})) << "the orphan is not copied";
  const auto* low = dynamic_cast<const ceElement*>(copy.Qry_Members().Qry_Members()[2].get());
  const auto* high = dynamic_cast<const ceElement*>(copy.Qry_Members().Qry_Members()[3].get());
  ASSERT_TRUE(low != nullptr && high != nullptr);
  EXPECT_EQ(low->Qry_WireId(), 2U);
  EXPECT_EQ(high->Qry_WireId(), 2U);
  EXPECT_LT(low->Qry_Position(), high->Qry_Position());
  EXPECT_EQ(copy.Qry_Rotation(), 0.25);
}

TEST(kCircuitCopy, TheArrayConstructorTakesTheShapesOverAndEmptiesTheArray)
{
  std::vector<std::unique_ptr<kShape>> wires;
  wires.push_back(MakeWire(SPoint(0, 0), SPoint(8000, 0)));
  wires.push_back(MakeWire(SPoint(0, 6000), SPoint(8000, 6000)));
  kCircuit circuit(wires);
  EXPECT_TRUE(wires.empty());
  EXPECT_EQ(WiresOf(circuit).size(), 2U);
  // No recalculation is asked for here, so the constructor has to fill the cached lines.
  EXPECT_EQ(circuit.Qry_WorldLines().size(), 2U);
}

TEST(kCircuitOrder, WiresAreSortedByTheirNearerEndFromTheFrameCentre)
{
  // The frame runs from -5 to 1005 across; the outer wire's ends lie far from its centre.
  std::unique_ptr<kCircuit> circuit = CircuitOf(
      {{SPoint(0, 0), SPoint(0, 1000)}, {SPoint(400, 500), SPoint(600, 500)}, {SPoint(1000, 0), SPoint(1000, 1000)}});
  const Ids before = IdsOf(circuit->Qry_Members());
  // The centre is (500, 500). The nearer end of the short wire is 100 away, and the ends of both
  // long wires are about 707 away, so the short wire comes first and the tied pair keeps its
  // order.
  circuit->Exec_SortWires();
  EXPECT_EQ(IdsOf(circuit->Qry_Members()), (Ids{before[1], before[0], before[2]}));
  // Sorted already: nothing moves.
  circuit->Exec_SortWires();
  EXPECT_EQ(IdsOf(circuit->Qry_Members()), (Ids{before[1], before[0], before[2]}));
}

TEST(kCircuitStyle, SetStyleDeepAndApplyStyleToPartsGiveEveryMemberTheStyle)
{
  // Wires without a width of their own take the one they are given.
  std::vector<std::unique_ptr<kShape>> wires;
  wires.push_back(std::make_unique<ceWire>(SPoint(0, 0), SPoint(1000, 0)));
  wires.push_back(std::make_unique<ceWire>(SPoint(500, 0), SPoint(500, 600)));
  auto circuit = std::make_unique<kCircuit>(wires);
  AddElement(*circuit, *WiresOf(*circuit)[0], 0.5, 90.0);
  kStyle layer;
  layer.SetProfile(30);
  layer.SetLineColor(0x0000FF, 0);
  circuit->SetStyleDeep(layer);
  for (const auto& member : circuit->Qry_Members().Qry_Members())
    EXPECT_EQ(member->Qry_Style().Qry_RawProfile(), 30);

  circuit->Qry_Style().SetProfile(44);
  circuit->Exec_ApplyStyleToParts();
  for (const auto& member : circuit->Qry_Members().Qry_Members())
    EXPECT_EQ(member->Qry_Style().Qry_RawProfile(), 44);
}

TEST(kCircuitHit, TheWidenedFrameHitsEvenOffEveryMember)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  EXPECT_TRUE(circuit->Qry_IsNear(SPoint(100, 400), 0.0)) << "inside the frame, off the wires";
  // The frame ends at 1005, so this point is 5 outside: a tolerance of 2 misses it and 6 reaches
  // it.
  EXPECT_FALSE(circuit->Qry_IsNear(SPoint(1010, 300), 2.0));
  EXPECT_TRUE(circuit->Qry_IsNear(SPoint(1010, 300), 6.0)) << "within the tolerance of the frame";
}

class kCircuitLabel : public ::testing::Test {
protected:
  // These three are built in the order of declaration, and each later one needs the one before it,
  // so the order must stay.
  CBitmap m_bitmap{20, 20, 32};
  CDC m_device = CDC::ForBitmap(m_bitmap, 96);
  SDC m_dc{&m_device, kDgmScale(), false};
};

TEST_F(kCircuitLabel, TheLabelSitsAboveTheFrameWidensEvenlyAndNeverReadsUpsideDown)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  SRect rect;
  double angle = 0.0;
  EXPECT_FALSE(circuit->Qry_LabelRect(m_dc, rect, angle)) << "no text";
  circuit->SetText(nullptr, {}, "Panel");
  ASSERT_TRUE(circuit->Qry_LabelRect(m_dc, rect, angle));
  // The frame runs from -5 to 605 up and -5 to 1005 across.
  EXPECT_LE(std::abs(rect.bottom - 605), 1) << "on the frame's top edge, up to the halving of the text height";
  EXPECT_GT(rect.top, rect.bottom);
  EXPECT_LE(std::abs(rect.Qry_Center().x - 500), 1);
  EXPECT_DOUBLE_EQ(angle, 0.0);

  // A narrow circuit: the text is wider than the frame less 12 pixels a side, and widens evenly.
  std::unique_ptr<kCircuit> narrow = CircuitOf({{SPoint(0, 0), SPoint(0, 400)}});
  narrow->SetText(nullptr, {}, "A rather long label");
  ASSERT_TRUE(narrow->Qry_LabelRect(m_dc, rect, angle));
  EXPECT_GT(rect.Width(), narrow->Qry_FrameCache().Qry_Width() - 24);
  // The wire stands at x 0, so a label widened by the same amount on both sides keeps its centre
  // at 0.
  EXPECT_LE(std::abs(rect.Qry_Center().x), 1);

  // Turned by half a turn the label reads upright.
  std::unique_ptr<kCircuit> turned = TCircuit();
  turned->SetText(nullptr, {}, "Panel");
  // A half turn about (500, 300), the frame's centre, brings its top edge from 605 down to -5. The
  // label goes there with it, but its angle comes out as 0 instead of pi.
  turned->Exec_RotateAround(kPi, SPoint(500, 300));
  ASSERT_TRUE(turned->Qry_LabelRect(m_dc, rect, angle));
  EXPECT_NEAR(angle, 0.0, 1e-9);
  EXPECT_LT(rect.Qry_Center().y, 0) << "above the turned frame, below its centre in the world";
}

class kCircuitSelect : public ::testing::Test {
protected:
  // A click with the left button gone down at the point.
  kShape* ClickAt(kCircuit& circuit, const SPoint& point)
  {
    event_mouse click(&m_context, event_mouse::kLeftDown, event_mouse::kLeftButton, point, point);
    return circuit.Exec_SelectAt(click);
  }
  kDrawWndContext m_context{nullptr, nullptr};
};

TEST_F(kCircuitSelect, TheLastMemberNearTheClickIsSelectedAndAClickOffEveryMemberClearsIt)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  ceWire& flat = *WiresOf(*circuit)[0];
  ceWire& stem = *WiresOf(*circuit)[1];
  EXPECT_EQ(ClickAt(*circuit, SPoint(500, 2)), &stem) << "both are near; the stem is later in the list";
  EXPECT_EQ(circuit->Qry_SelectedMember(), &stem);
  EXPECT_EQ(ClickAt(*circuit, SPoint(500, 300)), &stem) << "the selected member again";
  EXPECT_EQ(ClickAt(*circuit, SPoint(100, 1)), &flat);
  EXPECT_EQ(circuit->Qry_SelectedMember(), &flat);
  // This point is inside the frame but 300 from the bar and 400 from the stem: the frame counts
  // for Qry_IsNear, not for picking a member.
  EXPECT_EQ(ClickAt(*circuit, SPoint(100, 300)), nullptr);
  EXPECT_EQ(circuit->Qry_SelectedMember(), nullptr);
}

TEST_F(kCircuitSelect, TouchScreenModeWidensThePick)
{
  std::unique_ptr<kCircuit> circuit = TCircuit();
  // Ten units off the bar: a miss in the normal mode, a hit in touch mode.
  EXPECT_EQ(ClickAt(*circuit, SPoint(100, 10)), nullptr);
  SetTouchScreenMode(true);
  EXPECT_NE(ClickAt(*circuit, SPoint(100, 10)), nullptr);
  // The mode outlasts this circuit, so later tests need it reset.
  ForgetTouchScreenMode();
}
}  // namespace kcircuit_test
