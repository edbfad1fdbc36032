/*
 * Sends attribute events, mouse releases and a broadcast to a street stripe and checks the state
 * it ends up in. A fake command machine records the commands that the changes issue, and a fake
 * drawing counts how often the street drops its caches. The tests therefore look at both sides:
 * the stripe's own patterns or width, and the kind, title and order of the recorded commands. A
 * drag needs a tracker begun through the stripe's style before the release goes to the stripe. The
 * broadcast test has its own fixture, because the defaults it applies come from a profile loaded
 * into the globals.
 */
#include "core/testing/GlobalsFixture.h"
#include "geometry/figures/input/event_mouse.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/events/kBroadcastResources.h"
#include "shapes/styles/ksDragTracker.h"
#include "shapes/tests/ShapeFakes.h"
#include "streets/components/kSCStrp.h"
#include "streets/components/tests/ComponentTestSupport.h"
#include "streets/components/tests/StreetFakes.h"

#include <gtest/gtest.h>

namespace {
// A dashed stripe of the street at [1, 7], 3000 long, with its event machinery.
class kSCStrpEvents : public ::testing::Test {
protected:
  kSCStrpEvents()
  {
    // One dash pattern covers the whole length, so the dimension tests have a dash to change.
    // Tests that need other patterns replace it first.
    stripe.Qry_Main().SetPatterns(PatternList({{kStrpPtrn::DASH, 0}}));
    machine.drawing = &drawing;
    machine.path = {FakeStreet::kLayerId, FakeStreet::kStreetId, 3};
  }

  void Attrib(const std::string& keyword, const std::string& value2, const std::string& value3, int n)
  {
    event_shapeAttrib event(nullptr, keyword, "", value2, value3, n, 0, 0);
    stripe.Ntfy_event(event, machine);
  }

  double Dash() const { return stripe.Qry_Main().Qry_UserPatterns().GetAt(0).Qry_Dash(); }

  StreetDrawing drawing;
  FakeCmdMachine machine;
  kSCStrp stripe{SPoint(0, 0), SPoint(3000, 0)};
};

TEST_F(kSCStrpEvents, NextPatternCyclesTheMainStripe)
{
  stripe.Qry_Main().SetPatterns(PatternList({{kStrpPtrn::SINGLESOLID, 0}}));
  Attrib("NEXTPATTERN", "", "", 0);
  EXPECT_EQ(stripe.Qry_Main().Qry_UserPatterns().GetAt(0).Qry_Kind(), kStrpPtrn::DOUBLESOLID);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5401"});
  EXPECT_FALSE(machine.commands[0].snapshot.IsNull());
}

TEST_F(kSCStrpEvents, SettingThePatternCountJoinsOrSplitsAndDropsTheStreetsGrips)
{
  Attrib("SETNPATTERNS", "", "", 4);
  EXPECT_EQ(stripe.Qry_Main().Qry_PatternCount(), 4u);
  // The lower-case keyword works like the upper-case one, unlike the dimension key, which must
  // match exactly. Going to 4 patterns and back to 1 makes two changes, hence two commands with
  // different titles and two cache drops.
  Attrib("setnpatterns", "", "", 1);
  EXPECT_EQ(stripe.Qry_Main().Qry_PatternCount(), 1u);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdMorphShape 5565", "kCmdMorphShape 5201"}));
  EXPECT_EQ(drawing.street.cachesDropped, 2);
}

TEST_F(kSCStrpEvents, TheDashIsAtLeastAFootAndAtMostNineTenthsOfTheStripe)
{
  const int foot = kDgmScale().UnitsToLogical(1.0, kDgmScale::kFoot);
  // The number 0 lies below the minimum, so the dash becomes one foot. The first text names the
  // dimension and the second ends up as the command's description.
  Attrib("SETDIMENSION", "_dash_", "Dash 1 ft", 0);
  EXPECT_DOUBLE_EQ(Dash(), foot);
  ASSERT_EQ(machine.commands.size(), 1u);
  EXPECT_EQ(machine.commands[0].description, "Dash 1 ft");
  // 100000 is cut to nine tenths of the stripe's length: 0.9 x 3000 = 2700.
  Attrib("SETDIMENSION", "_dash_", "Too long", 100000);
  EXPECT_DOUBLE_EQ(Dash(), 2700.0);
  EXPECT_EQ(machine.commands.size(), 2u);
}

TEST_F(kSCStrpEvents, AnUnchangedDimensionOrAKeyOfAnotherCaseAddsNothing)
{
  Attrib("SETDIMENSION", "_dash_", "", 400);
  ASSERT_EQ(machine.commands.size(), 1u);
  // The dash is already 400, so setting it again is no change. The next two calls carry a new
  // number, but their keys do not match and the dash stays.
  Attrib("SETDIMENSION", "_dash_", "", 400);
  Attrib("SETDIMENSION", "_DASH_", "", 600);
  Attrib("SETDIMENSION", "_width_", "", 600);
  EXPECT_EQ(machine.commands.size(), 1u);
  EXPECT_DOUBLE_EQ(Dash(), 400.0);
}

TEST_F(kSCStrpEvents, ALineWidthAlsoAsksForAStreetRecalculation)
{
  Attrib("LINEWIDTH", "", "", 30);
  ASSERT_FALSE(machine.commands.empty());
  EXPECT_EQ(machine.commands.back().kind, "kCmdRecalcStreets");
  EXPECT_EQ(machine.commands.front().kind, "kCmdMorphShape") << "the base handling ran first";
}

TEST_F(kSCStrpEvents, EndingABoundaryDragMovesItAndRecalculates)
{
  // Dragging a boundary takes a second pattern: this one starts at 0.5 x 3000 = 1500, where the
  // drag begins.
  stripe.Qry_Main().SetPatterns(PatternList({{kStrpPtrn::DASH, 0}, {kStrpPtrn::SINGLESOLID, 0.5}}));
  ksDragTracker* tracker = stripe.Qry_Style().Exec_BeginDragTracker(stripe, stripe.Qry_Bounds(),
                                                                    kSCStrp::kMainBoundaryGrip, SPoint(1500, 0));
  ASSERT_NE(tracker, nullptr);
  // Handle 1 is the pattern that starts at 1500. The release alone moves it, without a move event
  // before: 2100 / 3000 = 0.7.
  tracker->SetHandleIndex(1);
  event_mouse event(nullptr, event_mouse::kLeftUp, 0, SPoint(2100, 0), SPoint(1500, 0));
  stripe.Exec_EndDrag(event, machine);
  EXPECT_NEAR(stripe.Qry_Main().Qry_UserPatterns().GetAt(1).Qry_Start(), 0.7, 1e-9);
  ASSERT_FALSE(machine.commands.empty());
  EXPECT_EQ(machine.commands.back().kind, "kCmdRecalcStreets");
  EXPECT_FALSE(stripe.Qry_SecondaryShown());
}

TEST_F(kSCStrpEvents, EndingAnEndDragDropsANarrowTransitionAndTheSecondary)
{
  const olPolyArc base(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(2000, 0), SPoint(3000, 0)});
  auto jogged = std::make_unique<olPolyOffsetArc>(base);
  jogged->SetStartOffsetArc(std::make_unique<olOffsetArc>(*base.Qry_Parts().front(), 2.0, 1.33, 0.5), 2.0);
  stripe.Qry_Main().SetBase(std::move(jogged));
  // Shown beforehand, so that the check after the drag proves the secondary was hidden by it.
  stripe.SetSecondaryShown(true);
  stripe.Qry_Style().Exec_BeginDragTracker(stripe, stripe.Qry_Bounds(), kSCStrp::kStartGrip, SPoint(0, 0));
  event_mouse event(nullptr, event_mouse::kLeftUp, 0, SPoint(0, 2), SPoint(0, 0));
  stripe.Exec_EndDrag(event, machine);
  EXPECT_FALSE(stripe.Qry_Main().Qry_HasWidth());
  EXPECT_FALSE(stripe.Qry_SecondaryShown());
  EXPECT_EQ(machine.commands.back().kind, "kCmdRecalcStreets");
}

class kSCStrpConform : public GlobalsFixture {};

TEST_F(kSCStrpConform, AMetricDrawingTakesTheMetricDefaults)
{
  // The profile has to be written before the globals are loaded, since loading reads the unit type
  // and the dash and gap lengths from it.
  m_install.WriteProfile("[WorldSettings]\r\nUnitType=1\r\n[StreetDefaults]\r\nDashLength=3 m\r\nGapLength=1.5 m\r\n");
  ASSERT_EQ(m_globals->LoadGlobals(), 1);
  kSCStrp stripe(SPoint(0, 0), SPoint(30000, 0));
  stripe.Qry_Main().SetPatterns(PatternList({{kStrpPtrn::DASH, 0}}));
  kBroadcastResources resources;
  stripe.Ntfy_broadcast("conform_stripes", "", resources);
  EXPECT_DOUBLE_EQ(stripe.Qry_Main().Qry_UserPatterns().GetAt(0).Qry_Dash(), 100.0) << "the key is exact";
  stripe.Ntfy_broadcast("CONFORM_STRIPES", "", resources);
  const double perMetre = m_globals->GetLuPerMeter();
  EXPECT_DOUBLE_EQ(stripe.Qry_Main().Qry_UserPatterns().GetAt(0).Qry_Dash(), 3 * perMetre);
  EXPECT_DOUBLE_EQ(stripe.Qry_Main().Qry_UserPatterns().GetAt(0).Qry_Gap(), 1.5 * perMetre);
  EXPECT_EQ(KindsAndStarts(stripe.Qry_Secondary().Qry_UserPatterns()), "0@0") << "the secondary stays";
}
}  // namespace
