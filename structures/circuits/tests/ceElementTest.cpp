/*
 * Tests the element that sits on a wire at a fraction of its length: the limits on position and
 * length, the rectangles derived from them, the archive form, the arrow keys and the mouse drag.
 * Most tests place a free element on a bare line, since the element keeps its own copy of the
 * wire's line. The crossing drag needs a real circuit, because there the element must find another
 * wire and take over both its id and its line. Wires without length get tests of their own, as a
 * position on them cannot be worked out from a distance.
 */
#include "structures/circuits/ceElement.h"

#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/styles/ksDragTracker.h"
#include "structures/circuits/tests/CircuitFixtures.h"

#include <cmath>
#include <gtest/gtest.h>

namespace ceelement_test {
using namespace circuit_fixtures;
constexpr UINT kVkUp = 0x26;
constexpr UINT kVkRight = 0x27;

// Gives the element wire id 1, which the archive test reads back.
ceElement OnLine(const olLn& line, double position, double length)
{
  return ceElement(1, line, position, length);
}

TEST(ceElementRules, APositionKeepsAThirdOfTheLengthFromEitherEnd)
{
  struct Case {
    const char* name;
    double length;
    double requested;
    double expected;
  };
  // A third of 90 is 30, and 30 of 300 gives the limits 0.1 and 0.9. For 460 a third is about 153,
  // more than half the wire, so no range is left and the middle is expected.
  const Case cases[] = {{"0 with 90 on 300", 90.0, 0.0, 0.1},
                        {"1 with 90 on 300", 90.0, 1.0, 0.9},
                        {"inside", 90.0, 0.4, 0.4},
                        {"longer than one and a half wires", 460.0, 0.1, 0.5}};
  for (const Case& c : cases) {
    ceElement element = OnLine(olLn(SPoint(0, 0), SPoint(300, 0)), 0.3, c.length);
    element.SetPosition(c.requested);
    EXPECT_NEAR(element.Qry_Position(), c.expected, 1e-12) << c.name;
  }
}

TEST(ceElementRules, SetLengthKeepsTwiceTheDistanceToTheNearerEnd)
{
  // At 0.1 of 300 the nearer end is 30 away, so a request for 100 is cut to 60, while 40 fits and
  // stays.
  ceElement element = OnLine(olLn(SPoint(0, 0), SPoint(300, 0)), 0.1, 10.0);
  element.SetLength(100.0);
  EXPECT_DOUBLE_EQ(element.Qry_Length(), 60.0);
  element.SetLength(40.0);
  EXPECT_DOUBLE_EQ(element.Qry_Length(), 40.0);
}

TEST(ceElementRules, SegmentRectAndTrackRect)
{
  // The middle lies at 150, and half of 90 to either side gives 105 and 195. The track rectangle
  // is 4 larger than the 90 by 10 band in both directions.
  ceElement element = OnLine(olLn(SPoint(0, 0), SPoint(300, 0)), 0.5, 90.0);
  element.Qry_Style().SetProfile(10);
  const olLn segment = element.Qry_Segment();
  EXPECT_EQ(segment.Qry_Start(), SPoint(105, 0));
  EXPECT_EQ(segment.Qry_End(), SPoint(195, 0));
  const cfRect rect = element.Qry_Rect();
  EXPECT_EQ(rect.Qry_BoundingRect(), SRect(105, 5, 195, -5));
  SDC dc;
  const cfRect track = element.Qry_TrackRect(dc);
  EXPECT_EQ(track.Qry_Width(), 94);
  EXPECT_EQ(track.Qry_Height(), 14);
}

TEST(ceElementArchive, SchemaTwoStoresFlagsAndSchemaOneLoadsFlags0)
{
  ceElement element = OnLine(olLn(SPoint(0, 0), SPoint(300, 0)), 0.25, 30.0);
  const std::vector<BYTE> plain = Stored(element);
  EXPECT_EQ(plain[0], 2);
  EXPECT_EQ(plain[1], 0);
  element.SetFlag(ceElement::kFlagSet, ceElement::kFlipped, true);
  const std::vector<BYTE> flagged = Stored(element);
  EXPECT_EQ(flagged[1], 1);
  EXPECT_EQ(flagged[2], ceElement::kFlipped);

  // After the shape part: the wire id, the line, the position and the length.
  kShape part;
  // The 2 skips the schema byte and the flag byte, which is a single 0 while no flag is set.
  const std::size_t at = 2 + Stored(part).size();
  DWORD wireId = 0;
  std::memcpy(&wireId, &plain[at], sizeof wireId);
  EXPECT_EQ(wireId, 1U);
  double position = 0.0;
  double length = 0.0;
  std::memcpy(&position, &plain[plain.size() - 16], sizeof position);
  std::memcpy(&length, &plain[plain.size() - 8], sizeof length);
  EXPECT_EQ(position, 0.25);
  EXPECT_EQ(length, 30.0);

  // Schema 1: no flag bytes at all.
  std::vector<BYTE> old(plain.begin() + 1, plain.end());
  // The copy starts at the empty flag byte, so overwriting that byte with 1 turns the rest into a
  // schema 1 record.
  old[0] = 1;
  ceElement loaded;
  // Set beforehand so that the 0 expected below proves that loading clears old flags.
  loaded.SetFlag(ceElement::kFlagSet, ceElement::kFlipped, true);
  Load(loaded, old);
  EXPECT_EQ(loaded.Qry_Flag(ceElement::kFlagSet, ~DWORD{0}), 0U);
  EXPECT_EQ(loaded.Qry_WireId(), 1U);
  EXPECT_DOUBLE_EQ(loaded.Qry_Position(), 0.25);
  EXPECT_DOUBLE_EQ(loaded.Qry_Length(), 30.0);
  Load(loaded, flagged);
  EXPECT_EQ(loaded.Qry_Flag(ceElement::kFlagSet, ceElement::kFlipped), ceElement::kFlipped);
}

TEST(ceElementKeys, TheArrowMovesTowardTheEndTheMovedMidpointComesNearerTo)
{
  // A vertical wire drawn upwards: right and up both move the element toward the end.
  const olLn upwards(SPoint(0, 0), SPoint(0, 300));
  // A step right from (0, 150) leaves the midpoint equally far from both ends, and the tie is
  // expected to go toward the end. 0.51 is 3 units further along the 300.
  FakeCmdMachine machine;
  ceElement right = OnLine(upwards, 0.5, 30.0);
  event_keyboard rightKey(event_keyboard::kKeyDown, kVkRight, 3, nullptr);
  right.Ntfy_event(rightKey, machine);
  ceElement up = OnLine(upwards, 0.5, 30.0);
  event_keyboard upKey(event_keyboard::kKeyDown, kVkUp, 3, nullptr);
  up.Ntfy_event(upKey, machine);
  EXPECT_DOUBLE_EQ(right.Qry_Position(), 0.51);
  EXPECT_DOUBLE_EQ(up.Qry_Position(), 0.51);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5553", "kCmdMorphShape 5553"}));
  EXPECT_FALSE(machine.commands[0].snapshot.IsNull());
}

TEST(ceElementKeys, OnAWireWithoutLengthTheKeyChangesAndRecordsNothing)
{
  FakeCmdMachine machine;
  ceElement element = OnLine(olLn(SPoint(50, 50), SPoint(50, 50)), 0.5, 30.0);
  event_keyboard rightKey(event_keyboard::kKeyDown, kVkRight, 1, nullptr);
  element.Ntfy_event(rightKey, machine);
  EXPECT_EQ(element.Qry_Position(), 0.5);
  EXPECT_TRUE(machine.commands.empty());
  // The stored position is checked as well, because dividing by a length of 0 would put a value
  // into the archive that is not finite.
  const std::vector<BYTE> bytes = Stored(element);
  double position = 0.0;
  std::memcpy(&position, &bytes[bytes.size() - 16], sizeof position);
  EXPECT_TRUE(std::isfinite(position));
}

// Starts the element's slide at the point, as the circuit's editing does.
void BeginSlide(ceElement& element, const SPoint& at)
{
  // The last two arguments are the pointer's place and the place of the press, which are the same
  // at the start of a slide.
  event_mouse down(nullptr, event_mouse::kLeftDown, event_mouse::kLeftButton, at, at);
  ASSERT_NE(element.Exec_BeginDrag(down), nullptr);
}

TEST(ceElementDrag, SlidesAlongItsWireKeepingTheGrabAndCrossesToTheNearestWire)
{
  std::unique_ptr<kCircuit> circuit = CircuitOf({{SPoint(0, 0), SPoint(1000, 0)}, {SPoint(0, 500), SPoint(1000, 500)}});
  ceWire& low = *WiresOf(*circuit)[0];
  ceWire& high = *WiresOf(*circuit)[1];
  ceElement& element = AddElement(*circuit, low, 0.5, 100.0);
  // Grabbed 20 units before its middle.
  BeginSlide(element, SPoint(480, 3));
  event_mouse along(nullptr, event_mouse::kMove, event_mouse::kLeftButton, SPoint(280, 10), SPoint(480, 3));
  element.Exec_DragMove(along, circuit.get());
  // The pointer's own distance from the start (280.2), less the 20 the grab lay before the middle.
  EXPECT_NEAR(element.Qry_Position(), 0.3, 1e-3);
  EXPECT_EQ(element.Qry_WireId(), low.Qry_Id());

  // (700, 480) is 20 from the high wire and 480 from the low one. The distance from the new start
  // (0, 500) is about 700.3, and the 20 kept from the grab makes it 0.72 of 1000.
  event_mouse across(nullptr, event_mouse::kMove, event_mouse::kLeftButton, SPoint(700, 480), SPoint(480, 3));
  element.Exec_DragMove(across, circuit.get());
  EXPECT_EQ(element.Qry_WireId(), high.Qry_Id());
  EXPECT_NEAR(element.Qry_Position(), 0.72, 1e-3);
  EXPECT_EQ(element.Qry_Line().Qry_Start(), SPoint(0, 500));
}

TEST(ceElementDrag, OnAWireWithoutLengthTheDragLeavesThePosition)
{
  ceElement element = OnLine(olLn(SPoint(50, 50), SPoint(50, 50)), 0.5, 30.0);
  BeginSlide(element, SPoint(50, 50));
  // With a null circuit there is no other wire to cross to, so only the element's own line of
  // length 0 is in play.
  element.Exec_DragTo(SPoint(90, 90), nullptr);
  EXPECT_EQ(element.Qry_Position(), 0.5);
}
}  // namespace ceelement_test
