// The corner tools dropped on a countertop: treatments of the nearest corner as undoable steps, the
// drop target and the drop feedback.
#include "core/base/MathUtil.h"
#include "geometry/figures/closed/cfCirc.h"
#include "shapes/events/event_OLEDrag.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/tests/ShapeFakes.h"
#include "structures/countertops/kCtrTop.h"

#include <gtest/gtest.h>
#include <memory>

namespace {
// An L: 1000 along +x, then 800 up, both 200 deep; its outer corner is B1 at (1100, -100).
kCtrTop CornerToolLShape()
{
  kCtrTop top(SPoint(0, 0));
  top.AddSection(1000.0, 200.0, 0.0);
  top.AddSection(800.0, 200.0, kPi / 2.0);
  top.Exec_Rebuild();
  return top;
}

// The drop enters through Ntfy_event, so one call both changes the countertop in place and leaves
// the recorded step in `machine`, where the tests read it.
void DropKeyword(kCtrTop& top, const std::string& keyword, const SPoint& point, FakeCmdMachine& machine)
{
  event_OLEDrag event(nullptr, event_OLEDrag::kDrop, point, nullptr, keyword, {"", "", "", "", ""});
  top.Ntfy_event(event, machine);
}
}  // namespace

TEST(CtrTopCornerTools, KeywordsTreatTheNearestCornerAsAnUndoableStep)
{
  struct Case {
    const char* keyword;
    bool angled;
  };
  // Only CORNERROUND leaves the angled bit clear; plain CORNER and CORNERBEVEL set it just as
  // CORNERANGLE does.
  const Case cases[] = {{"CORNERROUND", false}, {"CORNERANGLE", true}, {"CORNER", true}, {"CORNERBEVEL", true}};
  for (const Case& c : cases) {
    kCtrTop top = CornerToolLShape();
    // Counted before the drop: the square L has six sides, and a treatment puts one more between
    // the two that met at the corner, making seven.
    const std::size_t squareSides = top.Qry_Outline().Qry_Sides().size();
    FakeCmdMachine machine;
    // The point is about 22 from the outer corner (1100, -100) and about 262 from the inner one at
    // (900, 100), so the outer corner is clearly the nearest.
    DropKeyword(top, c.keyword, SPoint(1080, -90), machine);
    ASSERT_EQ(top.Qry_Corners().size(), 1u) << c.keyword;
    // In the key 0x10001 the bit 0x10000 stands for edge B and the low part for corner 1 along it;
    // `at` throws if the drop treated another corner.
    const std::uint32_t value = top.Qry_Corners().at(0x10001);
    EXPECT_EQ((value & kCtrTop::kAngled) != 0, c.angled) << c.keyword;
    EXPECT_GT(value & kCtrTop::kSetbackMask, 0u) << c.keyword;
    EXPECT_EQ(top.Qry_Outline().Qry_Sides().size(), squareSides + 1) << c.keyword;
    EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5017"}) << c.keyword;

    // The step's snapshot is the countertop before the drop.
    kCtrTop restored;
    // The test adds no section to `restored`, so the sides counted on it below must come out of
    // the snapshot.
    LoadObjectFromGlobalMem(restored, machine.commands[0].snapshot);
    EXPECT_TRUE(restored.Qry_Corners().empty()) << c.keyword;
    EXPECT_EQ(restored.Qry_Outline().Qry_Sides().size(), squareSides) << c.keyword;
  }
}

TEST(CtrTopCornerTools, SquareRestoresTheMitreAndOtherKeywordsDoNothing)
{
  kCtrTop top = CornerToolLShape();
  top.SetCorner(0x10001, 96, kCtrTop::CornerKind::kRound);
  top.Exec_Rebuild();
  FakeCmdMachine machine;
  // The point is the corner itself, so distance cannot be why this drop is ignored; the keyword
  // alone decides.
  DropKeyword(top, "SETPROPERTY", SPoint(1100, -100), machine);
  EXPECT_EQ(top.Qry_Corners().size(), 1u);
  EXPECT_TRUE(machine.commands.empty());
  // Squaring removes the corner's entry from the map rather than keeping one with no setback.
  DropKeyword(top, "CORNERSQUARE", SPoint(1100, -100), machine);
  EXPECT_TRUE(top.Qry_Corners().empty());
  EXPECT_EQ(top.Qry_Outline().Qry_Sides().size(), 6u);
  EXPECT_EQ(machine.Qry_KindsAndTitles(), std::vector<std::string>{"kCmdMorphShape 5017"});
}

TEST(CtrTopCornerTools, DropTargetTakesOnlyTheThreeKeywordsNearTheCountertop)
{
  kCtrTop top = CornerToolLShape();
  struct Case {
    const char* name;
    const char* keyword;
    SPoint point;
    bool target;
  };
  // (500, 100) lies exactly on edge A, so the edge counts as near. Plain CORNER is refused as a
  // target although dropping it does cut a corner.
  const Case cases[] = {{"round inside", "CORNERROUND", {500, 0}, true},
                        {"square on the edge", "CORNERSQUARE", {500, 100}, true},
                        {"angle far away", "CORNERANGLE", {5000, 5000}, false},
                        {"plain CORNER", "CORNER", {500, 0}, false},
                        {"other keyword", "ADDWIRE", {500, 0}, false}};
  for (const Case& c : cases) {
    event_OLEDrag event(nullptr, event_OLEDrag::kDragOver, c.point, nullptr, c.keyword, {"", "", "", "", ""});
    EXPECT_EQ(top.Qry_DropTarget(event) == &top, c.target) << c.name;
  }
}

TEST(CtrTopCornerTools, FeedbackIsACyanCircleAtTheNearestCorner)
{
  kCtrTop top = CornerToolLShape();
  event_OLEDrag event(nullptr, event_OLEDrag::kDragOver, SPoint(1080, -90), nullptr, "CORNERROUND",
                      {"", "", "", "", ""});
  // Exec_Drop hands over a new shape that the caller must delete, hence the unique_ptr.
  const std::unique_ptr<kShape> feedback(top.Exec_Drop(event));
  const auto* circle = dynamic_cast<const kCfWrap*>(feedback.get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->Qry_Bounds().Qry_Center(), SPoint(1100, -100));
  viColor colour;
  ASSERT_TRUE(circle->Qry_Style().Qry_LineColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), RGB(0, 255, 255));
  // The same point with a foreign keyword must give no feedback shape at all.
  event_OLEDrag other(nullptr, event_OLEDrag::kDragOver, SPoint(1080, -90), nullptr, "ADDWIRE", {"", "", "", "", ""});
  EXPECT_EQ(top.Exec_Drop(other), nullptr);
}
