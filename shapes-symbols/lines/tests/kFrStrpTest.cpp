/*
 * Tests the free stripe shape: its stored record, its bounds and hits, and how keywords, menu
 * commands, drops and right clicks change its profile or its patterns. The stripe's figure is a
 * logging fake, so a test compares three things: the log of pattern calls, the commands recorded
 * by the machine, and the profile left in the shape. Events go through the shape's own event
 * entry, or directly to its drop methods for the drag preview. Several cases also compare a
 * command's snapshot with the state saved before the event.
 */
#include "shapes-symbols/lines/kFrStrp.h"

#include "afx/CArchive.h"
#include "core/base/MathUtil.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olOffsetArc.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes-symbols/lines/tests/FakeStripeFigure.h"
#include "shapes-symbols/lines/tests/LineEditFixture.h"
#include "shapes-symbols/lines/tests/LineFixtures.h"
#include "shapes/events/event_OLEDrag.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace frstrp_test {
using namespace stripe_fixtures;
using namespace line_fixtures;

class kFrStrpTest : public LineEditFixture {
protected:
  // Empties the log after building the shape, so a test sees only the calls made by its own
  // actions. Making a second stripe therefore also discards the entries of the first.
  std::unique_ptr<kFrStrp> Stripe(std::unique_ptr<outlineFigure> profile)
  {
    auto stripe = std::make_unique<kFrStrp>(std::move(profile));
    m_log.clear();
    return stripe;
  }
  std::unique_ptr<kFrStrp> Straight() { return Stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0))); }
  // The cast to a reference throws if the stripe's figure is not the fake, so a wrongly made
  // stripe fails at once.
  FakeStripeFigure& Fake(kFrStrp& stripe) { return dynamic_cast<FakeStripeFigure&>(*stripe.Qry_Stripe()); }

  // A keyword with its number n, its key and its text.
  void Keyword(kShape& shape, const std::string& keyword, std::int32_t n, const std::string& key = "",
               const std::string& text = "")
  {
    // The key travels as the event's text and the last argument as its description, which becomes
    // the recorded command's description. The qualified name is needed because this overload hides
    // the fixture's.
    LineEditFixture::Keyword(shape, keyword, key, n, text);
  }
  void Dropped(kShape& shape, const std::string& keyword, const std::string& argument, const SPoint& at)
  {
    // A finished drop, with the argument as the first of the event's five strings.
    event_OLEDrag event(&m_context, event_OLEDrag::kDrop, at, nullptr, keyword, {argument, "", "", "", ""});
    shape.Ntfy_event(event, m_machine);
  }

  // Declared before the installer, whose maker refers to it: members are built in this order and
  // destroyed in reverse, so the log is there for as long as the maker is installed.
  StripeLog m_log;
  ScopedFakeStripes m_stripes{m_log};
};

TEST_F(kFrStrpTest, TheRecordIsSchemaOneTheShapePartAndTheFiguresOwnRecord)
{
  std::unique_ptr<kFrStrp> stripe = Straight();
  Fake(*stripe).dash = 240;
  // The qualified call stores the base class part alone. Together with the figure's own bytes it
  // gives the expected record piece by piece, so a change of order or an extra field shows up.
  const Bytes shapePart = Store([&](CArchive& ar) { stripe->kShape::Serialize(ar); });
  const Bytes figure = Store([&](CArchive& ar) { Fake(*stripe).Serialize(ar); });
  const Bytes stored = Store([&](CArchive& ar) { stripe->Serialize(ar); });
  EXPECT_EQ(stored, Concat({Bytes{1}, shapePart, figure}));
  EXPECT_EQ(BlockBytes(stripe->SaveToGlobalMem()), figure) << "position snapshots hold the figure alone";

  // Reads the bytes into a stripe that starts without a figure, then clones it, so the profile's
  // end has to survive both ways.
  kFrStrp read;
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { read.Serialize(ar); }), 0u);
  ASSERT_NE(read.Qry_Profile(), nullptr);
  EXPECT_EQ(read.Qry_Profile()->Qry_End(), SPoint(1000, 0));
  const std::unique_ptr<kShape> copy = read.Clone();
  EXPECT_EQ(dynamic_cast<kFrStrp&>(*copy).Qry_Profile()->Qry_End(), SPoint(1000, 0));
}

TEST_F(kFrStrpTest, WithoutAStripeMakerNothingIsMadeAndLoadingFails)
{
  // Takes out the fake's maker for this test. The checks up to the restore are EXPECTs, which go
  // on after a failure, where an ASSERT would return before the maker is put back.
  const StripeFigures saved = SetStripeFigures({});
  EXPECT_FALSE(kFrStrp::Qry_CanMake());
  kFrStrp empty;
  EXPECT_EQ(empty.Qry_Figure(), nullptr);
  EXPECT_TRUE(empty.Qry_Bounds().IsNull());
  EXPECT_FALSE(empty.Qry_IsNear(SPoint(0, 0), 5.0));
  // A schema byte of 1 followed by zeros; loading has to throw because no stripe figure can be
  // made.
  EXPECT_ANY_THROW(Load(Bytes{1, 0, 0, 0, 0}, [&](CArchive& ar) { empty.Serialize(ar); }));
  SetStripeFigures(saved);
}

TEST_F(kFrStrpTest, AStripeIsNeverRotatedAndAnswersItsTexts)
{
  std::unique_ptr<kFrStrp> stripe = Straight();
  EXPECT_FALSE(stripe->Qry_RotateEnabled());
  EXPECT_EQ(stripe->Qry_ContextMenuId(), 2529u);
  EXPECT_EQ(stripe->Qry_TypeNameId(), 5171u);
  EXPECT_EQ(stripe->Qry_PropertyDialogId(), 1163u);
  // The fake's starting dash and gap. A straight profile adds no measurements of its own and names
  // no kind.
  EXPECT_EQ(stripe->Qry_Measurements(""), "_dash_=100; _gap_=50");
  EXPECT_EQ(stripe->Qry_FigureKind(), "");

  const olArc arc(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 200));
  std::unique_ptr<kFrStrp> curved = Stripe(std::make_unique<olArc>(arc));
  EXPECT_EQ(curved->Qry_FigureKind(), arc.Qry_FigureKind());
  // For an arc, the profile's own measurements come first, then a semicolon and the stripe's dash
  // and gap.
  EXPECT_EQ(curved->Qry_Measurements(""), arc.Qry_Measurements(kDgmScale(), 0) + ";_dash_=100; _gap_=50");
  std::unique_ptr<kFrStrp> offset = Stripe(std::make_unique<olOffsetArc>(arc, 50.0, 1.33, 0.5));
  EXPECT_EQ(offset->Qry_FigureKind(), "arc_oa");
}

// A pen of 20 gives 20 / 2 + 1 = 11. The bounds grow by 11 on each side, and a point 30 away is 30
// - 11 = 19 from the stripe, while one 5 away is inside and gives 0. With a tolerance of 1, a
// point 13 away misses, being 2 beyond the edge.
TEST_F(kFrStrpTest, BoundsAndHitsWidenByHalfThePenPlusOne)
{
  std::unique_ptr<kFrStrp> stripe = Straight();
  stripe->Qry_Style().SetProfile(20);
  EXPECT_EQ(stripe->Qry_HalfPenPlusOne(), 11);
  EXPECT_EQ(stripe->Qry_Bounds(), SRect(-11, 11, 1011, -11));
  EXPECT_TRUE(stripe->Qry_IsNear(SPoint(500, 10), 1.0));
  EXPECT_FALSE(stripe->Qry_IsNear(SPoint(500, 13), 1.0));
  EXPECT_DOUBLE_EQ(stripe->Qry_Distance(SPoint(500, 30)), 19.0);
  EXPECT_DOUBLE_EQ(stripe->Qry_Distance(SPoint(500, 5)), 0.0);
  // Without a line the pen counts 0.
  stripe->Qry_Style().SetLineColor(0xFFFFFFFF, 0);
  EXPECT_EQ(stripe->Qry_HalfPenPlusOne(), 1);
}

TEST_F(kFrStrpTest, DashAndGapLengthsStayBetweenAFootAndNinetyPercentOfTheStripe)
{
  const int foot = kDgmScale().UnitsToLogical(1.0, kDgmScale::kFoot);
  // The upper limit is 90 percent of the 1000 unit stripe, so 900; the range is empty unless a
  // foot is shorter than that.
  ASSERT_LT(foot, 900);
  struct Case {
    const char* name;
    const char* key;
    std::int32_t n;
    std::vector<std::string> log;
    std::size_t recorded;
  };
  const std::vector<Case> cases = {
      {"below a foot", "_dash_", 3, {"dash " + std::to_string(foot)}, 1},
      {"beyond ninety percent", "_dash_", 5000, {"dash 900"}, 1},
      {"in between", "_gap_", 400, {"gap 400"}, 1},
      {"the current value", "_dash_", 100 < foot ? foot : 100, {}, 0},
      {"an unknown key", "_width_", 400, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kFrStrp> stripe = Straight();
    // Starts the dash at the larger of a foot and 100, the same value the "current value" case
    // asks for, so that request changes nothing and must neither log nor record.
    Fake(*stripe).dash = 100 < foot ? foot : 100;
    m_machine.commands.clear();
    Keyword(*stripe, "SetDimension", c.n, c.key, "Dash Length");
    // The log holds the length after limiting: 5000 arrives at the figure as 900.
    EXPECT_EQ(m_log, c.log);
    ASSERT_EQ(m_machine.commands.size(), c.recorded);
    if (c.recorded != 0) {
      EXPECT_EQ(m_machine.commands[0].kind, "kCmdMorphShape");
      EXPECT_EQ(m_machine.commands[0].description, "Dash Length");
    }
  }
}

// The fake logs the count as it was passed, so "count 1" for a request of 0 shows that the shape
// raises it before calling the figure. One pattern and several patterns are recorded under
// different titles.
TEST_F(kFrStrpTest, PatternKeywordsCycleAndCountPatterns)
{
  struct Case {
    const char* name;
    const char* keyword;
    std::int32_t n;
    std::vector<std::string> log;
    std::vector<std::string> recorded;
  };
  const std::vector<Case> cases = {
      {"next pattern", "nextpattern", 2, {"cycle 2"}, {"kCmdMorphShape 5401"}},
      {"one pattern", "SETNPATTERNS", 1, {"count 1"}, {"kCmdMorphShape 5201"}},
      {"three patterns", "SETNPATTERNS", 3, {"count 3"}, {"kCmdMorphShape 5565"}},
      {"no patterns act as one", "SETNPATTERNS", 0, {"count 1"}, {"kCmdMorphShape 5201"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kFrStrp> stripe = Straight();
    m_machine.commands.clear();
    // Taken before the keyword is sent, since the command has to hold the state from before the
    // change.
    const GlobalBlock before = SaveObjectToGlobalMem(*stripe);
    Keyword(*stripe, c.keyword, c.n);
    EXPECT_EQ(m_log, c.log);
    EXPECT_EQ(Recorded(), c.recorded);
    ASSERT_FALSE(m_machine.commands.empty());
    EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before)) << "the whole shape";
  }
}

TEST_F(kFrStrpTest, RotationAndArcMeasurementsGoToTheirCommands)
{
  // A straight stripe has no rotation entry: nothing.
  std::unique_ptr<kFrStrp> stripe = Straight();
  // A key that does not apply to the profile is ignored without recording anything: here a
  // rotation and then a radius on a straight line.
  Keyword(*stripe, "SETDIMENSION", 30, "_rotation_");
  Keyword(*stripe, "SETDIMENSION", 300, "_radius_");
  EXPECT_TRUE(Recorded().empty()) << "the arc keys need an arc";
  // An arc stripe takes a chord.
  std::unique_ptr<kFrStrp> curved = Stripe(std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 200)));
  // The arc's chord is 1000 long, so asking for 1500 must move its end past x = 1000.
  Keyword(*curved, "SETDIMENSION", 1500, "_chord_", "Chord");
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdMorphPosition 0"}));
  EXPECT_EQ(m_machine.commands[0].description, "Chord");
  EXPECT_GT(curved->Qry_Profile()->Qry_End().x, 1000);
}

// Each command starts from a fresh straight stripe from (0, 0) to (1000, 0). The new profile must
// be of the right class and, except for the offset arc, keep both ends. Splitting a line leaves it
// a line, and the step is recorded under the command's own number instead of the profile title.
TEST_F(kFrStrpTest, ProfileCommandsReplaceTheInnerFigureThroughStartMiddleAndEnd)
{
  // Read from the same setting as the expected offset depends on, so the check holds whatever the
  // lane width is: half a lane, but at most 250.
  const std::int32_t lane = kDgmScale().GetLengthSetting("StreetDefaults", "TravelLaneWidth", "10 ft", 50);
  struct Case {
    const char* name;
    UINT command;
    std::string recorded;
    std::function<bool(const outlineFigure&)> check;
  };
  const std::vector<Case> cases = {
      {"line", 33243, "kCmdMorphPosition 5535",
       [](const outlineFigure& f) { return dynamic_cast<const olLn*>(&f) != nullptr; }},
      {"arc", 33240, "kCmdMorphPosition 5535",
       [](const outlineFigure& f) { return dynamic_cast<const olArc*>(&f) != nullptr; }},
      {"offset arc", 33244, "kCmdMorphPosition 5535",
       [&](const outlineFigure& f) {
         const auto* offset = dynamic_cast<const olOffsetArc*>(&f);
         return offset != nullptr && std::abs(offset->Qry_OffsetValue() - std::min(lane * 0.5, 250.0)) < 1e-9;
       }},
      {"multiple arc", 33245, "kCmdMorphPosition 5535",
       [](const outlineFigure& f) {
         const auto* poly = dynamic_cast<const olPolyArc*>(&f);
         return poly != nullptr && poly->Qry_Parts().size() == 2;
       }},
      {"split on a line", 40080, "kCmdMorphPosition 40080",
       [](const outlineFigure& f) { return dynamic_cast<const olLn*>(&f) != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kFrStrp> stripe = Straight();
    m_machine.commands.clear();
    // The position snapshot holds the stripe's figure alone, unlike the whole-shape snapshot of
    // the pattern keywords.
    const GlobalBlock before = stripe->SaveToGlobalMem();
    Command(*stripe, c.command, SPoint(500, 0));
    EXPECT_EQ(Recorded(), (std::vector<std::string>{c.recorded}));
    EXPECT_EQ(BlockBytes(m_machine.commands[0].snapshot), BlockBytes(before)) << "figure and patterns";
    EXPECT_TRUE(c.check(*stripe->Qry_Profile()));
    if (c.command != 33244) {
      EXPECT_EQ(stripe->Qry_Profile()->Qry_Start(), SPoint(0, 0));
      EXPECT_EQ(stripe->Qry_Profile()->Qry_End(), SPoint(1000, 0));
    }
  }

  // Split on an arc: a two-segment multiple arc through start, midpoint and end, titled as a profile.
  std::unique_ptr<kFrStrp> curved = Stripe(std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 200)));
  // Taken before the command, which replaces the profile; the first part of the new one has to end
  // exactly here.
  const SPoint middle = curved->Qry_Figure()->Qry_MidPoint();
  m_machine.commands.clear();
  Command(*curved, 40080, SPoint(500, 200));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdMorphPosition 5535"}));
  const auto* poly = dynamic_cast<const olPolyArc*>(curved->Qry_Profile());
  ASSERT_NE(poly, nullptr);
  ASSERT_EQ(poly->Qry_Parts().size(), 2u);
  EXPECT_EQ(poly->Qry_Parts()[0]->Qry_End(), middle);

  // Properties edit the line page.
  m_machine.commands.clear();
  Command(*curved, 33350);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdEditStyle 5813"}));
  EXPECT_EQ(m_machine.commands[0].pages, (std::vector<UINT>{1021}));
}

TEST_F(kFrStrpTest, DroppedProfilesNeedTheirExactNamesAndDroppedPatternsApplyUnderThePoint)
{
  std::unique_ptr<kFrStrp> stripe = Straight();
  // Profile names are matched by case, so "line" does nothing where "ARC" below replaces the
  // profile.
  Dropped(*stripe, "SETPROFILE", "line", SPoint(500, 0));
  EXPECT_TRUE(Recorded().empty()) << "lower case names nothing";
  Dropped(*stripe, "SETPROFILE", "ARC", SPoint(500, 0));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdMorphPosition 5535"}));
  EXPECT_NE(dynamic_cast<const olArc*>(stripe->Qry_Profile()), nullptr);

  m_machine.commands.clear();
  m_log.clear();
  // A dropped pattern reaches the figure with its name and the drop point unchanged, and is
  // recorded as a change of shape, not of position.
  Dropped(*stripe, "SETPATTERN", "INVISIBLE", SPoint(300, 0));
  EXPECT_EQ(m_log, (std::vector<std::string>{"name INVISIBLE 300,0"}));
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"kCmdMorphShape 5536"}));
  // The count stays at the one command left by the pattern drop.
  Dropped(*stripe, "ADDWALL", "", SPoint(300, 0));
  EXPECT_EQ(m_machine.commands.size(), 1u) << "other payloads are not taken";
}

// The stripe lies on y = 0. A drag 2 units away finds it as a target, while one a further three
// hit tolerances away does not. Distances and widths are worked out from the context's tolerance,
// not written as fixed numbers.
TEST_F(kFrStrpTest, TheDragOverPreviewShowsThePatternUnderThePointAlone)
{
  std::unique_ptr<kFrStrp> stripe = Straight();
  const double t = m_context.Qry_HitTolerance();
  event_OLEDrag near(&m_context, event_OLEDrag::kDragOver, SPoint(300, 2), nullptr, "SETPATTERN",
                     {"INVISIBLE", "", "", "", ""});
  EXPECT_EQ(stripe->Qry_DropTarget(near), stripe.get());
  event_OLEDrag far(&m_context, event_OLEDrag::kDragOver, SPoint(300, 2 + RoundToInt(t) * 3), nullptr, "SETPATTERN",
                    {"DASH", "", "", "", ""});
  EXPECT_EQ(stripe->Qry_DropTarget(far), nullptr);

  m_log.clear();
  // Exec_Drop hands over a raw pointer that the caller owns, hence the unique_ptr around it.
  std::unique_ptr<kShape> preview(stripe->Exec_Drop(near));
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Qry_Style().Qry_LineProfile(), RoundToInt(1.5 * t));
  // The order matters: the pattern under the point is named first, then isolated over a width of
  // three tolerances, rounded up. With a tolerance of 5 that would be 15, and the preview's pen 8.
  EXPECT_EQ(m_log, (std::vector<std::string>{"name SINGLESOLID 300,2",
                                             "isolate 300,2 " + std::to_string(static_cast<int>(std::ceil(3 * t)))}))
      << "an invisible pattern shows solid";

  m_log.clear();
  event_OLEDrag profile(&m_context, event_OLEDrag::kDragOver, SPoint(300, 2), nullptr, "SETPROFILE",
                        {"POLYARC", "", "", "", ""});
  preview.reset(stripe->Exec_Drop(profile));
  ASSERT_NE(preview, nullptr);
  // A profile preview first drops to a single pattern and then sets its kind; 1 is also the kind
  // the fake reports at any point.
  EXPECT_EQ(m_log, (std::vector<std::string>{"count 1", "kind 1 300,2"}));
  event_OLEDrag other(&m_context, event_OLEDrag::kDragOver, SPoint(300, 2), nullptr, "ADDWALL", {});
  EXPECT_EQ(stripe->Exec_Drop(other), nullptr);
  // Previews must leave no command behind, since nothing has been dropped yet.
  EXPECT_TRUE(Recorded().empty());
}

// The profile has two segments meeting at a right angle in (200, 0). Only that vertex has a
// segment on both sides to merge; the two ends offer nothing, and (100, 0), the middle of the
// first segment, offers a split.
TEST_F(kFrStrpTest, TheRightButtonOffersSplitOrMergeByTheHandleUnderIt)
{
  using Items = std::vector<kDrawWndContext::MenuItem>;
  const Items split{{40080, 40080}};
  const Items merge{{0, 0}, {40081, 40081}};
  // Builds a new figure on each call, because the stripe takes ownership of its profile.
  const auto polyLine = [this] {
    SPointArray points;
    for (const SPoint& p : {SPoint(0, 0), SPoint(200, 0), SPoint(200, 200)})
      points.Add(p);
    return Stripe(std::make_unique<olPolyArc>(points));
  };
  struct Case {
    const char* name;
    SPoint at;
    Items items;
  };
  const std::vector<Case> cases = {
      {"inner vertex", {200, 0}, merge},
      {"first vertex", {0, 0}, {}},
      {"last vertex", {200, 200}, {}},
      {"segment middle", {100, 0}, split},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<kFrStrp> stripe = polyLine();
    // The context is shared by all cases and would otherwise still hold the items of the one
    // before.
    m_context.ClearContextMenu();
    RightClick(*stripe, c.at);
    // The same menu opens wherever the click lands; only the added items differ, and opening it
    // records no command.
    EXPECT_EQ(m_context.Qry_ContextMenu(), 2529);
    EXPECT_EQ(m_context.Qry_ContextMenuItems(), c.items);
    EXPECT_TRUE(Recorded().empty());
  }
}
}  // namespace frstrp_test
