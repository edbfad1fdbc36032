/*
 * Checks how fills, outlines and colours set through the shape model end up in the slide's XML and
 * read back. The colour cases convert between a number and its hex text in both directions. The
 * two fixture tests edit shapes on slide 2 and look at both the model's answers and the order of
 * the elements under "p:spPr", and the first of them does so after saving and reopening.
 */
#include "office/presentation/FillFormat.h"

#include "office/presentation/Presentation.h"
#include "office/presentation/PresentationCheck.h"
#include "office/presentation/Slide.h"
#include "office/presentation/SolidFill.h"
#include "office/presentation/tests/OfficeFixtures.h"

#include <gtest/gtest.h>

namespace office {
namespace {

struct ColourCase {
  const char* label;
  std::uint32_t colour;
  const char* text;
};

class Colours : public ::testing::TestWithParam<ColourCase> {};

// The number holds blue, green and red from high byte to low, while the text starts with red. So
// 0x123456 has red 0x56, green 0x34 and blue 0x12, and is written "563412".
TEST_P(Colours, RedIsTheLowByte)
{
  EXPECT_EQ(RgbText(GetParam().colour), GetParam().text);
  EXPECT_EQ(ColourOfRgbText(GetParam().text), GetParam().colour);
}

INSTANTIATE_TEST_SUITE_P(FillFormat, Colours,
                         ::testing::Values(ColourCase{"Red", 0x0000FF, "FF0000"},
                                           ColourCase{"Green", 0x00FF00, "00FF00"},
                                           ColourCase{"Blue", 0xFF0000, "0000FF"},
                                           ColourCase{"Mixed", 0x123456, "563412"}),
                         [](const auto& info) { return std::string(info.param.label); });

// The first text is one digit short; the second has the right length but letters that are no hex
// digits. Both give 0 rather than an exception.
TEST(FillFormat, TextThatIsNoColourReadsAsBlack)
{
  EXPECT_EQ(ColourOfRgbText("12345"), 0u);
  EXPECT_EQ(ColourOfRgbText("GG0000"), 0u);
}

using FillFormatTest = testing::TwoSlideTest;

// Names in document order, so a comparison catches a misplaced or doubled element as well as a
// missing one. The schema fixes the order inside "p:spPr": position, geometry, fill, then line.
std::vector<std::string> ChildNames(pugi::xml_node node)
{
  std::vector<std::string> names;
  for (auto child : node.children())
    names.emplace_back(child.name());
  return names;
}

TEST_F(FillFormatTest, AClearHotSpotRoundTripsInvisibleAndClickable)
{
  auto presentation = OpenFixture();
  auto spot = presentation->GetSlides().Item(2).GetShapes().AddShape(1, {10, 10, 50, 50});
  spot.Fill().SetTransparency(1);
  spot.Line().SetTransparency(1);
  spot.Line().SetWeight(2.5);
  spot.GetTags().Add("HOTSPOT", "1");
  spot.ActionSettings(1).GetHyperlink().SetSubAddress("1");

  const auto reopened = SavedAndReopened(*presentation);
  // A new shape goes to the end of the list and positions count from one, so the last position is
  // the spot.
  auto shapes = reopened->GetSlides().Item(2).GetShapes();
  auto read = shapes.Item(shapes.Count());
  EXPECT_TRUE(read.Fill().Visible()) << "a clear fill is a fill, so the spot takes clicks";
  EXPECT_DOUBLE_EQ(read.Fill().Transparency(), 1.0);
  EXPECT_DOUBLE_EQ(read.Line().Transparency(), 1.0);
  EXPECT_DOUBLE_EQ(read.Line().Weight(), 2.5);
  // Added as "HOTSPOT" and asked for in lower case: tag names match without regard to case.
  EXPECT_EQ(read.GetTags().Item("hotspot"), "1");
  EXPECT_EQ(read.ActionSettings(1).Action(), ActionKind::Hyperlink);
  // The bare position "1" comes back after saving as slide id, position and title.
  EXPECT_EQ(read.ActionSettings(1).GetHyperlink().SubAddress(), "256,1,Alpha cover");
  const auto properties = read.Element().child("p:spPr");
  EXPECT_EQ(ChildNames(properties), (std::vector<std::string>{"a:xfrm", "a:prstGeom", "a:solidFill", "a:ln"}));
  // Line widths are stored in EMU, 12700 to the point: 2.5 * 12700 = 31750.
  EXPECT_STREQ(properties.child("a:ln").attribute("w").value(), "31750");
  // Alpha is opacity, the reverse of transparency, so a transparency of 1 is stored as 0.
  EXPECT_STREQ(properties.select_node("a:solidFill/a:srgbClr/a:alpha").node().attribute("val").value(), "0");
  EXPECT_EQ(PresentationProblems(*reopened), std::vector<std::string>{});
}

TEST_F(FillFormatTest, VisibleFalseIsNoFillAndAColourReplacesIt)
{
  auto presentation = OpenFixture();
  auto box = presentation->GetSlides().Item(2).GetShapes().Item("Box");
  box.Fill().SetVisible(false);
  EXPECT_FALSE(box.Fill().Visible());
  EXPECT_TRUE(box.Element().child("p:spPr").child("a:noFill"));
  // Setting a colour must remove "a:noFill" as well as add the solid fill, since a shape can hold
  // only one fill element; the list of child names below would show a leftover.
  box.Fill().SetForeColor(0x0000FF);
  EXPECT_TRUE(box.Fill().Visible());
  EXPECT_EQ(box.Fill().ForeColor(), 0x0000FFu);
  EXPECT_STREQ(box.Element().select_node("p:spPr/a:solidFill/a:srgbClr").node().attribute("val").value(), "FF0000");
  EXPECT_EQ(ChildNames(box.Element().child("p:spPr")),
            (std::vector<std::string>{"a:xfrm", "a:prstGeom", "a:solidFill"}));
}

}  // namespace
}  // namespace office
