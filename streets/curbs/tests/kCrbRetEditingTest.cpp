// Editing curb returns: stepping the setbacks, dragging a tangent point along its curb line, the
// properties and the context menu, hits on the curve, and corners that meet on a short block.

#include "geometry/figures/handles/CHandlePoint.h"
#include "geometry/figures/input/event_mouse.h"
#include "shapes/events/event_shapeAttrib.h"
#include "shapes/styles/ksDragTracker.h"
#include "streets/curbs/kBorderManager.h"
#include "streets/curbs/tests/CurbCornerFixture.h"
#include "streets/editing/tests/StreetEditingSupport.h"

#include <cmath>

namespace {
using street_editing_test::StreetWindow;

class kCrbRetEditingTest : public CurbCornerFixture {
protected:
  // The window's length of one foot in logical units.
  double Foot() const { return m_window.dc.Qry_Scale().UnitsToLogical(1.0, kDgmScale::kFoot); }

  void Step(kCrbRet& corner, const std::string& keyword)
  {
    event_shapeAttrib event(&m_window.context, keyword, "", "", "", 0, 0, 0);
    corner.Ntfy_event(event, m_machine);
  }

  // A street along y at x, whose west curb line (x - 100) crosses curb line A at (x - 100, 100),
  // 2100 from its start.
  kSCStrp* WestCurbOfStreetAt(std::int32_t x, kStrt*& street)
  {
    street = AddStreet(SPoint(x, -2000), SPoint(x, 2000));
    return CurbAt(*street, [x](const SPoint& start) { return start.x == x - 100; });
  }

  StreetWindow m_window;
  FakeCmdMachine m_machine;
};

TEST_F(kCrbRetEditingTest, SteppingTheSetbacksGrowsOrShrinksBothDownToTheMinimum)
{
  const double foot = Foot();
  struct Case {
    const char* name;
    const char* keyword;
    double setback;   // both sides before, in feet
    double expected;  // both sides after, in feet
    UINT title;
  };
  const Case cases[] = {
      {"increase", "INCSETBACK", 5, 6, 5199},
      {"any case", "incSetBack", 5, 6, 5199},
      {"decrease", "DECSETBACK", 5, 4, 5039},
      {"decrease at the minimum stays", "DECSETBACK", 1, 1, 5039},
      {"decrease below the minimum stops there", "DECSETBACK", 1.5, 1, 5039},
  };
  for (const Case& c : cases) {
    m_machine.commands.clear();
    const auto corner = Corner(c.setback * foot, c.setback * foot);
    Step(*corner, c.keyword);
    EXPECT_NEAR(corner->Qry_Side(1).setback, c.expected * foot, 1e-9) << c.name;
    EXPECT_NEAR(corner->Qry_Side(2).setback, c.expected * foot, 1e-9) << c.name;
    EXPECT_EQ(m_machine.Qry_KindsAndTitles(),
              (std::vector<std::string>{"kCmdMorphShape " + std::to_string(c.title), "kCmdRecalcStreets 0"}))
        << c.name;
    ASSERT_FALSE(m_machine.commands.empty());
    EXPECT_TRUE(m_machine.commands.front().snapshot) << c.name << ": the morph holds the corner as it was";
  }
}

TEST_F(kCrbRetEditingTest, OtherKeywordsLeaveTheSetbacks)
{
  const auto corner = Corner(300, 300);
  Step(*corner, "SETBACK");
  EXPECT_DOUBLE_EQ(corner->Qry_Side(1).setback, 300);
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{}) << "no step and no recalculation";
}

TEST_F(kCrbRetEditingTest, DraggingTangentPointOneSlidesItAlongCurbLineOne)
{
  const auto corner = Corner(300, 300);
  kCrbRet& added = *corner;
  m_layer.Exec_AddShape(std::make_unique<kCrbRet>(added), false);
  auto& placed = dynamic_cast<kCrbRet&>(*m_layer.Qry_Shapes().Qry_Members().back());
  // The grip of tangent point 1 at (400, 100) starts a drag of handle 10.
  ASSERT_TRUE(placed.Exec_BeginHandleDrag(SPoint(400, 100), m_window.context));
  ASSERT_NE(placed.Qry_Style().Qry_DragTracker(), nullptr);
  EXPECT_EQ(placed.Qry_Style().Qry_DragTracker()->Qry_DragKind(), kCrbRet::kTangentDrag1);
  // A point above the curb line lands on it, 700 along from the crossing.
  placed.Exec_DragTo(SPoint(800, 180), &m_layer);
  EXPECT_EQ(placed.Qry_Side(1).point, SPoint(800, 100));
  EXPECT_DOUBLE_EQ(placed.Qry_Side(1).tangent, 2800);
  EXPECT_DOUBLE_EQ(placed.Qry_Side(1).setback, 700);
  EXPECT_EQ(placed.Qry_Side(2).point, SPoint(100, 400)) << "the other side stays";
  // The end of the drag records it and recalculates the streets.
  event_mouse up(&m_window.context, event_mouse::kLeftUp, 0, SPoint(800, 180), SPoint(800, 180));
  EXPECT_TRUE(placed.Exec_EndDrag(up, m_machine));
  EXPECT_EQ(m_machine.Qry_KindsAndTitles(), (std::vector<std::string>{"kCmdDrag 7103", "kCmdRecalcStreets 0"}));
  EXPECT_EQ(placed.Qry_Style().Qry_DragTracker(), nullptr);
}

TEST_F(kCrbRetEditingTest, TheGripsStartTheirOwnDragsAndNothingElseDoes)
{
  m_layer.Exec_AddShape(Corner(300, 300), false);
  auto& placed = dynamic_cast<kCrbRet&>(*m_layer.Qry_Shapes().Qry_Members().back());
  std::vector<std::unique_ptr<CHandlePoint>> handles;
  placed.Qry_HandlePoints(m_window.dc, handles);
  ASSERT_EQ(handles.size(), 2u);
  EXPECT_EQ(handles[0]->Qry_Cursor(), CHandlePoint::kCrossCursor);
  EXPECT_EQ(handles[1]->Qry_Position(), SPoint(100, 400));
  EXPECT_FALSE(placed.Exec_BeginHandleDrag(SPoint(250, 250), m_window.context)) << "no grip there";
  ASSERT_TRUE(placed.Exec_BeginHandleDrag(SPoint(100, 400), m_window.context));
  EXPECT_EQ(placed.Qry_Style().Qry_DragTracker()->Qry_DragKind(), kCrbRet::kTangentDrag2);
  placed.Exec_DragTo(SPoint(60, 900), &m_layer);
  EXPECT_EQ(placed.Qry_Side(2).point, SPoint(100, 900));
  EXPECT_DOUBLE_EQ(placed.Qry_Side(2).setback, 800);
}

TEST_F(kCrbRetEditingTest, PropertiesOpenTheLinePageAndTheRightButtonTheMenu)
{
  const auto corner = Corner(300, 300);
  event_cmd properties(33350, &m_window.context);
  corner->Ntfy_event(properties, m_machine);
  ASSERT_EQ(m_machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdEditStyle 5813"});
  EXPECT_EQ(m_machine.commands.front().pages, std::vector<UINT>{1021});
  event_mouse right(&m_window.context, event_mouse::kRightUp, 0, SPoint(300, 200), SPoint(300, 200));
  corner->Ntfy_event(right, m_machine);
  EXPECT_EQ(m_window.context.Qry_ContextMenu(), 2521);
  EXPECT_EQ(m_window.context.Qry_ContextMenuPoint(), SPoint(300, 200));
}

TEST_F(kCrbRetEditingTest, TheCurveIsHitWithinHalfItsWidth)
{
  // Profile 20: the curve counts 11 wide either side, whatever smaller tolerance is asked.
  const auto corner = Corner(300, 300);
  // The arc about (400, 400) of radius 300 passes its middle at 300 / sqrt(2) from the centre.
  const double off = 400 - 300 / std::sqrt(2.0);
  const SPoint middle(static_cast<std::int32_t>(std::lround(off)), static_cast<std::int32_t>(std::lround(off)));
  EXPECT_TRUE(corner->Qry_IsNear(middle, 0));
  EXPECT_TRUE(corner->Qry_IsNear(SPoint(middle.x - 7, middle.y - 7), 0)) << "9.9 off: within 11";
  EXPECT_FALSE(corner->Qry_IsNear(SPoint(middle.x - 20, middle.y - 20), 0));
  EXPECT_TRUE(corner->Qry_IsNear(SPoint(middle.x - 20, middle.y - 20), 40)) << "a larger tolerance counts";
  EXPECT_DOUBLE_EQ(corner->Qry_Distance(middle), 0.0);
  // The apex lies 300 sqrt 2 from the centre, 300 (sqrt 2 - 1) off the arc; the half width is off.
  EXPECT_NEAR(corner->Qry_Distance(SPoint(100, 100)), 300 * (std::sqrt(2.0) - 1) - 11, 2.0);
}

TEST_F(kCrbRetEditingTest, TrackingShowsTheBezierThroughTheApex)
{
  const auto corner = Corner(300, 300);
  ASSERT_TRUE(corner->Qry_ArcMode());
  corner->Draw_Tracking(m_window.dc);
  EXPECT_FALSE(corner->Qry_ArcMode());
}

// Curb return B sits north-east of the crossing with street B at distance 2100 along curb line A;
// curb return C north-west of the crossing with street C at 2500: a block of 400 between them.
class kCrbRetBlockTest : public kCrbRetEditingTest {
protected:
  void SetUp() override
  {
    kCrbRetEditingTest::SetUp();
    m_curbC = WestCurbOfStreetAt(600, m_streetC);
  }

  std::unique_ptr<kCrbRet> CornerC(double setbackA, double setbackC)
  {
    auto corner = std::make_unique<kCrbRet>();
    corner->Qry_Style().SetProfile(20);
    corner->Exec_CreateFromCrossing(SPoint(500, 100), m_streetA->Qry_Id(), *m_curbA, 2500, 2500 - setbackA, setbackA,
                                    m_streetC->Qry_Id(), *m_curbC, 2100, 2100 + setbackC, setbackC);
    return corner;
  }

  // The side of the corner on curb line A.
  static const kCrbRet::Side& OnA(const kCrbRet& corner, DWORD streetA)
  {
    return corner.Qry_Side(1).street == streetA ? corner.Qry_Side(1) : corner.Qry_Side(2);
  }

  kStrt* m_streetC = nullptr;
  kSCStrp* m_curbC = nullptr;
};

TEST_F(kCrbRetBlockTest, OverlappingSpansEndAtOneCommonTangentPoint)
{
  struct Case {
    const char* name;
    double setbackB;  // along A, from 2100 toward 2500
    double setbackC;  // along A, from 2500 toward 2100
    bool overlaps;
    double common;  // the common tangent distance when they overlap
  };
  const Case cases[] = {
      {"both too long: the middle", 300, 300, true, 2300},
      {"B fits in its half: its own tangent", 150, 300, true, 2250},
      {"C fits in its half: its own tangent", 300, 150, true, 2350},
      {"apart", 100, 100, false, 0},
  };
  for (const Case& c : cases) {
    const auto b = Corner(c.setbackB, 300);
    const auto cc = CornerC(c.setbackC, 300);
    EXPECT_EQ(b->Qry_Overlaps(*cc), c.overlaps) << c.name;
    EXPECT_EQ(cc->Qry_Overlaps(*b), c.overlaps) << c.name << ", asked the other way";
    b->Exec_ResolveOverlap(m_layer, *cc);
    const double tangentB = c.overlaps ? c.common : 2100 + c.setbackB;
    const double tangentC = c.overlaps ? c.common : 2500 - c.setbackC;
    EXPECT_DOUBLE_EQ(OnA(*b, m_streetA->Qry_Id()).tangent, tangentB) << c.name;
    EXPECT_DOUBLE_EQ(OnA(*cc, m_streetA->Qry_Id()).tangent, tangentC) << c.name;
    EXPECT_EQ(OnA(*b, m_streetA->Qry_Id()).point, SPoint(static_cast<std::int32_t>(tangentB) - 2000, 100)) << c.name;
    EXPECT_DOUBLE_EQ(OnA(*b, m_streetA->Qry_Id()).setback, c.setbackB) << c.name << ": the setbacks stay";
    EXPECT_DOUBLE_EQ(OnA(*cc, m_streetA->Qry_Id()).setback, c.setbackC) << c.name;
  }
}

TEST_F(kCrbRetBlockTest, AMissingStreetLeavesOverlappingCornersAlone)
{
  const auto b = Corner(300, 300);
  const auto cc = CornerC(300, 300);
  m_layer.Exec_RemoveShape(m_streetC->Qry_Id());
  b->Exec_ResolveOverlap(m_layer, *cc);
  EXPECT_DOUBLE_EQ(OnA(*b, m_streetA->Qry_Id()).tangent, 2400);
  EXPECT_DOUBLE_EQ(OnA(*cc, m_streetA->Qry_Id()).tangent, 2200);
}

TEST_F(kCrbRetBlockTest, BordersJoinSpansAndCuts)
{
  const auto b = Corner(300, 200);
  kBorderManager borderA(*m_streetA, *m_curbA);
  kBorderManager borderB(*m_streetB, *m_curbB);
  kBorderManager borderC(*m_streetC, *m_curbC);
  EXPECT_TRUE(b->Qry_Joins(borderA, borderB));
  EXPECT_TRUE(b->Qry_Joins(borderB, borderA)) << "either order";
  EXPECT_FALSE(b->Qry_Joins(borderA, borderC));
  struct Span {
    const kBorderManager* border;
    double distance;
    bool contained;
  };
  for (const Span& s : {Span{&borderA, 2100, true}, Span{&borderA, 2400, true}, Span{&borderA, 2401, false},
                        Span{&borderB, 2300, true}, Span{&borderB, 2350, false}, Span{&borderC, 2200, false}})
    EXPECT_EQ(b->Qry_SpanContains(*s.border, s.distance), s.contained) << s.distance;
  // The first two borders that are its sides take the tangent distances; a third is left alone.
  kBorderManager againA(*m_streetA, *m_curbA);
  b->Exec_AddCuts({&borderC, &borderB, &borderA, &againA});
  EXPECT_EQ(borderA.Qry_Cuts(), std::vector<double>{2400});
  EXPECT_EQ(borderB.Qry_Cuts(), std::vector<double>{2300});
  EXPECT_TRUE(borderC.Qry_Cuts().empty());
  EXPECT_TRUE(againA.Qry_Cuts().empty());
  // Cuts stay sorted and single.
  for (double cut : {2400.0, 100.0, 3000.0, 100.0})
    borderA.AddCut(cut);
  EXPECT_EQ(borderA.Qry_Cuts(), (std::vector<double>{100, 2400, 3000}));
}

TEST_F(kCrbRetBlockTest, ATangentAtOrBeyondTheBorderEndsIsNoCut)
{
  const double length = m_curbA->Qry_Main().Qry_Length();
  const auto b = Corner(length - 2100, 300);
  kBorderManager borderA(*m_streetA, *m_curbA);
  b->Exec_AddCuts({&borderA});
  EXPECT_TRUE(borderA.Qry_Cuts().empty()) << "the tangent lies on the border's end";
}
}  // namespace
