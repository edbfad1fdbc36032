/*
 * Tests how a crosswalk adapts to a street: its axis is stretched between the street's edge
 * stripes, its sides are extended to meet them and the street's id is remembered. The first tests
 * call FitToStreet directly with fake streets. The later ones go through the drag, command and
 * layer hooks, which find streets through an installed lookup and are filtered by the shape's snap
 * flag. A street id of 0 afterwards shows that no fit took place.
 */
#include "afx/CObject.h"
#include "core/seams/model/IShape.h"
#include "geometry/figures/closed/ICrossedStreet.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/figure/LayerStreets.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {
using Extents = std::array<std::int32_t, 4>;
using Angles = std::array<std::int16_t, 4>;

// A street made of three straight lines that a test may alter freely. It hands out pointers to its
// own members, so it must outlive the call that uses them.
class FakeStreet : public ICrossedStreet {
public:
  FakeStreet(const olLn& axis, const olLn& first, const olLn& last) : axis(axis), first(first), last(last) {}

  olLn axis;
  olLn first;
  olLn last;
  bool hasStripes = true;
  // The fixed answer of Qry_IsNear, whatever point and distance are asked about.
  bool near = true;
  std::int32_t totalWidth = 600;
  DWORD id = 41;

  bool Qry_EdgeStripes(const outlineFigure*& a, const outlineFigure*& b) const override
  {
    // Leaves both output pointers untouched on failure, so a caller must check the result before
    // using them.
    if (!hasStripes)
      return false;
    a = &first;
    b = &last;
    return true;
  }
  const outlineFigure* Qry_AxisFigure() const override { return &axis; }
  std::int32_t Qry_TotalWidth() const override { return totalWidth; }
  DWORD Qry_Id() const override { return id; }
  bool Qry_IsNear(const SPoint&, double) const override { return near; }
};

// A street along +x between edge stripes 300 above and below its axis.
FakeStreet StraightStreet()
{
  return FakeStreet(olLn(SPoint(-1000, 0), SPoint(1000, 0)), olLn(SPoint(-1000, 300), SPoint(1000, 300)),
                    olLn(SPoint(-1000, -300), SPoint(1000, -300)));
}

// A street running at 45 degrees through the origin, its stripes crossing the x axis at -300 and 300.
FakeStreet SkewStreet()
{
  return FakeStreet(olLn(SPoint(-300, -300), SPoint(300, 300)), olLn(SPoint(-600, -300), SPoint(0, 300)),
                    olLn(SPoint(0, -300), SPoint(600, 300)));
}

// Serves as both shape and layer in these tests. It is a CObject, as the hooks expect, and also an
// IShape, which supplies the flags.
class FakeShape : public CObject, public IShape {
public:
  std::uint32_t flags = 0;
  std::string Qry_Property(std::uint16_t) const override { return {}; }
  void SetProperty(std::uint16_t, const std::string&) override {}
  // Answers for flag set 5 alone, so the snap flag is seen only when it is asked for in that set.
  std::uint32_t Qry_Flag(int set, std::uint32_t mask) const override { return set == 5 ? flags & mask : 0; }
  void SetFlag(int, std::uint32_t, bool) override {}
};

class kCmdRotate : public CObject {
  // This class is local to the test, so the crosswalk can recognise it only by the class name in
  // its run-time record. Renaming it would break the rotation case.
  DECLARE_DYNAMIC(kCmdRotate)
};
IMPLEMENT_DYNAMIC(kCmdRotate, CObject)

class kCmdOffset : public CObject {
  DECLARE_DYNAMIC(kCmdOffset)
};
IMPLEMENT_DYNAMIC(kCmdOffset, CObject)

// Installs the layer lookup that answers the streets for any layer, and removes it again.
class LayerStreetsScope {
public:
  explicit LayerStreetsScope(std::vector<const ICrossedStreet*> streets)
  {
    // The list is captured by value but holds plain pointers, so the streets must be declared
    // before the scope and outlive it.
    SetLayerStreets(LayerStreets{[streets](CObject*) { return streets; }});
  }
  ~LayerStreetsScope() { SetLayerStreets({}); }
  LayerStreetsScope(const LayerStreetsScope&) = delete;
  LayerStreetsScope& operator=(const LayerStreetsScope&) = delete;
};

TEST(cfCrossWalkFit, AcrossAStraightStreetTheAxisRunsFromStripeToStripe)
{
  cfCrossWalk crosswalk(olLn(SPoint(20, -100), SPoint(20, 100)), 100);
  const FakeStreet street = StraightStreet();
  crosswalk.FitToStreet(street);
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_Start(), SPoint(20, -300));
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_End(), SPoint(20, 300));
  // The fitted axis is 600 long and the stripes lie square to it, so the sides reach 300 either
  // way from the middle.
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{300, 300, 300, 300}));
  EXPECT_EQ(crosswalk.Qry_EndAngles(), (Angles{0, 0, 0, 0}));
  EXPECT_EQ(crosswalk.Qry_StreetId(), 41u);
  // Side A lies left of the upward axis, half the width of 100 away: 20 - 50 = -30.
  EXPECT_EQ(crosswalk.Qry_SideA().Qry_Start(), SPoint(-30, -300));
  EXPECT_EQ(crosswalk.Qry_SideA().Qry_End(), SPoint(-30, 300));
}

TEST(cfCrossWalkFit, AtAnAngleTheSidesReachTheStripesAndTheirEndsAreCut)
{
  cfCrossWalk crosswalk(olLn(SPoint(-100, 0), SPoint(100, 0)), 200);
  const FakeStreet street = SkewStreet();
  crosswalk.FitToStreet(street);
  // Side A (y = 100) meets the stripes at x = -200 and 400, side B (y = -100) at -400 and 200;
  // the axis spans where both lie between them.
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_Start(), SPoint(-200, 0));
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_End(), SPoint(200, 0));
  // The order is side A start, side A end, side B start, side B end, measured from the axis middle
  // at x = 0. Side A runs from -200 to 400 and side B from -400 to 200.
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{200, 400, 400, 200}));
  EXPECT_EQ(crosswalk.Qry_SideA().Qry_Start(), SPoint(-200, 100));
  EXPECT_EQ(crosswalk.Qry_SideA().Qry_End(), SPoint(400, 100));
  EXPECT_EQ(crosswalk.Qry_SideB().Qry_Start(), SPoint(-400, -100));
  EXPECT_EQ(crosswalk.Qry_SideB().Qry_End(), SPoint(200, -100));
  EXPECT_EQ(crosswalk.Qry_EndAngles(), (Angles{-45, -45, -45, -45}));
  EXPECT_EQ(crosswalk.Qry_StreetId(), 41u);

  // Given the other way round, the stripes are ordered along the axis all the same.
  FakeStreet swapped = SkewStreet();
  std::swap(swapped.first, swapped.last);
  cfCrossWalk again(olLn(SPoint(-100, 0), SPoint(100, 0)), 200);
  again.FitToStreet(swapped);
  EXPECT_EQ(again.Qry_Extents(), (Extents{200, 400, 400, 200}));
}

TEST(cfCrossWalkFit, AStreetWhoseStripesTheAxisDoesNotCrossOnlyCentresIt)
{
  FakeStreet street = StraightStreet();
  // The street's axis now passes 40 above the crosswalk's middle, and the first stripe lies far to
  // the right, where the crosswalk's axis does not meet it.
  street.axis = olLn(SPoint(-1000, 40), SPoint(1000, 40));
  street.first = olLn(SPoint(5000, 300), SPoint(6000, 300));
  cfCrossWalk crosswalk(olLn(SPoint(20, -100), SPoint(20, 100)), 100);
  crosswalk.FitToStreet(street);
  // The middle moves from (20, 0) to (20, 40) and the length of 200 is kept, which gives -60 and
  // 140.
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_Start(), SPoint(20, -60));
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_End(), SPoint(20, 140));
  EXPECT_EQ(crosswalk.Qry_Extents(), (Extents{5, 5, 5, 5}));
  EXPECT_EQ(crosswalk.Qry_StreetId(), 0u);

  street.hasStripes = false;
  crosswalk.FitToStreet(street);
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_Start(), SPoint(20, -60)) << "already centred";
  EXPECT_EQ(crosswalk.Qry_StreetId(), 0u);
}

TEST(cfCrossWalkFit, DragsRefitWhileTheShapeSnapsToStreetsExceptWidthAndExtentDrags)
{
  FakeStreet skipped = StraightStreet();
  // Listed first but not near, so the fit has to pass over it; otherwise the id would be 7 and not
  // 41.
  skipped.near = false;
  skipped.id = 7;
  const FakeStreet street = StraightStreet();
  const LayerStreetsScope scope({&skipped, &street});
  FakeShape shape;
  CObject& layer = shape;

  const struct {
    const char* name;
    std::uint32_t flags;
    // The handle kind: 3 is an axis end, 4 a width handle and 5 an extent handle. A refit after 4
    // or 5 would overwrite what the user has just set.
    int kind;
    CObject* layer;
    DWORD street;
  } cases[] = {
      {"axis end, snapping", cfCrossWalk::kSnapToStreet, 3, &layer, 41},
      {"width handle", cfCrossWalk::kSnapToStreet, 4, &layer, 0},
      {"extent handle", cfCrossWalk::kSnapToStreet, 5, &layer, 0},
      {"not snapping", 0, 3, &layer, 0},
      {"no layer", cfCrossWalk::kSnapToStreet, 3, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shape.flags = c.flags;
    cfCrossWalk crosswalk(olLn(SPoint(20, -100), SPoint(20, 100)), 100);
    crosswalk.Exec_RefitAfterDrag(&shape, c.layer, c.kind);
    EXPECT_EQ(crosswalk.Qry_StreetId(), c.street);
  }
}

TEST(cfCrossWalkFit, OnlyARotationCommandRefitsASnappingShape)
{
  const FakeStreet street = StraightStreet();
  const LayerStreetsScope scope({&street});
  FakeShape shape;
  kCmdRotate rotate;
  kCmdOffset offset;
  const struct {
    const char* name;
    std::uint32_t flags;
    CObject* command;
    DWORD street;
  } cases[] = {
      {"rotation", cfCrossWalk::kSnapToStreet, &rotate, 41},
      {"offset", cfCrossWalk::kSnapToStreet, &offset, 0},
      {"not snapping", 0, &rotate, 0},
      {"no command", cfCrossWalk::kSnapToStreet, nullptr, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    shape.flags = c.flags;
    cfCrossWalk crosswalk(olLn(SPoint(20, -100), SPoint(20, 100)), 100);
    // Both the command's class and the shape's snap flag must agree before the layer is searched;
    // a null command is accepted and ignored.
    crosswalk.Ntfy_CommandDone(c.command, &shape, &shape);
    EXPECT_EQ(crosswalk.Qry_StreetId(), c.street);
  }
}

TEST(cfCrossWalkFit, WithoutANearStreetOrALookupNothingChanges)
{
  cfCrossWalk crosswalk(olLn(SPoint(20, -100), SPoint(20, 100)), 100);
  FakeShape layer;
  // No lookup is installed yet, so this covers the empty callback; the second call below finds a
  // street that is not near.
  crosswalk.Exec_FitToShapes(&layer);
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_Start(), SPoint(20, -100));
  FakeStreet far = StraightStreet();
  far.near = false;
  const LayerStreetsScope scope({&far});
  crosswalk.Exec_FitToShapes(&layer);
  EXPECT_EQ(crosswalk.Qry_Axis().Qry_Start(), SPoint(20, -100));
  EXPECT_EQ(crosswalk.Qry_StreetId(), 0u);
}
}  // namespace
