/*
 * Checks that registering the real closed figure kinds makes the default conversions return real
 * rectangles and ellipses, and that it leaves a polygon maker that is already set in place. The
 * makers are global, so the test sets, clears and registers them in a fixed order and clears them
 * at the end.
 */
#include "geometry/figures/closed/kRectEllipses.h"

#include "geometry/SPointArray.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/tests/TestFigures.h"

#include <gtest/gtest.h>
#include <memory>
#include <typeinfo>

namespace {
TEST(ClosedFigureKinds, RegistrationGivesTheDefaultsRealFiguresAndKeepsThePolygonKind)
{
  PolygonMakers before;
  // Ignores its points, so the single point passed below is enough to get a figure from it.
  before.polygon = [](const SPointArray&) -> std::unique_ptr<closedFigure> {
    return std::make_unique<TestBox>(kRect(SPoint(0, 0), 1, 1, 0.0), "polygon");
  };
  SetPolygonMakers(before);
  RegisterClosedFigureKinds();
  EXPECT_NE(MakePolygonThrough(SPointArray{SPoint(1, 1)}), nullptr);

  const TestDisc disc(SPoint(50, 20), 15);
  const std::unique_ptr<closedFigure> rect = disc.ToRect();
  ASSERT_NE(rect, nullptr);
  // typeid on a reference to a polymorphic object gives its actual type, so a derived kind would
  // not pass.
  const closedFigure& rectFigure = *rect;
  EXPECT_EQ(typeid(rectFigure), typeid(cfRect));
  EXPECT_EQ(static_cast<const cfRect&>(*rect).Qry_Rect(), kRect(SRect(35, 35, 65, 5)));
  for (const std::unique_ptr<closedFigure>& round : {disc.ToEllipse(), disc.ToCircle()}) {
    ASSERT_NE(round, nullptr);
    // Both conversions of a disc of radius 15 must give the same 30 x 30 box.
    EXPECT_EQ(static_cast<const cfEllip&>(*round).Qry_Box().Qry_Rect(), kRect(SPoint(50, 20), 30, 30, 0.0));
  }
  const std::unique_ptr<closedFigure> around = disc.ToCircumscribedEllipse();
  ASSERT_NE(around, nullptr);
  const closedFigure& aroundFigure = *around;
  EXPECT_EQ(typeid(aroundFigure), typeid(cfEllip));
  // An ellipse around the bounding square has to be wider than the square.
  EXPECT_GT(around->Qry_Width(), 30);

  // With everything cleared no polygon can be made. Registering again then fills the empty place
  // with the real polygon kind.
  SetRectEllipseMakers({});
  SetPolygonMakers({});
  EXPECT_EQ(MakePolygonThrough(SPointArray{SPoint(1, 1)}), nullptr);
  RegisterClosedFigureKinds();
  const std::unique_ptr<closedFigure> real = MakePolygonThrough(SPointArray{SPoint(0, 0), SPoint(9, 0), SPoint(9, 9)});
  ASSERT_NE(real, nullptr);
  const closedFigure& realFigure = *real;
  EXPECT_EQ(typeid(realFigure), typeid(cfPolyg));
  SetRectEllipseMakers({});
  SetPolygonMakers({});
  EXPECT_EQ(disc.ToRect(), nullptr);
}
}  // namespace
