/*
 * Checks the markup that single shapes and their styles write, by exact comparison or by the parts
 * that matter. Written sends one shape through SvgWrite, StyleOn applies a style chain to a
 * ready-made element, and LaidOutText gives a shape the text layout that painting would otherwise
 * produce. A shape's figure comes first, then the style is set on that element, then the text
 * follows as an element of its own. Shape tests need the installed writers and so use
 * SvgWritersTest; the style cases call SvgWriteStyle directly and do without it.
 */
#include "afx/GlobalBlock.h"
#include "browser/svg/SvgStyleAttributes.h"
#include "browser/svg/tests/SvgTestSupport.h"
#include "core/display/viColor.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRect.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes/kinds/kBM.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/stations/kStationLn.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksText.h"
#include "shapes/styles/ksTextLayout.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace svg_shape_test {
namespace {

class SvgShapeTest : public SvgWritersTest {};

// The shapes tested here write without a drawing, so null is passed in its place.
std::string Written(kShape& shape, bool flag = true)
{
  return SvgOf([&](XmlCursor& svg) { shape.SvgWrite(nullptr, svg, flag); });
}

std::string StyleOn(const char* element, const std::function<void(kStyle&)>& style)
{
  kStyle chain;
  style(chain);
  return SvgOf([&](XmlCursor& svg) {
    // The cursor stands on the added element afterwards, so the style's attributes go onto that
    // element.
    svg.AddMarkup(element);
    SvgWriteStyle(svg, chain);
  });
}

// Gives the shape the text, laid out as painting would have: two lines in the box (4, 30)-(44, 18).
void LaidOutText(kShape& shape, const std::string& text)
{
  LOGFONT font{};
  font.lfHeight = 12;
  // The text component belongs to the shape's style; the pointer is only borrowed to fill it in.
  ksText* component = shape.Qry_Style().Exec_EnsureText(font, 1, 1);
  component->SetText(text);
  auto layout = std::make_unique<ksTextLayout>();
  // The corners run from the top left by way of the top right and bottom right to the bottom left,
  // with y pointing up.
  layout->corners = {SPoint(4, 30), SPoint(44, 30), SPoint(44, 18), SPoint(4, 18)};
  // These lines are the same whatever text is passed, so a shape with an empty text still has a
  // layout with lines in it.
  layout->lines = {"Main St", "Second line"};
  layout->fontHeight = 12;
  component->SetLayout(std::move(layout));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// The element is the markup that exists before the style is written to it.
struct StyleCase {
  const char* name;
  std::function<void(kStyle&)> style;
  const char* element;
  const char* expected;
};

class SvgStyleTest : public ::testing::TestWithParam<StyleCase> {};

TEST_P(SvgStyleTest, SetsStrokeAndFill)
{
  EXPECT_EQ(StyleOn(GetParam().element, GetParam().style), GetParam().expected);
}

// A line colour decides over the width: transparent gives stroke "none" without a width, and an
// unset colour gives neither. Only a style with no line colour at all writes the width alone.
// Brightness is applied before the colour is written, so 100 turns #12ABCD into white.
INSTANTIATE_TEST_SUITE_P(Styles, SvgStyleTest,
                         ::testing::Values(StyleCase{"TransparentLineHidesTheWidth",
                                                     [](kStyle& s) {
                                                       s.SetLineColor(viColor(viColor::kTransparent));
                                                       s.SetProfile(12);
                                                     },
                                                     "<line/>", R"(<line stroke="none" />)"},
                                           StyleCase{"WidthWithoutLineColour", [](kStyle& s) { s.SetProfile(12); },
                                                     "<line/>", R"(<line stroke-width="12" />)"},
                                           StyleCase{"UnsetLineColourWritesNeither",
                                                     [](kStyle& s) {
                                                       // Setting an unset colour is not the same as setting
                                                       // none: the width of 12 is dropped here but written
                                                       // in the case above.
                                                       s.SetLineColor(viColor());
                                                       s.SetProfile(12);
                                                     },
                                                     "<line/>", "<line />"},
                                           StyleCase{"ColourInUpperCaseHexadecimal",
                                                     [](kStyle& s) {
                                                       // A COLORREF keeps red in its lowest byte, so this
                                                       // value is 0x00CDAB12 and has to be turned round to
                                                       // read #12ABCD.
                                                       s.SetLineColor(viColor(RGB(0x12, 0xAB, 0xCD)));
                                                       s.SetProfile(3);
                                                     },
                                                     "<line/>", R"(<line stroke="#12ABCD" stroke-width="3" />)"},
                                           StyleCase{
                                               "ColourAfterItsBrightness",
                                               [](kStyle& s) { s.SetLineColor(viColor(RGB(0x12, 0xAB, 0xCD), 100)); },
                                               "<line/>", R"(<line stroke="#FFFFFF" />)"},
                                           StyleCase{"FillReplacesTheFiguresFillInPlace",
                                                     [](kStyle& s) {
                                                       s.SetLineColor(viColor(RGB(1, 2, 3)));
                                                       // The element already has a fill of "none". Its
                                                       // value is replaced where it stands, so fill still
                                                       // comes before stroke although the line colour was
                                                       // set first.
                                                       s.SetFill(viColor(RGB(0, 255, 0)), 1);
                                                     },
                                                     R"(<path d="M0,0" fill="none"/>)",
                                                     R"(<path d="M0,0" fill="#00FF00" stroke="#010203" />)"}),
                         [](const ::testing::TestParamInfo<StyleCase>& info) { return info.param.name; });

TEST_F(SvgShapeTest, ALaidOutTextWritesItsFirstLineMirroredUpright)
{
  kCfWrap shape(SRect(0, 40, 50, 0));
  LaidOutText(shape, "Main St\nSecond line");
  // The rectangle's y is its bottom, 0, and its height is 40 - 0, because the drawing's y axis
  // points up. The text's own scale undoes the viewport's flip, which would show the letters
  // upside down; its height of 18 is therefore written as -18. The second line is not written.
  EXPECT_EQ(Written(shape),
            R"(<rect x="0" y="0" width="50" height="40" />)"
            "<text transform=\"scale(1, -1)\" x=\"4\" y=\"-18\" font-family=\"Verdana\" font-size=\"12\""
            R"( fill="black">Main St</text>)");
}

TEST_F(SvgShapeTest, ATextNeverLaidOutOrEmptyWritesNoTextElement)
{
  kCfWrap unpainted(SRect(0, 40, 50, 0));
  LOGFONT font{};
  // This text is set but has no layout, so there is no position to write it at.
  unpainted.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Main St");
  EXPECT_EQ(Written(unpainted), R"(<rect x="0" y="0" width="50" height="40" />)");
  kCfWrap empty(SRect(0, 40, 50, 0));
  // The opposite case: a layout with lines, but an empty text.
  LaidOutText(empty, "");
  EXPECT_EQ(Written(empty), R"(<rect x="0" y="0" width="50" height="40" />)");
}

TEST_F(SvgShapeTest, ALineShapeStylesItsElement)
{
  kLnWrap line(SPoint(0, 0), SPoint(10, 0), false, SPoint());
  line.Qry_Style().SetLineColor(viColor(RGB(255, 0, 0)));
  line.Qry_Style().SetProfile(4);
  // The style's attributes come after the coordinates, on the same element.
  EXPECT_EQ(Written(line), R"(<line x1="0" y1="0" x2="10" y2="0" stroke="#FF0000" stroke-width="4" />)");
}

TEST_F(SvgShapeTest, AClosedShapeWritesFigureStyleThenText)
{
  kCfWrap shape(SRect(0, 40, 50, 0));
  shape.Qry_Style().SetFill(viColor(RGB(0, 0, 255)), 1);
  LaidOutText(shape, "Main St");
  EXPECT_EQ(Written(shape),
            R"(<rect x="0" y="0" width="50" height="40" fill="#0000FF" />)"
            "<text transform=\"scale(1, -1)\" x=\"4\" y=\"-18\" font-family=\"Verdana\" font-size=\"12\""
            R"( fill="black">Main St</text>)");
}

TEST_F(SvgShapeTest, ABitmapShapeWritesOnlyItsFrame)
{
  kBM bitmap(SRect(0, 40, 50, 0), GlobalBlock());
  bitmap.Qry_Style().SetLineColor(viColor(RGB(0, 0, 0)));
  // The bitmap shape gets a text that another shape would write, to show that this kind leaves it
  // out.
  LaidOutText(bitmap, "Main St");
  EXPECT_EQ(Written(bitmap), R"(<rect x="0" y="0" width="50" height="40" stroke="#000000" />)");
}

TEST_F(SvgShapeTest, AGroupHoldsItsMembersInOrderWithoutTransform)
{
  std::vector<std::unique_ptr<kShape>> members;
  members.push_back(std::make_unique<kCfWrap>(SRect(0, 10, 10, 0)));
  members.push_back(std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(10, 10), false, SPoint()));
  kRSymb group(members);
  group.Qry_Style().SetLineColor(viColor(RGB(0, 0, 0)));
  const std::string written = Written(group);
  // A result of 0 from rfind with position 0 means "starts with". The stroke sits on the group,
  // and the compared part stops inside the rectangle's tag, so whatever follows its height is left
  // open.
  EXPECT_EQ(written.rfind(R"(<g stroke="#000000"><rect x="0" y="0" width="10" height="10")", 0), 0u) << written;
  EXPECT_NE(written.find(R"(<line x1="0" y1="0" x2="10" y2="10")"), std::string::npos) << written;
  EXPECT_LT(written.find("<rect"), written.find("<line")) << written;
  // Members keep their own coordinates, so the group needs no transform.
  EXPECT_EQ(written.find("transform"), std::string::npos) << written;
}

TEST_F(SvgShapeTest, AnArticulatedSymbolsGroupHoldsItsPartsThenItsText)
{
  kCfWrap shape(SRect(0, 40, 50, 0));
  shape.Qry_Style().SetLineColor(viColor(RGB(0, 0, 0)));
  LaidOutText(shape, "Main St");
  const std::string written = SvgOf(
      [&](XmlCursor& svg) { ASSERT_TRUE(WriteArticSvgGroup(shape, nullptr, svg, [&] { svg.AddElement("part"); })); });
  // The part follows the group's tag directly: the shape lends its style and text, but its own
  // rectangle is not written.
  EXPECT_EQ(written.rfind(R"(<g stroke="#000000"><part /><text )", 0), 0u) << written;
  EXPECT_EQ(written.substr(written.size() - 4), "</g>") << written;
}

TEST_F(SvgShapeTest, KindsWithoutSvgAndTheFlagOffWriteNothing)
{
  // This kind writes nothing even with the flag on; the shapes below do write, so for them the
  // flag makes the difference.
  kStationLn station(SPoint(0, 0), 0.0, 0.0);
  EXPECT_EQ(Written(station), "");
  kCfWrap shape(SRect(0, 40, 50, 0));
  EXPECT_EQ(Written(shape, false), "");
  kLnWrap line(SPoint(0, 0), SPoint(10, 0), false, SPoint());
  EXPECT_EQ(Written(line, false), "");
  kRSymb group(std::make_unique<kCfWrap>(SRect(0, 10, 10, 0)));
  EXPECT_EQ(Written(group, false), "");
}

TEST_F(SvgShapeTest, AnEmptyFigureLeavesTheStyleAndTextOut)
{
  // A polygon without points gives no element.
  kCfWrap shape(std::make_unique<cfPolyg>());
  shape.Qry_Style().SetFill(viColor(RGB(0, 0, 255)), 1);
  LaidOutText(shape, "Main St");
  EXPECT_EQ(SvgOf([&](XmlCursor& svg) {
              // The cursor stands on this element when the shape is written. If the style were
              // still set without a figure, the blue fill would land here.
              svg.AddElement("before");
              shape.SvgWrite(nullptr, svg, true);
            }),
            "<before />");
}

}  // namespace
}  // namespace svg_shape_test
