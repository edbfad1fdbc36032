/*
 * Tests the group that lays copies of a prototype figure along a path: where the spacing puts
 * them, how they are mirrored, bent and limited in number, and what survives scaling, storing,
 * assignment and exploding. Most cases use straight prototypes on the x axis, so expected
 * positions can be worked out by adding distances. A fake filled square stands in where the inside
 * of a copy matters. The explode test swaps process-wide maker hooks and has to put them back.
 */
#include "shapes/copies/kMultiFigWrap.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/figure/FigureShapeFactory.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "shapes/tests/ShapeFakes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace multi_fig_wrap_test {
// A filled square of the given half side about its centre, which it moves with offsets.
class FilledSquare : public kFigure {
public:
  explicit FilledSquare(std::int32_t half = 10) : m_half(half) {}

  SRect Qry_BoundingRect() const override
  {
    // In the order left, top, right, bottom, with y growing upward, so top is the larger y.
    return SRect(m_centre.x - m_half, m_centre.y + m_half, m_centre.x + m_half, m_centre.y - m_half);
  }
  bool Qry_Contains(const SPoint& point) const override
  {
    const SRect box = Qry_BoundingRect();
    return point.x >= box.left && point.x <= box.right && point.y >= box.bottom && point.y <= box.top;
  }
  double Qry_Distance(const SPoint& point) const override
  {
    const SRect box = Qry_BoundingRect();
    // Zero while x lies between the two sides, otherwise the gap to the nearer one. With dy found
    // the same way, the distance is 0 anywhere inside the square.
    const double dx = std::max({0, box.left - point.x, point.x - box.right});
    const double dy = std::max({0, box.bottom - point.y, point.y - box.top});
    return std::hypot(dx, dy);
  }
  std::unique_ptr<kFigure> Clone() const override { return std::make_unique<FilledSquare>(*this); }
  int Exec_Offset(int dx, int dy) override
  {
    m_centre.Offset(dx, dy);
    return 0;
  }
  // Only the size changes, cut to a whole number; the centre stays where it is.
  void Exec_Scale(double factor) override { m_half = static_cast<std::int32_t>(m_half * factor); }

private:
  std::int32_t m_half;
  SPoint m_centre;
};

const olLn kPath100(SPoint(0, 0), SPoint(100, 0));

// The x of each laid-out copy's centre along a path on the x axis.
std::vector<std::int32_t> CentresX(const kMultiFigWrap& shape)
{
  std::vector<std::int32_t> xs;
  for (const auto& figure : shape.Qry_Figures())
    xs.push_back(figure->Qry_Center().x);
  return xs;
}

// The position counts inward from both ends, so 10 on a path of 100 gives 10 and 90. When
// repeating, half a copy must still fit: 2000 + 100 is within 2500, but past 2050, so the second
// path loses its third copy. kMultiShapeWrap has no such test of the width.
TEST(kMultiFigWrap, SpacingDecidesWhereCopiesGo)
{
  struct Case {
    const char* name;
    std::int32_t length;
    std::int32_t position;
    std::int32_t spacing;
    std::int32_t halfWidth;
    std::vector<std::int32_t> centres;
  };
  const Case cases[] = {
      {"both ends", 100, 10, -1, 2, {10, 90}},
      {"end only", 100, 10, -2, 2, {90}},
      {"once", 100, 10, 0, 2, {10}},
      {"repeated while a half copy fits", 2500, 0, 1000, 100, {0, 1000, 2000}},
      {"the last half copy does not fit", 2050, 0, 1000, 100, {0, 1000}},
  };
  for (const Case& c : cases) {
    const olLn path(SPoint(0, 0), SPoint(c.length, 0));
    const kMultiFigWrap shape(olLn(SPoint(-c.halfWidth, 0), SPoint(c.halfWidth, 0)), path, c.position, 0, c.spacing);
    EXPECT_EQ(CentresX(shape), c.centres) << c.name;
  }
}

TEST(kMultiFigWrap, FarCopyOfBothEndsIsMirroredAboutItsOwnCentre)
{
  // Rising to the right; the mirrored copy rises to the left.
  const kMultiFigWrap shape(olLn(SPoint(-5, -5), SPoint(5, 5)), kPath100, 10, 0, kMultiFigWrap::kBothEnds);
  ASSERT_EQ(shape.Qry_Figures().size(), 2u);
  const auto& near = dynamic_cast<const olLn&>(*shape.Qry_Figures()[0]);
  const auto& far = dynamic_cast<const olLn&>(*shape.Qry_Figures()[1]);
  // The prototype's centre (0, 0) goes to x 10, which takes its start from -5 to 5. The far copy
  // is centred at 90, where the mirrored start lies at 95 and the end at 85.
  EXPECT_EQ(near.Qry_Start(), SPoint(5, -5));
  EXPECT_EQ(near.Qry_End(), SPoint(15, 5));
  EXPECT_EQ(far.Qry_Start(), SPoint(95, -5));
  EXPECT_EQ(far.Qry_End(), SPoint(85, 5));
}

// The prototype is kept with its start on the left, whichever way it was drawn. The y of 3 shows
// that the ends are swapped and the figure is not turned by half a circle, which would give -3.
TEST(kMultiFigWrap, PrototypeDrawnRightToLeftIsTurnedAround)
{
  const kMultiFigWrap shape(olLn(SPoint(5, 3), SPoint(-5, 3)), kPath100, 50, 0, 0);
  const auto* prototype = dynamic_cast<const outlineFigure*>(shape.Qry_Prototype());
  ASSERT_NE(prototype, nullptr);
  EXPECT_EQ(prototype->Qry_Start(), SPoint(-5, 3));
  EXPECT_EQ(prototype->Qry_End(), SPoint(5, 3));

  // Three points make two pieces, and both must still be there after the turn.
  olPolyArc backwards(SPointArray{SPoint(20, 0), SPoint(10, 5), SPoint(0, 0)});
  const kMultiFigWrap several(backwards, kPath100, 50, 0, 0);
  const auto* turned = dynamic_cast<const olPolyArc*>(several.Qry_Prototype());
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->Qry_Start(), SPoint(0, 0));
  EXPECT_EQ(turned->Qry_Parts().size(), 2u);
}

TEST(kMultiFigWrap, LoadedShapeHasNoCopiesUntilLaidOut)
{
  const kMultiFigWrap shape(olLn(SPoint(-5, 0), SPoint(5, 0)), kPath100, 10, 4, 30);
  ASSERT_NE(shape.Qry_Bounds(), SRect());
  kMultiFigWrap source(shape);
  const Bytes bytes = Store([&](CArchive& ar) { source.Serialize(ar); });
  EXPECT_EQ(bytes.front(), 1);
  // The spacing closes the form.
  EXPECT_EQ(Bytes(bytes.end() - 4, bytes.end()), (Bytes{30, 0, 0, 0}));

  // Loading goes into a shape that already has copies and bounds, so the empty results below prove
  // that they are cleared and not just missing from a new object.
  kMultiFigWrap loaded(shape);
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { loaded.Serialize(ar); }), 0u);
  EXPECT_EQ(loaded.Qry_Bounds(), SRect());
  EXPECT_TRUE(loaded.Qry_Figures().empty());
  EXPECT_EQ(loaded.Qry_Spacing(), 30);
  EXPECT_EQ(loaded.Qry_Anchor().Qry_Distance(), 10);
  EXPECT_EQ(loaded.Qry_Anchor().Qry_Offset(), 4);
  ASSERT_NE(dynamic_cast<const olLn*>(loaded.Qry_Prototype()), nullptr);
  // The distance, offset, spacing and prototype that were read are enough to get the same centres
  // back once a path is given.
  loaded.Exec_Layout(kPath100);
  EXPECT_EQ(CentresX(loaded), CentresX(shape));
}

TEST(kMultiFigWrap, ScalingDoublesTheAnchorAndOnlyAPositiveSpacing)
{
  struct Case {
    std::int32_t spacing;
    std::int32_t scaled;
  };
  // 25 is a length and doubles; -1 and 0 choose a layout and must come through unchanged.
  for (const Case c : {Case{25, 50}, Case{-1, -1}, Case{0, 0}}) {
    kMultiFigWrap shape(olLn(SPoint(-5, 0), SPoint(5, 0)), kPath100, 10, -3, c.spacing);
    shape.Exec_Scale(2.0);
    EXPECT_EQ(shape.Qry_Anchor().Qry_Distance(), 20) << c.spacing;
    EXPECT_EQ(shape.Qry_Anchor().Qry_Offset(), -6) << c.spacing;
    EXPECT_EQ(shape.Qry_Spacing(), c.scaled) << c.spacing;
  }
}

TEST(kMultiFigWrap, InsideACopyIsNoDistanceUnlessTheStyleHasNoFill)
{
  // The square covers x 40 to 60 and y -10 to 10, so (52, 3) is inside it and (50, 30) lies 20
  // above its top.
  kMultiFigWrap shape(FilledSquare(10), kPath100, 50, 0, 0);
  EXPECT_EQ(shape.Qry_Distance(SPoint(52, 3)), 0.0);
  EXPECT_TRUE(shape.Qry_IsNear(SPoint(52, 3), 1.0));
  // Outside: the square's distance less half the line width plus 1.
  EXPECT_DOUBLE_EQ(shape.Qry_Distance(SPoint(50, 30)), 19.0);
  shape.Qry_Style().SetFlagBits(kStyle::kFlagNoFill);
  // The square reports 0 for inside points whatever the style, so the distance does not change
  // without a fill. The difference shows in Qry_IsNear, which no longer accepts the point.
  EXPECT_DOUBLE_EQ(shape.Qry_Distance(SPoint(52, 3)), 0.0);
  EXPECT_DOUBLE_EQ(shape.Qry_Distance(SPoint(50, 30)), 19.0);
  EXPECT_FALSE(shape.Qry_IsNear(SPoint(52, 3), 1.0));
}

TEST(kMultiFigWrap, PolyArcPrototypeBendsAlongACurvedPath)
{
  // A half circle of radius 1000 about the origin, counter-clockwise from (1000, 0).
  const olArc path(SPoint(1000, 0), SPoint(-1000, 0), SPoint(0, 1000));
  // A straight piece from 0 to 100 followed by an arc from 100 to 200 that rises to y 20, so one
  // round of the pattern adds two figures.
  olPolyArc::Parts parts;
  parts.push_back(std::make_unique<olArc>(SPoint(0, 0), SPoint(100, 0), olArc::kStraight, SPoint()));
  parts.push_back(std::make_unique<olArc>(SPoint(100, 0), SPoint(200, 0), SPoint(150, 20)));
  const olPolyArc pattern(std::move(parts));
  const kMultiFigWrap shape(pattern, path, 0, 0, 1000);
  // Rounds at 0, 1000, 2000 and 3000 along the 3141 long path.
  ASSERT_EQ(shape.Qry_Figures().size(), 8u);
  // Steps by two because the figures come in pairs, the straight piece first and its arc next.
  for (std::size_t i = 0; i < shape.Qry_Figures().size(); i += 2) {
    const auto* line = dynamic_cast<const olLn*>(shape.Qry_Figures()[i].get());
    ASSERT_NE(line, nullptr) << i;
    const auto* arc = dynamic_cast<const olArc*>(shape.Qry_Figures()[i + 1].get());
    ASSERT_NE(arc, nullptr) << i;
    EXPECT_FALSE(arc->Qry_IsStraight()) << i;
    // Both ends of the straight piece lie the same distance from the path's centre: it follows the
    // curve rather than a chord of it.
    const double startRadius = SPoint::Distance(line->Qry_Start(), SPoint(0, 0));
    // Rounding a point to whole units shifts it by up to about 0.71, so two rounded ends can
    // differ by about 1.41 and still lie on the same circle.
    EXPECT_NEAR(startRadius, SPoint::Distance(line->Qry_End(), SPoint(0, 0)), 1.5) << i;
    // Neighbouring pieces must share their joint exactly, or the bent pattern would show gaps.
    EXPECT_EQ(line->Qry_End(), arc->Qry_Start()) << i;
  }
  // The second round starts 1000 along the path, across by the pattern's y less its middle (10).
  EXPECT_EQ(dynamic_cast<const olLn&>(*shape.Qry_Figures()[2]).Qry_Start(),
            path.Qry_PointAndAngleAtDistance(1000, -10, nullptr));
}

TEST(kMultiFigWrap, AssignmentKeepsItsPrototypeWhenTheSourceHasNone)
{
  kMultiFigWrap shape(olLn(SPoint(-5, 0), SPoint(5, 0)), kPath100, 10, 0, 30);
  const kMultiFigWrap empty;
  // The copies and the spacing come from the source, here none and the default. Only the prototype
  // is kept, whereas assigning an empty kMultiShapeWrap drops it.
  shape = empty;
  EXPECT_NE(shape.Qry_Prototype(), nullptr);
  EXPECT_TRUE(shape.Qry_Figures().empty());
  EXPECT_EQ(shape.Qry_Spacing(), kMultiFigWrap::kNewSpacing);
}

TEST(kMultiFigWrap, RepeatsAlongALongPathStopAtTheBound)
{
  // The path is 4000000000 long, more than a 32-bit int holds, so the length has to be handled
  // without wrapping for the bound to be what ends the walk.
  const olLn path(SPoint(-2000000000, 0), SPoint(2000000000, 0));
  const kMultiFigWrap shape(olLn(SPoint(0, 0), SPoint(0, 1)), path, 0, 0, 1);
  // Ten thousand copies, the bound a spacing of one unit on a long path comes to.
  EXPECT_EQ(shape.Qry_Figures().size(), 10000u);
  // The bound is checked on the number of figures, and the total is the same for this pattern of
  // two pieces.
  const olPolyArc pattern(SPointArray{SPoint(0, 0), SPoint(1, 1), SPoint(2, 0)});
  const kMultiFigWrap bent(pattern, path, 0, 0, 1);
  EXPECT_EQ(bent.Qry_Figures().size(), 10000u);
}
TEST(kMultiFigWrap, ExplodesIntoASymbolOfItsCopiesShapesWithItsAttributes)
{
  kMultiFigWrap shape(olLn(SPoint(-5, 0), SPoint(5, 0)), kPath100, 10, 0, 30);
  ASSERT_EQ(shape.Qry_Figures().size(), 3u);
  shape.Qry_Style().SetProfile(7);
  // Each install call returns the maker that was there before, which is kept so it can be put
  // back. The fake box takes the figure's bounding rectangle, so a member of the symbol can be
  // matched to its copy.
  const LineShapeMaker oldFactory =
      InstallLineShapeMaker([](std::unique_ptr<outlineFigure> figure) -> std::unique_ptr<CObject> {
        return std::make_unique<FakeBoxShape>(figure->Qry_BoundingRect());
      });
  const ClosedShapeMakers oldClosed = InstallClosedShapeMakers({});
  EXPECT_EQ(shape.Exec_Explode(), nullptr);  // no symbol maker yet
  // Takes over the member shapes and keeps their order, which the comparison of the middle copy
  // relies on.
  const SymbolMakerServices oldMaker = SetSymbolMakerServices({[](std::vector<std::unique_ptr<kShape>> members) {
    auto symbol = std::make_unique<FakeSymbolShape>();
    for (auto& member : members)
      symbol->members.AddTail(std::move(member));
    return std::unique_ptr<kShape>(std::move(symbol));
  }});
  const std::unique_ptr<kShape> exploded = shape.Exec_Explode();
  // The hooks are restored before the first ASSERT that follows, since a failing one leaves the
  // test at once and would pass the fakes on to later tests.
  SetSymbolMakerServices(oldMaker);
  InstallClosedShapeMakers(oldClosed);
  InstallLineShapeMaker(oldFactory);
  const auto* symbol = dynamic_cast<const FakeSymbolShape*>(exploded.get());
  ASSERT_NE(symbol, nullptr);
  ASSERT_EQ(symbol->members.Qry_Members().size(), 3u);
  EXPECT_EQ(symbol->members.Qry_Members()[1]->Qry_Bounds(), shape.Qry_Figures()[1]->Qry_BoundingRect());
  EXPECT_EQ(symbol->Qry_Style().Qry_RawProfile(), 7);
  // Exploding works from the copies without using them up, so the group still has its three.
  EXPECT_EQ(shape.Qry_Figures().size(), 3u);
}
}  // namespace multi_fig_wrap_test
