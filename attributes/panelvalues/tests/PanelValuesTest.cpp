/*
 * These tests check what the panel shows for a selection: the common values with their agreement
 * flags, the style values, the texts and which controls are enabled. The fixture puts shapes on
 * one layer and records each one both as a path and as a pointer, and a fresh selection made from
 * the two lists goes to the function under test. Most values follow one rule: the first path gives
 * the value, and the flag tells whether the rest agree.
 */
#include "attributes/panelvalues/CommonValues.h"
#include "attributes/panelvalues/PanelTexts.h"
#include "attributes/panelvalues/StyleValues.h"
#include "core/display/viColor.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "geometry/figures/outline/olLn.h"
#include "shapes-symbols/crater/kCrater.h"
#include "shapes-symbols/lines/kLnWrap.h"
#include "shapes/kinds/kMultShapePath.h"
#include "shapes/styles/ksText.h"
#include "structures/walls/seWallElement.h"
#include "tests/support/FakeStringTable.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace panel_values_test {
namespace {

// A drawing with one layer; shapes are added and selected in the order the test names them.
class PanelValues : public testing::Test {
protected:
  // The two strings are the degree sign and the point unit that the expected texts contain, as in
  // 90 degrees and 12 Pts.
  PanelValues() : m_drawing("Scene", kDgmScale())
  {
    m_layer = m_drawing.Exec_AddLayer("A");
    m_strings.Set(5722, "\xC2\xB0");
    m_strings.Set(6110, "Pts");
  }
  template <typename Shape>
  Shape& Add(std::unique_ptr<Shape> shape)
  {
    // The reference is taken before the move, because the pointer is empty afterwards. Path and
    // pointer are added together, so both lists keep the same length and order.
    Shape& added = *shape;
    m_paths.AddPath({m_layer->Qry_Id(), m_layer->Exec_AddShape(std::move(shape), false)});
    m_shapes.push_back(&added);
    return added;
  }
  kCrater& AddCrater() { return Add(std::make_unique<kCrater>(SRect(0, 100, 100, 0), 10.0)); }
  kLnWrap& AddLine(BYTE dimensions = 0)
  {
    kLnWrap& line = Add(std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(100, 0), false, SPoint(0, 0)));
    line.SetDimensionFlag(dimensions);
    return line;
  }
  seWallElement& AddElement(double length)
  {
    return Add(std::make_unique<seWallElement>(1, olLn(SPoint(0, 0), SPoint(1000, 0)), 100.0, length));
  }
  // It is built anew on each call, so a test can change shapes or lists between two calls and see
  // the effect.
  PanelSelection Selection() { return PanelSelection{m_drawing, m_paths, m_shapes, false, 1.0}; }

  // The profile and the strings are declared before the drawing, so they are constructed before it
  // and destroyed after it.
  TempProfile m_profile;
  FakeStringTable m_strings;
  kDrawing m_drawing;
  kLayer* m_layer = nullptr;
  kMultShapePath m_paths;
  std::vector<kShape*> m_shapes;
};

TEST_F(PanelValues, TheFirstPathsValueWithWhetherAllAgree)
{
  struct Case {
    const char* name;
    WORD first;
    WORD second;
    WORD value;
    bool equal;
  };
  for (const Case& c : {Case{"equal widths", 10, 10, 10, true}, Case{"different widths", 10, 12, 10, false}}) {
    SCOPED_TRACE(c.name);
    // Both lists are emptied together, since clearing one alone would leave paths without shapes
    // or shapes without paths.
    m_paths.RemoveAll();
    m_shapes.clear();
    AddCrater().Qry_Style().SetProfile(c.first);
    AddCrater().Qry_Style().SetProfile(c.second);
    const CommonValue<WORD> width = CommonLineWidth(Selection());
    EXPECT_EQ(width.value, c.value);
    EXPECT_EQ(width.equal, c.equal);
  }
}

// The value passed in is returned only when there is no path at all. Once a shape is selected the
// function's own default takes over: white for the fill, 1 for the pattern, and 0 for the text
// colour although 7 was passed.
TEST_F(PanelValues, UndefinedFillsGiveTheirDefaultsAndNoPathLeavesTheStart)
{
  EXPECT_EQ(CommonFillColor(Selection(), 42).value, 42u) << "no path";
  EXPECT_FALSE(CommonFillColor(Selection(), 42).equal);
  AddCrater();
  EXPECT_EQ(CommonFillColor(Selection()).value, 0xFFFFFFu);
  EXPECT_EQ(CommonFillPattern(Selection()).value, 1);
  EXPECT_EQ(CommonFillPatternColor(Selection()).value, viColor::kNotSet);
  EXPECT_EQ(CommonTextColor(Selection(), 7).value, 0u) << "a style without a text colour";
}

// The weight is compared for equality, not as a minimum, so a heavier font of 800 does not count
// as bold.
TEST_F(PanelValues, BoldMeansWeightSevenHundredExactly)
{
  struct Case {
    const char* name;
    LONG weight;
    bool bold;
  };
  for (const Case& c : {Case{"bold", 700, true}, Case{"heavy", 800, false}, Case{"normal", 400, false}}) {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    m_shapes.clear();
    LOGFONT font{};
    font.lfHeight = -240;
    font.lfWeight = c.weight;
    AddCrater().Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
    EXPECT_EQ(CommonBold(Selection()).value, c.bold);
  }
}

// 120.5 gives 120, where std::round would give 121; anything above the half still rounds up.
TEST_F(PanelValues, ElementLengthsRoundAnExactHalfTowardZero)
{
  struct Case {
    const char* name;
    double length;
    int value;
  };
  for (const Case& c : {Case{"half", 120.5, 120}, Case{"above half", 120.6, 121}}) {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    m_shapes.clear();
    AddElement(c.length);
    const CommonValue<int> length = CommonElementLength(Selection());
    EXPECT_EQ(length.value, c.value);
    EXPECT_TRUE(length.equal);
  }
}

TEST_F(PanelValues, WithoutWallElementsTheLengthIsZeroAndNotEqual)
{
  AddCrater();
  const CommonValue<int> length = CommonElementLength(Selection());
  EXPECT_EQ(length.value, 0);
  EXPECT_FALSE(length.equal);
  EXPECT_FALSE(CommonElementDepth(Selection()).equal);
}

// With the line first its flag 1 is the value; with the crater first the value is 0. Neither order
// reports agreement, because only one of the two shapes is a line.
TEST_F(PanelValues, TheDimensionsFlagComesFromALineSelectedFirst)
{
  AddLine(1);
  AddCrater();
  EXPECT_EQ(CommonDimFlag(Selection()).value, 1);
  EXPECT_FALSE(CommonDimFlag(Selection()).equal);

  m_paths.RemoveAll();
  m_shapes.clear();
  AddCrater();
  AddLine(1);
  EXPECT_EQ(CommonDimFlag(Selection()).value, 0);
  EXPECT_FALSE(CommonDimFlag(Selection()).equal);
}

TEST_F(PanelValues, TheTextHeightNeedsAShapeForEveryPath)
{
  AddCrater();
  // This path is added without Add, so there are two paths but one shape. The result is then an
  // empty text without agreement, not the height of the shape that is there.
  m_paths.AddPath({m_layer->Qry_Id(), 999});
  const CommonValue<std::string> height = CommonTextHeight(Selection());
  EXPECT_EQ(height.value, "");
  EXPECT_FALSE(height.equal);
}

TEST_F(PanelValues, TheTextHeightShowsALengthUnlessTheFontIsTheShapesOwnOrThePageAnImage)
{
  // The layer's font is a point size the shape inherits.
  LOGFONT font{};
  // A negative height is in twips: -240 is 240 twips, or 12 points at 20 twips to the point. A
  // positive height, as in the last step, is in logical units.
  font.lfHeight = -240;
  m_layer->Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
  kLnWrap& line = AddLine();
  const kDgmScale& scale = m_drawing.Qry_Scale();
  const std::string length = scale.FormatLogical(scale.TwipsToLogical(240), false);
  EXPECT_EQ(CommonTextHeight(Selection()).value, length) << "an inherited font of -240 twips";

  m_drawing.SetProperty(82, "10");
  EXPECT_EQ(CommonTextHeight(Selection()).value, "12 Pts") << "an image page";
  // The property is set back before the line gets its own font; otherwise the next check would
  // show points because of the page and prove nothing about the font.
  m_drawing.SetProperty(82, "3");

  line.Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
  EXPECT_EQ(CommonTextHeight(Selection()).value, "12 Pts") << "the shape's own font";

  font.lfHeight = 300;
  line.Qry_Style().Qry_Text()->SetFont(font);
  EXPECT_EQ(CommonTextHeight(Selection()).value, scale.FormatLogical(300, false)) << "logical units";
}

// A shape whose text the test gives.
class TextShape : public kCrater {
public:
  explicit TextShape(std::string text) : kCrater(SRect(0, 100, 100, 0), 10.0), m_text(std::move(text)) {}
  std::string GetName() const override { return m_text; }
  std::string Qry_Text(int line) const override { return "line" + std::to_string(line); }

private:
  std::string m_text;
};

TEST_F(PanelValues, ControlTextsSplitTheShapesText)
{
  struct Case {
    const char* name;
    const char* text;
    int control;
    const char* shown;
  };
  for (const Case& c :
       {Case{"left of a tab", "a\tb", kLeftTextEditId, "a"}, Case{"right of a tab", "a\tb", kRightTextEditId, "b"},
        Case{"left without a tab", "ab", kLeftTextEditId, "ab"},
        Case{"right without a tab", "ab", kRightTextEditId, ""}, Case{"lines joined", "l1\r\nl2", 4682, "l1~l2"},
        Case{"custom text 0", "ab", 4692, "line0"}, Case{"custom text 3", "ab", 4695, "line3"}})
  {
    SCOPED_TRACE(c.name);
    TextShape shape(c.text);
    EXPECT_EQ(ControlText({&shape}, c.control), c.shown);
  }
  // Both texts are equal, which shows that the empty result comes from the number of shapes and
  // not from a difference between them.
  TextShape first("a");
  TextShape second("a");
  EXPECT_EQ(ControlText({&first, &second}, 4682), "") << "several shapes";
}

// Rotations are stored in radians and shown as whole degrees below 360, so 6.2831853 appears as 0.
// Keys without a format of their own, such as the width, are shown as lengths in the drawing's
// scale.
TEST_F(PanelValues, DimensionTextsByKey)
{
  const kDgmScale& scale = m_drawing.Qry_Scale();
  struct Case {
    const char* name;
    const char* measurements;
    const char* key;
    std::string text;
  };
  for (const Case& c : {Case{"quarter turn", "_rotation_=1.5707963;", "_rotation_", "90\xC2\xB0"},
                        Case{"full turn", "_rotation_=6.2831853;", "_rotation_", "0\xC2\xB0"},
                        Case{"pitch", "_pitch_=6;", "_pitch_", "6:12"}, Case{"rows", "_rows_=3;", "_rows_", "3"},
                        Case{"length", "_width_=254;", "_width_", scale.FormatLength(254)}})
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DimensionText(c.measurements, c.key, scale), c.text);
  }
}

// A key that is missing counts like a zero, so the control is disabled in both cases.
TEST_F(PanelValues, DashAndGapNeedNonZeroValues)
{
  AddCrater();
  struct Case {
    const char* name;
    const char* measurements;
    bool dash;
    bool gap;
  };
  for (const Case& c :
       {Case{"both set", "_dash_=5;_gap_=3;", true, true}, Case{"dash zero", "_dash_=0;_gap_=3;", false, true},
        Case{"missing", "_width_=3;", false, false}})
  {
    SCOPED_TRACE(c.name);
    const PanelEnabling enabling = PanelEnablingFor(Selection(), c.measurements);
    EXPECT_EQ(enabling.dash, c.dash);
    EXPECT_EQ(enabling.gap, c.gap);
  }
}

TEST_F(PanelValues, ATransparentLineOrAnEmptyTextDisablesItsControls)
{
  kCrater& crater = AddCrater();
  EXPECT_TRUE(PanelEnablingFor(Selection(), "").line);
  EXPECT_FALSE(PanelEnablingFor(Selection(), "").text) << "a shape without text";
  crater.Qry_Style().SetLineColor(viColor::kTransparent, std::int16_t{0});
  EXPECT_FALSE(PanelEnablingFor(Selection(), "").line);
  // With a second shape both groups are enabled, although the first crater is still transparent
  // and neither has a text; these checks apply to a single shape only.
  AddCrater();
  EXPECT_TRUE(PanelEnablingFor(Selection(), "").text) << "several shapes";
  EXPECT_TRUE(PanelEnablingFor(Selection(), "").line);
}

// The missing bit must come from the number of paths, as both lines are alike; the line width bit
// shows that the summary still reports agreement elsewhere.
TEST_F(PanelValues, SeveralPathsShowNoEndMarkWidthWhileOnePathDoes)
{
  AddLine();
  EXPECT_NE(CollectStyleValues(Selection()).equal & kEqualEndMarkWidth, 0u) << "one path";
  AddLine();
  const StyleValues several = CollectStyleValues(Selection());
  EXPECT_EQ(several.equal & kEqualEndMarkWidth, 0u);
  EXPECT_NE(several.equal & kEqualLineWidth, 0u) << "the other values still agree";
}

// The summary keeps the rule of the single queries: widths 10 and 12 give the value 10 with the
// line width bit clear.
TEST_F(PanelValues, SeveralPathsTakeTheSummarysValuesAndAgreement)
{
  struct Case {
    const char* name;
    WORD second;
    bool equal;
  };
  for (const Case& c : {Case{"equal widths", 10, true}, Case{"different widths", 12, false}}) {
    SCOPED_TRACE(c.name);
    m_paths.RemoveAll();
    m_shapes.clear();
    AddCrater().Qry_Style().SetProfile(10);
    AddCrater().Qry_Style().SetProfile(c.second);
    const StyleValues values = CollectStyleValues(Selection());
    EXPECT_EQ(values.lineWidth, 10);
    EXPECT_EQ((values.equal & kEqualLineWidth) != 0, c.equal);
  }
}

// Both craters inherit the layer's 12 point font at first, which is shown as a length. One shape
// with a font of its own is enough to switch the text to points, even though the height is the
// same.
TEST_F(PanelValues, SeveralPathsShowTheFontHeightAsLengthPointsOrLogicalUnits)
{
  const kDgmScale& scale = m_drawing.Qry_Scale();
  LOGFONT font{};
  font.lfHeight = -240;
  m_layer->Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
  kCrater& first = AddCrater();
  AddCrater();
  EXPECT_EQ(CollectStyleValues(Selection()).textHeight, scale.FormatLogical(scale.TwipsToLogical(240), false))
      << "no shape sets its own font";

  first.Qry_Style().Exec_EnsureText(font, 1, 1)->SetFont(font);
  EXPECT_EQ(CollectStyleValues(Selection()).textHeight, "12 Pts") << "a shape sets its own font";

  // Only the first shape changes to 300 logical units, while the second still inherits 240 twips;
  // the text follows the first.
  font.lfHeight = 300;
  first.Qry_Style().Qry_Text()->SetFont(font);
  EXPECT_EQ(CollectStyleValues(Selection()).textHeight, scale.FormatLogical(300, false)) << "logical units";
}

}  // namespace
}  // namespace panel_values_test
