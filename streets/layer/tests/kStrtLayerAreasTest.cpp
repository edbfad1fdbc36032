// The intersection areas of real streets after a group recalculation: where they lie, whether they
// hide the lane lines, how close neighbours join and what the automatic evaluation decides.

#include "geometry/kDgmScale.h"
#include "streets/areas/kBrkLn.h"
#include "streets/areas/kSCInt.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/editing/tests/StreetEditingSupport.h"
#include "streets/layer/kStrtLayer.h"
#include "streets/startup/StreetsStartup.h"
#include "streets/street/tests/StreetTestSupport.h"
#include "streets/stripes/kZone.h"
#include "tests/support/TempProfile.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Span {
  double start;
  double end;
};

class kStrtLayerAreasTest : public ::testing::Test {
protected:
  void SetUp() override { InstallStreets(); }

  // Two lanes of 12 ft (1200): curb lines 1200 off the axis, the lane line on it.
  kStrt* AddStreet(const SPoint& start, const SPoint& end)
  {
    auto street = std::make_unique<kStrt>(start, end, kFeet, 2, kLane, 0, 50);
    street->SetProperty(kStrt::kPropSurface, "10");
    kStrt* added = street.get();
    m_layer.Qry_Shapes().AddTail(std::move(street));
    return added;
  }

  void Recalc(const StreetOptions& options = {{"legacyIsect", "true"}}) { m_layer.RecalcIntersections(kFeet, options); }

  static std::vector<kSCInt*> Areas(const kStrt& street)
  {
    std::vector<kSCInt*> areas;
    for (const auto& member : street.Qry_Components().Qry_Members())
      if (auto* area = dynamic_cast<kSCInt*>(member.get()))
        areas.push_back(area);
    return areas;
  }

  // The hidden spans of the street's lane line (its one inner stripe).
  static std::vector<Span> LaneLineZones(const kStrt& street)
  {
    kSCStrp* first = nullptr;
    kSCStrp* last = nullptr;
    std::vector<kSCStrp*> inner;
    EXPECT_TRUE(street.Qry_Components().Qry_InnerStripes(first, last, inner));
    EXPECT_EQ(inner.size(), 1u);
    std::vector<Span> spans;
    for (const auto& zone : inner.front()->Qry_Main().Qry_Zones())
      spans.push_back({zone->Qry_Start(), zone->Qry_End()});
    return spans;
  }

  static constexpr std::int32_t kLane = 1200;
  static constexpr std::int32_t kEnd = 20000;
  kStrtLayer m_layer{"Streets", kFeet};
  // [StreetDefaults] BreakLineSetback for break lines: "4 ft", 400 at this scale.
  const double m_breakSetback = kFeet.GetLengthSetting("StreetDefaults", "BreakLineSetback", "4 ft", 48);
};

TEST_F(kStrtLayerAreasTest, ACrossroadsGivesEachStreetOneActiveAreaThatHidesItsLaneLineInsideTheCrossing)
{
  kStrt* a = AddStreet(SPoint(-kEnd, 0), SPoint(kEnd, 0));
  kStrt* b = AddStreet(SPoint(0, -kEnd), SPoint(0, kEnd));
  Recalc();
  ASSERT_EQ(m_layer.Qry_CurbReturns().size(), 4u);
  for (kStrt* street : {a, b}) {
    const std::vector<kSCInt*> areas = Areas(*street);
    ASSERT_EQ(areas.size(), 1u);
    const kSCInt& area = *areas.front();
    EXPECT_EQ(area.Qry_AreaKind(), kSCInt::kBetween);
    EXPECT_TRUE(area.Qry_AreaActive());
    EXPECT_NE(area.Qry_Id(), 0u);
    // Every key names one of the four corners.
    for (const DWORD key : area.Qry_Keys()) {
      bool named = false;
      for (const kCrbRet* corner : m_layer.Qry_CurbReturns())
        named = named || corner->Qry_Id() == key;
      EXPECT_TRUE(named) << key;
    }
    // The boundaries cross the street the break setback outside the other street's curb lines.
    for (const SPoint& p : {area.Qry_FirstBoundary().Qry_Start(), area.Qry_FirstBoundary().Qry_End()})
      EXPECT_NEAR(street == a ? p.x : p.y, -kLane - m_breakSetback, 1.0);
    for (const SPoint& p : {area.Qry_SecondBoundary().Qry_Start(), area.Qry_SecondBoundary().Qry_End()})
      EXPECT_NEAR(street == a ? p.x : p.y, kLane + m_breakSetback, 1.0);
    // The lane line (the crossing from kEnd - kLane to kEnd + kLane along it) is hidden from
    // boundary to boundary.
    const std::vector<Span> zones = LaneLineZones(*street);
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_NEAR(zones[0].start, kEnd - kLane - m_breakSetback, 1.0);
    EXPECT_NEAR(zones[0].end, kEnd + kLane + m_breakSetback, 1.0);
  }
}

TEST_F(kStrtLayerAreasTest, CrossingsCloserThanTheMergeDistanceHideTheLaneLineInOnePiece)
{
  struct Case {
    const char* name;
    std::int32_t secondX;  // the axis of the second crossing street
    std::vector<Span> zones;
  };
  // The first crossing's area ends at x = kLane + s (1600); the second's begins at
  // secondX - kLane - s. The merge distance is "8 ft" (800).
  const double s = m_breakSetback;
  const double e = kEnd;
  for (const Case& c : {Case{"6 ft apart: one zone", 3800, {{e - kLane - s, e + 3800 + kLane + s}}},
                        Case{"12 ft apart: two zones",
                             4400,
                             {{e - kLane - s, e + kLane + s}, {e + 4400 - kLane - s, e + 4400 + kLane + s}}}})
  {
    m_layer.Qry_Shapes().RemoveAll();
    kStrt* through = AddStreet(SPoint(-kEnd, 0), SPoint(kEnd, 0));
    AddStreet(SPoint(0, -kEnd), SPoint(0, kEnd));
    AddStreet(SPoint(c.secondX, -kEnd), SPoint(c.secondX, kEnd));
    Recalc();
    ASSERT_EQ(Areas(*through).size(), 2u) << c.name;
    const std::vector<Span> zones = LaneLineZones(*through);
    ASSERT_EQ(zones.size(), c.zones.size()) << c.name;
    for (std::size_t i = 0; i < zones.size(); ++i) {
      EXPECT_NEAR(zones[i].start, c.zones[i].start, 1.0) << c.name << ", zone " << i;
      EXPECT_NEAR(zones[i].end, c.zones[i].end, 1.0) << c.name << ", zone " << i;
    }
  }
}

TEST_F(kStrtLayerAreasTest, AnAreaSwitchedOffStaysOffAndKeepsItsIdAcrossRecalculations)
{
  kStrt* a = AddStreet(SPoint(-kEnd, 0), SPoint(kEnd, 0));
  AddStreet(SPoint(0, -kEnd), SPoint(0, kEnd));
  Recalc();
  ASSERT_EQ(Areas(*a).size(), 1u);
  kSCInt& area = *Areas(*a).front();
  const DWORD id = area.Qry_Id();
  // What the street's "SUPPRESSSTRIPES" does to the area.
  area.SetAreaActive(false);
  area.SetFlag(kStComp::kFlagSet, kStComp::kAreaAutoActive, false);
  for (const StreetOptions& options : {StreetOptions{{"legacyIsect", "true"}}, StreetOptions{}}) {
    Recalc(options);
    ASSERT_EQ(Areas(*a).size(), 1u);
    EXPECT_EQ(Areas(*a).front()->Qry_Id(), id);
    EXPECT_FALSE(Areas(*a).front()->Qry_AreaActive());
    EXPECT_TRUE(LaneLineZones(*a).empty()) << "the lane line shows through the crossing";
  }
}

TEST_F(kStrtLayerAreasTest, WithoutTheLegacyOptionTheAreasOfATDependOnTheEndingStreetsAxis)
{
  struct Case {
    const char* name;
    SPoint from;
    SPoint to;
    bool active;
  };
  const StreetOptions evaluate{{"intersectionDebug", "false"}};
  for (const Case& c : {
           Case{"ending short of the through street's axis", SPoint(0, kEnd), SPoint(0, 600), false},
           Case{"ending past the through street's axis", SPoint(0, kEnd), SPoint(0, -600), true},
           Case{"a slanted street past the axis: no corner about square", SPoint(34641, kEnd), SPoint(-1039, -600),
                false},
       })
  {
    m_layer.Qry_Shapes().RemoveAll();
    kStrt* through = AddStreet(SPoint(-kEnd, 0), SPoint(kEnd, 0));
    AddStreet(c.from, c.to);
    Recalc(evaluate);
    const std::vector<kSCInt*> areas = Areas(*through);
    ASSERT_EQ(areas.size(), 1u) << c.name;
    EXPECT_EQ(areas.front()->Qry_AreaKind(), kSCInt::kBetween) << c.name;
    EXPECT_EQ(areas.front()->Qry_AreaActive(), c.active) << c.name;
    EXPECT_EQ(LaneLineZones(*through).empty(), !c.active) << c.name;
    // The same without the recalculation: the area decides again from the group's corners.
    areas.front()->SetAreaActive(!c.active);
    areas.front()->Exec_UpdateActive(*through, m_layer.Qry_Streets(), m_layer.Qry_CurbReturns());
    EXPECT_EQ(areas.front()->Qry_AreaActive(), c.active) << c.name << ", called directly";
  }
  // With the legacy option every caller passes, the short T's area stays as made: active.
  m_layer.Qry_Shapes().RemoveAll();
  kStrt* through = AddStreet(SPoint(-kEnd, 0), SPoint(kEnd, 0));
  AddStreet(SPoint(0, kEnd), SPoint(0, 600));
  Recalc();
  ASSERT_EQ(Areas(*through).size(), 1u);
  EXPECT_TRUE(Areas(*through).front()->Qry_AreaActive());
}

TEST_F(kStrtLayerAreasTest, APlainCrossingIsActiveWhenEvaluated)
{
  kStrt* a = AddStreet(SPoint(-kEnd, 0), SPoint(kEnd, 0));
  AddStreet(SPoint(-kEnd, -kEnd / 2), SPoint(kEnd, kEnd / 2));
  Recalc({});
  ASSERT_EQ(Areas(*a).size(), 1u);
  EXPECT_TRUE(Areas(*a).front()->Qry_AreaActive());
}

TEST_F(kStrtLayerAreasTest, TheDebugOptionKeepsACopyOfEveryBreakLineOnlyWhenItIsTrue)
{
  struct Case {
    const char* name;
    StreetOptions options;
    std::size_t copies;
  };
  for (const Case& c : {Case{"absent", {}, 0}, Case{"yes", {{"intersectionDebug", "yes"}}, 0},
                        Case{"TRUE", {{"intersectionDebug", "TRUE"}}, 2}})
  {
    m_layer.Qry_Shapes().RemoveAll();
    kStrt* a = AddStreet(SPoint(-kEnd, 0), SPoint(kEnd, 0));
    AddStreet(SPoint(0, -kEnd), SPoint(0, kEnd));
    Recalc(c.options);
    EXPECT_EQ(a->Qry_DebugBreakLines().size(), c.copies) << c.name;
  }
}
TEST_F(kStrtLayerAreasTest, ANewLengthKeepsTheEndOfAStreetThatLiesInACrossing)
{
  struct Case {
    const char* name;
    std::int32_t crossX;  // the crossing street's axis
    int kind;
    SPoint start;
    SPoint end;
  };
  // The street runs from (0, 0) to (20000, 0); its new length is 10000.
  for (const Case& c : {Case{"ending in the crossing", 19000, kSCInt::kAtEnd, SPoint(10000, 0), SPoint(20000, 0)},
                        Case{"starting in the crossing", 1000, kSCInt::kAtStart, SPoint(0, 0), SPoint(10000, 0)}})
  {
    m_layer.Qry_Shapes().RemoveAll();
    kStrt* street = AddStreet(SPoint(0, 0), SPoint(kEnd, 0));
    AddStreet(SPoint(c.crossX, -kEnd), SPoint(c.crossX, kEnd));
    Recalc();
    ASSERT_EQ(Areas(*street).size(), 1u) << c.name;
    ASSERT_EQ(Areas(*street).front()->Qry_AreaKind(), c.kind) << c.name;
    TempProfile profile;
    street_editing_test::StreetWindow window;
    FakeCmdMachine machine;
    event_shapeAttrib length = street_editing_test::Attribute(&window.context, "SETDIMENSION", "_length_", 10000);
    street->Ntfy_event(length, machine);
    EXPECT_EQ(street->Qry_Axis()->Qry_Start(), c.start) << c.name;
    EXPECT_EQ(street->Qry_Axis()->Qry_End(), c.end) << c.name;
  }
}
}  // namespace
