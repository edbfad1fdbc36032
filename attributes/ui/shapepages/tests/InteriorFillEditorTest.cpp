/*
 * Drives the interior fill editor over the fixture's rectangle and checks both what it writes to
 * the shape's fill and what it reports to the page. A test puts a fill on the style, builds an
 * editor that loads it through Exec_Init, then picks colours, selects patterns or turns the
 * rotation. The result is read back from the style, so a change that stayed inside the editor
 * would fail. Pattern numbers stand for families that behave differently: 1 is solid, 5 to 7 are
 * linear blends, 21 is the focus point blend and 104 a hatch. The order matters: a fill set after
 * Exec_Init is not what the editor loaded.
 */
#include "attributes/ui/shapepages/InteriorFillEditor.h"

#include "attributes/ui/shapepages/tests/ShapePagesFixture.h"
#include "core/base/MathUtil.h"
#include "geometry/figures/dc/GradientTransition.h"
#include "shapes/styles/kStyle.h"
#include "shapes/styles/ksFill.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace interior_fill_editor_test {
namespace {

// COLORREF keeps red in the lowest byte and blue in the third, so 0x0000FF is red and 0xFF0000 is
// blue.
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;
constexpr COLORREF kNotSet = viColor::kNotSet;
constexpr COLORREF kTransparent = viColor::kTransparent;

// A gradient transition flattened to plain values. The defaulted equality lets whole vectors of
// stops be compared in one expectation, with exact positions.
struct Stop {
  double position;
  COLORREF rgb;
  std::int16_t brightness;
  friend bool operator==(const Stop&, const Stop&) = default;
};

class InteriorFillEditorTest : public ShapePagesFixture {
protected:
  // The fixture's target starts with an empty path, which means the drawing itself, so it has to
  // be pointed at the rectangle before an editor is built.
  InteriorFillEditorTest() { TargetBox(); }

  // Asks the style afresh on each call, because removing the component or restoring defaults
  // leaves the shape without a fill of its own. The result is then null.
  const ksFill* Fill() { return Box().Qry_Style().Qry_Fill(); }
  // The transitions of the current fill in their stored order. A missing fill and a fill that
  // reports no gradient both give an empty vector, so a comparison with expected stops fails
  // instead of crashing.
  std::vector<Stop> Stops()
  {
    std::vector<GradientTransition> stops;
    std::vector<Stop> out;
    if (Fill() != nullptr && Fill()->Qry_GradientStops(stops))
      for (const auto& stop : stops)
        out.push_back({stop.Qry_Position(), stop.Qry_Colour().Qry_RGB(), stop.Qry_Colour().Qry_Brightness()});
    return out;
  }
  // The editor over the rectangle after the current fill was set up.
  InteriorFillEditor Editor()
  {
    // The editor refers to the fixture's target, so edits land on the rectangle that Fill() and
    // Stops() read. EXPECT is used because ASSERT cannot leave a function that returns a value.
    InteriorFillEditor editor(target);
    EXPECT_TRUE(editor.Exec_Init());
    return editor;
  }
};

TEST_F(InteriorFillEditorTest, SolidApplyFollowsTheFirstColour)
{
  struct Case {
    const char* name;
    COLORREF first;
    COLORREF second;
    std::optional<WORD> type;         // the fill type afterwards; nothing: no fill component
    std::optional<COLORREF> fill;     // its fill colour
    std::optional<COLORREF> pattern;  // its pattern colour
  };
  const Case cases[] = {
      {"a first colour that is not set changes nothing", kNotSet, kBlue, std::nullopt, std::nullopt, std::nullopt},
      {"transparent clears the fill", kTransparent, kNotSet, 0, std::nullopt, std::nullopt},
      {"a real colour is a solid fill without pattern colour", kRed, kNotSet, 1, kRed, std::nullopt},
      {"a transparent second colour is the pattern colour", kRed, kTransparent, 1, kRed, kTransparent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts without an own fill; otherwise the colours of the row before would be loaded
    // into the new editor.
    Box().Qry_Style().Exec_RemoveComponent(RUNTIME_CLASS(ksFill));
    InteriorFillEditor editor = Editor();
    // Both pickers set as the user chose them, then the solid pattern applied.
    editor.Exec_PickColour(InteriorFillEditor::kFirstPicker, c.first);
    // The second pick is what finishes a row: red followed by transparent must leave type 1 with
    // red as fill colour and the transparent value as pattern colour.
    editor.Exec_PickColour(InteriorFillEditor::kSecondPicker, c.second);
    if (!c.type) {
      // "Nothing" leaves the solid white fill a page starts every fill from.
      ASSERT_NE(Fill(), nullptr);
      viColor colour;
      Fill()->Qry_FillColor(colour);
      EXPECT_EQ(colour.Qry_RGB(), 0xFFFFFFu);
      continue;
    }
    ASSERT_NE(Fill(), nullptr);
    EXPECT_EQ(Fill()->Qry_Type(), *c.type);
    viColor colour;
    // A fill that has no colour and one whose colour is merely a marker such as transparent both
    // count as nothing here. The pattern colour below is not filtered this way, since transparent
    // is a value it is expected to hold.
    EXPECT_EQ(Fill()->Qry_FillColor(colour) && colour.Qry_IsColour() ? std::optional(colour.Qry_RGB()) : std::nullopt,
              c.fill);
    viColor pattern;
    EXPECT_EQ(Fill()->Qry_FillPatternColor(pattern) ? std::optional(pattern.Qry_RGB()) : std::nullopt, c.pattern);
  }
}

// Starting from solid red, the blend derives both of its colours from that one: the first is red
// at brightness -15, the second plain red. The patterns differ in how often the two alternate,
// with two, three or five evenly spaced stops.
TEST_F(InteriorFillEditorTest, BorderBlendsSetTheirTransitions)
{
  struct Case {
    const char* name;
    WORD pattern;
    std::vector<Stop> expected;
  };
  const Case cases[] = {
      {"5: the second colour at the end", 5, {{0.0, kRed, -15}, {1.0, kRed, 0}}},
      {"6: the second colour in the middle", 6, {{0.0, kRed, -15}, {0.5, kRed, 0}, {1.0, kRed, -15}}},
      {"7: quarters alternating",
       7,
       {{0.0, kRed, -15}, {0.25, kRed, 0}, {0.5, kRed, -15}, {0.75, kRed, 0}, {1.0, kRed, -15}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Going back to type 1 makes each selection a switch from solid to blend. Without it, the row
    // would start from the blend of the row before.
    Box().Qry_Style().SetFill(viColor(kRed), 1);
    InteriorFillEditor editor = Editor();
    editor.Exec_SelectPattern(c.pattern);
    ASSERT_NE(Fill(), nullptr);
    EXPECT_EQ(Fill()->Qry_Type(), c.pattern);
    EXPECT_EQ(Stops(), c.expected);
  }
}

// Selecting the pattern a fill already has must not lay out its stops anew. The uneven positions
// 0.1, 0.2 and 0.9 survive instead of becoming quarters, and the brightness stays 0 instead of the
// -15 a new blend gets.
TEST_F(InteriorFillEditorTest, AnExistingBlendOfTheSameKindKeepsItsPositions)
{
  Box().Qry_Style().SetFill(viColor(kRed), 1);
  ksFill* fill = Box().Qry_Style().Qry_Fill();
  // The gradient begins with the stop at 0.0, so the four added stops make the five that pattern 7
  // needs.
  fill->BeginGradient(viColor(kRed), 7);
  fill->AddGradientStop(viColor(kBlue), 0.1);
  fill->AddGradientStop(viColor(kRed), 0.2);
  fill->AddGradientStop(viColor(kBlue), 0.9);
  fill->AddGradientStop(viColor(kRed), 1.0);
  InteriorFillEditor editor = Editor();
  EXPECT_EQ(editor.Qry_Type(), 7);
  editor.Exec_SelectPattern(7);
  const std::vector<Stop> custom{{0.0, kRed, 0}, {0.1, kBlue, 0}, {0.2, kRed, 0}, {0.9, kBlue, 0}, {1.0, kRed, 0}};
  EXPECT_EQ(Stops(), custom);

  fill = Box().Qry_Style().Qry_Fill();
  // The same rule for the three-stop blend: the middle colour at 0.3 must not move to the default
  // 0.5.
  fill->SetShadedGradient(viColor(kRed), viColor(kBlue), 0.3, 6);
  InteriorFillEditor again = Editor();
  again.Exec_SelectPattern(6);
  EXPECT_EQ(Stops(), (std::vector<Stop>{{0.0, kRed, 0}, {0.3, kBlue, 0}, {1.0, kRed, 0}}));
}

TEST_F(InteriorFillEditorTest, FocusPointBlendKeepsItsCentreOrStartsInTheMiddle)
{
  Box().Qry_Style().SetFill(viColor(kRed), 1);
  InteriorFillEditor editor = Editor();
  editor.Exec_SelectPattern(21);
  viColor ring;
  viColor centre;
  // Values outside the expected results, so a query that left the coordinates untouched would be
  // noticed.
  double x = -1;
  double y = -1;
  ASSERT_TRUE(Fill()->Qry_GradientColors(ring, centre, x, y));
  EXPECT_EQ(ring.Qry_RGB(), kRed);
  EXPECT_EQ(centre.Qry_RGB(), kRed);
  EXPECT_DOUBLE_EQ(x, 0.5);
  EXPECT_DOUBLE_EQ(y, 0.0);
  EXPECT_EQ(editor.Qry_Angle(), 15) << "a new sweep starts at 15 degrees";

  // The centre is moved behind the editor's back, after it selected the pattern. A later colour
  // pick must recolour the centre without putting back the 0.5 and 0.0 it began with.
  Box().Qry_Style().Qry_Fill()->SetGradientCentre(0.25, -0.5);
  editor.Exec_PickColour(InteriorFillEditor::kSecondPicker, kBlue);
  ASSERT_TRUE(Fill()->Qry_GradientColors(ring, centre, x, y));
  EXPECT_EQ(centre.Qry_RGB(), kBlue);
  EXPECT_DOUBLE_EQ(x, 0.25);
  EXPECT_DOUBLE_EQ(y, -0.5);
}

// With a hatch, the first picker supplies the fill colour and the second the pattern colour. Both
// are picked before the pattern is selected, so the editor has to carry them over the switch.
TEST_F(InteriorFillEditorTest, AHatchTakesBothColours)
{
  InteriorFillEditor editor = Editor();
  editor.Exec_PickColour(InteriorFillEditor::kFirstPicker, kRed);
  editor.Exec_PickColour(InteriorFillEditor::kSecondPicker, kBlue);
  editor.Exec_SelectPattern(104);
  EXPECT_EQ(Fill()->Qry_Type(), 104);
  viColor colour;
  ASSERT_TRUE(Fill()->Qry_FillColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), kRed);
  ASSERT_TRUE(Fill()->Qry_FillPatternColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), kBlue);
}

// A solid fill has one colour, so a blend needs a second that can be told apart. Black and white
// cannot be varied usefully themselves and become grey 0x808080 and pale grey 0xF0F0F0, at
// brightness -15 and 10. Other colours keep their RGB: the first goes to -15 unless it is already
// darker, as -40 is, and the second has brightness 0.
TEST_F(InteriorFillEditorTest, SwitchingASolidFillToABlendDerivesTheSecondColour)
{
  struct Case {
    const char* name;
    COLORREF solid;
    std::int16_t brightness;
    Stop first;
    Stop second;
  };
  const Case cases[] = {
      {"black becomes two greys", 0, 0, {0.0, 8421504, -15}, {1.0, 8421504, 10}},
      {"white becomes two pale greys", 0xFFFFFF, 0, {0.0, 15790320, -15}, {1.0, 15790320, 10}},
      {"a colour darkens the first", kRed, 0, {0.0, kRed, -15}, {1.0, kRed, 0}},
      {"a darker colour keeps its brightness", kRed, -40, {0.0, kRed, -40}, {1.0, kRed, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box().Qry_Style().Exec_RemoveComponent(RUNTIME_CLASS(ksFill));
    Box().Qry_Style().SetFill(viColor(c.solid, c.brightness), 1);
    InteriorFillEditor editor = Editor();
    editor.Exec_SelectPattern(5);
    EXPECT_EQ(Stops(), (std::vector<Stop>{c.first, c.second}));
  }
}

// The starting angle depends on the shape's properties 21 and 22, compared without regard to case.
// Both have to match: "Unit" with "door" gives 0, and so does "side" with an empty class.
TEST_F(InteriorFillEditorTest, ALinearBlendStartsAt90DegreesOnlyOnAUnitSide)
{
  struct Case {
    const char* name;
    const char* cls;
    const char* subclass;
    int angle;
  };
  const Case cases[] = {
      {"unit side in any case", "UNIT", "Side", 90},
      {"another subclass", "Unit", "door", 0},
      {"no class", "", "side", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box().Qry_Style().SetFill(viColor(kRed), 1);
    Box().SetProperty(21, c.cls);
    Box().SetProperty(22, c.subclass);
    InteriorFillEditor editor = Editor();
    editor.Exec_SelectPattern(6);
    EXPECT_EQ(editor.Qry_Angle(), c.angle);
    // The fill stores its angle in radians while the editor reports whole degrees, so the stored
    // value is converted before comparing.
    EXPECT_EQ(RadToDegInt(Fill()->Qry_FillAngle()), c.angle);
    // Within the linear blends the angle stays.
    editor.Exec_StepRotation(true);
    // The step moved the angle to 95 or 5. Had the switch from 6 to 7 chosen a starting angle
    // again, it would be back at 90 or 0.
    editor.Exec_SelectPattern(7);
    EXPECT_EQ(editor.Qry_Angle(), c.angle + 5);
  }
}

// The two kinds of rotation have different limits. Linear blends wrap around, so 0 minus 5 gives
// 355, while the sweep angle of pattern 21 stops at 15 and at 120.
TEST_F(InteriorFillEditorTest, RotationArrowsStepFiveAndTheSweepStaysInItsRange)
{
  Box().Qry_Style().SetFill(viColor(kRed), 1);
  InteriorFillEditor editor = Editor();
  editor.Exec_SelectPattern(5);
  editor.Exec_StepRotation(false);
  EXPECT_EQ(editor.Qry_Angle(), 355) << "modulo 360";
  editor.Exec_StepRotation(true);
  EXPECT_EQ(editor.Qry_Angle(), 0);
  editor.Exec_SelectPattern(21);
  EXPECT_EQ(editor.Qry_Angle(), 15);
  editor.Exec_StepRotation(false);
  EXPECT_EQ(editor.Qry_Angle(), 15);
  // Thirty steps of 5 from 15 would reach 165; the sweep is already at 120 after 21 steps and has
  // to stay there.
  for (int i = 0; i < 30; ++i)
    editor.Exec_StepRotation(true);
  EXPECT_EQ(editor.Qry_Angle(), 120);
  EXPECT_EQ(RadToDegInt(Fill()->Qry_FillAngle()), 120);
}

// Picking the first colour again as the second would give a blend that cannot be seen, so the
// second gets a brightness of its own. The result is a fixed 35 or -35 and no offset: a first
// brightness of -20 gives 35, not 15. The sign points away from the first.
TEST_F(InteriorFillEditorTest, ASecondColourLikeTheFirstIsTakenApartByBrightness)
{
  struct Case {
    const char* name;
    std::int16_t firstBrightness;
    std::int16_t expected;
  };
  const Case cases[] = {{"from zero up", 0, 35}, {"from below zero up", -20, 35}, {"from above zero down", 20, -35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Box().Qry_Style().SetFill(viColor(kRed), 1);
    InteriorFillEditor editor = Editor();
    editor.Exec_SelectPattern(5);
    editor.Exec_SetBrightness(0, c.firstBrightness);
    editor.Exec_SetBrightness(1, c.firstBrightness);
    editor.Exec_PickColour(InteriorFillEditor::kSecondPicker, kRed);
    EXPECT_EQ(editor.Qry_Second().Qry_Brightness(), c.expected);
  }
}

// One editor walks through the patterns in this order, so the angle carries over from row to row.
// It is 0 through the linear blends and becomes 15 on entering pattern 21.
TEST_F(InteriorFillEditorTest, CaptionsRotationTextAndBrightnessFollowThePattern)
{
  // The %1 is where the angle goes, and the two escaped bytes are the degree sign in UTF-8.
  strings.Set(5926, "Blend Rotation: %1\xC2\xB0");
  strings.Set(5927, "Sweep Angle: %1\xC2\xB0");
  struct Case {
    WORD pattern;
    UINT first;
    UINT second;
    const char* rotation;
  };
  const Case cases[] = {
      {1, 5928, 5929, ""},
      {5, 5920, 5921, "Blend Rotation: 0\xC2\xB0"},
      {6, 5922, 5923, "Blend Rotation: 0\xC2\xB0"},
      {7, 5922, 5924, "Blend Rotation: 0\xC2\xB0"},
      {21, 5922, 5925, "Sweep Angle: 15\xC2\xB0"},
      {104, 5928, 5929, ""},
  };
  Box().Qry_Style().SetFill(viColor(kRed), 1);
  InteriorFillEditor editor = Editor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pattern);
    editor.Exec_SelectPattern(c.pattern);
    EXPECT_EQ(editor.Qry_FirstCaption(), c.first);
    EXPECT_EQ(editor.Qry_SecondCaption(), c.second);
    EXPECT_EQ(editor.Qry_RotationText(), c.rotation);
    // An empty expected text also means that the rotation controls are hidden, as for solid fills
    // and hatches.
    EXPECT_EQ(editor.Qry_RotationVisible(), *c.rotation != 0);
    EXPECT_TRUE(editor.Qry_SecondEnabled());
  }
  editor.Exec_SelectPattern(1);
  // White and transparent leave nothing for the brightness control to act on, so it is disabled
  // for them; blue keeps it enabled.
  editor.Exec_PickColour(InteriorFillEditor::kFirstPicker, 0xFFFFFF);
  editor.Exec_PickColour(InteriorFillEditor::kSecondPicker, kBlue);
  EXPECT_FALSE(editor.Qry_BrightnessEnabled(0)) << "white";
  EXPECT_TRUE(editor.Qry_BrightnessEnabled(1));
  editor.Exec_PickColour(InteriorFillEditor::kSecondPicker, kTransparent);
  EXPECT_FALSE(editor.Qry_BrightnessEnabled(1));
  EXPECT_EQ(editor.Qry_BrightnessShown(1), 0);
}

TEST_F(InteriorFillEditorTest, BlendsAreOfferedToClosedFiguresAndToTheSymbolLayer)
{
  // The offers are asked of an editor that has not been initialised, so they must come from the
  // target object and not from loaded values.
  EXPECT_TRUE(InteriorFillEditor(target).Qry_Offers().borders);
  struct Case {
    const char* name;
    bool offered;
  };
  // A layer has no closed figure, so its name decides. The whole name has to match, without regard
  // to case: "Symbols" is not enough.
  for (const Case& c : {Case{"symbol", true}, Case{"SYMBOL", true}, Case{"Symbols", false}}) {
    SCOPED_TRACE(c.name);
    layer->SetLayerName(c.name);
    const BlendOffers offers = Qry_BlendOffers(*layer);
    EXPECT_EQ(offers.borders, c.offered);
    EXPECT_EQ(offers.focusPoint, c.offered);
  }
}

// Restoring removes the rectangle's own fill and then shows what it inherits from the layer,
// including type 1 and angle 0 in place of the blend's settings.
TEST_F(InteriorFillEditorTest, RestoreDefaultsDropsTheOwnFill)
{
  layer->Qry_Style().SetFill(viColor(kBlue), 1);
  Box().Qry_Style().SetFill(viColor(kRed), 1);
  InteriorFillEditor editor = Editor();
  EXPECT_EQ(editor.Qry_ParentFill().Qry_RGB(), kBlue);
  editor.Exec_SelectPattern(5);
  editor.Exec_RestoreDefaults();
  EXPECT_EQ(Fill(), nullptr);
  EXPECT_EQ(editor.Qry_Type(), 1);
  EXPECT_EQ(editor.Qry_First().Qry_RGB(), kBlue) << "the layer's fill shows";
  EXPECT_EQ(editor.Qry_Angle(), 0);

  // An empty path targets the drawing, which has no parent to take defaults from. Restoring must
  // then leave its fill in place.
  ShapePageTarget onDrawing(&drawing, {});
  InteriorFillEditor drawingEditor(onDrawing);
  ASSERT_TRUE(drawingEditor.Exec_Init());
  EXPECT_FALSE(onDrawing.Qry_CanRestoreDefaults());
  drawing.Qry_Style().SetFill(viColor(kRed), 1);
  drawingEditor.Exec_RestoreDefaults();
  EXPECT_NE(drawing.Qry_Style().Qry_Fill(), nullptr);
}

}  // namespace
}  // namespace interior_fill_editor_test
