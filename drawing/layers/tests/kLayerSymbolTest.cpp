/*
 * Exercises how a layer turns its members into one symbol shape, which may be a line symbol, an
 * articulated symbol, a group, a copy of a lone member, or nothing. Member flags, names and
 * classes decide the kind, and in a line symbol the axis line is the reference from which the
 * other members' positions are measured. Tests fill a layer, call Qry_MakeSymbol with a scale and
 * a drawing, then cast the result to learn its kind before reading its parts or label. The drag
 * image is made from the members without those that carry a text position.
 */
#include "drawing/layers/kLayer.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/SymbolShapeFakes.h"
#include "geometry/figures/closed/cfRect.h"
#include "geometry/kDgmScale.h"
#include "shapes/copies/kMultiFigWrap.h"
#include "shapes/copies/kMultiShapeWrap.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/shape/ShapeFlags.h"
#include "shapes/styles/ksText.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace layer_symbol_test {
namespace {
constexpr WORD kPropSymbolText = 10;
constexpr WORD kPropToolMsg = 11;
constexpr WORD kPropTxtPosn = 12;
constexpr WORD kPropName = 17;
constexpr WORD kPropRepeat = 28;
constexpr WORD kPropDCMode = 3;
// Bits of kLnWrap::lineFlags: 0x1 makes a line the axis, 0x2 has that axis drawn as a part too,
// and 0x4 makes a line stretch along the axis.
constexpr DWORD kAxis = 0x1;
constexpr DWORD kDrawAxis = 0x2;
constexpr DWORD kStretch = 0x4;

class LayerSymbol : public ::testing::Test {
protected:
  template <class Shape>
  Shape& Add(std::unique_ptr<Shape> shape)
  {
    // The reference is taken before the move, because `shape` is null afterwards; it stays usable
    // while the layer holds the member.
    Shape& added = *shape;
    m_layer.Exec_AddShape(std::move(shape), false);
    return added;
  }
  FakeMember& AddBox(const SRect& bounds) { return Add(std::make_unique<FakeMember>(bounds)); }
  kLnWrap& AddLine(const SPoint& from, const SPoint& to, DWORD lineFlags = 0)
  {
    kLnWrap& line = Add(std::make_unique<kLnWrap>(from, to));
    line.lineFlags = lineFlags;
    return line;
  }
  std::unique_ptr<kShape> Make() { return m_layer.Qry_MakeSymbol(m_scale, m_drawing); }
  // The parts of the line symbol made of the layer; fails the test when it is no line symbol.
  const std::vector<std::unique_ptr<kShape>>& LineParts()
  {
    // Stored in the fixture because the returned reference points into the symbol, which a local
    // pointer would destroy on return. A second call replaces it and leaves earlier references
    // dangling.
    m_result = Make();
    const auto* symbol = dynamic_cast<const kLnSymb*>(m_result.get());
    // A null cast covers both a null result and another kind of symbol. It throws because the
    // ASSERT macros work only in functions that return void; GoogleTest reports the exception as a
    // failure.
    if (symbol == nullptr)
      throw std::runtime_error("no line symbol");
    return symbol->parts;
  }

  // Declared first, so it is set up before the layer and the result and torn down after both.
  ScopedSymbolShapes m_shapes;
  kDgmScale m_scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};
  FakeMember m_drawing;
  kLayer m_layer{"Symbol"};
  std::unique_ptr<kShape> m_result;
};

// "(no text)" keeps a shape without a text component apart from one whose text is empty, a
// difference the "prefix alone" label case relies on.
std::string TextOf(const kShape& shape)
{
  const ksText* text = shape.Qry_Style().Qry_Text();
  return text ? text->Qry_String() : "(no text)";
}

TEST_F(LayerSymbol, EmptyLayerMakesNothing)
{
  EXPECT_EQ(Make(), nullptr);
  EXPECT_EQ(m_layer.Qry_MakeDragImage(), nullptr);
}

TEST_F(LayerSymbol, ArticPrimaryAnywhereMakesAnArticulatedSymbolOfCopies)
{
  AddLine(SPoint(0, 0), SPoint(100, 0), kAxis).SetProperty(kPropName, "first");
  AddBox(SRect(0, 10, 10, 0)).SetProperty(kPropName, "articprimary");
  // The axis comes first in collection order: it decides a line symbol.
  EXPECT_NE(dynamic_cast<kLnSymb*>(Make().get()), nullptr);

  // Without the axis flag on its line, this layer offers no reason for a line symbol, so the name
  // found on the second member decides.
  kLayer layer("Symbol");
  layer.Exec_AddShape(std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(100, 0)), false);
  layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  layer.Qry_Shapes().Qry_Members().back()->SetProperty(kPropName, "articprimary");
  auto result = layer.Qry_MakeSymbol(m_scale, m_drawing);
  auto* artic = dynamic_cast<kArtic*>(result.get());
  ASSERT_NE(artic, nullptr);
  ASSERT_EQ(artic->parts.size(), 2u);
  EXPECT_EQ(artic->parts[1]->Qry_Property(kPropName), "articprimary");
  // Different pointers show that the parts are copies; the count below shows that the layer gave
  // nothing away.
  EXPECT_NE(artic->parts[1].get(), layer.Qry_Shapes().Qry_Members().back().get());
  EXPECT_EQ(layer.Qry_Shapes().Qry_Count(), 2u);
}

TEST_F(LayerSymbol, AxisAloneWithoutDrawAxisMakesNothing)
{
  // An axis without the draw bit serves only as a reference, so the symbol would have no parts and
  // null comes back.
  AddLine(SPoint(0, 0), SPoint(1000, 0), kAxis);
  EXPECT_EQ(Make(), nullptr);
}

TEST_F(LayerSymbol, DrawnAxisBecomesAStretchPart)
{
  AddLine(SPoint(0, 0), SPoint(1000, 0), kAxis | kDrawAxis);
  const auto& parts = LineParts();
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(dynamic_cast<const LineShadow&>(*parts[0]).offset, 0);
}

TEST_F(LayerSymbol, StretchLinesKeepTheirSideOfTheAxis)
{
  AddLine(SPoint(0, 0), SPoint(1000, 0), kAxis);
  // The offset is the line's signed distance from the axis at y = 0: 250 above gives 250, and 130
  // below gives -130.
  AddLine(SPoint(100, 250), SPoint(900, 250), kStretch);
  AddLine(SPoint(100, -130), SPoint(900, -130), kStretch);
  // A start point left of the layer's extent projects onto the widened reference line.
  AddLine(SPoint(-200, 40), SPoint(900, 40), kStretch);
  const auto& parts = LineParts();
  // Three parts from four lines, because the axis lacks kDrawAxis.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(dynamic_cast<const LineShadow&>(*parts[0]).offset, 250);
  EXPECT_EQ(dynamic_cast<const LineShadow&>(*parts[1]).offset, -130);
  EXPECT_EQ(dynamic_cast<const LineShadow&>(*parts[2]).offset, 40);
}

// One component on an axis 1000 long. The negative spacings -1 and -2 are markers for terminators,
// not distances.
struct SpacingCase {
  const char* name;
  DWORD flags;
  const char* repeat;
  std::int32_t spacing;
};

TEST_F(LayerSymbol, ComponentSpacing)
{
  // The order of precedence shows in the rows: a stop terminator wins over the repeat "10 6", and
  // a repeat wins over the axis length. "10 6" comes to 10.5 feet, which at 100 units a foot is
  // 1050.
  const SpacingCase cases[] = {
      {"both terminators", ShapeFlag::kLnSymbReflTerm | ShapeFlag::kLnSymbStopTerm, "", -1},
      {"stop terminator", ShapeFlag::kLnSymbStopTerm, "10 6", -2},
      {"repeat with the scale", 0, "10 6", 1050},
      {"axis length", 0, "", 1000},
  };
  for (const SpacingCase& c : cases) {
    kLayer layer("Symbol");
    layer.Exec_AddShape(std::make_unique<kLnWrap>(SPoint(0, 0), SPoint(1000, 0)), false);
    static_cast<kLnWrap&>(*layer.Qry_Shapes().Qry_Members().back()).lineFlags = kAxis;
    // The box spans 300 to 340 along the axis and 20 to 60 above it, so its centre is 320 along
    // and 40 off.
    layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(300, 60, 340, 20)), false);
    kShape& component = *layer.Qry_Shapes().Qry_Members().back();
    component.SetFlag(1, c.flags, true);
    component.SetProperty(kPropRepeat, c.repeat);
    auto result = layer.Qry_MakeSymbol(m_scale, m_drawing);
    auto* symbol = dynamic_cast<kLnSymb*>(result.get());
    ASSERT_NE(symbol, nullptr) << c.name;
    ASSERT_EQ(symbol->parts.size(), 1u) << c.name;
    const auto* part = dynamic_cast<const kMultiShapeWrap*>(symbol->parts[0].get());
    ASSERT_NE(part, nullptr) << c.name;
    EXPECT_EQ(part->Qry_Spacing(), c.spacing) << c.name;
    // The offset is the component's centre from the axis's start.
    EXPECT_EQ(part->Qry_Placement().Qry_Distance(), 320) << c.name;
    EXPECT_EQ(part->Qry_Placement().Qry_Offset(), 40) << c.name;
  }
}

TEST_F(LayerSymbol, ClosedFigurePartsAreFigureShadowsUnlessNamed)
{
  AddLine(SPoint(0, 0), SPoint(1000, 0), kAxis);
  Add(std::make_unique<kCfWrap>(SRect(0, 50, 40, 10)));
  auto& named = Add(std::make_unique<kCfWrap>(SRect(0, 50, 40, 10)));
  LOGFONT font{};
  InitDefaultLogFont(font);
  // It is this text that makes the copy a kMultiShapeWrap; the figure before it has the same
  // bounds and no text. Property 17, which "tick" carries, does not have that effect on the line.
  named.Qry_Style().Exec_EnsureText(font, 1, 1)->SetText("Door");
  AddLine(SPoint(0, 20), SPoint(30, 20)).SetProperty(kPropName, "tick");
  const auto& parts = LineParts();
  // Parts follow the order of the members, with the undrawn axis left out, so index 0 is the first
  // figure and not the axis.
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_NE(dynamic_cast<const kMultiFigWrap*>(parts[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<const kMultiShapeWrap*>(parts[1].get()), nullptr);
  const auto* tick = dynamic_cast<const kMultiFigWrap*>(parts[2].get());
  ASSERT_NE(tick, nullptr);
  EXPECT_EQ(tick->Qry_Property(kPropName), "tick");
}

TEST_F(LayerSymbol, DimensionsLabelSwitchesTheLineSymbol)
{
  // The axis has to be drawn here: with no part at all there would be no symbol to carry the
  // label.
  AddLine(SPoint(0, 0), SPoint(1000, 0), kAxis | kDrawAxis);
  m_layer.SetProperty(kPropSymbolText, "*dimensions");
  auto result = Make();
  auto* symbol = dynamic_cast<kLnSymb*>(result.get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(symbol->dimensions);
  EXPECT_EQ(TextOf(*symbol), "*dimensions");
}

TEST_F(LayerSymbol, LoneTextOnUnnamedLayerIsCopiedUnfinished)
{
  // Built without a name, unlike m_layer. The lone text is then copied as it is, and neither the
  // layer's property 28 nor its profile 7 reaches the copy.
  kLayer unnamed;
  unnamed.SetProperty(kPropRepeat, "layer");
  unnamed.Qry_Style().SetProfile(7);
  unnamed.Exec_AddShape(std::make_unique<kCfTxt>(SRect(0, 20, 40, 0)), false);
  auto result = unnamed.Qry_MakeSymbol(m_scale, m_drawing);
  ASSERT_NE(dynamic_cast<kCfTxt*>(result.get()), nullptr);
  EXPECT_EQ(result->Qry_Property(kPropRepeat), "");
  WORD profile = 0;
  EXPECT_FALSE(result->Qry_Style().Qry_Profile(profile));
}

TEST_F(LayerSymbol, LoneBlastRadiusFigureTakesTheLayersStyleAndKeepsItsFlag)
{
  m_layer.Qry_Style().SetProfile(9);
  auto& figure = Add(std::make_unique<kCfWrap>(SRect(0, 40, 40, 0)));
  // The flag is what keeps a lone figure a kCfWrap; the same figure without it becomes a group in
  // the next test. It also has to survive the change to the layer's style.
  figure.SetFlag(kCfWrap::kFlagSet, kCfWrap::kTextBlastRadius, true);
  auto result = Make();
  ASSERT_NE(dynamic_cast<kCfWrap*>(result.get()), nullptr);
  WORD profile = 0;
  EXPECT_TRUE(result->Qry_Style().Qry_Profile(profile));
  EXPECT_EQ(profile, 9);
  EXPECT_NE(result->Qry_Flag(kCfWrap::kFlagSet, kCfWrap::kTextBlastRadius), 0u);
}

TEST_F(LayerSymbol, LoneOrdinaryFigureBecomesAGroup)
{
  Add(std::make_unique<kCfWrap>(SRect(0, 40, 40, 0)));
  auto result = Make();
  auto* group = dynamic_cast<kRSymb*>(result.get());
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->members.size(), 1u);
  EXPECT_TRUE(group->lineWidthsRecorded);
}

// `position` counts from zero, so the digit 3 in "@3:Car" is expected as 2. `txtPosn` goes on the
// second member, `symbolText` on the layer.
struct LabelCase {
  const char* name;
  const char* symbolText;
  const char* txtPosn;
  int position;
  std::string label;
};

TEST_F(LayerSymbol, LabelPositionAndText)
{
  // With a digit out of range the whole text stays the label and the member's text position is
  // looked at instead: "5" gives 4, while "3" leaves 0.
  const LabelCase cases[] = {
      {"prefix", "@3:Car", "", 2, "Car"},
      {"digit out of range", "@9:Car", "5", 4, "@9:Car"},
      {"no text position five", "@9:Car", "3", 0, "@9:Car"},
      {"prefix alone", "@5:", "5", 4, ""},
  };
  for (const LabelCase& c : cases) {
    kLayer layer("Symbol");
    layer.SetProperty(kPropSymbolText, c.symbolText);
    layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
    layer.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 30, 10, 20)), false);
    layer.Qry_Shapes().Qry_Members().back()->SetProperty(kPropTxtPosn, c.txtPosn);
    auto result = layer.Qry_MakeSymbol(m_scale, m_drawing);
    auto* group = dynamic_cast<kRSymb*>(result.get());
    ASSERT_NE(group, nullptr) << c.name;
    EXPECT_EQ(group->labelPosition, c.position) << c.name;
    EXPECT_EQ(TextOf(*group), c.label) << c.name;
    // The label now lives in the text component, so the property it came from must not stay on the
    // group.
    EXPECT_EQ(group->Qry_Property(kPropSymbolText), "") << c.name;
  }
}

TEST_F(LayerSymbol, FinishingTakesTheLayerAndClearsItsWorkingProperties)
{
  LOGFONT font{};
  InitDefaultLogFont(font);
  // Only the style has text here; property 10, the source of the label, stays unset.
  m_layer.Qry_Style().Exec_EnsureText(font, 0, 0)->SetText("layer text");
  m_layer.SetProperty(kPropDCMode, "2");
  m_layer.SetProperty(kPropToolMsg, "tool");
  m_layer.SetProperty(kPropRepeat, "kept");
  // A fallback value: the result takes it only because the layer's own style has no profile. In
  // the blast radius test the layer's 9 is used.
  m_drawing.Qry_Style().SetProfile(5);
  AddBox(SRect(0, 10, 10, 0));
  AddBox(SRect(0, 30, 10, 20));
  auto result = Make();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->Qry_Property(kPropRepeat), "kept");
  EXPECT_EQ(result->Qry_Property(kPropDCMode), "");
  EXPECT_EQ(result->Qry_Property(kPropToolMsg), "");
  // No label text: the text component the layer's style brought is removed.
  EXPECT_EQ(result->Qry_Style().Qry_Text(), nullptr);
  // The layer sets no profile: the drawing's applies.
  WORD profile = 0;
  EXPECT_TRUE(result->Qry_Style().Qry_Profile(profile));
  EXPECT_EQ(profile, 5);
}

TEST_F(LayerSymbol, DragImageLeavesTheLabelOut)
{
  AddBox(SRect(0, 10, 10, 0)).SetProperty(kPropName, "symbol");
  AddBox(SRect(0, 30, 10, 20)).SetProperty(kPropTxtPosn, "5");
  auto image = m_layer.Qry_MakeDragImage();
  auto* group = dynamic_cast<kRSymb*>(image.get());
  ASSERT_NE(group, nullptr);
  // The box with text position "5" is dropped, leaving one of two members.
  ASSERT_EQ(group->members.size(), 1u);
  EXPECT_EQ(group->members[0]->Qry_Property(kPropName), "symbol");

  kLayer labelsOnly("Symbol");
  labelsOnly.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  labelsOnly.Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  // Once both members count as labels nothing remains to draw, so the image is null and not an
  // empty group.
  for (const auto& member : labelsOnly.Qry_Shapes().Qry_Members())
    member->SetProperty(kPropTxtPosn, "1");
  EXPECT_EQ(labelsOnly.Qry_MakeDragImage(), nullptr);
}
}  // namespace
}  // namespace layer_symbol_test
