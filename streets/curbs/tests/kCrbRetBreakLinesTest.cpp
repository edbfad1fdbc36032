// The break lines curb returns make across a street S, and how S sorts and pairs its curb returns
// into break lines when it rebuilds its intersections.

#include "geometry/figures/outline/olLn.h"
#include "streets/areas/kBrkLn.h"
#include "streets/areas/kSCInt.h"
#include "streets/components/kSCStrp.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/street/tests/StreetTestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Break points are placed this far from the apex along S, whatever setback the curb return has
// itself. A corner crossing at 4000 with its tangent point at 3500 has a setback of 500, yet its
// break point is at 4000 - 400 = 3600.
constexpr double kSetback = 400.0;
// These ids belong to no street object. They are only stored in the curb returns, so that two
// corners can agree or differ on the street they share with S.
constexpr DWORD kCrossStreet = 900;
constexpr DWORD kOtherCrossStreet = 901;

// S runs from (0, 0) to (10000, 0) with two lanes of the width: its first edge stripe lies at
// y = width, its last at y = -width, both measured from x = 0. The curb returns are made by hand
// against bare cross stripes, so the distance along S is the apex's x.
class kCrbRetBreakLinesTest : public ::testing::Test {
protected:
  // Can be called again within a test to change the width. The old street goes, so the stripe
  // pointers are fetched anew, and curb returns have to be made after the call. A failed assertion
  // here leaves only this helper, not its caller.
  void MakeStreet(std::int32_t laneWidth)
  {
    m_street = std::make_unique<kStrt>(SPoint(0, 0), SPoint(10000, 0), kFeet, 2, laneWidth, 0, 50);
    // The id has to be set before any corner is made, because Corner copies it into the side that
    // lies on S.
    m_street->SetId(1);
    std::vector<kSCStrp*> inner;
    ASSERT_TRUE(m_street->Qry_Components().Qry_InnerStripes(m_first, m_last, inner));
    m_inner = inner.front();
  }

  void SetUp() override
  {
    MakeStreet(1000);
    m_crossA.SetId(50);
    m_crossB.SetId(51);
  }

  // A curb return of S's stripe and a cross stripe; crossing and tangent distances along S, the
  // cross side set back by 500 from a crossing at 5000.
  std::unique_ptr<kCrbRet> Corner(DWORD id, const kSCStrp& onS, double crossing, double tangent,
                                  DWORD crossStreet = kCrossStreet, const kSCStrp* cross = nullptr)
  {
    const kSCStrp& other = cross != nullptr ? *cross : m_crossA;
    const olStrp& line = onS.Qry_Main();
    auto corner = std::make_unique<kCrbRet>();
    // The apex is the point of S's stripe at the crossing distance. The cross side keeps fixed
    // distances whatever the apex, so only the side on S carries meaningful positions in these
    // tests.
    corner->Exec_CreateFromCrossing(line.Qry_PointAtDistance(crossing), m_street->Qry_Id(), onS, crossing, tangent,
                                    std::abs(tangent - crossing), crossStreet, other, 5000.0, 5500.0, 500.0);
    corner->SetId(id);
    return corner;
  }

  // S's break lines as its rebuild keeps them for display, before any is thinned out.
  std::vector<std::shared_ptr<kBrkLn>> Rebuild(const std::vector<kCrbRet*>& corners)
  {
    // S is the only street in its group, so the corners' cross streets are known by id alone. The
    // order of the corners is passed on unchanged and can decide which of them is paired.
    m_street->RebuildIntersections({m_street.get()}, corners, kFeet,
                                   {{"legacyIsect", "true"}, {"intersectionDebug", "true"}});
    return m_street->Qry_DebugBreakLines();
  }

  std::unique_ptr<kStrt> m_street;
  // These point into the components of m_street and are valid only until MakeStreet replaces it.
  kSCStrp* m_first = nullptr;
  kSCStrp* m_last = nullptr;
  kSCStrp* m_inner = nullptr;
  // The cross stripes stand at x = 4000 and x = 4600, the two crossing distances used when corners
  // lie on different cross stripes.
  kSCStrp m_crossA{SPoint(4000, -5000), SPoint(4000, 5000)};
  kSCStrp m_crossB{SPoint(4600, -5000), SPoint(4600, 5000)};
};

TEST_F(kCrbRetBreakLinesTest, TheBreakPointLiesTheSetbackFromTheApexTowardTheTangentPoint)
{
  struct Case {
    const char* name;
    double tangent;
    SPoint point;
    double distance;
  };
  for (const Case& c : {Case{"tangent before the crossing", 3500.0, SPoint(3600, 1000), 3600.0},
                        Case{"tangent beyond the crossing", 4500.0, SPoint(4400, 1000), 4400.0},
                        Case{"tangent on the crossing: the apex", 4000.0, SPoint(4000, 1000), 4000.0}})
  {
    const auto corner = Corner(10, *m_first, 4000.0, c.tangent);
    // The side is looked up by street, and 0 would mean that the corner has no side on S, so it is
    // ruled out before the break point is asked for.
    const int side = corner->Qry_SideOnStreet(m_street->Qry_Id());
    ASSERT_NE(side, 0);
    const kCrbRet::BreakPoint at = corner->Qry_BreakPoint(side, kSetback);
    EXPECT_EQ(at.point, c.point) << c.name;
    EXPECT_DOUBLE_EQ(at.distance, c.distance) << c.name;
  }
}

TEST_F(kCrbRetBreakLinesTest, AnExactPairNeedsTheSameCrossStripeAndTangentsOnTheSameSide)
{
  struct Case {
    const char* name;
    double tangentQ;
    double tangentR;
    bool sameCrossStripe;
    bool made;
    bool closing;
  };
  for (const Case& c :
       {Case{"opening pair", 3500.0, 3500.0, true, true, false}, Case{"closing pair", 4500.0, 4500.0, true, true, true},
        Case{"tangents on different sides", 3500.0, 4500.0, true, false, false},
        Case{"another cross stripe", 3500.0, 3500.0, false, false, false}})
  {
    const auto q = Corner(10, *m_first, 4000.0, c.tangentQ);
    // In the last case only the street id changes. The stripe is still m_crossA, so a differing
    // street is enough to refuse the pair.
    const auto r = Corner(11, *m_last, 4000.0, c.tangentR, c.sameCrossStripe ? kCrossStreet : kOtherCrossStreet);
    const std::unique_ptr<kBrkLn> line = q->Exec_MakeBreakLinePair(*m_street, *r, kSetback);
    ASSERT_EQ(line != nullptr, c.made) << c.name;
    if (!c.made)
      continue;
    // Both break points lie on the tangents' side of the crossing at 4000: 4000 + 400 for a
    // closing line, 4000 - 400 for an opening one.
    const std::int32_t x = c.closing ? 4400 : 3600;
    EXPECT_EQ(line->Qry_Kind(), kBrkLn::kExactPair) << c.name;
    EXPECT_EQ(line->Qry_Start(), SPoint(x, 1000)) << c.name;
    EXPECT_EQ(line->Qry_End(), SPoint(x, -1000)) << c.name;
    EXPECT_EQ(line->Qry_FirstId(), 10u) << c.name;
    EXPECT_EQ(line->Qry_SecondId(), 11u) << c.name;
    EXPECT_EQ(line->Qry_Closing(), c.closing) << c.name;
    EXPECT_DOUBLE_EQ(line->Qry_Position(), x) << c.name;
  }
}

TEST_F(kCrbRetBreakLinesTest, ANearPairAcceptsTangentsCloserThanTheTolerance)
{
  struct Case {
    const char* name;
    double tangentR;
    double tolerance;
    bool made;
  };
  for (const Case& c :
       {Case{"200 apart within 300", 3700.0, 300.0, true}, Case{"200 apart within 200: not less", 3700.0, 200.0, false},
        Case{"same side required", 4500.0, 5000.0, false}})
  {
    // This tangent point at 3500 lies before its crossing. In the third case the other one, at
    // 4500, lies beyond its crossing at 4200, so the pair is refused although 1000 apart is well
    // within 5000.
    const auto q = Corner(10, *m_first, 4000.0, 3500.0);
    // Cross streets need not match.
    const auto r = Corner(11, *m_last, 4200.0, c.tangentR, kOtherCrossStreet);
    const std::unique_ptr<kBrkLn> line = q->Exec_MakeBreakLineNear(*m_street, *r, kSetback, c.tolerance);
    ASSERT_EQ(line != nullptr, c.made) << c.name;
    if (c.made) {
      EXPECT_EQ(line->Qry_Kind(), kBrkLn::kNearPair) << c.name;
    }
  }
}

TEST_F(kCrbRetBreakLinesTest, ALoneCurbReturnProjectsItsBreakPointAcrossWithTheFirstEdgeFirst)
{
  const auto onFirst = Corner(10, *m_first, 4000.0, 4500.0);
  const std::unique_ptr<kBrkLn> down = onFirst->Exec_MakeBreakLineSingle(*m_street, *m_first, *m_last, kSetback);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(down->Qry_Kind(), kBrkLn::kSingle);
  EXPECT_EQ(down->Qry_Start(), SPoint(4400, 1000));
  EXPECT_EQ(down->Qry_End(), SPoint(4400, -1000));
  EXPECT_EQ(down->Qry_FirstId(), 10u);
  EXPECT_EQ(down->Qry_SecondId(), 0u);
  EXPECT_TRUE(down->Qry_Closing());

  // The corner's own break point is (3600, -1000), but the line still starts on the first edge.
  // The corner's id therefore goes into the second place, and 0 marks the edge without a corner.
  const auto onLast = Corner(11, *m_last, 4000.0, 3500.0);
  const std::unique_ptr<kBrkLn> up = onLast->Exec_MakeBreakLineSingle(*m_street, *m_first, *m_last, kSetback);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->Qry_Start(), SPoint(3600, 1000));
  EXPECT_EQ(up->Qry_End(), SPoint(3600, -1000));
  EXPECT_EQ(up->Qry_FirstId(), 0u);
  EXPECT_EQ(up->Qry_SecondId(), 11u);
  EXPECT_FALSE(up->Qry_Closing());
}

TEST_F(kCrbRetBreakLinesTest, OfTwoCurbReturnsAtOneDistanceOnAnEdgeOnlyTheFirstInTheGroupIsPaired)
{
  // The two corners differ only in their id, so nothing but their order in the group can decide
  // between them.
  const auto q1 = Corner(10, *m_first, 4000.0, 3500.0);
  const auto q2 = Corner(12, *m_first, 4000.0, 3500.0);
  const auto r = Corner(11, *m_last, 4000.0, 3500.0);
  struct Case {
    const char* name;
    std::vector<kCrbRet*> group;
    DWORD paired;
  };
  for (const Case& c : {Case{"10 listed first", {q1.get(), q2.get(), r.get()}, 10},
                        Case{"12 listed first", {q2.get(), q1.get(), r.get()}, 12}})
  {
    const auto lines = Rebuild(c.group);
    ASSERT_EQ(lines.size(), 1u) << c.name << ": the second at that distance makes no line at all";
    EXPECT_EQ(lines[0]->Qry_Kind(), kBrkLn::kExactPair) << c.name;
    EXPECT_EQ(lines[0]->Qry_FirstId(), c.paired) << c.name;
    EXPECT_EQ(lines[0]->Qry_SecondId(), 11u) << c.name;
  }
}

TEST_F(kCrbRetBreakLinesTest, ACurbReturnOnAnInnerStripeCountsAsTheSecondSide)
{
  const auto q = Corner(10, *m_first, 4000.0, 3500.0);
  const auto inner = Corner(11, *m_inner, 4000.0, 3500.0);
  const auto lines = Rebuild({q.get(), inner.get()});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Qry_Kind(), kBrkLn::kExactPair);
  EXPECT_EQ(lines[0]->Qry_FirstId(), 10u);
  EXPECT_EQ(lines[0]->Qry_SecondId(), 11u);
}

TEST_F(kCrbRetBreakLinesTest, NearPairsTryShareOfTheTotalWidthSoAStreetOfNoWidthPairsNothing)
{
  struct Case {
    const char* name;
    std::int32_t laneWidth;
    std::vector<int> kinds;
  };
  for (const Case& c : {Case{"two lanes of 1000: a near pair", 1000, {kBrkLn::kNearPair}},
                        Case{"no width: two single lines", 0, {kBrkLn::kSingle, kBrkLn::kSingle}}})
  {
    // With no width the tolerance is a share of 0, and tangents 0 apart are not less than 0 apart,
    // so even equal tangents fail. With lanes of 1000 the same tangents pass.
    MakeStreet(c.laneWidth);
    const auto q = Corner(10, *m_first, 4000.0, 3500.0);
    // The different cross street rules out an exact pair, which would otherwise be made at either
    // width.
    const auto r = Corner(11, *m_last, 4000.0, 3500.0, kOtherCrossStreet);
    std::vector<int> kinds;
    for (const auto& line : Rebuild({q.get(), r.get()}))
      kinds.push_back(line->Qry_Kind());
    EXPECT_EQ(kinds, c.kinds) << c.name;
  }
}

TEST_F(kCrbRetBreakLinesTest, TheDisplayCopiesAreTakenBeforeCrossingLinesAreThinnedOut)
{
  // Two exact pairs whose lines cross at the same position: (10, 11) runs from x 3600 to 4200,
  // (12, 13) from 4200 to 3600. Side A is paired from its last, so (12, 13) comes first; of two
  // equally long lines the later, (10, 11), stays.
  const auto q1 = Corner(10, *m_first, 4000.0, 3500.0);
  // Sharing cross street and stripe with q1 makes this an exact pair although the break points are
  // 600 apart: 4000 - 400 = 3600 and 4600 - 400 = 4200. The two pairs' lines cross at (3900, 0).
  const auto r1 = Corner(11, *m_last, 4600.0, 4100.0);
  const auto q2 = Corner(12, *m_first, 4600.0, 4100.0, kOtherCrossStreet, &m_crossB);
  const auto r2 = Corner(13, *m_last, 4000.0, 3500.0, kOtherCrossStreet, &m_crossB);
  const auto lines = Rebuild({q1.get(), r1.get(), q2.get(), r2.get()});
  EXPECT_EQ(lines.size(), 2u);
  // One opening line is left: one area from it to the street's end.
  const std::vector<kStComp*> areas = m_street->Qry_Components().Qry_Intersections();
  ASSERT_EQ(areas.size(), 1u);
  EXPECT_EQ(areas[0]->Qry_AreaKind(), kSCInt::kAtEnd);
  const auto* area = dynamic_cast<const kSCInt*>(areas[0]);
  ASSERT_NE(area, nullptr);
  // The first two keys are the corners of the surviving opening line. No closing line bounds the
  // area, so the other two stay 0.
  EXPECT_EQ(area->Qry_Keys(), (std::array<DWORD, 4>{10, 11, 0, 0}));
}

}  // namespace
