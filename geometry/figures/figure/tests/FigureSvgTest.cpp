/*
 * Compares the SVG markup that figures write with the exact expected text. Each figure writes into
 * an empty document, whose elements are then read back as strings, so attribute order and number
 * format count as well as values. A table of cases covers whole figures, with writing enabled and
 * disabled. Separate tests cover the flags of arcs and the pieces cut from a line, an arc or a
 * path between two distances along it.
 */
#include "core/base/MathUtil.h"
#include "geometry/SPointArray.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/figures/closed/cfRndRect.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/cfWrap.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "geometry/figures/outline/olWrap.h"
#include "markup/XmlCursor.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace figure_svg_test {
namespace {

// The elements a write appends to an empty document, one markup each.
std::vector<std::string> Elements(const std::function<void(XmlCursor&)>& write)
{
  XmlCursor svg;
  write(svg);
  std::vector<std::string> elements;
  // Writing leaves the cursor on the element it appended, so the search has to be sent back to the
  // start or it would miss elements.
  svg.Reset();
  while (svg.FindNext())
    elements.push_back(svg.Markup());
  return elements;
}

std::vector<std::string> Written(kFigure& figure, bool enabled = true)
{
  return Elements([&](XmlCursor& svg) { figure.SvgWrite(svg, 0, enabled); });
}

std::vector<std::string> WrittenPart(const outlineFigure& figure, double from, double to)
{
  // The two distances are measured along the figure from its start, not as coordinates.
  return Elements([&](XmlCursor& svg) { figure.SvgWritePart(svg, 0, from, to); });
}

std::unique_ptr<olArc> Straight(SPoint start, SPoint end)
{
  return std::make_unique<olArc>(start, end, olArc::kStraight, SPoint());
}

olPolyArc::Parts StraightPath(std::initializer_list<SPoint> points)
{
  olPolyArc::Parts parts;
  // Takes neighbouring points in pairs, so three points give two parts and a single point gives
  // none. The list must not be empty, because the loop looks one past its first point before
  // testing for the end.
  for (auto point = points.begin(); std::next(point) != points.end(); ++point)
    parts.push_back(Straight(*point, *std::next(point)));
  return parts;
}

// One row of the table. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. A function makes the figure, so each run gets a fresh one that
// nothing else has changed. An empty element list means that the figure is expected to write
// nothing and to return false.
struct FigureCase {
  const char* name;
  std::function<std::unique_ptr<kFigure>()> make;
  std::vector<std::string> elements;
};

class FigureSvgTest : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureSvgTest, WritesItsElement)
{
  const std::unique_ptr<kFigure> figure = GetParam().make();
  EXPECT_EQ(Written(*figure), GetParam().elements);
  // A second write into a document of its own, since Written drops the return value.
  XmlCursor svg;
  EXPECT_EQ(figure->SvgWrite(svg, 0, true), !GetParam().elements.empty()) << "true when it appended its element";
  EXPECT_TRUE(Written(*figure, false).empty()) << "nothing with writing disabled";
  EXPECT_FALSE(figure->SvgWrite(svg, 0, false));
}

// The boxes are placed by whole halves: width 5 about x 10 starts at 10 - 2 = 8, and width 3 about
// -3 starts at -3 - 1 = -4. The ellipse's 9 and 4 are full axes and give radii 4 and 2, while the
// circle's 7 comes out unchanged as its radius. A rotation of zero leaves the transform attribute
// out altogether, and so does a corner radius of zero with rx and ry.
INSTANTIATE_TEST_SUITE_P(
    Figures, FigureSvgTest,
    testing::Values(
        FigureCase{"OddWidthRectangleTruncatesItsHalves",
                   [] { return std::make_unique<cfRect>(SPoint(10, 10), 5, 3, 0.0); },
                   {R"(<rect x="8" y="9" width="5" height="3"/>)"}},
        FigureCase{"HalvesTruncateTowardZeroLeftOfTheOrigin",
                   [] { return std::make_unique<cfRect>(SPoint(-3, 0), 3, 2, 0.0); },
                   {R"(<rect x="-4" y="-1" width="3" height="2"/>)"}},
        FigureCase{"TurnedRectangleRotatesAboutItsCentre",
                   [] { return std::make_unique<cfRect>(SPoint(10, 10), 4, 2, kPi / 2); },
                   {R"svg(<rect x="8" y="9" width="4" height="2" transform="rotate(90.000000 10 10)"/>)svg"}},
        FigureCase{"SquareWritesARect",
                   [] { return std::make_unique<cfSq>(SPoint(0, 0), 6, 0.0); },
                   {R"(<rect x="-3" y="-3" width="6" height="6"/>)"}},
        FigureCase{"EllipseOfIntegerHalfAxes",
                   [] { return std::make_unique<cfEllip>(SPoint(5, -5), 9, 4); },
                   {R"(<ellipse cx="5" cy="-5" rx="4" ry="2"/>)"}},
        FigureCase{"CircleOfHalfItsWidth",
                   [] { return std::make_unique<cfCirc>(SPoint(1, 2), 7); },
                   {R"(<circle cx="1" cy="2" r="7"/>)"}},
        FigureCase{"RoundedRectangleWithItsCornerRadius",
                   [] { return std::make_unique<cfRndRect>(SPoint(0, 0), 10, 4, 2, 0.0); },
                   {R"(<rect x="-5" y="-2" width="10" height="4" rx="2" ry="2"/>)"}},
        FigureCase{"RoundedRectangleWithoutRadiusIsAPlainRect",
                   [] { return std::make_unique<cfRndRect>(SPoint(0, 0), 10, 4, 0, 0.0); },
                   {R"(<rect x="-5" y="-2" width="10" height="4"/>)"}},
        FigureCase{"LineFromStartToEnd",
                   [] { return std::make_unique<olLn>(SPoint(1, 2), SPoint(3, -4)); },
                   {R"(<line x1="1" y1="2" x2="3" y2="-4"/>)"}},
        FigureCase{"ArcWithoutRadiusIsALine",
                   [] { return Straight(SPoint(0, 0), SPoint(10, 0)); },
                   {R"(<line x1="0" y1="0" x2="10" y2="0"/>)"}},
        FigureCase{"PolyArcOfTwoStraightParts",
                   [] {
                     // Only the first part carries a move; the second continues from the end of
                     // the first. The open path gets a fill of none, since SVG would otherwise
                     // fill it.
                     return std::make_unique<olPolyArc>(StraightPath({{0, 0}, {10, 0}, {10, 10}}));
                   },
                   {R"(<path d="M0,0 L10,0 L10,10" fill="none"/>)"}},
        FigureCase{"EmptyPolyArcWritesNothing", [] { return std::make_unique<olPolyArc>(); }, {}},
        FigureCase{"PolygonHasNeitherCloseNorFill",
                   [] {
                     // The first point is repeated at the end, so the last part draws the closing
                     // side itself. Unlike the open path, the element has no fill attribute.
                     return std::make_unique<cfPolyg>(StraightPath({{0, 0}, {10, 0}, {10, 10}, {0, 0}}));
                   },
                   {R"(<path d="M0,0 L10,0 L10,10 L0,0"/>)"}},
        FigureCase{"OpenWrapperHandsOnToItsFigure",
                   [] { return std::make_unique<olWrap>(std::make_unique<olLn>(SPoint(0, 0), SPoint(1, 1))); },
                   {R"(<line x1="0" y1="0" x2="1" y2="1"/>)"}},
        FigureCase{"ClosedWrapperHandsOnToItsFigure",
                   [] { return std::make_unique<cfWrap>(std::make_unique<cfRect>(SPoint(0, 0), 2, 2, 0.0)); },
                   {R"(<rect x="-1" y="-1" width="2" height="2"/>)"}},
        FigureCase{"EmptyClosedWrapperWritesNothing", [] { return std::make_unique<cfWrap>(); }, {}}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

// The four combinations of turn and centre side over the chord from (-100, 0) to (100, 0).
TEST(FigureSvg, ArcFlagsFollowItsTurnAndTheSideOfItsCentre)
{
  // The point the arc passes through picks the case. World y grows upwards, so going from left to
  // right below the chord is counter-clockwise, which gives sweep 1. Half the chord is 100, so a
  // point 30 away makes less than a half circle and one 150 away makes more, which gives large-arc
  // 1.
  struct Bend {
    const char* name;
    SPoint through;
    const char* flags;  // large-arc, sweep
  };
  // For (0, -30) the radius is (100 * 100 + 30 * 30) / 60, about 181.7, which puts the centre near
  // y 151.7, left of the direction of travel. For (0, -150) it is about 108.3 with the centre near
  // y -41.7, on the right.
  for (const Bend& bend : {Bend{"counter-clockwise minor, centre left", SPoint(0, -30), "0,1"},
                           Bend{"counter-clockwise major, centre right", SPoint(0, -150), "1,1"},
                           Bend{"clockwise minor, centre right", SPoint(0, 30), "0,0"},
                           Bend{"clockwise major, centre left", SPoint(0, 150), "1,0"}})
  {
    const olArc arc(SPoint(-100, 0), SPoint(100, 0), bend.through);
    // Read from the arc itself, so these checks cover the flags and the layout of the text but not
    // the radius.
    const std::string radius = std::to_string(arc.Qry_Radius());
    // Without the move the data starts at the arc command, the form used when an earlier part
    // already ended at this start point.
    EXPECT_EQ(arc.Qry_SvgPathData(false), "A" + radius + "," + radius + " 0 " + bend.flags + " 100,0") << bend.name;
    EXPECT_EQ(arc.Qry_SvgPathData(true), "M-100,0 A" + radius + "," + radius + " 0 " + bend.flags + " 100,0")
        << bend.name;
    // SvgWrite is not const, so the constant arc cannot be handed to it directly.
    olArc copy = arc;
    EXPECT_EQ(Written(copy), std::vector<std::string>{R"(<path d="M-100,0 A)" + radius + "," + radius + " 0 " +
                                                      bend.flags + R"( 100,0" fill="none"/>)"})
        << bend.name;
  }
}

TEST(FigureSvg, PartsOfALineAndOfAStraightArcRunBetweenTheirDistances)
{
  // The line lies on the x axis and starts at the origin, so a distance along it equals the x
  // coordinate.
  const olLn line(SPoint(0, 0), SPoint(10, 0));
  EXPECT_EQ(WrittenPart(line, 2, 7), std::vector<std::string>{R"(<line x1="2" y1="0" x2="7" y2="0"/>)"});
  EXPECT_TRUE(WrittenPart(line, 4, 4).empty()) << "a piece of no length";
  // Here the distances run along y, so 1 and 3 become the y coordinates.
  EXPECT_EQ(WrittenPart(*Straight(SPoint(0, 0), SPoint(0, 10)), 1, 3),
            std::vector<std::string>{R"(<line x1="0" y1="1" x2="0" y2="3"/>)"});
}

TEST(FigureSvg, PartOfACurveRunsThroughItsMiddlePoint)
{
  // The upper half circle of radius 100 clockwise from (-100, 0): a quarter of it from a quarter of the
  // way to three quarters is the arc over the top, still on the circle about the origin.
  const olArc arc(SPoint(-100, 0), SPoint(100, 0), SPoint(0, 100));
  // About 314, so the piece runs from about 78.5 to 235.6. That is a turn of 90 degrees, from near
  // (-71, 71) to near (71, 71).
  const double length = arc.Qry_Length();
  const std::vector<std::string> part = WrittenPart(arc, length / 4, 3 * length / 4);
  ASSERT_EQ(part.size(), 1u);
  const SPoint start = arc.Qry_PointAtDistance(length / 4);
  const SPoint end = arc.Qry_PointAtDistance(3 * length / 4);
  // Built from the same end points and the top of the circle, so that rounding of the ends affects
  // both texts alike.
  const olArc expected(start, end, SPoint(0, 100));
  EXPECT_EQ(part[0], R"(<path d=")" + expected.Qry_SvgPathData(true) + R"(" fill="none"/>)");
  // The three numbers after the radii are the axis rotation, large-arc and sweep, all 0 here.
  EXPECT_NE(part[0].find(" 0 0,0 "), std::string::npos) << "a clockwise minor arc: " << part[0];
}

TEST(FigureSvg, PartsOfAPolyArcGiveOneElementPerTouchedPart)
{
  // Three parts of length 10, joined at distances 10 and 20.
  const olPolyArc path(StraightPath({{0, 0}, {10, 0}, {10, 10}, {20, 10}}));
  // The piece takes the first part from 5 to its end and the second from its start to 5. The third
  // begins at 20 and is not touched, so it gives no element.
  EXPECT_EQ(WrittenPart(path, 5, 15), (std::vector<std::string>{R"(<line x1="5" y1="0" x2="10" y2="0"/>)",
                                                                R"(<line x1="10" y1="0" x2="10" y2="5"/>)"}));
  // The second part starts at 10, so 12 and 18 become 2 and 8 within it.
  EXPECT_EQ(WrittenPart(path, 12, 18), std::vector<std::string>{R"(<line x1="10" y1="2" x2="10" y2="8"/>)"})
      << "a piece inside the second part only";
  EXPECT_EQ(WrittenPart(path, 0, 30), std::vector<std::string>{R"(<path d="M0,0 L10,0 L10,10 L20,10" fill="none"/>)"})
      << "the whole length is the whole path";
  // Even a path of one part keeps the path element when its full length is asked for; a shorter
  // piece comes from the part and is written as a line.
  const olPolyArc single(StraightPath({{0, 0}, {10, 0}}));
  EXPECT_EQ(WrittenPart(single, 0, 10), std::vector<std::string>{R"(<path d="M0,0 L10,0" fill="none"/>)"});
  EXPECT_EQ(WrittenPart(single, 1, 4), std::vector<std::string>{R"(<line x1="1" y1="0" x2="4" y2="0"/>)"});
}

}  // namespace
}  // namespace figure_svg_test
