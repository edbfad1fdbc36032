/*
 * Checks how a street stripe derives its secondary stripe from the jogs of the main one, and how
 * the pair is stored, previewed for drops, measured, moved to a new axis and bounded. A shared
 * builder makes stripes of three 1000-unit segments with a jog at either end, but leaves the
 * secondary's patterns alone, so tests that need derived ones call UpdateSecondary first. Patterns
 * are compared as text, "kind@start", where the start is a fraction of the length and kind 0 is
 * hidden, 1 solid and 2 dashed. The drop tests install a fake maker of free stripes to look inside
 * the preview.
 */
#include "streets/components/kSCStrp.h"

#include "geometry/SPointArray.h"
#include "geometry/figures/outline/olPolyOffsetArc.h"
#include "shapes/seams/FreeStripeServices.h"
#include "streets/components/tests/ComponentTestSupport.h"

#include <gtest/gtest.h>

namespace {
// (0, 0) -> (1000, 0) -> (2000, 0) -> (3000, 0).
olPolyArc ThreeSegments()
{
  // Three parts let the start jog use the first and the end jog the last, with a plain segment
  // between them.
  return olPolyArc(SPointArray{SPoint(0, 0), SPoint(1000, 0), SPoint(2000, 0), SPoint(3000, 0)});
}

// A stripe along three segments whose main base line jogs by the shifts at its ends (0: none).
std::unique_ptr<kSCStrp> StripeWithTransitions(double startShift, double endShift)
{
  auto stripe = std::make_unique<kSCStrp>(SPoint(0, 0), SPoint(3000, 0));
  const olPolyArc base = ThreeSegments();
  auto jogged = std::make_unique<olPolyOffsetArc>(base);
  // A zero shift sets no offset arc at all, so that end keeps its plain segment. With both shifts
  // zero the main stripe has no width and the secondary stays hidden.
  if (startShift != 0.0)
    jogged->SetStartOffsetArc(std::make_unique<olOffsetArc>(*base.Qry_Parts().front(), startShift, 1.33, 0.5),
                              startShift);
  if (endShift != 0.0)
    jogged->SetEndOffsetArc(std::make_unique<olOffsetArc>(*base.Qry_Parts().back(), endShift, 1.33, 0.5), endShift);
  stripe->Qry_Main().SetBase(std::move(jogged));
  stripe->Qry_Secondary().SetBase(std::make_unique<olPolyArc>(base));
  // Read only after the main stripe has its jogged base, because the flag follows from that base
  // having width.
  stripe->SetSecondaryShown(stripe->Qry_Main().Qry_HasWidth());
  return stripe;
}

// The secondary's patterns as "kind@start".
std::string Secondary(const kSCStrp& stripe)
{
  return KindsAndStarts(stripe.Qry_Secondary().Qry_UserPatterns());
}

TEST(kSCStrpSecondary, FollowsTheTransitionsFromASinglePattern)
{
  // Shifts of 40 over 1000-unit end segments: the start transition ends 500 in, the end one starts
  // 2500 in; solid for 500 - 2.5 x 40 = 400 and from 2.5 x 40 + 2500 = 2600 of 3000.
  struct Case {
    const char* name;
    double startShift;
    double endShift;
    std::string patterns;
  };
  // The starts are fractions of the 3000 length: 400 / 3000 = 0.133333 and 2600 / 3000 = 0.866667.
  for (const Case& c : {Case{"no transition", 0, 0, "0@0"}, Case{"start only", 40, 0, "1@0 0@0.133333"},
                        Case{"end only", 0, 40, "0@0 1@0.866667"}, Case{"both", 40, 40, "1@0 0@0.133333 1@0.866667"}})
  {
    const auto stripe = StripeWithTransitions(c.startShift, c.endShift);
    stripe->UpdateSecondary();
    EXPECT_EQ(Secondary(*stripe), c.patterns) << c.name;
  }
}

TEST(kSCStrpSecondary, ASecondCallMovesTheBoundariesAndKeepsTheUsersSplit)
{
  auto stripe = StripeWithTransitions(40, 40);
  stripe->UpdateSecondary();
  // The user splits the solid start piece.
  stripe->Qry_Secondary().SetPatterns(PatternList({{1, 0}, {2, 0.05}, {0, 0.4 / 3}, {1, 2.6 / 3}}));
  // The wider stripe receives patterns whose boundaries still fit a shift of 40, so the update has
  // to move them: 300 / 3000 = 0.1 and 2700 / 3000 = 0.9. The user's split at 0.05 lies below 0.1
  // and survives.
  auto moved = StripeWithTransitions(80, 80);
  moved->Qry_Secondary().SetPatterns(stripe->Qry_Secondary().Qry_UserPatterns());
  moved->UpdateSecondary();
  // Solid to 500 - 200 = 300 and from 200 + 2500 = 2700.
  EXPECT_EQ(Secondary(*moved), "1@0 2@0.05 0@0.1 1@0.9");
}

// Two patterns below the fixed hidden piece go; the end boundary is still found after them.
TEST(kSCStrpSecondary, DeletionsBelowTheHiddenPieceDoNotLoseTheEndBoundary)
{
  auto stripe = StripeWithTransitions(80, 80);
  // The hidden piece moves from 0.133333 down to 0.1, past the patterns at 0.11 and 0.12, which
  // disappear. That shifts the end piece from index 4 to index 2, so an index taken before the
  // deletions would no longer point at it.
  stripe->Qry_Secondary().SetPatterns(PatternList({{1, 0}, {2, 0.11}, {4, 0.12}, {0, 0.4 / 3}, {1, 2.6 / 3}}));
  stripe->UpdateSecondary();
  EXPECT_EQ(Secondary(*stripe), "1@0 0@0.1 1@0.9");
}

TEST(kSCStrpSecondary, TheFixedPiecesAreLocked)
{
  struct Case {
    const char* name;
    double startShift;
    double endShift;
    // One entry for each pattern in order; 0 marks a locked piece.
    std::vector<int> mergeable;
  };
  for (const Case& c : {Case{"start only: the last piece", 40, 0, {1, 0}}, Case{"end only: the first", 0, 40, {0, 1}},
                        Case{"both: the inner hidden piece", 40, 40, {1, 0, 1}}})
  {
    const auto stripe = StripeWithTransitions(c.startShift, c.endShift);
    stripe->UpdateSecondary();
    std::vector<int> mergeable;
    for (const auto& pattern : stripe->Qry_Secondary().Qry_UserPatterns())
      mergeable.push_back(pattern->Qry_Mergeable());
    EXPECT_EQ(mergeable, c.mergeable) << c.name;
  }
}

TEST(kSCStrpStore, TheRecordHoldsTheSecondaryOnlyWhenShown)
{
  const auto stripe = StripeWithTransitions(40, 0);
  stripe->UpdateSecondary();
  // The qualified call runs the base class part alone, which gives the bytes expected between the
  // leading 1 and the main stripe's record.
  const std::vector<BYTE> shapePart = StoredBytes([&](CArchive& ar) { stripe->kShape::Serialize(ar); });
  const std::vector<BYTE> mainPart = StoredBytes([&](CArchive& ar) { stripe->Qry_Main().Serialize(ar); });
  // The secondary's record follows; its class records refer back to those the main stripe wrote.
  const std::vector<BYTE> head = Joined({{1}, shapePart, mainPart, {0, 1}});
  const std::vector<BYTE> shown = StoredBytes([&](CArchive& ar) { stripe->Serialize(ar); });
  // The shown record must go on well past the head. This also keeps the range copied below inside
  // the vector.
  ASSERT_GT(shown.size(), head.size() + 8);
  EXPECT_EQ(std::vector<BYTE>(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(head.size())), head);

  stripe->SetSecondaryShown(false);
  // A hidden secondary ends the record with a 0 in place of the 1, and nothing follows it.
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { stripe->Serialize(ar); }), Joined({{1}, shapePart, mainPart, {0, 0}}));
}

TEST(kSCStrpStore, AHiddenSecondaryLoadsAsTheMainStripeHidden)
{
  const auto stripe = StripeWithTransitions(40, 0);
  // These patterns differ from the expected "0@0", which shows that loading takes the path from
  // the main stripe but not its patterns.
  stripe->Qry_Main().SetPatterns(PatternList({{2, 0}, {1, 0.5}}));
  stripe->SetSecondaryShown(false);
  const auto read = LoadedObject<kSCStrp>(StoredObject(*stripe));
  ASSERT_TRUE(read);
  EXPECT_FALSE(read->Qry_SecondaryShown());
  EXPECT_EQ(Secondary(*read), "0@0");
  EXPECT_EQ(read->Qry_Secondary().Qry_Length(), read->Qry_Main().Qry_Length());
  EXPECT_EQ(read->Qry_Secondary().Qry_Start(), read->Qry_Main().Qry_Start());
}

TEST(kSCStrpStore, AShownSecondaryIsReadAndItsFixedPiecesLocked)
{
  const auto stripe = StripeWithTransitions(40, 40);
  // 0.2 and 0.8 are not the starts an update would compute for shifts of 40 (0.133333 and
  // 0.866667), so reading them back proves that loading keeps the stored values.
  stripe->Qry_Secondary().SetPatterns(PatternList({{1, 0}, {0, 0.2}, {1, 0.8}}));
  const std::vector<BYTE> bytes = StoredObject(*stripe);
  const auto read = LoadedObject<kSCStrp>(bytes);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Qry_SecondaryShown());
  EXPECT_EQ(Secondary(*read), "1@0 0@0.2 1@0.8");
  EXPECT_EQ(read->Qry_Secondary().Qry_UserPatterns().GetAt(1).Qry_Mergeable(), 0);
  EXPECT_EQ(StoredObject(*read), bytes);
}
}  // namespace

namespace {
// The free stripe shape as a test sees it: the stripe it was made around.
class FakeFreeStripe : public kShape {
public:
  explicit FakeFreeStripe(std::unique_ptr<outlineFigure> figure) : stripe(std::move(figure)) {}
  std::unique_ptr<outlineFigure> stripe;
};

// Installs the fake maker of free stripes for one test.
class FreeStripeMaker {
public:
  // The current services are saved before the body replaces them, and the destructor puts them
  // back, so the fake does not leak into later tests.
  FreeStripeMaker() : m_saved(GetFreeStripeServices())
  {
    SetFreeStripeServices(FreeStripeServices{[](std::unique_ptr<outlineFigure> figure) -> std::unique_ptr<kShape> {
      return std::make_unique<FakeFreeStripe>(std::move(figure));
    }});
  }
  ~FreeStripeMaker() { SetFreeStripeServices(m_saved); }

private:
  FreeStripeServices m_saved;
};

// The reference points into the preview and is valid only as long as the preview lives. A preview
// or figure of another type throws std::bad_cast.
const olStrp& PreviewStripe(const std::unique_ptr<kShape>& preview)
{
  return dynamic_cast<const olStrp&>(*dynamic_cast<const FakeFreeStripe&>(*preview).stripe);
}

TEST(kSCStrpDrop, AHiddenPatternPreviewsSolidOnTheSegmentUnderThePointerOnly)
{
  FreeStripeMaker maker;
  kSCStrp stripe(SPoint(0, 0), SPoint(3000, 0));
  stripe.Qry_Main().SetPatterns(PatternList({{kStrpPtrn::DASH, 0}, {kStrpPtrn::DASH, 0.5}}));
  // The pointer is at 2000 / 3000 = 0.667, inside the pattern that starts at 0.5. That one
  // previews solid and the other one hidden.
  const std::unique_ptr<kShape> preview = stripe.Qry_DropFeedback("INVISIBLE", SPoint(2000, 0), 1.0, 1, kFeet);
  ASSERT_TRUE(preview);
  EXPECT_EQ(KindsAndStarts(PreviewStripe(preview).Qry_UserPatterns()), "0@0 1@0.5");
  EXPECT_EQ(KindsAndStarts(stripe.Qry_Main().Qry_UserPatterns()), "2@0 2@0.5") << "the stripe itself stays";
}

TEST(kSCStrpDrop, TheSecondaryIsChosenWhenOnlyItIsWithinTheTolerance)
{
  FreeStripeMaker maker;
  const auto stripe = StripeWithTransitions(40, 0);
  stripe->UpdateSecondary();
  // On the secondary's line where the main stripe runs jogged aside: at 5 units a pixel the
  // tolerance is 30, in touch mode 120.
  const SPoint point(800, 0);
  const double mainDistance = stripe->Qry_Main().Qry_Distance(point);
  ASSERT_GT(mainDistance, 31.0);
  ASSERT_LT(mainDistance, 121.0) << "the touch tolerance reaches the main stripe";
  const auto patterns = [&](int touchFactor) {
    // The preview is a temporary that lives until the end of this full expression, long enough for
    // the text to be built from its stripe.
    return KindsAndStarts(
        PreviewStripe(stripe->Qry_DropFeedback("DASH", point, 5.0, touchFactor, kFeet)).Qry_UserPatterns());
  };
  // 800 / 3000 = 0.267 lies in the secondary's second piece, which becomes the dash, while the
  // solid start piece previews hidden.
  EXPECT_EQ(patterns(1), "0@0 2@0.133333") << "the secondary";
  EXPECT_EQ(patterns(4), "2@0") << "the main stripe";
  stripe->SetSecondaryShown(false);
  // The main stripe takes the drop here although the point is farther away than the tolerance of
  // 30.
  EXPECT_EQ(patterns(1), "2@0") << "a hidden secondary takes no drops";
}

TEST(kSCStrpDrop, NoPreviewWhileFreeStripesCannotBeMade)
{
  const kSCStrp stripe(SPoint(0, 0), SPoint(3000, 0));
  EXPECT_EQ(stripe.Qry_DropFeedback("DASH", SPoint(100, 0), 1.0, 1, kFeet), nullptr);
}
}  // namespace

namespace {
TEST(kSCStrp, MeasurementsAppendTheDashTextToTheArcsLiterally)
{
  kSCStrp stripe(SPoint(0, 0), SPoint(3000, 0));
  const std::string arc = stripe.Qry_Secondary().Qry_Simplified()->Qry_Measurements(kDgmScale(), 0);
  EXPECT_EQ(stripe.Qry_Measurements({}), arc + ";_dash_=0; _gap_=0") << "a solid stripe";
  stripe.Qry_Main().SetPatterns(PatternList({{kStrpPtrn::DASH, 0}}));
  EXPECT_EQ(stripe.Qry_Measurements({}), arc + ";_dash_=100; _gap_=50");
  const auto bent = StripeWithTransitions(40, 0);
  bent->Qry_Main().SetPatterns(PatternList({{kStrpPtrn::DASH, 0}}));
  // Without an arc text the separator goes too, so the result starts directly with the dash.
  EXPECT_EQ(bent->Qry_Measurements({}), "_dash_=100; _gap_=50") << "a path of three parts is no arc";
  EXPECT_EQ(bent->Qry_FigureKind(), "");
}

TEST(kSCStrp, GeometryRebasesTheMainStripeKeepingItsTransitions)
{
  const auto stripe = StripeWithTransitions(40, 0);
  // The axis runs at y = -200 and the offset is 200, which puts the stripe back on y = 0.
  const olPolyArc axis(SPointArray{SPoint(0, -200), SPoint(1000, -200), SPoint(2000, -200), SPoint(3000, -200)});
  stripe->SetGeometry(axis, 200);
  EXPECT_TRUE(stripe->Qry_Main().Qry_HasWidth());
  EXPECT_EQ(stripe->Qry_Secondary().Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(stripe->Qry_Secondary().Qry_End(), SPoint(3000, 0));
  // No UpdateSecondary call comes before this, so SetGeometry itself has derived the patterns from
  // the kept jog.
  EXPECT_EQ(Secondary(*stripe), "1@0 0@0.133333");

  kSCStrp straight(SPoint(0, 0), SPoint(10, 0));
  straight.SetGeometry(StraightAxis(), 100);
  EXPECT_EQ(straight.Qry_Main().Qry_Start(), SPoint(0, 100));
  EXPECT_EQ(straight.Qry_Secondary().Qry_End(), SPoint(1000, 100));
  EXPECT_FALSE(straight.Qry_Main().Qry_HasWidth());
}

TEST(kSCStrp, BoundsGrowTheMainStripeByTheHalfWidthOnly)
{
  const auto stripe = StripeWithTransitions(40, 0);
  stripe->Qry_Style().SetProfile(10);
  const SRect main = stripe->Qry_Main().Qry_BoundingRect();
  SRect bounds = stripe->Qry_Bounds();
  // Half the profile of 10 plus 1 makes 6. The top grows by adding, since y runs upwards here.
  EXPECT_EQ(bounds.left, main.left - 6);
  EXPECT_EQ(bounds.top, main.top + 6);
  stripe->Qry_Style().SetLineColor(viColor::kTransparent, 0);
  bounds = stripe->Qry_Bounds();
  EXPECT_EQ(bounds.top, main.top + 1) << "a transparent line counts no profile";
  EXPECT_EQ(bounds.right, main.right + 1);
}
}  // namespace
