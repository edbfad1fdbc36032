#pragma once
// The rectangle and ellipse kinds registered as the closed-figure makers, with a stand-in polygon
// kind (a test box over the points' bounds, labelled "polygon") that records the points it was
// made through. Strings come from a small table of the captions figures write.

#include "geometry/SPointArray.h"
#include "geometry/figures/closed/ClosedFigureMakers.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/closed/tests/TestFigures.h"
#include "geometry/figures/figure/FigureGeometry.h"
#include "tests/support/FakeStringTable.h"

#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

class ClosedKindsTest : public ::testing::Test {
protected:
  static inline std::vector<SPoint> polygonPoints;

  void SetUp() override
  {
    RegisterClosedFigureKinds();
    polygonPoints.clear();
    PolygonMakers makers = GetPolygonMakers();
    makers.polygon = [](const SPointArray& points) -> std::unique_ptr<closedFigure> {
      polygonPoints.assign(points.begin(), points.end());
      return std::make_unique<TestBox>(kRect(BoundsOfPoints(points)), "polygon");
    };
    SetPolygonMakers(makers);
    m_strings.Set(5693, " x ");
    m_strings.Set(5694, "Width: ");
    m_strings.Set(5695, "Radius: ");
  }
  void TearDown() override
  {
    SetRectEllipseMakers({});
    SetPolygonMakers({});
  }
  // Leaves the rectangle and ellipse makers but no polygon kind.
  static void DropPolygonKind()
  {
    PolygonMakers makers = GetPolygonMakers();
    makers.polygon = nullptr;
    SetPolygonMakers(makers);
  }

  FakeStringTable m_strings;
};

template <class Kind>
const Kind& As(const std::unique_ptr<closedFigure>& figure)
{
  const auto* kind = dynamic_cast<const Kind*>(figure.get());
  if (!kind || typeid(*kind) != typeid(Kind))
    throw std::runtime_error("not of the expected kind");
  return *kind;
}
