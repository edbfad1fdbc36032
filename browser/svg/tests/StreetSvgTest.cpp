/*
 * Writes streets and curb returns through their SvgWrite and compares the result with expected
 * elements or markup. The street tests look at the order and marks of the group's children, the
 * curb tests at when a corner becomes a circular arc and when a quadratic curve. The curb fixture
 * installs the writers and puts seams back itself, as it derives from the corner fixture and not
 * from SvgWritersTest.
 */
#include "browser/svg/tests/SvgTestSupport.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"
#include "streets/curbs/kCrbRet.h"
#include "streets/curbs/tests/CurbCornerFixture.h"
#include "streets/street/tests/StreetTestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace street_svg_test {
namespace {

class StreetSvgTest : public SvgWritersTest {};

// "name:mark" of each child of the street's group, the mark being its component or proxy mark.
std::vector<std::string> Children(kStrt& street)
{
  XmlCursor svg;
  street.SvgWrite(nullptr, svg, true);
  // Back to the start of the markup, so that the search finds the street's own group.
  svg.Reset();
  std::vector<std::string> children;
  if (!svg.FindNext("g"))
    return children;
  EXPECT_EQ(svg.Attribute("data-zarnikproxy"), "street");
  svg.Enter();
  while (svg.FindNext())
    children.push_back(svg.Name() + ":" + svg.Attribute("data-zarnikcomponent"));
  return children;
}

// Names the street with a label and gives the street's text a layout, as painting would.
void LaidOutName(kStrt& street)
{
  LOGFONT font{};
  auto label = std::make_unique<kSCName>();
  label->Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Main St");
  street.Qry_Components().AddTail(std::move(label));
  ksText* text = street.Qry_Style().Exec_EnsureText(font, 1, 1);
  text->SetText("Main St");
  // Without a layout that has a line, SvgWriteShapeText returns early and no text element appears.
  auto layout = std::make_unique<ksTextLayout>();
  layout->lines = {"Main St"};
  layout->fontHeight = 10;
  text->SetLayout(std::move(layout));
}

TEST_F(StreetSvgTest, AStreetGroupHoldsItsPartsInOrder)
{
  const auto street = StreetOf(3, false);
  LaidOutName(*street);
  ASSERT_EQ(CrossSection(street->Qry_Components()), "|1 L |2 L |2 L |1 N");
  // Of the four stripes the outer two become border lines, each followed by an unmarked group, and
  // the inner two become groups; the text comes last.
  EXPECT_EQ(Children(*street),
            (std::vector<std::string>{"line:axis", "path:", "line:borderStripe1", "g:", "g:innerStripe",
                                      "g:innerStripe", "line:borderStripe2", "g:", "text:"}));
}

TEST_F(StreetSvgTest, TheAxisAndOutlineAreInvisibleAndTheOutlineGoesRoundTheStreet)
{
  const auto street = StreetOf(2, false);
  XmlCursor svg;
  street->SvgWrite(nullptr, svg, true);
  ASSERT_TRUE(svg.FindPath("/g/line"));
  EXPECT_EQ(WithoutLayout(svg.Markup()),
            R"(<line x1="0" y1="0" x2="1000" y2="0" data-zarnikcomponent="axis" stroke="none" stroke-width="0")"
            R"( fill="transparent"/>)");
  ASSERT_TRUE(svg.FindNext("path"));
  EXPECT_EQ(WithoutLayout(svg.Markup()),
            R"(<path stroke="none" stroke-width="0" fill="transparent" d="M0,100 L1000,100 L1000,-100 L0,-100"/>)");
}

TEST_F(StreetSvgTest, AStreetWithoutTwoEdgeStripesHasOnlyItsAxisAndText)
{
  const auto street = StreetOf(2, false);
  LaidOutName(*street);
  kStCompColl& components = street->Qry_Components();
  std::vector<kShape*> stripes;
  for (kSCStrp* stripe : components.Qry_Stripes())
    stripes.push_back(stripe);
  // Starts at 1 to keep the first stripe: with a single edge there is neither outline nor border
  // line.
  for (std::size_t i = 1; i < stripes.size(); ++i)
    components.Exec_Detach(stripes[i]->Qry_Id());
  EXPECT_EQ(Children(*street), (std::vector<std::string>{"line:axis", "text:"}));
}

class CurbReturnSvgTest : public CurbCornerFixture {
protected:
  void SetUp() override
  {
    CurbCornerFixture::SetUp();
    InstallSvgWriters();
  }
  void TearDown() override
  {
    SetStreetSvgWriter(m_streets);
    SetShapeSvgServices(m_shapes);
    CurbCornerFixture::TearDown();
  }

  // Read when the fixture is constructed, before SetUp installs the writers, so they hold what
  // TearDown has to put back.
  StreetSvgWriter m_streets = GetStreetSvgWriter();
  ShapeSvgServices m_shapes = GetShapeSvgServices();
};

std::string Written(kCrbRet& curbReturn)
{
  return SvgOf([&](XmlCursor& svg) { curbReturn.SvgWrite(nullptr, svg, true); });
}

TEST_F(CurbReturnSvgTest, EqualRadiiMakeAnArcMarkedAsTheProxy)
{
  const auto corner = Corner(100, 100);
  ASSERT_FALSE(corner->Qry_ArcCentre() == corner->Qry_Apex());
  // Both ends lie 100 from the centre (200,200). With both arc flags 0 this centre is meant and
  // not the corner (100,100), about which the arc would bulge the other way.
  EXPECT_EQ(Written(*corner), R"(<path d="M200,100 A100,100 0 0,0 100,200" fill="none" data-zarnikproxy="curbreturn")"
                              R"( stroke="#000000" stroke-width="20" />)");
}

TEST_F(CurbReturnSvgTest, UnequalRadiiMakeAQuadraticCurveAboutTheCorner)
{
  const auto corner = Corner(100, 300);
  // The corner (100,100) is the control point and the radii are the distances of the ends from it:
  // 100 along x gives (200,100), 300 along y gives (100,400).
  EXPECT_EQ(Written(*corner), R"(<path d="M200,100 Q100,100 100,400" fill="none" data-zarnikproxy="curbreturn")"
                              R"( stroke="#000000" stroke-width="20" />)");
}

TEST_F(CurbReturnSvgTest, WithTheProfileOffItIsAlwaysQuadraticWithoutWidth)
{
  const auto corner = Corner(100, 100);
  corner->Qry_Style().SetLineColor(viColor(viColor::kTransparent));
  // SvgWriteStyle sets no width for a transparent line, so the 0 has to come from elsewhere in the
  // writing. The radii are equal, yet no arc is made.
  EXPECT_EQ(Written(*corner), R"(<path d="M200,100 Q100,100 100,200" fill="none" data-zarnikproxy="curbreturn")"
                              R"( stroke="none" stroke-width="0" />)");
}

TEST_F(CurbReturnSvgTest, ACentreOnTheCornerIsQuadratic)
{
  // A default corner has its points at the origin, so centre and corner coincide. No line colour
  // is set, hence a width without a stroke.
  kCrbRet corner;
  corner.Qry_Style().SetProfile(20);
  EXPECT_EQ(Written(corner),
            R"(<path d="M0,0 Q0,0 0,0" fill="none" data-zarnikproxy="curbreturn" stroke-width="20" />)");
}

}  // namespace
}  // namespace street_svg_test
