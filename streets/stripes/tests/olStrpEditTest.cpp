#include "geometry/figures/handles/CSplitHandlePoint.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/tests/FakeFigureContext.h"
#include "streets/stripes/olStrp.h"
#include "streets/stripes/tests/StripeTestSupport.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>

namespace {
// The stripe along the x axis from 0 to 1000: the point at x lies at fraction x / 1000.
olStrp Stripe(std::initializer_list<std::pair<WORD, double>> patterns)
{
  olStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  stripe.SetPatterns(PatternList(patterns));
  return stripe;
}

SPoint At(int x)
{
  return SPoint(x, 0);
}

class StripeEdit : public testing::Test {
protected:
  TempProfile profile;
};

TEST_F(StripeEdit, ListOperationsGiveTheExpectedPatterns)
{
  // The expected texts show kinds as numbers. These three are 1, 2 and 3; the cases also use 0 for
  // INVISIBLE, 6 for CIRCLE and 8 for DOUBLEDASH.
  constexpr WORD S = kStrpPtrn::SINGLESOLID;
  constexpr WORD D = kStrpPtrn::DASH;
  constexpr WORD DS = kStrpPtrn::DOUBLESOLID;
  // A dragged boundary swallows what it passes. Moving boundary 1 from 300 to 800 runs over the
  // dash at 0.3 to 0.6, and the pattern after it then starts at 0.8. Moving it to -50 stops at 0
  // and removes the first pattern, while moving the last boundary to 1200 removes the last
  // pattern.
  const struct {
    const char* name;
    // An initializer_list only views its values. They live as long as the table because they are
    // written in place here; a list returned from a helper function would dangle.
    std::initializer_list<std::pair<WORD, double>> before;
    // An edit that doesn't fit leaves the list as it was: boundary 0, an index equal to the
    // pattern count, or a keyword in the wrong case such as "dash".
    std::function<void(olStrp&)> edit;
    const char* after;
  } cases[] = {
      {"three equal shares", {{D, 0.0}}, [](olStrp& s) { s.SetPatternCount(3); }, "2@0 2@0.333333 2@0.666667"},
      {"back to one keeps the first", {{D, 0.0}, {S, 0.4}, {DS, 0.6}}, [](olStrp& s) { s.SetPatternCount(1); }, "2@0"},
      {"fewer keep their starts",
       {{D, 0.0}, {S, 0.4}, {DS, 0.6}},
       [](olStrp& s) { s.SetPatternCount(2); },
       "2@0 1@0.4"},
      {"0 counts as 1", {{D, 0.0}, {S, 0.5}}, [](olStrp& s) { s.SetPatternCount(0); }, "2@0"},
      {"apply a double range",
       {{S, 0.0}},
       [](olStrp& s) { s.ApplyPatternToRange(At(400), At(200), DS, kFeet); },
       "1@0 3@0.2 1@0.4"},
      {"apply the same kind merges",
       {{S, 0.0}},
       [](olStrp& s) { s.ApplyPatternToRange(At(200), At(400), S, kFeet); },
       "1@0"},
      {"a sliver range is dropped",
       {{S, 0.0}},
       [](olStrp& s) { s.ApplyPatternToRange(At(100), At(105), D, kFeet); },
       "1@0 1@0.1"},
      {"a range over boundaries covers them",
       {{S, 0.0}, {D, 0.3}, {DS, 0.5}},
       [](olStrp& s) { s.ApplyPatternToRange(At(200), At(600), kStrpPtrn::CIRCLE, kFeet); },
       "1@0 6@0.2 3@0.6"},
      {"a range before the first boundary of a late list",
       {{D, 0.5}},
       [](olStrp& s) { s.ApplyPatternToRange(At(100), At(200), S, kFeet); },
       "1@0.1"},
      {"drag a boundary forward past another",
       {{S, 0.0}, {D, 0.3}, {DS, 0.6}},
       [](olStrp& s) { s.MovePatternBoundary(1, At(300), At(800)); },
       "1@0 3@0.8"},
      {"drag a boundary back before the start",
       {{S, 0.0}, {D, 0.3}, {DS, 0.6}},
       [](olStrp& s) { s.MovePatternBoundary(1, At(300), At(-50)); },
       "2@0 3@0.6"},
      {"drag a boundary back over another",
       {{S, 0.0}, {D, 0.3}, {DS, 0.6}},
       [](olStrp& s) { s.MovePatternBoundary(2, At(600), At(200)); },
       "1@0 3@0.2"},
      {"drag a boundary past the end",
       {{S, 0.0}, {D, 0.3}, {DS, 0.6}},
       [](olStrp& s) { s.MovePatternBoundary(2, At(600), At(1200)); },
       "1@0 2@0.3"},
      {"boundary 0 does not move",
       {{S, 0.0}, {D, 0.3}},
       [](olStrp& s) { s.MovePatternBoundary(0, At(0), At(500)); },
       "1@0 2@0.3"},
      {"an invalid boundary does not move",
       {{S, 0.0}, {D, 0.3}},
       [](olStrp& s) { s.MovePatternBoundary(2, At(300), At(500)); },
       "1@0 2@0.3"},
      {"the last boundary held at the end does not move",
       {{S, 0.0}, {D, 0.3}},
       [](olStrp& s) { s.MovePatternBoundary(1, At(1000), At(500)); },
       "1@0 2@0.3"},
      {"split at a point", {{S, 0.0}, {D, 0.5}}, [](olStrp& s) { s.SplitPatternAt(At(700)); }, "1@0 2@0.5 2@0.7"},
      {"cycle the second", {{S, 0.0}, {D, 0.5}}, [](olStrp& s) { s.CyclePattern(1, kFeet); }, "1@0 4@0.5"},
      {"cycle an invalid index", {{S, 0.0}}, [](olStrp& s) { s.CyclePattern(1, kFeet); }, "1@0"},
      {"a keyword at a boundary changes the earlier pattern",
       {{S, 0.0}, {D, 0.5}},
       [](olStrp& s) { s.SetPatternByName("DOUBLEDASH", At(500), kFeet); },
       "8@0 2@0.5"},
      {"an unknown keyword changes nothing",
       {{S, 0.0}},
       [](olStrp& s) { s.SetPatternByName("dash", At(500), kFeet); },
       "1@0"},
      {"a kind at a point",
       {{S, 0.0}, {D, 0.5}},
       [](olStrp& s) { s.SetPatternKindAt(0, At(700), kFeet); },
       "1@0 0@0.5"},
      {"isolate hides the others",
       {{S, 0.0}, {D, 0.3}, {DS, 0.6}},
       [](olStrp& s) { s.IsolatePatternAt(At(400), 9); },
       "0@0 2@0.3 0@0.6"},
      {"isolate at a boundary keeps both",
       {{S, 0.0}, {D, 0.3}, {DS, 0.6}},
       [](olStrp& s) { s.IsolatePatternAt(At(300), 9); },
       "1@0 2@0.3 0@0.6"},
      {"an empty list keeps the patterns", {{S, 0.0}}, [](olStrp& s) { s.SetPatterns(kSPArray()); }, "1@0"},
  };
  for (const auto& c : cases) {
    // Each case edits a stripe of its own, so the order of the table doesn't matter.
    olStrp stripe = Stripe(c.before);
    c.edit(stripe);
    EXPECT_EQ(KindsAndStarts(stripe.Qry_UserPatterns()), c.after) << c.name;
  }
}

// With no patterns there is no stretch to split, drag or cover, so these edits must not create
// one. Asking for the kind still gets an answer, SINGLESOLID.
TEST_F(StripeEdit, OperationsOnAnEmptyListChangeNothing)
{
  olStrp stripe;
  stripe.SetPatternByName("DASH", At(10), kFeet);
  stripe.SplitPatternAt(At(10));
  stripe.ApplyPatternToRange(At(10), At(20), kStrpPtrn::DASH, kFeet);
  stripe.MovePatternBoundary(1, At(10), At(20));
  EXPECT_TRUE(stripe.Qry_UserPatterns().IsEmpty());
  EXPECT_EQ(stripe.Qry_KindAtPoint(At(10)), kStrpPtrn::SINGLESOLID);
  // Setting the count is the edit that does fill an empty list: two solid patterns with equal
  // shares, at 0 and 0.5.
  stripe.SetPatternCount(2);
  EXPECT_EQ(KindsAndStarts(stripe.Qry_UserPatterns()), "1@0 1@0.5");
}

// A boundary belongs to the pattern that starts there, so 500 is already a dash and 499 is still
// solid. SetPatternByName decides the other way: at a boundary it changes the earlier pattern.
TEST_F(StripeEdit, TheKindAtABoundaryIsTheLaterPatterns)
{
  const olStrp stripe = Stripe({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::DASH, 0.5}});
  EXPECT_EQ(stripe.Qry_KindAtPoint(At(500)), kStrpPtrn::DASH);
  EXPECT_EQ(stripe.Qry_KindAtPoint(At(499)), kStrpPtrn::SINGLESOLID);
  EXPECT_EQ(stripe.Qry_KindAtPoint(At(900)), kStrpPtrn::DASH);
}

TEST_F(StripeEdit, ApplyingAKindTakesItsLengthsFromTheSettings)
{
  olStrp stripe = Stripe({{kStrpPtrn::SINGLESOLID, 0.0}});
  stripe.ApplyPatternToRange(At(200), At(400), kStrpPtrn::DASH, kFeet);
  // Index 1 is the new stretch from 0.2 to 0.4, between the two halves of the old solid. The
  // caller passes no lengths, so 800 units can only come from the settings; 6 inches are 50 units
  // on this scale, which makes it 8 feet.
  EXPECT_EQ(stripe.Qry_UserPatterns().GetAt(1).Qry_Dash(), 800.0);
  EXPECT_EQ(stripe.Qry_UserPatterns().GetAt(1).Qry_Mergeable(), 1);
}

TEST_F(StripeEdit, EditsEmptyThePaintedListAndFollowTheEdges)
{
  olStrp stripe = Stripe({{kStrpPtrn::SINGLESOLID, 0.0}});
  FakeFigureContext dc;
  stripe.Draw(dc);
  ASSERT_FALSE(stripe.Qry_DerivedPatterns().IsEmpty());
  // The same count changes nothing at all: the painted list stays.
  stripe.SetPatternCount(1);
  EXPECT_FALSE(stripe.Qry_DerivedPatterns().IsEmpty());
  // An empty array keeps the user's patterns, yet it still counts as an edit and empties the
  // painted list, unlike the unchanged count above.
  stripe.SetPatterns(kSPArray());
  EXPECT_TRUE(stripe.Qry_DerivedPatterns().IsEmpty());
  EXPECT_FALSE(stripe.Qry_Edge1());
  stripe.SetPatternKindAt(kStrpPtrn::DOUBLESOLID, At(500), kFeet);
  ASSERT_TRUE(stripe.Qry_Edge1());
  // InnerStripeGap "6 in" is 50 on the feet scale, with the allowance of the paint above: 25 aside.
  EXPECT_EQ(stripe.Qry_Edge1()->Qry_Start(), SPoint(0, 25));
}

// CIRCLE counts for the gap but not for the dash: its 400.6 is the largest gap and is rounded to
// 401, while its dash of 900 loses to the 120 of SOLIDDASH. The 950 of IRREGULAR and the 5000 of
// SINGLESOLID are passed over too.
TEST_F(StripeEdit, DashAndGapTextNamesTheLargestOfTheDashedKinds)
{
  olStrp stripe(std::make_unique<olLn>(SPoint(0, 0), SPoint(1000, 0)));
  kSPArray patterns;
  patterns.Add(std::make_unique<kStrpPtrn>(0.0, kStrpPtrn::DASH, 0, 100.4, 50.0, 100.0, 0.0, 1));
  patterns.Add(std::make_unique<kStrpPtrn>(0.2, kStrpPtrn::CIRCLE, 0, 900.0, 400.6, 900.0, 0.0, 1));
  patterns.Add(std::make_unique<kStrpPtrn>(0.4, kStrpPtrn::IRREGULAR, 0, 950.0, 33.0, 950.0, 0.0, 1));
  patterns.Add(std::make_unique<kStrpPtrn>(0.6, kStrpPtrn::SOLIDDASH, 0, 120.0, 10.0, 120.0, 0.0, 1));
  patterns.Add(std::make_unique<kStrpPtrn>(0.8, kStrpPtrn::SINGLESOLID, 0, 5000.0, 5000.0, 0.0, 0.0, 1));
  stripe.SetPatterns(patterns);
  EXPECT_EQ(stripe.Qry_DashGapText(), "_dash_=120; _gap_=401");
  const olStrp solid = Stripe({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::INVISIBLE, 0.5}});
  EXPECT_EQ(solid.Qry_DashGapText(), "_dash_=0; _gap_=0");
  EXPECT_TRUE(solid.HasVisiblePattern());
  EXPECT_FALSE(Stripe({{kStrpPtrn::INVISIBLE, 0.0}}).HasVisiblePattern());
}

TEST_F(StripeEdit, BoundaryGripsSitOnTheBoundariesAndDragWithoutReordering)
{
  olStrp stripe = Stripe({{kStrpPtrn::SINGLESOLID, 0.0}, {kStrpPtrn::DASH, 0.25}, {kStrpPtrn::DOUBLESOLID, 0.5}});
  FakeFigureContext dc;
  HandleList handles;
  stripe.Qry_BoundaryHandles(dc, handles);
  // Three patterns have two boundaries to drag, since the start of the first pattern gets no grip.
  // Grip i therefore carries pattern index i + 1.
  ASSERT_EQ(handles.size(), 2u);
  for (std::size_t i = 0; i < handles.size(); ++i) {
    const auto* split = dynamic_cast<const CSplitHandlePoint*>(handles[i].get());
    ASSERT_TRUE(split);
    EXPECT_EQ(split->Qry_Position(), At(250 * static_cast<int>(i + 1)));
    EXPECT_EQ(split->Qry_Cursor(), 32515);
    EXPECT_EQ(split->Qry_Index(), static_cast<int>(i + 1));
    EXPECT_EQ(split->Qry_DirectionAngle(), 0.0);
  }
  int kind = 0;
  int index = 0;
  double angle = 0.0;
  EXPECT_TRUE(stripe.Qry_HandleAt(At(500), kind, index, angle));
  EXPECT_EQ(kind, 12);
  EXPECT_EQ(index, 2);
  // The position must match exactly; one unit beside the boundary finds nothing.
  EXPECT_FALSE(stripe.Qry_BoundaryAt(At(501), kind, index));
  // The base line's own end handle still answers.
  EXPECT_TRUE(stripe.Qry_HandleAt(At(1000), kind, index, angle));
  EXPECT_NE(kind, 12);

  // During a drag only the start of pattern 1 changes, so the list may be out of order for a
  // while, with 0.6 before 0.5. Sorting here would give index 1 to another pattern in the middle
  // of the drag. MovePatternBoundary then completes the move from the old place, 250, and drops
  // the dash that was run over.
  stripe.Exec_MoveHandle(At(600), 12, 1, 0.0);
  EXPECT_EQ(KindsAndStarts(stripe.Qry_UserPatterns()), "1@0 2@0.6 3@0.5");
  stripe.MovePatternBoundary(1, At(250), At(600));
  EXPECT_EQ(KindsAndStarts(stripe.Qry_UserPatterns()), "1@0 3@0.6");

  FakeFigureContext drawn;
  // Index 5 is beyond the three patterns and must draw nothing instead of reading past the list.
  stripe.DrawBoundaryHandle(drawn, 5);
  EXPECT_TRUE(drawn.calls.empty());
  stripe.DrawBoundaryHandle(drawn, 1);
  EXPECT_FALSE(drawn.calls.empty());
}
}  // namespace
