/*
 * Checks that setting a gradient centre from a point changes a shape whose fill is a centre
 * gradient, and leaves a linear gradient or a missing fill as it was.
 */
#include "core/display/viColor.h"
#include "shapes/shape/kShape.h"
#include "shapes/styles/ksFill.h"
#include "shapes/tests/ShapeFakes.h"

#include <gtest/gtest.h>

namespace {
TEST(kShapeGradientCentre, MovesACentreGradientsCentreAndLeavesOtherFills)
{
  FakeBoxShape centre(SRect(600, 700, 1400, 300));
  centre.Qry_Style().SetFill(viColor(RGB(255, 0, 0)), 1);
  centre.Qry_Style().Qry_Fill()->SetCentreGradient(0.25, -0.5, 0.5, viColor(RGB(255, 0, 0)), viColor(0));
  centre.Exec_SetGradientCentreAt(SPoint(1000, 500));
  // The point is the middle of the bounds, yet it is stored as 5000 in X and 0 in Y, so the two
  // parameters do not share a zero.
  EXPECT_EQ(centre.Qry_Style().Qry_Fill()->Qry_Parameters().at(ksFill::kCentreX), 5000);
  EXPECT_EQ(centre.Qry_Style().Qry_Fill()->Qry_Parameters().at(ksFill::kCentreY), 0);

  FakeBoxShape linear(SRect(600, 700, 1400, 300));
  linear.Qry_Style().SetFill(viColor(RGB(255, 0, 0)), 1);
  linear.Qry_Style().Qry_Fill()->BeginGradient(viColor(RGB(255, 0, 0)), 5);
  // A copy of the whole map, so an added parameter would show up too.
  const ksFill::ParameterMap before = linear.Qry_Style().Qry_Fill()->Qry_Parameters();
  linear.Exec_SetGradientCentreAt(SPoint(1000, 500));
  EXPECT_EQ(linear.Qry_Style().Qry_Fill()->Qry_Parameters(), before);

  FakeBoxShape none(SRect(600, 700, 1400, 300));
  none.Exec_SetGradientCentreAt(SPoint(1000, 500));
  EXPECT_EQ(none.Qry_Style().Qry_Fill(), nullptr);
}
}  // namespace
