/*
 * Checks how pose records and whole-symbol transforms move the displayed parts and the joints.
 * Most tests start from a straight three-part arm along the x axis, add records, rebuild, and
 * compare joint positions and display bounds with worked-out coordinates. Records are applied
 * through the joints: a turn needs the part's parent joint, a stretch needs its end joint too, and
 * both carry along whatever hangs below. The last tests cover aiming a part at a point and drawing
 * drag feedback for a subtree.
 */
#include "core/base/MathUtil.h"
#include "gdi/dc/CDC.h"
#include "gdi/objects/CBitmap.h"
#include "shapes-symbols/artic/kArtic.h"
#include "shapes-symbols/artic/tests/ArticFixtures.h"
#include "shapes/dc/SDC.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace artic_pose_test {
using namespace artic_fixtures;

// The points come in joint order, which for the arm is primary to upper, upper to hand, and the
// hand's end.
std::vector<SPoint> JointWorlds(const kArtic& artic)
{
  std::vector<SPoint> points;
  for (const auto& joint : artic.Qry_Joints())
    points.push_back(joint->world);
  return points;
}

std::vector<SRect> AllDisplayBounds(const kArtic& artic)
{
  std::vector<SRect> bounds;
  for (const auto& part : artic.Qry_DisplayParts().Qry_Members())
    bounds.push_back(part->Qry_Bounds());
  return bounds;
}

// All records are added before the single rebuild, so the display shows their combined effect.
std::unique_ptr<kArtic> Posed(std::vector<std::unique_ptr<kArticEvent>> records)
{
  auto artic = Arm();
  for (auto& record : records)
    artic->Exec_AddPose(std::move(record));
  artic->Exec_Rebuild();
  return artic;
}

// Takes ownership of the raw pointers. The fold over the comma operator runs from left to right,
// so the records keep the order of the arguments.
template <class... Records>
std::unique_ptr<kArtic> PosedWith(Records... records)
{
  std::vector<std::unique_ptr<kArticEvent>> list;
  (list.push_back(std::unique_ptr<kArticEvent>(records)), ...);
  return Posed(std::move(list));
}

TEST(kArticPose, ARotationTurnsThePartAndItsSubtreeAboutTheParentJoint)
{
  // A quarter turn about (50, 0) sends (x, y) to (50 - y, x - 50). The upper arm, x 50 to 150 and
  // y -10 to 10, so becomes x 40 to 60 and y 0 to 100, and the hand's end (250, 0) goes to (50,
  // 200).
  auto artic = PosedWith(new kArticEvCR(2, kPi / 2));
  // The upper arm stands up from (50, 0); the hand above it.
  EXPECT_EQ(DisplayBounds(*artic, 2), SRect(40, 100, 60, 0));
  EXPECT_EQ(DisplayBounds(*artic, 3), SRect(40, 200, 60, 100));
  EXPECT_EQ(DisplayBounds(*artic, 1), SRect(-50, 10, 50, -10)) << "the primary part stays";
  EXPECT_EQ(JointWorlds(*artic), (std::vector<SPoint>{SPoint(50, 0), SPoint(50, 100), SPoint(50, 200)}));
  // The parts themselves are never posed.
  kShape* part = nullptr;
  ASSERT_TRUE(artic->Qry_Parts().Qry_FindById(2, part));
  EXPECT_EQ(part->Qry_Bounds(), SRect(50, 10, 150, -10));
}

TEST(kArticPose, AStretchScalesAlongTheAxisAndCarriesTheSubtreeByTheEnd)
{
  // The upper arm runs from (50, 0) to (150, 0). Twice that length puts its end at (250, 0), so
  // the hand shifts by 100 and keeps its own length of 100.
  auto artic = PosedWith(new kArticEvCS(2, 2.0, 1.0));
  EXPECT_EQ(DisplayBounds(*artic, 3), SRect(250, 10, 350, -10));
  EXPECT_EQ(JointWorlds(*artic), (std::vector<SPoint>{SPoint(50, 0), SPoint(250, 0), SPoint(350, 0)}));
  const SRect upper = DisplayBounds(*artic, 2);
  EXPECT_NEAR(upper.left, 50, 2);
  EXPECT_NEAR(upper.right, 250, 2);
  EXPECT_EQ(upper.Height(), 20) << "nothing across the axis";
}

TEST(kArticPose, StretchesApplyBeforeRotationsWhateverTheirOrder)
{
  auto rotationFirst = PosedWith(new kArticEvCR(2, 0.5), new kArticEvCS(2, 1.7, 1.0), new kArticEvCR(3, 1.1));
  auto stretchFirst = PosedWith(new kArticEvCS(2, 1.7, 1.0), new kArticEvCR(2, 0.5), new kArticEvCR(3, 1.1));
  EXPECT_EQ(JointWorlds(*rotationFirst), JointWorlds(*stretchFirst));
  EXPECT_EQ(AllDisplayBounds(*rotationFirst), AllDisplayBounds(*stretchFirst));
  // The hand's end: the stretched arm (170 long) turned by 0.5, then the hand turned by 1.1 more.
  const SPoint end = rotationFirst->Qry_Joints()[2]->world;
  // Turns add up down the chain, so the hand points at 0.5 + 1.1 = 1.6, and 170 is 100 times 1.7.
  // The joint at x = 50 does not move.
  const double ex = 50 + 170 * std::cos(0.5) + 100 * std::cos(1.6);
  const double ey = 170 * std::sin(0.5) + 100 * std::sin(1.6);
  EXPECT_NEAR(end.x, ex, 2);
  EXPECT_NEAR(end.y, ey, 2);
}

TEST(kArticPose, RecordsWithoutTheJointsTheyNeedHaveNoEffect)
{
  // The hand without its end joint cannot stretch; the primary part has no parent joint to turn about.
  auto shapes = ArmShapes();
  shapes.pop_back();
  kArtic artic(shapes);
  const std::vector<SRect> before = AllDisplayBounds(artic);
  artic.Exec_AddPose(std::make_unique<kArticEvCS>(3, 3.0, 2.0));
  artic.Exec_AddPose(std::make_unique<kArticEvCR>(1, 1.0));
  // No part has id 99; a record for an unknown part is passed over like the other two.
  artic.Exec_AddPose(std::make_unique<kArticEvCR>(99, 1.0));
  artic.Exec_Rebuild();
  EXPECT_EQ(AllDisplayBounds(artic), before);
}

TEST(kArticPose, RemovingAPartRemovesItsSubtreeAndEndsTheHoldingJoint)
{
  auto artic = PosedWith(new kArticEvCR(3, 1.0), new kArticEvCS(2, 2.0, 1.0));
  // Part 3 hangs from part 2 and goes with it, and so do the records of both. The joint 1-2 stays
  // as 1-0, an end joint of the primary part, and the display parts and frame are up to date
  // without a further rebuild.
  artic->Exec_RemovePart(2);
  EXPECT_EQ(artic->Qry_Parts().Qry_Count(), 1u);
  EXPECT_EQ(JointPairs(*artic), (std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 0}}));
  EXPECT_TRUE(artic->Qry_Poses().empty());
  EXPECT_EQ(artic->Qry_DisplayParts().Qry_Count(), 1u);
  EXPECT_EQ(artic->Qry_Frame(), SRect(-50, 10, 50, -10));
  // The primary part stays.
  artic->Exec_RemovePart(1);
  EXPECT_EQ(artic->Qry_Parts().Qry_Count(), 1u);
}

TEST(kArticPose, MovingEqualsARebuildAfterTheMove)
{
  auto moved = PosedWith(new kArticEvCR(2, 0.7), new kArticEvCS(3, 1.3, 1.0));
  // The move alone must leave joints and display parts exactly where a full rebuild would put
  // them, with no rounding difference.
  moved->Exec_Offset(SPoint(1000, -500));
  auto rebuilt = PosedWith(new kArticEvCR(2, 0.7), new kArticEvCS(3, 1.3, 1.0));
  rebuilt->Exec_Offset(SPoint(1000, -500));
  rebuilt->Exec_Rebuild();
  EXPECT_EQ(JointWorlds(*moved), JointWorlds(*rebuilt));
  EXPECT_EQ(AllDisplayBounds(*moved), AllDisplayBounds(*rebuilt));
  // The centre ignores the poses: the unposed arm spans -50 to 250, so its centre is (100, 0), and
  // the move adds (1000, -500).
  EXPECT_EQ(moved->Qry_Center(), SPoint(1100, -500));
}

TEST(kArticPose, TransformsGoIntoThePlacement)
{
  auto artic = Arm();
  artic->Exec_RotateAround(kPi / 2, SPoint(0, 0));
  EXPECT_EQ(DisplayBounds(*artic, 3), SRect(-10, 250, 10, 150));
  EXPECT_EQ(artic->Qry_Joints()[2]->world, SPoint(0, 250));
  artic->Exec_Scale(2.0);
  // The scale works about the origin, taking 250 to 500. About the symbol's own centre, (0, 100)
  // at this point, it would have given 400.
  EXPECT_EQ(artic->Qry_Joints()[2]->world, SPoint(0, 500));
  artic->Exec_MoveTo(SPoint(0, 0));
  EXPECT_EQ(artic->Qry_Center(), SPoint(0, 0));
}

// A vertical upper arm: up from (50, 0) to (50, 100).
std::unique_ptr<kArtic> UprightArm()
{
  // The part's own axis points up, not along +x, so an aim that measured its angle from +x would
  // be a quarter turn out.
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Part("ArticPrimary", SPoint(0, 0)));
  shapes.push_back(Part("Upper", SPoint(50, 50), 20, 100));
  shapes.push_back(Marker("ArticPrimary", "Upper", SPoint(50, 0)));
  shapes.push_back(Marker("Upper", "", SPoint(50, 100)));
  return std::make_unique<kArtic>(shapes);
}

// The targets lie at other distances than the arm's length of 100, so aiming has to stretch as
// well as turn: (250, 0) is 200 from the joint at (50, 0), and (150, 100) is about 141.
struct AimCase {
  const char* name;
  SPoint target;
  SPoint tip;
};

TEST(kArticPose, AimingBringsThePartsEndOntoTheTarget)
{
  const AimCase cases[] = {
      {"due +x of the joint", SPoint(250, 0), SPoint(250, 0)},
      {"straight up, its own direction", SPoint(50, 300), SPoint(50, 300)},
      {"to the left", SPoint(-100, 0), SPoint(-100, 0)},
      {"up and right", SPoint(150, 100), SPoint(150, 100)},
  };
  for (const AimCase& c : cases) {
    auto artic = UprightArm();
    // This earlier turn must be replaced, not added to; if it stayed in force, the tip would miss
    // the target by 0.3 radians.
    artic->Exec_AddPose(std::make_unique<kArticEvCR>(2, 0.3));
    artic->Exec_Rebuild();
    // The joint passed in is the end joint, and the part to aim is its parent, id 2.
    artic->Exec_AimPart(*artic->Qry_Joints()[1], c.target);
    artic->Exec_Rebuild();
    const SPoint tip = artic->Qry_Joints()[1]->world;
    EXPECT_NEAR(tip.x, c.tip.x, 2) << c.name;
    EXPECT_NEAR(tip.y, c.tip.y, 2) << c.name;
    for (const auto& record : artic->Qry_Poses())
      if (const auto* rotation = dynamic_cast<const kArticEvCR*>(record.get())) {
        EXPECT_NE(rotation->angle, 0.3) << c.name << ": the old pose is gone";
      }
  }
}

// A part that counts how often its drag feedback is drawn, by id.
class CountingPart : public kCfWrap {
public:
  CountingPart(const SPoint& centre, const std::string& name) : kCfWrap(centre, 98, 18)
  {
    SetProperty(kArtic::kPropName, name);
  }
  CountingPart(const CountingPart& other) : kCfWrap(other) {}
  // Clone gives back a CountingPart, so copies made by the symbol count too. The map is static and
  // gathers the draws of originals and copies alike under their ids.
  std::unique_ptr<kShape> Clone() const override { return std::make_unique<CountingPart>(*this); }
  void Draw_Tracking(SDC&) override { ++drawn[Qry_Id()]; }
  static inline std::map<DWORD, int> drawn;
};

TEST(kArticPose, SubtreeFeedbackDrawsEveryPartOnce)
{
  // The primary part holds two arms; the left arm holds a hand without an end joint.
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(std::make_unique<CountingPart>(SPoint(0, 0), "ArticPrimary"));
  shapes.push_back(std::make_unique<CountingPart>(SPoint(100, 0), "Right"));
  shapes.push_back(std::make_unique<CountingPart>(SPoint(-100, 0), "Left"));
  shapes.push_back(std::make_unique<CountingPart>(SPoint(-200, 0), "Hand"));
  shapes.push_back(Marker("ArticPrimary", "Right", SPoint(50, 0)));
  shapes.push_back(Marker("ArticPrimary", "Left", SPoint(-50, 0)));
  shapes.push_back(Marker("Left", "Hand", SPoint(-150, 0)));
  kArtic artic(shapes);
  CBitmap bitmap{10, 10, 32};
  CDC device = CDC::ForBitmap(bitmap);
  SDC dc{&device, kDgmScale(), false};
  // The counts outlive each call, so they are cleared before each draw.
  CountingPart::drawn.clear();
  artic.Draw_SubtreeTracking(dc, 1);
  EXPECT_EQ(CountingPart::drawn, (std::map<DWORD, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  CountingPart::drawn.clear();
  // Starting at id 3 draws Left and the Hand it holds. A part that is not drawn has no entry in
  // the map, so the comparison also shows that ids 1 and 2 were left out.
  artic.Draw_SubtreeTracking(dc, 3);
  EXPECT_EQ(CountingPart::drawn, (std::map<DWORD, int>{{3, 1}, {4, 1}}));
}
}  // namespace artic_pose_test
