/*
 * Checks how a shape repeated along a path places, turns, measures, styles, explodes and archives
 * its copies. The tests build groups from a prototype, a straight path, a distance, an offset and
 * a spacing, and read the copies the constructor has already made. MarkedBox prototypes record
 * calls made on them, and cloning keeps that type, so the records can be read back from the
 * copies. A MarkedBox is centred on (0, 0), so expected bounds lie 5 units from a copy's centre.
 */
#include "shapes/copies/kMultiShapeWrap.h"

#include "afx/tests/ArchiveTestSupport.h"
#include "core/base/MathUtil.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes/seams/SymbolMakerServices.h"
#include "shapes/styles/ksAnnot.h"
#include "shapes/styles/ksText.h"
#include "shapes/tests/ShapeFakes.h"

#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace multi_shape_wrap_test {
// A 10 by 10 box that remembers being mirrored left to right and the angle it was turned by.
class MarkedBox : public FakeBoxShape {
public:
  MarkedBox() : FakeBoxShape(SRect(-5, 5, 5, -5)) {}

  void Exec_FlipHorzAbout(std::int32_t) override { mirrored = !mirrored; }
  void Exec_RotateAround(double radians, const SPoint&) override { turned += radians; }
  void SetStyle(const kStyle& style) override { received = style; }
  void Exec_FlipVertAbout(std::int32_t y) override { flippedAboutY = y; }
  // Carries over the mirror flag and the turn but not `received` or `flippedAboutY`, which start
  // at their defaults in a clone. A style seen on a copy was therefore given to that copy itself.
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<MarkedBox>();
    copy->Exec_CopyFrom(*this);
    copy->SetBounds(Qry_Bounds());
    copy->mirrored = mirrored;
    copy->turned = turned;
    return copy;
  }

  bool mirrored = false;
  double turned = 0.0;
  kStyle received;
  std::int32_t flippedAboutY = 0;
};

const MarkedBox& CopyAt(const kMultiShapeWrap& group, std::size_t i)
{
  return dynamic_cast<const MarkedBox&>(*group.Qry_Copies().Qry_Members().at(i));
}

// The distances from the path's start of the copies' centres.
std::vector<double> CopyDistances(const kMultiShapeWrap& group, const SPoint& start)
{
  // On a slanted path a copy's centre need not lie at exactly the nominal distance, so the
  // distances are rounded before they are compared.
  std::vector<double> distances;
  for (const auto& copy : group.Qry_Copies().Qry_Members())
    distances.push_back(std::round(SPoint::Distance(start, copy->Qry_Center())));
  return distances;
}

// Installs a symbol maker that records the members it was given, for the life of the test.
class RecordingSymbolMaker {
public:
  RecordingSymbolMaker()
  {
    // The setter returns the services it replaces; the destructor puts them back so that later
    // tests do not find this maker.
    m_previous = SetSymbolMakerServices({[](std::vector<std::unique_ptr<kShape>> members) {
      auto symbol = std::make_unique<FakeSymbolShape>();
      for (auto& member : members)
        symbol->members.AddTail(std::move(member));
      return std::unique_ptr<kShape>(std::move(symbol));
    }});
  }
  ~RecordingSymbolMaker() { SetSymbolMakerServices(m_previous); }

private:
  SymbolMakerServices m_previous;
};

// A positive spacing repeats from the distance on, 0 places one copy at the distance, and the
// negative values are modes: -1 for both ends, -2 for the end, -3 for no copies. The mode rows
// pass a distance of 40 to show that it plays no part: -1 gives 0 and 500.
TEST(kMultiShapeWrap, SpacingDecidesWhereCopiesGo)
{
  struct Case {
    const char* name;
    SPoint end;
    std::int32_t distance;
    std::int32_t spacing;
    std::vector<double> distances;
  };
  // (1000, 36) lies 1000.648 from the origin: copies stop below the whole length 1000.
  const Case cases[] = {
      {"every 250 from 100", {1000, 36}, 100, 250, {100, 350, 600, 850}},
      {"every 250 from the whole length", {1000, 36}, 1000, 250, {}},
      {"at both ends", {500, 0}, 40, -1, {0, 500}},
      {"at the end", {500, 0}, 40, -2, {500}},
      {"none", {500, 0}, 40, -3, {}},
      {"once at the distance", {500, 0}, 40, 0, {40}},
  };
  const MarkedBox prototype;
  for (const Case& c : cases) {
    const olLn path(SPoint(0, 0), c.end);
    const kMultiShapeWrap group(prototype, path, c.distance, 0, c.spacing);
    EXPECT_EQ(CopyDistances(group, SPoint(0, 0)), c.distances) << c.name;
  }
}

TEST(kMultiShapeWrap, ASpacingOfOneUnitOnALongPathStopsAtTheMostCopies)
{
  const MarkedBox prototype;
  // At this spacing the path has room for two thousand million copies, so the count can only come
  // from the limit.
  const olLn path(SPoint(0, 0), SPoint(2000000000, 0));
  const kMultiShapeWrap group(prototype, path, 0, 0, 1);

  // Ten thousand copies, one unit apart from the path's start.
  ASSERT_EQ(group.Qry_Copies().Qry_Count(), 10000u);
  EXPECT_EQ(CopyDistances(group, SPoint(0, 0)).back(), 9999.0);
}

TEST(kMultiShapeWrap, TheFarCopyOfBothEndsIsMirroredAndCopiesTurnWithThePath)
{
  const olLn path(SPoint(0, 0), SPoint(0, 400));
  // The path runs straight up, so copies turn a quarter circle and an offset of 20 to the left
  // gives centres (-20, 0) and (-20, 400). With 5 units around each, the bounds reach from -25 to
  // -15 across and from -5 to 405 upward.
  const kMultiShapeWrap group(MarkedBox(), path, 0, 20, kMultiShapeWrap::kBothEnds);
  ASSERT_EQ(group.Qry_Copies().Qry_Count(), 2u);
  EXPECT_FALSE(CopyAt(group, 0).mirrored);
  EXPECT_TRUE(CopyAt(group, 1).mirrored);
  EXPECT_NEAR(CopyAt(group, 0).turned, kPi / 2, 1e-6);
  EXPECT_EQ(group.Qry_Copies().Qry_Members()[0]->Qry_Center(), SPoint(-20, 0)) << "the offset goes left";
  EXPECT_EQ(group.Qry_Bounds(), SRect(-25, 405, -15, -5));
}

TEST(kMultiShapeWrap, ScalingLeavesANegativeSpacing)
{
  const olLn path(SPoint(0, 0), SPoint(500, 0));
  kMultiShapeWrap spaced(MarkedBox(), path, 30, -7, 100);
  spaced.Exec_Scale(2.0);
  EXPECT_EQ(spaced.Qry_Placement().Qry_Distance(), 60);
  EXPECT_EQ(spaced.Qry_Placement().Qry_Offset(), -14);
  EXPECT_EQ(spaced.Qry_Spacing(), 200);
  // A negative spacing is a mode, not a length: doubling -1 would give -2 and turn copies at both
  // ends into one at the end.
  kMultiShapeWrap atEnds(MarkedBox(), path, 30, -7, -1);
  atEnds.Exec_Scale(2.0);
  EXPECT_EQ(atEnds.Qry_Spacing(), -1);
}

TEST(kMultiShapeWrap, ExtentsOfAPlacedPrototypeAndItsFlippedSide)
{
  const olLn path(SPoint(0, 0), SPoint(0, 200));
  kMultiShapeWrap group(MarkedBox(), path, 30, 7, 0);
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  // On (0, 0)-(100, 0), the longer of twice the distance and 100: at (30, 7).
  group.Qry_ExtentOnReferenceLine(top, bottom);
  EXPECT_EQ(top, 12);
  EXPECT_EQ(bottom, 2);
  // Half way up the path, 7 to its left: at (-7, 100).
  ASSERT_TRUE(group.Qry_ExtentAtMidpoint(path, top, bottom));
  EXPECT_EQ(top, 105);
  EXPECT_EQ(bottom, 95);
  EXPECT_FALSE(kMultiShapeWrap().Qry_ExtentAtMidpoint(path, top, bottom)) << "no prototype";

  // The prototype's centre is at height 0, so taking off the offset of 7 puts the mirror line at
  // -7, and the offset itself changes sign.
  group.Exec_FlipSide();
  EXPECT_EQ(dynamic_cast<const MarkedBox&>(*group.Qry_Prototype()).flippedAboutY, -7)
      << "about its centre's height less the offset";
  EXPECT_EQ(group.Qry_Placement().Qry_Offset(), -7);
}

TEST(kMultiShapeWrap, MovesAndHitTestsAsOneShape)
{
  const olLn path(SPoint(0, 0), SPoint(100, 0));
  // Copies land at 0 and 50; 100 is the path's whole length and gets none.
  kMultiShapeWrap group(MarkedBox(), path, 0, 0, 50);
  EXPECT_EQ(group.Qry_Bounds(), SRect(-5, 5, 55, -5));
  group.Exec_Offset(SPoint(10, 10));
  EXPECT_EQ(group.Qry_Bounds(), SRect(5, 15, 65, 5));
  EXPECT_EQ(group.Qry_Copies().Qry_Members()[1]->Qry_Center(), SPoint(60, 10));

  // Each copy now reports a distance of 2, within the tolerance of 3, so the near tests below
  // differ only by the check against the bounds.
  for (const auto& copy : group.Qry_Copies().Qry_Members())
    dynamic_cast<FakeBoxShape&>(*copy).SetDistance(2.0);
  EXPECT_EQ(group.Qry_Distance(SPoint(0, 0)), 2.0);
  EXPECT_TRUE(group.Qry_IsNear(SPoint(3, 10), 3.0));
  EXPECT_FALSE(group.Qry_IsNear(SPoint(1, 10), 3.0)) << "beyond the bounds grown by the tolerance";
  // The left edge is at 5. A tolerance of 3 moves it to 2, which takes in x = 3 but not 1; a
  // profile of 10 adds 5 plus 1 and moves it to -4, which takes in -1.
  group.Qry_Style().SetProfile(10);
  EXPECT_TRUE(group.Qry_IsNear(SPoint(-1, 10), 3.0)) << "the line's half profile plus one widens the pre-test";

  std::int32_t value = 0;
  EXPECT_TRUE(group.Qry_LowestBottomInRange(0, 6, value));
  EXPECT_EQ(value, 5);
  EXPECT_FALSE(group.Qry_HighestTopInRange(15, 55, value)) << "edges touching the open interval do not count";
}

TEST(kMultiShapeWrap, ExplodingOneCopyGivesAPlainShapeAndSeveralASymbol)
{
  const olLn path(SPoint(0, 0), SPoint(100, 0));
  kMultiShapeWrap one(MarkedBox(), path, 50, 0, 0);
  one.SetText(nullptr, {}, "label");
  one.Qry_Style().InsertNext(std::make_unique<ksAnnot>());
  one.Qry_Style().SetProfile(7);
  const std::unique_ptr<kShape> plain = one.Exec_Explode();
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(plain->Qry_Style().Qry_Annot(), nullptr);
  EXPECT_EQ(plain->Qry_Style().Qry_RawProfile(), 7) << "rebuilt from the group's style";
  EXPECT_EQ(one.Qry_Copies().Qry_Count(), 1u) << "the group is unchanged";

  kMultiShapeWrap several(MarkedBox(), path, 0, 0, 40);
  // Must run before `maker` is built, since it expects null without a registered maker. Spacing 40
  // on a length of 100 gives the three copies at 0, 40 and 80.
  EXPECT_EQ(several.Exec_Explode(), nullptr) << "no symbol maker registered";
  const RecordingSymbolMaker maker;
  const std::unique_ptr<kShape> symbol = several.Exec_Explode();
  const auto* made = dynamic_cast<const FakeSymbolShape*>(symbol.get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->members.Qry_Count(), 3u);
  EXPECT_EQ(kMultiShapeWrap().Exec_Explode(), nullptr) << "no copies";
}

TEST(kMultiShapeWrap, StylePassesToThePartsWithTheGroupsOwnSettingsOver)
{
  const olLn path(SPoint(0, 0), SPoint(100, 0));
  kMultiShapeWrap group(MarkedBox(), path, 0, 0, 0);
  group.Qry_Style().SetProfile(3);
  kStyle given;
  given.SetProfile(9);
  given.SetLineColor(RGB(255, 0, 0), 0);
  group.SetStyle(given);
  for (const kShape* part :
       {static_cast<const kShape*>(group.Qry_Copies().Qry_Members()[0].get()), group.Qry_Prototype()})
  {
    const kStyle& received = dynamic_cast<const MarkedBox&>(*part).received;
    EXPECT_EQ(received.Qry_RawProfile(), 3) << "the group's own profile wins";
    viColor colour;
    ASSERT_TRUE(received.Qry_LineColor(colour));
    EXPECT_EQ(colour.Qry_RGB(), RGB(255, 0, 0)) << "the given line colour, which the group does not set";
  }
  EXPECT_EQ(group.Qry_Style().Qry_RawProfile(), 3) << "the group assigns the given style over its own";
}

TEST(kMultiShapeWrapArchive, SchemaShapePlacementPrototypeSpacing)
{
  const olLn path(SPoint(0, 0), SPoint(100, 0));
  FakeBoxShape prototype(SRect(0, 2, 2, 0));
  kMultiShapeWrap group(prototype, path, 30, -2, 25);
  const Bytes stored = Store([&](CArchive& ar) { group.Serialize(ar); });

  kShape base;
  kLnConn placement(0, 30, -2);
  // The expected bytes are joined from separately stored parts, so a change inside one part's own
  // format does not fail this test, while a change in their order does. The spacing 25 is 0x19 in
  // four bytes, low byte first.
  const Bytes expected = Concat({{0x01},
                                 Store([&](CArchive& ar) { base.Serialize(ar); }),
                                 Store([&](CArchive& ar) { placement.Serialize(ar); }),
                                 Store([&](CArchive& ar) { ar.WriteObject(&prototype); }),
                                 {0x19, 0x00, 0x00, 0x00}});
  EXPECT_EQ(stored, expected);
}

TEST(kMultiShapeWrapArchive, ALoadedGroupHasNoCopiesUntilBuilt)
{
  const olLn path(SPoint(0, 0), SPoint(300, 0));
  kMultiShapeWrap group(MarkedBox(), path, 0, 0, 100);
  ASSERT_EQ(group.Qry_Copies().Qry_Count(), 3u);
  const Bytes stored = Store([&](CArchive& ar) { group.Serialize(ar); });

  // Loads into the same group that was stored, so loading itself has to drop the three copies.
  EXPECT_EQ(Load(stored, [&](CArchive& ar) { group.Serialize(ar); }), 0u);
  EXPECT_EQ(group.Qry_Copies().Qry_Count(), 0u);
  ASSERT_NE(group.Qry_Prototype(), nullptr);
  EXPECT_TRUE(group.Qry_Prototype()->IsKindOf(RUNTIME_CLASS(FakeBoxShape)));
  EXPECT_EQ(group.Qry_Spacing(), 100);
  double angle = 0.0;
  // The archive holds no path, so the caller supplies it again; 0, 100 and 200 lie below the
  // length 300.
  group.Exec_Build(path, angle);
  EXPECT_EQ(group.Qry_Copies().Qry_Count(), 3u);

  const CRuntimeClass* cls = CRuntimeClass::FromName("kMultiShapeWrap");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->m_wSchema, 1u);
}
}  // namespace multi_shape_wrap_test
