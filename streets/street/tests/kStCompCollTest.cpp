/*
 * Checks how a street's component list changes as lanes, bike lanes, shoulders and dividers go in
 * and out, and which member its queries answer for a point. The streets run along the x axis with
 * the first component at the greatest y, so a member's own start point can name the place for an
 * operation. An operation changes the list, and Exec_Layout then gives the new members their
 * positions, which is why a test lays the street out before it uses them. Results are mostly
 * compared as the short cross-section text, in which stripes hold the even positions and regions
 * the odd ones.
 */
#include "core/base/MathUtil.h"
#include "geometry/figures/outline/olArc.h"
#include "streets/street/tests/StreetTestSupport.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace {
// An intersection component with bounds of its own, which the street's bounds leave out.
class FakeIntersection : public kStComp {
public:
  explicit FakeIntersection(const SRect& bounds) : m_bounds(bounds) {}
  bool Qry_IsIntersection() const override { return true; }
  SRect Qry_Bounds() const override { return m_bounds; }

private:
  SRect m_bounds;
};

// A component with all-zero bounds.
class Unplaced : public kStComp {};

class kStCompCollTest : public ::testing::Test {
protected:
  // The two labels that a removal answers for a lane and for a shoulder. The members are built
  // before this body runs, so the table is ready to be filled.
  kStCompCollTest()
  {
    strings.Set(5480, "Remove Lane.");
    strings.Set(5482, "Remove Shoulder.");
  }

  TempProfile profile;
  FakeStringTable strings;
};

TEST_F(kStCompCollTest, CrossSectionsChangeAsTheOperationsBuildThem)
{
  // Each case starts from a new street with lanes 100 wide and, if asked, shoulders 50 wide. The
  // text before is compared at once, the text after when the change and one more layout have run.
  struct Case {
    const char* name;
    int lanes;
    bool shoulders;
    std::function<void(kStrt&)> change;
    const char* before;
    const char* after;
  };
  const auto layout = [](kStrt& street) { street.Exec_Layout(); };
  const Case cases[] = {
      {"a lane without a point goes beside the centre stripe, dashed between travel lanes", 2, false,
       [](kStrt& s) { s.Qry_Components().Exec_AddLaneAt(100, kFeet, std::nullopt); }, "|1 L |2 L |1",
       "|1 L |2 L |2 L |1"},
      {"between the lanes of an unpaved street the new stripe is invisible", 2, false,
       [](kStrt& s) {
         // The surface changes before the lane goes in, because the new stripe takes its kind from
         // the surface at that moment. The edges turn from 1 to 7 in the same case.
         s.SetSurface(kStrt::kGravel, kFeet);
         s.Qry_Components().Exec_AddLaneAt(100, kFeet, std::nullopt);
       },
       "|1 L |2 L |1", "|7 L |0 L |0 L |7"},
      {"beside a bike lane the new stripe is solid", 1, false,
       [](kStrt& s) {
         s.Qry_Components().Exec_AddBikeLaneAt(40, StartAt(s, 2));
         // The bike lane makes the list five members long, and the last edge stripe moves from
         // position 2 to 4. The layout has to run before that stripe's start can serve as the
         // point for the next lane.
         s.Exec_Layout();
         s.Qry_Components().Exec_AddLaneAt(100, kFeet, StartAt(s, 4));
       },
       "|1 L |1", "|1 L |1 B |1 L |1"},
      {"a bike lane makes both its stripes solid", 2, false,
       [](kStrt& s) { s.Qry_Components().Exec_AddBikeLaneAt(40, StartAt(s, 2)); }, "|1 L |2 L |1", "|1 L |1 B |1 L |1"},
      {"a divider on four lanes lies between the second and the third", 4, false,
       [](kStrt& s) { s.Qry_Components().Exec_SetDivider(1, kFeet); }, "|1 L |2 L |2 L |2 L |1",
       "|1 L |2 L |1 D1 |1 L |2 L |1"},
      {"a divider on three lanes lies between the second and the third", 3, false,
       [](kStrt& s) { s.Qry_Components().Exec_SetDivider(3, kFeet); }, "|1 L |2 L |2 L |1", "|1 L |2 L |3 D3 |3 L |1"},
      {"a divider on one lane lies after it", 1, false, [](kStrt& s) { s.Qry_Components().Exec_SetDivider(2, kFeet); },
       "|1 L |1", "|1 L |5 D2 |4"},
      {"a divider replaces the one in place", 3, false,
       [](kStrt& s) {
         s.Qry_Components().Exec_SetDivider(3, kFeet);
         s.Exec_Layout();
         // The first divider had left "|3 D3 |3". The second takes its place and changes the kinds
         // of both stripes to 5 and 4, while the number of members stays the same.
         s.Qry_Components().Exec_SetDivider(2, kFeet);
       },
       "|1 L |2 L |2 L |1", "|1 L |2 L |5 D2 |4 L |1"},
      {"removing the divider keeps the stripe before it", 3, false,
       [](kStrt& s) {
         s.Qry_Components().Exec_SetDivider(3, kFeet);
         s.Exec_Layout();
         // Of "|3 D3 |3" the divider and the stripe after it go. The stripe that stays keeps kind
         // 3 and does not return to the dashed 2.
         s.Qry_Components().Exec_RemoveDivider();
       },
       "|1 L |2 L |2 L |1", "|1 L |2 L |3 L |1"},
      {"beside a two-way left-turn divider the divider's stripes stay and the new one is dashed", 2, false,
       [](kStrt& s) {
         s.Qry_Components().Exec_SetDivider(2, kFeet);
         s.Exec_Layout();
         // The divider lies between the two lanes, one on either side. On this tie the new lane
         // goes before the divider, with a new stripe of kind 2, and the divider's stripes keep
         // their kinds 5 and 4.
         s.Qry_Components().Exec_AddLaneAt(100, kFeet, std::nullopt);
       },
       "|1 L |2 L |1", "|1 L |2 L |5 D2 |4 L |1"},
      {"the only lane stays", 1, false, [](kStrt& s) { s.Qry_Components().Exec_RemoveRegionAt(StartAt(s, 1)); },
       "|1 L |1", "|1 L |1"},
      {"removing a shoulder removes the stripe between it and the lane", 1, true,
       [](kStrt& s) { s.Qry_Components().Exec_RemoveRegionAt(StartAt(s, 1)); }, "|1 H |1 L |1 H |1", "|1 L |1 H |1"},
      {"a shoulder beside a shoulder changes nothing", 1, true,
       [](kStrt& s) { s.Qry_Components().Exec_AddShoulderAt(50, StartAt(s, 0)); }, "|1 H |1 L |1 H |1",
       "|1 H |1 L |1 H |1"},
      {"a shoulder goes inside the nearer edge stripe", 1, false,
       [](kStrt& s) { s.Qry_Components().Exec_AddShoulderAt(50, StartAt(s, 2)); }, "|1 L |1", "|1 L |1 H |1"},
      {"removing a lane between lanes keeps the stripe before it", 3, false,
       [](kStrt& s) { s.Qry_Components().Exec_RemoveRegionAt(StartAt(s, 3)); }, "|1 L |2 L |2 L |1", "|1 L |2 L |1"},
      {"one lane fewer takes the middle lane", 2, true, [](kStrt& s) { s.Qry_Components().Exec_RemoveLane(); },
       "|1 H |1 L |2 L |1 H |1", "|1 H |1 L |1 H |1"},
  };
  for (const Case& c : cases) {
    auto street = StreetOf(c.lanes, c.shoulders);
    // A wrong starting street shows up here under the case's name, not as a failure of the
    // operation.
    EXPECT_EQ(CrossSection(street->Qry_Components()), c.before) << c.name;
    c.change(*street);
    layout(*street);
    EXPECT_EQ(CrossSection(street->Qry_Components()), c.after) << c.name;
  }
}

// The lanes before and after the divider go from 3 and 2 to 3 and 3, then back to 3 and 2. Adding
// fills the side with fewer lanes, and removing on a tie takes from the side after the divider.
TEST_F(kStCompCollTest, ANewLaneGoesToTheSideOfTheDividerWithFewerLanesAndALaneLessComesFromTheOther)
{
  auto street = StreetOf(5, false);
  kStCompColl& components = street->Qry_Components();
  components.Exec_SetDivider(1, kFeet);
  street->Exec_Layout();
  EXPECT_EQ(CrossSection(components), "|1 L |2 L |2 L |1 D1 |1 L |2 L |1") << "three before, two after";

  components.Exec_AddLaneAt(100, kFeet, std::nullopt);
  street->Exec_Layout();
  EXPECT_EQ(CrossSection(components), "|1 L |2 L |2 L |1 D1 |1 L |2 L |2 L |1") << "the new lane goes after";

  components.Exec_RemoveLane();
  street->Exec_Layout();
  EXPECT_EQ(CrossSection(components), "|1 L |2 L |2 L |1 D1 |1 L |2 L |1") << "a tie removes after the divider";
}

TEST_F(kStCompCollTest, RemovalAnswersTheRegionsUndoLabelAndNothingForTheLastLane)
{
  auto street = StreetOf(1, true);
  kStCompColl& components = street->Qry_Components();
  // Kept as an identifier because the stripe's position changes: once the shoulder and one stripe
  // are gone it moves from 6 to 4. Finding it there shows that the inner stripe went and not the
  // edge.
  const DWORD lastEdge = MemberAt(*street, 6).Qry_Id();
  // A refused removal answers an empty label and leaves the list alone, so position 5 is still the
  // second shoulder in the next line.
  EXPECT_EQ(components.Exec_RemoveRegionAt(StartAt(*street, 3)), "") << "the only lane";
  EXPECT_EQ(components.Exec_RemoveRegionAt(StartAt(*street, 5)), "Remove Shoulder.");
  street->Exec_Layout();
  EXPECT_EQ(CrossSection(components), "|1 H |1 L |1");
  EXPECT_EQ(MemberAt(*street, 4).Qry_Id(), lastEdge) << "the edge stripe stays";
}

// A reference point at the origin is a point like any other: the lane there goes, not the region
// nearest the centre of the bounds (on this bend, the inner shoulder).
TEST_F(kStCompCollTest, ALaneLessAtAReferencePointAtTheOriginRemovesALane)
{
  auto street = StreetOf(2, true);
  street->SetAxis(std::make_unique<olArc>(SPoint(0, 0), SPoint(2000, 0), SPoint(1000, 1000)));
  street->Exec_Layout();
  kStCompColl& components = street->Qry_Components();
  double distance = 0.0;
  const kSCRgn* nearCentre = components.Qry_NearestRegion(components.Qry_Bounds().Qry_Center(), distance);
  // The test needs this bend. Were a lane nearest to the centre, removing at the centre and
  // removing at the origin could both take a lane, and the result would not tell them apart.
  ASSERT_NE(dynamic_cast<const kSCShldr*>(nearCentre), nullptr) << "the fixture's bend";

  components.Exec_RemoveLane();
  EXPECT_EQ(components.Qry_LaneCount(), 1);
  EXPECT_EQ(CrossSection(components), "|1 H |1 L |1 H |1");
}

TEST_F(kStCompCollTest, QueriesByKindAndPosition)
{
  auto street = StreetOf(2, true);
  const kStCompColl& components = street->Qry_Components();
  EXPECT_EQ(components.Qry_LaneCount(), 2);
  // Two lanes of 100 and two shoulders of 50. The stripes therefore lie at y = 150, 100, 0, -100
  // and -150, which the points below rely on.
  EXPECT_EQ(components.Qry_TotalWidth(), 300);
  EXPECT_EQ(components.Qry_Stripes().size(), 5u);
  EXPECT_EQ(components.Qry_Regions().size(), 4u);
  EXPECT_EQ(components.Qry_Divider(), nullptr);

  kSCStrp* first = nullptr;
  kSCStrp* last = nullptr;
  std::vector<kSCStrp*> inner;
  ASSERT_TRUE(components.Qry_InnerStripes(first, last, inner));
  EXPECT_EQ(first, &MemberAt<kSCStrp>(*street, 0));
  EXPECT_EQ(last, &MemberAt<kSCStrp>(*street, 8));
  EXPECT_EQ(inner.size(), 3u);

  // The point is 10 from the last edge at -150 and 290 from the first at 150. At y = 0 both are
  // 150 away.
  EXPECT_EQ(components.Qry_NearerEdgeStripe(SPoint(500, -140)), last);
  EXPECT_EQ(components.Qry_NearerEdgeStripe(SPoint(500, 0)), first) << "a tie answers the first";
  EXPECT_EQ(components.Qry_CentreElement(), &MemberAt(*street, 4)) << "the stripe after the first middle lane";

  kSCStrp* before = nullptr;
  kSCStrp* after = nullptr;
  EXPECT_TRUE(components.Qry_StripesAround(&MemberAt(*street, 3), before, after));
  EXPECT_EQ(before, &MemberAt<kSCStrp>(*street, 2));
  EXPECT_EQ(after, &MemberAt<kSCStrp>(*street, 4));
  kSCLane outside(100, 0);
  // Both pointers are written even when the answer is false, so a caller has to look at the answer
  // before it uses them.
  EXPECT_FALSE(components.Qry_StripesAround(&outside, before, after));
  EXPECT_EQ(before, last) << "a member not in the list has the last member before it";
  EXPECT_EQ(after, nullptr);

  // Starts with the opposite of the first expected answer, so the check shows that the query
  // really writes the side.
  kStCompColl::Side side = kStCompColl::Side::After;
  // The stripe at y = 0 is the nearest, and the point lies on its positive side, where the lane at
  // position 3 is. That lane comes before the stripe in the list.
  EXPECT_EQ(components.Qry_InsertionStripe(SPoint(500, 10), side), &MemberAt<kSCStrp>(*street, 4));
  EXPECT_EQ(side, kStCompColl::Side::Before) << "facing the lane before it";
  // The point lies on the edge stripe at y = 150, which has only a shoulder beside it. The stripe
  // at y = 100 is the nearest one that touches a lane, and that lane follows it.
  EXPECT_EQ(components.Qry_InsertionStripe(SPoint(500, 150), side), &MemberAt<kSCStrp>(*street, 2))
      << "the edge stripe has no lane beside it";
  EXPECT_EQ(side, kStCompColl::Side::After);
}

TEST_F(kStCompCollTest, TheBoundsLeaveOutIntersectionsAndUnplacedComponents)
{
  auto street = StreetOf(1, false);
  kStCompColl& components = street->Qry_Components();
  const SRect laidOut = components.Qry_Bounds();
  // The rectangle reaches far beyond the street on all sides, so counting it in would change the
  // result.
  components.AddTail(std::make_unique<FakeIntersection>(SRect(-5000, 5000, 5000, -5000)));
  components.AddTail(std::make_unique<Unplaced>());
  EXPECT_EQ(components.Qry_Bounds(), laidOut);
  EXPECT_EQ(components.Qry_Intersections().size(), 1u);
  // An empty list answers the default rectangle.
  EXPECT_EQ(kStCompColl().Qry_Bounds(), SRect());
}

TEST_F(kStCompCollTest, VehiclesTakeTheirDirectionFromTheLaneAndTheSetting)
{
  auto street = StreetOf(2, false);
  const kStCompColl& components = street->Qry_Components();
  // The lanes cover y from 0 to 100 and from -100 to 0, so these points lie on their centre lines.
  const SPoint firstLane(500, 50);
  const SPoint secondLane(500, -50);
  double angle = -1.0;
  {
    // Each setting has a block of its own, so its profile is destroyed before the next one is
    // made. With 0 the query answers false and leaves the angle untouched, which the starting
    // value of -1 shows.
    TempProfile off("[StreetDefaults]\nAutoVehicleRotation=0\n");
    EXPECT_FALSE(components.Qry_VehicleRotation(firstLane, angle));
    EXPECT_EQ(angle, -1.0);
  }
  double one = 0.0;
  double two = 0.0;
  double oneOther = 0.0;
  {
    TempProfile setting("[StreetDefaults]\nAutoVehicleRotation=1\n");
    ASSERT_TRUE(components.Qry_VehicleRotation(firstLane, one));
    ASSERT_TRUE(components.Qry_VehicleRotation(secondLane, oneOther));
  }
  {
    TempProfile setting("[StreetDefaults]\nAutoVehicleRotation=2\n");
    ASSERT_TRUE(components.Qry_VehicleRotation(firstLane, two));
  }
  // The absolute difference is compared because either angle may be the larger one.
  EXPECT_NEAR(std::fabs(one - two), kPi, 1e-9) << "the two settings are half a turn apart";
  EXPECT_NEAR(std::fabs(one - oneOther), kPi, 1e-9) << "the lanes run in opposite directions";
  // The axis runs from (0, 0) to (1000, 0), so its direction is 0 and the expected angle is pi
  // itself.
  EXPECT_NEAR(two, kPi, 1e-9) << "a lane before the middle runs forward: pi plus the axis direction";
  EXPECT_FALSE(components.Qry_VehicleRotation(SPoint(500, 900), angle)) << "off every lane";
}

TEST_F(kStCompCollTest, TheStoredFormIsSchemaOneAndALoadSelectsNothing)
{
  auto street = StreetOf(1, false);
  kStCompColl& components = street->Qry_Components();
  // Something has to be selected before the list is stored; otherwise the empty selection after
  // the load would prove nothing.
  components.Exec_SelectById(components.Qry_Members().front()->Qry_Id());
  const std::vector<BYTE> bytes = StoredBytes([&](CArchive& ar) { components.Serialize(ar); });
  ASSERT_FALSE(bytes.empty());
  // The list writes its own schema number first, and that of kShapeManager follows it.
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], kShapeManager::kSchema);
  kStCompColl loaded;
  LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
  std::vector<DWORD> selected;
  EXPECT_FALSE(loaded.Qry_SelectedIds(selected));
  EXPECT_EQ(CrossSection(loaded), "|1 L |1");
}
}  // namespace

namespace {
// Once the list's identifiers run out, new members repeat the identifiers of old ones; a removal
// still removes the very members it means, no others.
TEST_F(kStCompCollTest, RemovalsTakeTheMeantMembersWhenIdentifiersRepeat)
{
  auto street = StreetOf(3, false);
  kStCompColl& components = street->Qry_Components();
  // The largest value a DWORD can hold, so the next member cannot get a higher identifier.
  components.SetLastId(0xFFFFFFFF);
  components.Exec_AddLaneAt(100, kFeet, std::nullopt);
  std::set<DWORD> ids;
  for (const auto& member : components.Qry_Members())
    ids.insert(member->Qry_Id());
  // A set keeps each identifier once, so a set smaller than the list means that at least two
  // members share one. Without that the rest of the test would not reach the case it is for.
  ASSERT_LT(ids.size(), components.Qry_Count()) << "the fixture repeats an identifier";

  const std::size_t count = components.Qry_Count();
  const SPoint point = StartAt(*street, 3);
  double distance = 0.0;
  // The region is remembered by its address, since an identifier may now stand for more than one
  // member.
  const kSCRgn* region = components.Qry_NearestRegion(point, distance);
  EXPECT_EQ(components.Exec_RemoveRegionAt(point), "Remove Lane.");
  // A removal takes the region and one stripe, here from nine members to seven. Removing by
  // identifier could take a member that merely shares one, and the count would then be lower.
  EXPECT_EQ(components.Qry_Count(), count - 2);
  // The address is only compared, not followed, because the region it pointed to has left the
  // list.
  for (const auto& member : components.Qry_Members())
    EXPECT_NE(member.get(), region);
}
}  // namespace
