/*
 * These tests check the questions the panel asks of a single shape: whether a stripe is split,
 * whether a door is shown, along which angle a shape flips and whether it has a description line.
 * Each one builds shapes directly, without a drawing, and uses a crater as the kind to which the
 * answer is no.
 */
#include "attributes/panelvalues/PanelShapeStates.h"

#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes/kinds/kRSect.h"
#include "shapes/styles/ksDragTracker.h"
#include "streets/components/kSCStrp.h"
#include "structures/circuits/ceElement.h"
#include "structures/countertops/kCtrTop.h"
#include "structures/openings/seDoor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace panel_shape_states_test {
namespace {

std::unique_ptr<seDoor> Door(std::int32_t style)
{
  return std::make_unique<seDoor>(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 200.0, 90.0, style, 4, 0, 0);
}

TEST(PanelShapeStates, AStripeComponentIsSplitWithTwoPatterns)
{
  kSCStrp stripe(SPoint(0, 0), SPoint(3000, 0));
  stripe.Qry_Main().SetPatternCount(1);
  EXPECT_FALSE(IsSplitStripe(stripe));
  stripe.Qry_Main().SetPatternCount(2);
  EXPECT_TRUE(IsSplitStripe(stripe));
  EXPECT_FALSE(IsSplitStripe(kCrater(SRect(0, 100, 100, 0), 10.0))) << "no stripe";
}

TEST(PanelShapeStates, ADoorIsShownUnlessItIsABareDoorway)
{
  EXPECT_FALSE(IsDoorShown(*Door(seDoor::kDoorway)));
  EXPECT_TRUE(IsDoorShown(*Door(seDoor::kHingedAtStart)));
  EXPECT_FALSE(IsDoorShown(kCrater(SRect(0, 100, 100, 0), 10.0)));
}

TEST(PanelShapeStates, ACircuitElementFlipsAlongItsRectangle)
{
  // The ends lie on a diagonal, so the expected direction is 45 degrees.
  const ceElement element(1, olLn(SPoint(0, 0), SPoint(1000, 1000)), 100.0, 200.0);
  const std::optional<double> angle = FlipAngle(element);
  ASSERT_TRUE(angle.has_value());
  EXPECT_NEAR(*angle, element.Qry_Rect().Qry_Rotation(), 1e-9);
  // Adding a full turn and taking the remainder by a half turn ignores which way the element
  // points: -135 degrees becomes 225 and then 45.
  EXPECT_NEAR(std::fmod(*angle + 2 * std::numbers::pi, std::numbers::pi), std::numbers::pi / 4, 1e-6);
  EXPECT_FALSE(FlipAngle(kCrater(SRect(0, 100, 100, 0), 10.0)).has_value());
}

TEST(PanelShapeStates, TheDescriptionLineShowsDoorsAndCounterTopsAlwaysAndSectionsWhileDraggedByAGrip)
{
  // A bare doorway keeps its description line although IsDoorShown is false for it, so the two
  // answers must stay separate.
  EXPECT_TRUE(HasDescriptionLine(*Door(seDoor::kDoorway)));
  EXPECT_TRUE(HasDescriptionLine(kCtrTop(SPoint(0, 0))));
  EXPECT_FALSE(HasDescriptionLine(kCrater(SRect(0, 100, 100, 0), 10.0)));

  struct Case {
    const char* name;
    std::optional<std::int32_t> dragKind;
    bool described;
  };
  for (const Case& c : {Case{"not dragged", std::nullopt, false}, Case{"dragged by its body", 1, false},
                        Case{"dragged by a grip", 5, true}})
  {
    SCOPED_TRACE(c.name);
    // A new section in each round keeps a drag begun in an earlier case from affecting the next.
    kRSect section;
    if (c.dragKind)
      section.Qry_Style().Exec_BeginDragTracker(section, SRect(0, 100, 100, 0), *c.dragKind, SPoint(0, 0));
    EXPECT_EQ(HasDescriptionLine(section), c.described);
  }
}

}  // namespace
}  // namespace panel_shape_states_test
