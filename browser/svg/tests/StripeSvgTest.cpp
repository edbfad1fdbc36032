/*
 * Checks stripe writing on two levels. The parameterised cases run WalkDashes on bare numbers and
 * compare the stretches it reports; the other tests write whole stripes of length 1000, or a half
 * circle, and compare the lines, circles and paths. Several of them also check what writing does
 * to the stripe itself: the default pattern it gains and the width it takes from the enclosing
 * group, which in turn moves its edges.
 */
#include "browser/svg/StripeDashWalk.h"
#include "browser/svg/tests/SvgTestSupport.h"
#include "geometry/SPoint.h"
#include "geometry/figures/outline/olArc.h"
#include "shapes-symbols/lines/kFrStrp.h"
#include "shapes/styles/kStyle.h"
#include "streets/stripes/kStrpPtrn.h"
#include "streets/stripes/olStrp.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace stripe_svg_test {
namespace {

using Stretches = std::vector<std::pair<double, double>>;

struct WalkCase {
  // Becomes the last part of the test's name, so it must be unique among the cases and hold only
  // letters, digits and underscores.
  const char* name;
  // In the order dash, gap, first dash, first gap. A first dash opens the walk in place of a full
  // one, and the first gap then has no effect: {100, 50, 40, 30} gives 0 to 40, then 90 to 190.
  // Without a first dash, the first gap comes before the first full dash.
  DashLengths lengths;
  double to;
  // A further dash is laid only while more than this is left. With 950 to walk and a minimum of
  // 60, the gap after 850 ends at 900, and the remaining 50 stay empty.
  double minimumRest;
  Stretches dashes;
  // Tells what the walk laid last: a dash, even one cut short at the end, or a gap after which too
  // little was left.
  DashWalkEnd end;
};

class DashWalkTest : public ::testing::TestWithParam<WalkCase> {};

TEST_P(DashWalkTest, LaysDashesAndGapsAlongTheStretch)
{
  Stretches dashes;
  const DashWalkEnd end = WalkDashes(GetParam().lengths, 0.0, GetParam().to, GetParam().minimumRest,
                                     [&](double from, double to) { dashes.emplace_back(from, to); });
  // Compares doubles exactly, which holds because the cases use whole numbers that add up without
  // rounding.
  EXPECT_EQ(dashes, GetParam().dashes);
  EXPECT_EQ(end, GetParam().end);
}

// The last three cases guard against a walk that would not advance: lengths of zero or below give
// one solid stretch, and a zero gap lets dashes of 400 touch at 400 and 800, with the last cut at
// 1000.
INSTANTIATE_TEST_SUITE_P(
    Walks, DashWalkTest,
    ::testing::Values(WalkCase{"DashesAndGapsAlternate",
                               {100, 50, 0, 0},
                               1000,
                               0,
                               {{0, 100}, {150, 250}, {300, 400}, {450, 550}, {600, 700}, {750, 850}, {900, 1000}},
                               DashWalkEnd::kDash},
                      WalkCase{"AFirstGapComesFirst",
                               {100, 50, 0, 30},
                               1000,
                               0,
                               {{30, 130}, {180, 280}, {330, 430}, {480, 580}, {630, 730}, {780, 880}, {930, 1000}},
                               DashWalkEnd::kDash},
                      WalkCase{"AFirstDashReplacesTheFirst",
                               {100, 50, 40, 30},
                               400,
                               0,
                               {{0, 40}, {90, 190}, {240, 340}, {390, 400}},
                               DashWalkEnd::kDash},
                      WalkCase{"ARestNoLongerThanTheMinimumIsLeft",
                               {100, 50, 0, 0},
                               950,
                               60,
                               {{0, 100}, {150, 250}, {300, 400}, {450, 550}, {600, 700}, {750, 850}},
                               DashWalkEnd::kGap},
                      WalkCase{"NoDashNorGapIsOneSolidStretch", {0, 0, 0, 0}, 1000, 0, {{0, 1000}}, DashWalkEnd::kDash},
                      WalkCase{
                          "NegativeLengthsNeverWalkBack", {-10, -20, 0, 0}, 1000, 0, {{0, 1000}}, DashWalkEnd::kDash},
                      WalkCase{"AGapOfNothingStillAdvancesByTheDashes",
                               {400, 0, 0, 0},
                               1000,
                               0,
                               {{0, 400}, {400, 800}, {800, 1000}},
                               DashWalkEnd::kDash}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

class StripeSvgTest : public SvgWritersTest {};

// A straight stripe from (0, 0) to (1000, 0) without patterns.
std::unique_ptr<olStrp> BareStripe()
{
  auto stripe = std::make_unique<olStrp>();
  stripe->SetBase(std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), olArc::kStraight, SPoint()));
  return stripe;
}

std::unique_ptr<olStrp> StripeOf(const kStrpPtrn& pattern)
{
  auto stripe = BareStripe();
  stripe->SetSinglePattern(pattern);
  return stripe;
}

// The stripe is not const because writing changes it: it may gain a default pattern, and it takes
// over the stroke width of the group around it. A second call on the same stripe therefore starts
// from the changed state.
std::string Written(olStrp& stripe, const std::string& strokeWidth = {})
{
  return SvgInGroup(strokeWidth, [&](XmlCursor& svg) { stripe.SvgWrite(svg, 0, true); });
}

TEST_F(StripeSvgTest, AStripeWithoutPatternsGetsTheDefaultAndOneSolidLine)
{
  const auto stripe = BareStripe();
  EXPECT_EQ(Written(*stripe), R"(<line x1="0" y1="0" x2="1000" y2="0" />)");
  ASSERT_EQ(stripe->Qry_UserPatterns().GetSize(), 1u);
  // The pattern is added to the stripe's own list and stays there after writing. Its dash of 100
  // and gap of 50 are stored although a solid line does not use them.
  const kStrpPtrn& added = stripe->Qry_UserPatterns().GetAt(0);
  EXPECT_EQ(added.Qry_Kind(), kStrpPtrn::SINGLESOLID);
  EXPECT_EQ(added.Qry_Start(), 0.0);
  EXPECT_EQ(added.Qry_Width(), 0);
  EXPECT_EQ(added.Qry_Dash(), 100.0);
  EXPECT_EQ(added.Qry_Gap(), 50.0);
  EXPECT_EQ(added.Qry_DashLeft(), 100.0);
  EXPECT_EQ(added.Qry_GapLeft(), 0.0);
}

TEST_F(StripeSvgTest, ADashedRunWritesItsDashesAsLines)
{
  const auto stripe = StripeOf(kStrpPtrn(0.0, kStrpPtrn::DASH, 0, 300, 100, 0, 0, 1));
  // Each dash starts 400 after the one before, so the third starts at 800 and is cut from 300 to
  // 200 at the stripe's end.
  EXPECT_EQ(Written(*stripe), R"(<line x1="0" y1="0" x2="300" y2="0" />)"
                              R"(<line x1="400" y1="0" x2="700" y2="0" />)"
                              R"(<line x1="800" y1="0" x2="1000" y2="0" />)");
}

TEST_F(StripeSvgTest, TheDashWalkStopsTwoStrokeWidthsShortOfTheEnd)
{
  // 1000 long, 300 dashes and 150 gaps: the last gap ends at 900, and 100 is not above 2 x 50.
  const auto stripe = StripeOf(kStrpPtrn(0.0, kStrpPtrn::DASH, 0, 300, 150, 0, 0, 1));
  // The comparison is strict: with a width of 49 the rest of 100 would exceed 98, and a third dash
  // from 900 to 1000 would follow.
  EXPECT_EQ(Written(*stripe, "50"), R"(<line x1="0" y1="0" x2="300" y2="0" />)"
                                    R"(<line x1="450" y1="0" x2="750" y2="0" />)");
}

TEST_F(StripeSvgTest, ADashPatternWithoutLengthsIsWrittenSolid)
{
  const auto stripe = StripeOf(kStrpPtrn(0.0, kStrpPtrn::DASH, 0, 0, 0, 0, 0, 1));
  EXPECT_EQ(Written(*stripe), R"(<line x1="0" y1="0" x2="1000" y2="0" />)");
}

TEST_F(StripeSvgTest, DotsAreSpacedByTheGapWithHalfTheWidthAsRadius)
{
  const auto spaced = StripeOf(kStrpPtrn(0.0, kStrpPtrn::CIRCLE, 11, 0, 400, 0, 0, 1));
  // Half of 11 is cut to a radius of 5. The next dot after 800 would lie at 1200, past the end.
  EXPECT_EQ(Written(*spaced), R"(<circle cx="0" cy="0" r="5" />)"
                              R"(<circle cx="400" cy="0" r="5" />)"
                              R"(<circle cx="800" cy="0" r="5" />)");
  // Without a gap the dots fall back to a spacing of 100.
  const auto unspaced = StripeOf(kStrpPtrn(0.0, kStrpPtrn::CIRCLE, 4, 0, 0, 0, 0, 1));
  const std::string every100 = Written(*unspaced);
  // Searching backwards from position 0 can only match at the very start, so this tests how the
  // text begins.
  EXPECT_EQ(every100.rfind(R"(<circle cx="0" cy="0" r="2" /><circle cx="100" cy="0" r="2" />)", 0), 0u) << every100;
  EXPECT_NE(every100.find(R"(<circle cx="900" cy="0" r="2" />)"), std::string::npos) << every100;
  EXPECT_EQ(every100.find(R"(cx="1000")"), std::string::npos) << "the row stops before the end: " << every100;
}

TEST_F(StripeSvgTest, TheWidthOfTheEnclosingGroupBecomesTheStripesAndMovesItsEdges)
{
  const auto stripe = StripeOf(kStrpPtrn(0.0, kStrpPtrn::DOUBLESOLID, 0, 100, 50, 0, 0, 1));
  // Builds the edges before writing, so that the move from 10 to 15 off the base can be seen.
  stripe->RebuildEdges();
  ASSERT_NE(stripe->Qry_Edge1(), nullptr);
  EXPECT_EQ(std::abs(stripe->Qry_Edge1()->Qry_Start().y), 10) << "20 apart without a width";
  const std::string written = Written(*stripe, "30");
  EXPECT_EQ(stripe->Qry_DrawAllowance(), 30);
  EXPECT_EQ(std::abs(stripe->Qry_Edge1()->Qry_Start().y), 15);
  EXPECT_NE(written.find(R"(y1="15")"), std::string::npos) << written;
  EXPECT_NE(written.find(R"(y1="-15")"), std::string::npos) << written;
}

TEST_F(StripeSvgTest, SideBySideDashesStayOppositeEachOtherOnACurve)
{
  // A half circle of radius 500 about (500, 0), edges 20 apart: the outer edge is longer than the inner.
  auto stripe = std::make_unique<olStrp>();
  // The third point lies on the arc and not at its centre, which is (500, 0).
  stripe->SetBase(std::make_unique<olArc>(SPoint(0, 0), SPoint(1000, 0), SPoint(500, 500)));
  stripe->SetSinglePattern(kStrpPtrn(0.0, kStrpPtrn::DOUBLEDASH, 20, 200, 100, 0, 0, 1));
  stripe->RebuildEdges();
  XmlCursor svg;
  stripe->SvgWrite(svg, 0, true);
  svg.Reset();
  std::vector<std::string> ends;
  while (svg.FindNext("path")) {
    ends.push_back(svg.Attribute("d"));
  }
  // The first pair starts at the stripe's own end and would line up in any case; only from the
  // second pair on can the edges drift apart.
  ASSERT_GE(ends.size(), 4u);
  ASSERT_EQ(ends.size() % 2, 0u) << "one dash on each edge at a time";
  for (std::size_t i = 0; i + 1 < ends.size(); i += 2) {
    // Each pair's dashes start on one line through the centre.
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    ASSERT_EQ(std::sscanf(ends[i].c_str(), "M%d,%d", &x1, &y1), 2) << ends[i];
    ASSERT_EQ(std::sscanf(ends[i + 1].c_str(), "M%d,%d", &x2, &y2), 2) << ends[i + 1];
    // The cross product of the two directions from the centre is 510 x 490 times the sine of the
    // angle between them, so the limit allows about 0.02 radians for rounding to whole
    // coordinates. If each edge were walked by its own length, the second pair would already be
    // 300/490 - 300/510, about 0.024, apart and fail.
    const double cross = static_cast<double>(x1 - 500) * (y2 - 0) - static_cast<double>(y1 - 0) * (x2 - 500);
    EXPECT_LT(std::abs(cross), 0.02 * 510 * 490) << ends[i] << " / " << ends[i + 1];
  }
}

TEST_F(StripeSvgTest, AFreeStripeIsAStyledGroupWhoseWidthItsStripeFollows)
{
  const std::unique_ptr<kFrStrp> made =
      kFrStrp::FromStripe(StripeOf(kStrpPtrn(0.0, kStrpPtrn::DASH, 0, 300, 150, 0, 0, 1)));
  ASSERT_NE(made, nullptr);
  kFrStrp& free = *made;
  free.Qry_Style().SetProfile(50);
  // The group carries the profile as its stroke width, and the stripe inside picks it up: the walk
  // again stops at 900, as 100 is not above 2 x 50. No line colour is set, so there is no stroke
  // attribute.
  EXPECT_EQ(
      SvgOf([&](XmlCursor& svg) { free.SvgWrite(nullptr, svg, true); }),
      R"(<g stroke-width="50"><line x1="0" y1="0" x2="300" y2="0" /><line x1="450" y1="0" x2="750" y2="0" /></g>)");
  // When not enabled, not even an empty group is written.
  EXPECT_EQ(SvgOf([&](XmlCursor& svg) { free.SvgWrite(nullptr, svg, false); }), "");
}

}  // namespace
}  // namespace stripe_svg_test
