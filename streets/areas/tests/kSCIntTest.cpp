// The intersection area as a component: its stored form, what it answers, how it inherits from the
// area it replaces, and the stretch of a stripe it hides.

#include "streets/areas/kSCInt.h"

#include "geometry/figures/outline/olLn.h"
#include "streets/areas/kAxisExtensionIntersectColl.h"
#include "streets/areas/kBrkLn.h"
#include "streets/areas/kInnerStripeIntersectColl.h"
#include "streets/components/kSCStrp.h"
#include "streets/components/tests/ComponentTestSupport.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The axis runs along y = 0 and the lines across it go from y = 100 to y = -100, so a line built
// at one x crosses the axis at that x.
const olLn kAreaAxis(SPoint(0, 0), SPoint(10000, 0));

kBrkLn Across(std::int32_t x, DWORD first, DWORD second)
{
  // The point at y = 100 goes in first with the first key and comes back as the boundary's start,
  // the one at y = -100 as its end; the expectations below rely on that order.
  return kBrkLn(kBrkLn::kExactPair, kAreaAxis, SPoint(x, 100), first, SPoint(x, -100), second, 0);
}

std::vector<BYTE> LittleEndian(std::uint32_t value)
{
  // Least significant byte first whatever the machine's own byte order: 1 gives 1, 0, 0, 0.
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
          static_cast<BYTE>(value >> 24)};
}

TEST(kSCInt, TheStoredFormIsTheShapePartTheKeysKindActiveAndBothBoundaries)
{
  kSCInt area(Across(1000, 1, 2), Across(2000, 3, 4));
  // A new area is active, so storing false shows that the flag is really read back and not left at
  // its default.
  area.SetAreaActive(false);
  // The qualified call bypasses the override and stores the base part alone, so the expected bytes
  // need no knowledge of what kShape writes.
  const std::vector<BYTE> shapePart = StoredBytes([&](CArchive& ar) { area.kShape::Serialize(ar); });
  const olLn first(SPoint(1000, 100), SPoint(1000, -100));
  const olLn second(SPoint(2000, 100), SPoint(2000, -100));
  // After the shape part come four keys of four bytes each, then kind 3 (between) and active 0 as
  // one byte each. The casts are needed because Serialize, which also loads, is not const.
  const std::vector<BYTE> expected =
      Joined({{1},
              shapePart,
              LittleEndian(1),
              LittleEndian(2),
              LittleEndian(3),
              LittleEndian(4),
              {3, 0},
              StoredBytes([&](CArchive& ar) { const_cast<olLn&>(first).Serialize(ar); }),
              StoredBytes([&](CArchive& ar) { const_cast<olLn&>(second).Serialize(ar); })});
  EXPECT_EQ(StoredBytes([&](CArchive& ar) { area.Serialize(ar); }), expected);

  // The byte comparison covers storing only; a field loaded into the wrong member would show up
  // here.
  const std::unique_ptr<kSCInt> read = LoadedObject<kSCInt>(StoredObject(area));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Qry_Keys(), (std::array<DWORD, 4>{1, 2, 3, 4}));
  EXPECT_EQ(read->Qry_AreaKind(), kSCInt::kBetween);
  EXPECT_FALSE(read->Qry_AreaActive());
  EXPECT_EQ(read->Qry_FirstBoundary().Qry_Start(), SPoint(1000, 100));
  EXPECT_EQ(read->Qry_SecondBoundary().Qry_End(), SPoint(2000, -100));
  EXPECT_TRUE(read->Qry_SameArea(area));
}

TEST(kSCInt, TheConstructorsSetKindKeysAndBoundaries)
{
  const kSCInt plain;
  EXPECT_EQ(plain.Qry_AreaKind(), kSCInt::kNone);
  EXPECT_TRUE(plain.Qry_AreaActive());
  EXPECT_EQ(plain.Qry_Keys(), (std::array<DWORD, 4>{}));
  EXPECT_EQ(plain.Qry_FirstBoundary().Qry_End(), SPoint(100, 0));
  const kSCInt fromStart(SPoint(0, 100), SPoint(0, -100), Across(1000, 5, 6));
  EXPECT_EQ(fromStart.Qry_AreaKind(), kSCInt::kAtStart);
  // A side given as two plain points has no keys, so its pair stays 0 and the keys of the crossing
  // line fill the other pair. An area at the end mirrors this: 5, 6, 0, 0.
  EXPECT_EQ(fromStart.Qry_Keys(), (std::array<DWORD, 4>{0, 0, 5, 6}));
  EXPECT_EQ(fromStart.Qry_FirstBoundary().Qry_Start(), SPoint(0, 100));
  EXPECT_EQ(fromStart.Qry_SecondBoundary().Qry_Start(), SPoint(1000, 100));
  const kSCInt toEnd(Across(1000, 5, 6), SPoint(10000, 100), SPoint(10000, -100));
  EXPECT_EQ(toEnd.Qry_AreaKind(), kSCInt::kAtEnd);
  EXPECT_EQ(toEnd.Qry_Keys(), (std::array<DWORD, 4>{5, 6, 0, 0}));
  EXPECT_FALSE(toEnd.Qry_SameArea(fromStart));
}

TEST(kSCInt, ItIsHitInsideItsQuadrilateralDrawsNothingAndIsNeverCopiedOrDragged)
{
  kSCInt area(Across(1000, 1, 2), Across(2000, 3, 4));
  struct Case {
    const char* name;
    SPoint point;
    bool hit;
  };
  // A tolerance of 1000 would easily take in both misses, which lie only 10 beyond the second
  // boundary and 50 beside the upper edge.
  for (const Case& c :
       {Case{"inside", SPoint(1500, 0), true}, Case{"beyond the second boundary", SPoint(2010, 0), false},
        Case{"beside the street", SPoint(1500, 150), false}})
    EXPECT_EQ(area.Qry_IsNear(c.point, 1000.0), c.hit) << c.name << ": the tolerance plays no part";
  // From (1900, 0) the second boundary at x = 2000 and the long edges at y = 100 and y = -100 are
  // all 100 away.
  EXPECT_DOUBLE_EQ(area.Qry_Distance(SPoint(1900, 0)), 100.0);
  // y grows upwards here, so the top, 100, is greater than the bottom, -100.
  EXPECT_EQ(area.Qry_Bounds(), SRect(1000, 100, 2000, -100));
  EXPECT_TRUE(area.Qry_IsStreetPart());
  EXPECT_TRUE(area.Qry_IsIntersection());
  EXPECT_EQ(area.Qry_PropertyDialogId(), 1153u);
  EXPECT_EQ(area.Qry_Keyword(), "isectarea");
  EXPECT_EQ(area.Qry_Width(), 0);
  EXPECT_EQ(area.Clone(), nullptr);
  area.Exec_DragTo(SPoint(5000, 5000), nullptr);
  area.Exec_Offset(SPoint(10, -10));
  // 1000 + 10 and 100 - 10: only the offset shows, so the drag to (5000, 5000) before it moved
  // nothing.
  EXPECT_EQ(area.Qry_FirstBoundary().Qry_Start(), SPoint(1010, 90));
  EXPECT_EQ(area.Qry_SecondBoundary().Qry_End(), SPoint(2010, -110));
}

TEST(kSCInt, ANewAreaInheritsIdBitsAndTheUsersChoiceFromTheOldAreaWithItsKeys)
{
  constexpr DWORD kAuto = kStComp::kAreaAutoActive;
  constexpr DWORD kCarried = kSCInt::kAreaCarried;
  struct Case {
    const char* name;
    bool match;
    DWORD oldBits;
    bool oldActive;
    StreetOptions options;
    DWORD id;
    DWORD bits;
    bool active;
  };
  const Case cases[] = {
      {"no match: kind 3 evaluates itself", false, 0, false, {}, 0, kAuto | kCarried, true},
      {"the user's choice survives", true, kCarried, false, {}, 42, kCarried, false},
      {"an evaluated old area passes on its bits, not its flag",
       true,
       kAuto | kCarried,
       false,
       {},
       42,
       kAuto | kCarried,
       true},
      {"the legacy option clears both bits", true, kCarried, false, {{"legacyIsect", "TRUE"}}, 42, 0, false},
      {"the legacy option without a match", false, 0, false, {{"legacyIsect", "true"}}, 0, 0, true},
  };
  for (const Case& c : cases) {
    // Without a match the second line moves to x = 3000 and its last key becomes 9 instead of 4,
    // so the old area no longer has the new one's four keys.
    kSCInt old(Across(1000, 1, 2), Across(c.match ? 2000 : 3000, 3, c.match ? 4 : 9));
    old.SetId(42);
    old.SetAreaActive(c.oldActive);
    // Both bits are cleared first, so that the next call leaves exactly the case's bits, whatever
    // the constructor had set.
    old.SetFlag(kStComp::kFlagSet, kAuto | kCarried, false);
    old.SetFlag(kStComp::kFlagSet, c.oldBits, true);
    kSCInt area(Across(1000, 1, 2), Across(2000, 3, 4));
    // In the third case the old area is inactive but has the auto bit, so the new one takes id 42
    // and the bits yet stays active; in the second, without that bit, it takes the inactive flag
    // too.
    area.InheritFrom({&old}, c.options);
    EXPECT_EQ(area.Qry_Id(), c.id) << c.name;
    EXPECT_EQ(area.Qry_Flag(kStComp::kFlagSet, kAuto | kCarried), c.bits) << c.name;
    EXPECT_EQ(area.Qry_AreaActive(), c.active) << c.name;
  }
  // Only kind 3 evaluates itself.
  kSCInt atEnd(Across(1000, 1, 2), SPoint(10000, 100), SPoint(10000, -100));
  atEnd.InheritFrom({}, {});
  EXPECT_EQ(atEnd.Qry_Flag(kStComp::kFlagSet, kAuto | kCarried), kCarried);
}

TEST(kSCInt, TheStretchOfAStripeAnAreaHidesDependsOnItsKind)
{
  struct Case {
    const char* name;
    std::unique_ptr<kSCInt> area;
    bool zone;
    double start;
    double end;
  };
  // The stripe runs from 0 to 4000. A boundary that misses it falls back to the stripe's own end
  // when the area lies between two lines: -500 gives 0 and 4500 gives 4000. An area at the start
  // or end whose only crossing line is at 0 or off the stripe hides nothing.
  Case cases[] = {
      {"from the start", std::make_unique<kSCInt>(SPoint(0, 100), SPoint(0, -100), Across(1000, 1, 2)), true, 0.0,
       1000.0},
      {"from the start, its line at 0: nothing",
       std::make_unique<kSCInt>(SPoint(-50, 100), SPoint(-50, -100), Across(0, 1, 2)), false, 0.0, 0.0},
      {"to the end", std::make_unique<kSCInt>(Across(3000, 1, 2), SPoint(4000, 100), SPoint(4000, -100)), true, 3000.0,
       4000.0},
      {"to the end, its line off the stripe: nothing",
       std::make_unique<kSCInt>(Across(5000, 1, 2), SPoint(6000, 100), SPoint(6000, -100)), false, 0.0, 0.0},
      {"between, the first line off the stripe: from 0",
       std::make_unique<kSCInt>(Across(-500, 1, 2), Across(1500, 3, 4)), true, 0.0, 1500.0},
      {"between, the second line off the stripe: to the end",
       std::make_unique<kSCInt>(Across(2500, 1, 2), Across(4500, 3, 4)), true, 2500.0, 4000.0},
      {"no kind: nothing", std::make_unique<kSCInt>(), false, 0.0, 0.0},
  };
  for (Case& c : cases) {
    // A fresh stripe for each case, as the zones stay on its figures once applied.
    kSCStrp inner(SPoint(0, 0), SPoint(4000, 0));
    kInnerStripeIntersectColl mainZones(inner.Qry_Main());
    mainZones.AddArea(*c.area, nullptr, 800.0);
    // The collected stretches are expected on the figure only after this step; the secondary
    // figure has its own collection and its own Apply.
    mainZones.MergeAndApply();
    kAxisExtensionIntersectColl secondaryZones(inner.Qry_Secondary());
    secondaryZones.AddArea(*c.area);
    secondaryZones.Apply();
    for (const olStrp* figure : {&inner.Qry_Main(), &inner.Qry_Secondary()}) {
      ASSERT_EQ(figure->Qry_Zones().size(), c.zone ? 1u : 0u) << c.name;
      if (!c.zone)
        continue;
      EXPECT_NEAR(figure->Qry_Zones()[0]->Qry_Start(), c.start, 1e-6) << c.name;
      EXPECT_NEAR(figure->Qry_Zones()[0]->Qry_End(), c.end, 1e-6) << c.name;
      // A zone's length is that of the whole figure, not of the hidden stretch: 3000 to 4000 still
      // reports 4000.
      EXPECT_NEAR(figure->Qry_Zones()[0]->Qry_Length(), 4000.0, 1e-6) << c.name;
    }
  }
}

TEST(kSCInt, NeighboursMergeOnlyWhenBothAreActiveAndBothEndsLieWithinTheMergeDistance)
{
  struct Case {
    const char* name;
    std::int32_t nextStart;  // where the second area's first boundary crosses at y = 100
    bool secondActive;
    std::size_t zones;
    double firstEnd;
  };
  for (const Case& c :
       {Case{"close and active: one piece", 1600, true, 1, 2500.0}, Case{"the second inactive", 1600, false, 1, 1000.0},
        Case{"start points too far apart", 1900, true, 2, 1000.0}})
  {
    kSCStrp inner(SPoint(0, 0), SPoint(4000, 0));
    kSCInt first(Across(500, 1, 2), Across(1000, 3, 4));
    // The second area starts on a slanted line. With 1600 the gaps to x = 1000 are 600 at y = 100
    // and 500 at y = -100, both under 800. With 1900 the upper gap is 900 and the merge fails,
    // although on the axis the gap is only 700.
    kSCInt second(kBrkLn(kBrkLn::kExactPair, kAreaAxis, SPoint(c.nextStart, 100), 5, SPoint(1500, -100), 6, 0),
                  Across(2500, 7, 8));
    second.SetAreaActive(c.secondActive);
    kInnerStripeIntersectColl zones(inner.Qry_Main());
    // The neighbour is passed even when inactive, so it is the collection that must refuse the
    // merge; the first zone then ends at its own 1000 instead of 2500.
    zones.AddArea(first, &second, 800.0);
    if (second.Qry_AreaActive())
      zones.AddArea(second, nullptr, 800.0);
    zones.MergeAndApply();
    ASSERT_EQ(inner.Qry_Main().Qry_Zones().size(), c.zones) << c.name;
    EXPECT_NEAR(inner.Qry_Main().Qry_Zones()[0]->Qry_End(), c.firstEnd, 1e-6) << c.name;
  }
}

}  // namespace
