/*
 * Drives streets with attribute events and checks the resulting geometry, cross-section and queued
 * commands. Send wraps a keyword, a key and two numbers in an event for the fixture's window and
 * hands it to the street, which changes at once while the fake machine just keeps the list of
 * requests. An accepted change of lanes, regions or axis gives a kCmdMorphShape and then a
 * kCmdRecalcStreets; a new name gives the first alone. The machine lives for a whole test, so
 * loops that expect commands clear its list before the event they measure.
 */
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "streets/editing/tests/StreetEditingSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

IMPLEMENT_SERIAL(FakeArea, kStComp, 1)

namespace street_attribs_test {
using namespace street_editing_test;
using Strings = std::vector<std::string>;

class StreetAttribs : public ::testing::Test {
protected:
  void Send(kStrt& street, const std::string& keyword, const std::string& key, int first, int second = 0)
  {
    event_shapeAttrib event = Attribute(&window.context, keyword, key, first, second);
    street.Ntfy_event(event, machine);
  }
  // Events address components by id, the tests by place in the cross-section; this turns one into
  // the other.
  DWORD IdAt(const kStrt& street, std::size_t index) { return MemberAt(street, index).Qry_Id(); }

  TempProfile profile;
  StreetWindow window;
  FakeCmdMachine machine;
};

struct RowsCase {
  const char* name;
  int value;
  int lanes;
  Strings recorded;
};

class StreetRows : public StreetAttribs, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(StreetRows, TheLaneCountStaysBetweenOneAndTwentyFive)
{
  const RowsCase& c = GetParam();
  auto street = StreetOf(2, false);
  Send(*street, "SETDIMENSION", "_rows_", c.value);
  EXPECT_EQ(street->Qry_Components().Qry_LaneCount(), c.lanes);
  EXPECT_EQ(Recorded(machine), c.recorded);
}

// Starting from two lanes, a lower count is recorded with title 5480 and a higher one with 5003. A
// value outside the range is brought to its nearest end: 0 and -3 become 1, and 40 becomes 25. The
// value 2 equals the current count and queues nothing.
INSTANTIATE_TEST_SUITE_P(
    Values, StreetRows,
    ::testing::Values(RowsCase{"zeroGivesOne", 0, 1, {"kCmdMorphShape 5480", "kCmdRecalcStreets 0"}},
                      RowsCase{"negativeGivesOne", -3, 1, {"kCmdMorphShape 5480", "kCmdRecalcStreets 0"}},
                      RowsCase{"fortyGivesTwentyFive", 40, 25, {"kCmdMorphShape 5003", "kCmdRecalcStreets 0"}},
                      RowsCase{"threeAddsOne", 3, 3, {"kCmdMorphShape 5003", "kCmdRecalcStreets 0"}},
                      RowsCase{"theCurrentCountRecordsNothing", 2, 2, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StreetAttribs, TheLaneWidthStaysBetweenOneAndAHundredFeetAndBikeLanesKeepTheirs)
{
  const int foot = kFeet.UnitsToLogical(1.0, kDgmScale::kFoot);
  struct Case {
    const char* name;
    int value;
    int width;
    bool recorded;
  };
  // A foot is 100 logical units here, so 99 is raised to 100 and 10100 is lowered to 10000, both
  // starting from lanes 300 wide.
  for (const Case& c :
       {Case{"below a foot", foot - 1, foot, true}, Case{"above a hundred feet", 101 * foot, 100 * foot, true},
        Case{"the current width", 3 * foot, 3 * foot, false}})
  {
    // Lanes three feet wide.
    auto street = std::make_unique<kStrt>(SPoint(0, 0), SPoint(1000, 0), kFeet, 2, 3 * foot, 0, 50);
    // The bike lane is 40 wide, less than the one-foot minimum, so a width wrongly applied to it
    // would show.
    street->Qry_Components().Exec_AddBikeLaneAt(40, SPoint(500, 3 * foot));
    machine.commands.clear();
    // The keyword is accepted in lower case, unlike the key, which has to match exactly.
    Send(*street, "setdimension", "_width_", c.value);
    EXPECT_EQ(street->Qry_LaneWidth(), c.width) << c.name;
    for (kSCLane* lane : street->Qry_Components().Qry_Lanes())
      EXPECT_EQ(lane->Qry_Width(), lane->Qry_BikeLane() != 0 ? 40 : c.width) << c.name;
    const Strings expected = c.recorded ? Strings{"kCmdMorphShape 5528", "kCmdRecalcStreets 0"} : Strings{};
    EXPECT_EQ(Recorded(machine), expected) << c.name;
  }
}

TEST_F(StreetAttribs, DimensionKeysAreComparedExactly)
{
  auto street = StreetOf(2, false);
  Send(*street, "SETDIMENSION", "_ROWS_", 3);
  EXPECT_EQ(street->Qry_Components().Qry_LaneCount(), 2);
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(StreetAttribs, TheLengthOfACurvedAxisIsLeftAlone)
{
  struct Case {
    const char* name;
    std::unique_ptr<outlineFigure> axis;
  };
  SPointArray twoSegments;
  for (const SPoint& p : {SPoint(0, 0), SPoint(500, 200), SPoint(1000, 0)})
    twoSegments.Add(p);
  Case cases[] = {
      {"a curved arc", std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 200))},
      {"a poly-arc of two segments", std::make_unique<olPolyArc>(twoSegments)},
      {"an offset arc", std::make_unique<olOffsetArc>(
                            olArc(SPoint(0, 0), SPoint(1000, 0), std::uint8_t{0}, SPoint(0, 0)), 50.0, 1.33, 0.5)},
  };
  for (Case& c : cases) {
    auto street = StreetOf(1, false);
    // The street takes over the axis, which is why the cases are not const.
    street->SetAxis(std::move(c.axis));
    street->Exec_Layout();
    const SPoint end = street->Qry_Axis()->Qry_End();
    Send(*street, "SETDIMENSION", "_length_", 2000);
    EXPECT_EQ(street->Qry_Axis()->Qry_End(), end) << c.name;
    EXPECT_TRUE(machine.commands.empty()) << c.name;
  }
}

TEST_F(StreetAttribs, TheLengthKeepsTheEndAnIntersectionLiesAt)
{
  struct Case {
    const char* name;
    std::vector<int> areaKinds;
    SPoint start;
    SPoint end;
  };
  // The axis starts 1000 long, from x 0 to 1000. With the start held, the end moves to 2000; with
  // the end held at 1000, the start goes to 1000 - 2000 = -1000. Both areas lie at x 0, so the
  // kind decides which end is kept, not the position.
  for (const Case& c : {Case{"an area at the start only", {1}, SPoint(0, 0), SPoint(2000, 0)},
                        Case{"an area at the end only", {2}, SPoint(-1000, 0), SPoint(1000, 0)}})
  {
    auto street = StreetOf(1, false);
    for (const int kind : c.areaKinds)
      street->Qry_Components().AddTail(std::make_unique<FakeArea>(kind, SPoint(0, -50), SPoint(0, 50)));
    machine.commands.clear();
    Send(*street, "SETDIMENSION", "_length_", 2000);
    EXPECT_EQ(street->Qry_Axis()->Qry_Start(), c.start) << c.name;
    EXPECT_EQ(street->Qry_Axis()->Qry_End(), c.end) << c.name;
    EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape 0", "kCmdRecalcStreets 0"})) << c.name;
  }
}

TEST_F(StreetAttribs, TheRadiusOfAStripeBendsTheAxisThroughIt)
{
  auto street = StreetOf(1, false);
  // The first stripe lies 50 off the axis.
  Send(*street, "SETDIMENSION", "_ordinate_", 100, static_cast<int>(IdAt(*street, 0)));
  EXPECT_FALSE(street->Qry_Axis()->Qry_IsStraight());
  const auto& stripe = MemberAt<kSCStrp>(*street, 0);
  // The stripe's chord keeps its ends; the axis lies 50 inside it.
  EXPECT_EQ(stripe.Qry_Main().Qry_Start(), SPoint(0, 50));
  EXPECT_NEAR(SPoint::Distance(street->Qry_Axis()->Qry_MidPoint(), stripe.Qry_Main().Qry_MidPoint()), 50.0, 2.0);
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape 0", "kCmdRecalcStreets 0"}));
}

TEST_F(StreetAttribs, ArcMeasurementsOfNoStripeDoNothing)
{
  auto street = StreetOf(1, false);
  // Member 1 is the lane between the two stripes. Its id is known to the street, yet a radius sent
  // for it is dropped without a command.
  Send(*street, "SETDIMENSION", "_radius_", 3000, static_cast<int>(IdAt(*street, 1)));
  EXPECT_TRUE(street->Qry_Axis()->Qry_IsStraight());
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(StreetAttribs, RemovingAnUnknownRegionIsRecordedAnyway)
{
  auto street = StreetOf(2, false);
  Send(*street, "REMOVEREGION", "", 999);
  // In the cross-section text a bar stands for a stripe and L for a lane. Both lanes are still
  // there, although the removal is queued.
  EXPECT_EQ(CrossSection(street->Qry_Components()), "|1 L |2 L |1");
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape 5481", "kCmdRecalcStreets 0"}));
}

TEST_F(StreetAttribs, RemovingALaneIsOneStep)
{
  auto street = StreetOf(2, false);
  Send(*street, "RemoveRegion", "", static_cast<int>(IdAt(*street, 1)));
  EXPECT_EQ(street->Qry_Components().Qry_LaneCount(), 1);
  ASSERT_EQ(machine.commands.size(), 2u);
  EXPECT_EQ(machine.commands[0].title, 5481u);
  EXPECT_EQ(machine.commands[1].kind, "kCmdRecalcStreets");
}

TEST_F(StreetAttribs, RegionWidthsAreDescribedByTheRegionsKind)
{
  auto street = StreetOf(1, true);
  street->Qry_Components().Exec_SetDivider(1, kFeet);
  struct Case {
    const char* name;
    std::size_t index;
    UINT title;
  };
  // | H | L | D1 | ... : the shoulder at 1, the lane at 3, the divider at 5.
  ASSERT_EQ(CrossSection(street->Qry_Components()).substr(0, 14), "|1 H |1 L |1 D");
  // One street serves the three cases; a new width adds or removes no component, so the positions
  // stay valid. The event's first number is the region's id and the second its width.
  for (const Case& c : {Case{"lane", 3, 5528}, Case{"divider", 5, 5525}, Case{"shoulder", 1, 5531}}) {
    const std::size_t index = c.index;
    machine.commands.clear();
    Send(*street, "SETREGIONWIDTH", "", static_cast<int>(IdAt(*street, index)), 77);
    EXPECT_EQ(MemberAt<kSCRgn>(*street, index).Qry_Width(), 77) << c.name;
    EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape " + std::to_string(c.title), "kCmdRecalcStreets 0"}))
        << c.name;
    // The region keeps a width of its own: even for the lane, 77 does not become the street's lane
    // width.
    EXPECT_EQ(street->Qry_LaneWidth(), 100) << c.name;
  }
  machine.commands.clear();
  // A width of 0 is ignored and queues nothing, so it is no way to remove a region.
  Send(*street, "SETREGIONWIDTH", "", static_cast<int>(IdAt(*street, 1)), 0);
  EXPECT_TRUE(machine.commands.empty());
}

TEST_F(StreetAttribs, RemovingAMissingDividerIsRecorded)
{
  auto street = StreetOf(2, false);
  // Kind 0 means no divider. The street has none, but the request is queued like a real removal.
  Send(*street, "SETDIVIDER", "", 0);
  EXPECT_EQ(CrossSection(street->Qry_Components()), "|1 L |2 L |1");
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape 5479", "kCmdRecalcStreets 0"}));
}

TEST_F(StreetAttribs, ASelectedDividerStaysSelectedWhenReplaced)
{
  auto street = StreetOf(2, false);
  street->Qry_Components().Exec_SetDivider(1, kFeet);
  street->Qry_Components().Exec_Select(*street->Qry_Components().Qry_Divider());
  Send(*street, "SETDIVIDER", "", 3);
  // Fetched again after the event, because the replacement may be another object than the one
  // selected before.
  const kSCDiv* divider = street->Qry_Components().Qry_Divider();
  ASSERT_NE(divider, nullptr);
  EXPECT_EQ(divider->Qry_DividerKind(), 3);
  EXPECT_EQ(street->Qry_SelectedComponent(), divider);
  EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape 5524", "kCmdRecalcStreets 0"}));
}

TEST_F(StreetAttribs, SuppressingStripesIsTheUsersChoiceAndAlwaysRecorded)
{
  struct Case {
    const char* name;
    bool knownArea;
    int flag;
    UINT title;
    bool active;
  };
  // A flag of 1 hides the stripes by making the area active; a flag of 0 shows them by making it
  // inactive. An unknown id leaves the area as it was but is queued all the same.
  for (const Case& c : {Case{"hide", true, 1, 5595, true}, Case{"show", true, 0, 5596, false},
                        Case{"an unknown area", false, 1, 5595, true}})
  {
    auto street = StreetOf(1, false);
    auto owned = std::make_unique<FakeArea>(3, SPoint(500, -50), SPoint(500, 50));
    FakeArea& area = *owned;
    // The area starts in the opposite state, so that a change by the event can be told from no
    // change.
    area.SetAreaActive(!c.active);
    // The user's choice has to clear the automatic bit. Bit 0x2 is set as well, to show that the
    // rest of the flag word survives.
    area.SetFlag(kStComp::kFlagSet, kStComp::kAreaAutoActive | 0x2, true);
    street->Qry_Components().AddTail(std::move(owned));
    machine.commands.clear();
    Send(*street, "SUPPRESSSTRIPES", "", c.knownArea ? static_cast<int>(area.Qry_Id()) : 999, c.flag);
    EXPECT_EQ(area.Qry_AreaActive(), c.knownArea ? c.active : !c.active) << c.name;
    EXPECT_EQ(area.Qry_Flag(kStComp::kFlagSet, kStComp::kAreaAutoActive), c.knownArea ? 0u : kStComp::kAreaAutoActive)
        << c.name;
    EXPECT_EQ(area.Qry_Flag(kStComp::kFlagSet, 0x2), 0x2u) << c.name;
    EXPECT_EQ(Recorded(machine), (Strings{"kCmdMorphShape " + std::to_string(c.title), "kCmdRecalcStreets 0"}))
        << c.name;
  }
}

TEST_F(StreetAttribs, NamingAStreetWithoutLabelAddsOne)
{
  auto street = StreetOf(1, false);
  Send(*street, "SETNAME", "Main Street", 0);
  ASSERT_NE(street->Qry_Components().Qry_NameComponent(), nullptr);
  EXPECT_EQ(street->Qry_NameText(), "Main Street");
  EXPECT_EQ(CrossSection(street->Qry_Components()), "|1 L |1 N");
  EXPECT_EQ(Recorded(machine), Strings{"kCmdMorphShape 5529"});
  Send(*street, "SETTEXT", "Elm", 0);
  EXPECT_EQ(street->Qry_NameText(), "Elm");
  // The second text goes into the existing label; another N would mean that a second label was
  // added.
  EXPECT_EQ(CrossSection(street->Qry_Components()), "|1 L |1 N");
}

TEST_F(StreetAttribs, OtherKeywordsAreTheBasesWithoutRecalculation)
{
  auto street = StreetOf(1, false);
  event_shapeAttrib event(&window.context, "LINECOLOR", "", "", "", 0x0000FF, 0, 0);
  street->Ntfy_event(event, machine);
  EXPECT_EQ(Recorded(machine).size(), 1u);
  for (const CmdRequest& c : machine.commands)
    EXPECT_NE(c.kind, "kCmdRecalcStreets");
}
}  // namespace street_attribs_test
