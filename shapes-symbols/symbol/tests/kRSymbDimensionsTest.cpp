/*
 * Checks how a symbol reports its size and how it takes a new one, together with the line widths
 * that follow the size. Most tests read the result back through Dimension, which parses the same
 * measurement text that callers see. Line widths depend on a memory property holding a reference
 * area and width, so that memory is set up before the resize whose effect is measured. The scale
 * passed in turns logical units into feet or metres and also sets the smallest size allowed.
 */
#include "core/base/StringHelpers.h"
#include "core/display/viColor.h"
#include "geometry/kDgmScale.h"
#include "shapes-symbols/symbol/kRSymb.h"
#include "shapes-symbols/symbol/tests/SymbolFixtures.h"
#include "shapes/styles/ksDrawTracker.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace rsymb_dimensions_test {
using namespace symbol_fixtures;

// One foot a hundred logical units: 1 in = 10 ft.
kDgmScale FootScale(std::int16_t resolution = 100)
{
  return kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, resolution);
}

// A 1000 x 400 rectangle symbol centred on (0, 0).
std::unique_ptr<kRSymb> BoxSymbol(const char* kind = "")
{
  auto symbol = std::make_unique<kRSymb>(Rectangle(SPoint(0, 0), 1000, 400));
  symbol->SetProperty(symbol_props::kClass, kind);
  return symbol;
}

int Dimension(const kRSymb& symbol, const char* name)
{
  // A name missing from the text reads as 0, so a misspelt name looks like a symbol without size.
  return AtoiClamped(GetKeyValue(symbol.Qry_Measurements(""), name, "0"));
}

TEST(kRSymbDimensionsTest, AVehicleMeasuresLengthAlongItsOwnAxis)
{
  // The class is matched without regard to letter case. For this class the 1000 along x is the
  // length and the 400 across is the width; for others the 1000 is the width and the 400 the
  // height.
  EXPECT_EQ(BoxSymbol("uNiT")->Qry_Measurements(""), "_length_=1000;_width_=400;_rotation_=0.000000");
  EXPECT_EQ(BoxSymbol()->Qry_Measurements(""), "_height_=400;_width_=1000;_rotation_=0.000000");
}

TEST(kRSymbDimensionsTest, MeasurementsAreWrittenInTheClassicLocaleWhateverTheProcessLocale)
{
  const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (german == nullptr)
    GTEST_SKIP() << "no German locale on this machine";
  auto symbol = BoxSymbol();
  // Half a radian. The measurement text gives radians, whereas Exec_SetDimension takes the
  // rotation in degrees.
  symbol->Exec_Rotate(0.5);
  const std::string text = symbol->Qry_Measurements("");
  // The locale belongs to the whole process, so it is put back before the check. A decimal comma
  // would have given 0,500000.
  std::setlocale(LC_NUMERIC, "C");
  EXPECT_NE(text.find("_rotation_=0.500000"), std::string::npos) << text;
}

TEST(kRSymbDimensionsTest, RequestsAreClampedToTheScalesLeastAndTheLargestDimension)
{
  struct Case {
    const char* name;
    std::int32_t value;
    kDgmScale scale;
    std::int32_t expected;
  };
  // The least value rises with the resolution: 600 / (2 x 12) = 25 for the fine foot scale,
  // against 4 for 96. The largest, 11430000, cuts off the request for 20000000.
  const std::vector<Case> cases = {
      {"96 / (2 x 12) = 4 is at least 3", 3, FootScale(96), 4},
      {"below 5 becomes 4", 4, kDgmScale(kDgmScale::kPageInch, kDgmScale::kPixel, 1.0, 1), 4},
      {"the least of a fine foot scale", 10, FootScale(600), 25},
      {"a metre scale of resolution 1000", 3, kDgmScale(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 1000), 5},
      {"an ordinary value stays", 1234, FootScale(), 1234},
      {"a huge value becomes the largest", 20000000, FootScale(), 11430000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kRSymb::Qry_ClampedDimension(c.value, c.scale), c.expected);
  }
}

struct DimensionCase {
  const char* name;
  const char* kind;
  const char* dimension;
  std::int32_t value;
  const char* other;
  int otherValue;
};

TEST(kRSymbDimensionsTest, ADimensionScalesItsOwnAxisAndKeepsTheOther)
{
  const std::vector<DimensionCase> cases = {
      {"the width of a symbol", "", "_width_", 2000, "_height_", 400},
      {"the height of a symbol", "", "_height_", 300, "_width_", 1000},
      {"the width of a vehicle scales across", "Unit", "_width_", 800, "_length_", 1000},
      {"the length of a vehicle scales along", "Unit", "_length_", 1500, "_width_", 400},
      {"the largest dimension", "", "_width_", 20000000, "_height_", 400},
  };
  for (const DimensionCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto symbol = BoxSymbol(c.kind);
    // Returns the state before the change, for undoing it, and is empty when nothing was changed.
    const GlobalBlock snapshot = symbol->Exec_SetDimension(c.dimension, c.value, FootScale());
    ASSERT_TRUE(snapshot);
    // A request above the limit is cut to it and not refused, so the expected value is cut the
    // same way.
    EXPECT_EQ(Dimension(*symbol, c.dimension), std::min(c.value, kRSymb::kMaxDimension));
    EXPECT_EQ(Dimension(*symbol, c.other), c.otherValue);
    // The snapshot is the symbol before the change.
    symbol->LoadFromGlobalMem(snapshot);
    // Picks the original extent. The width lies across a vehicle, 400, but along a plain symbol,
    // 1000; the height is 400 and the length 1000.
    const bool across = std::string(c.dimension) == (c.kind[0] != 0 ? "_width_" : "_height_");
    EXPECT_EQ(Dimension(*symbol, c.dimension), across ? 400 : 1000);
  }
  // At 30 degrees the scaling must follow the vehicle's own axes. If it followed the page's axes,
  // the length would change too. The tolerance of 2 allows for rounding.
  auto turned = BoxSymbol("Unit");
  turned->Exec_Rotate(std::numbers::pi / 6);
  turned->Exec_SetDimension("_width_", 800, FootScale());
  EXPECT_NEAR(Dimension(*turned, "_width_"), 800, 2);
  EXPECT_NEAR(Dimension(*turned, "_length_"), 1000, 2);
}

TEST(kRSymbDimensionsTest, ASymbolWithoutSizeTakesNoDimension)
{
  kRSymb empty(kShapeColl(), 0);
  const SMatrix before = empty.Qry_Transform();
  // With no extent there is nothing to divide the request by, so the matrix must stay as it was.
  empty.Exec_SetOneDimension("_height_", 300, FootScale());
  empty.Exec_SetSize(300, 300, FootScale());
  EXPECT_EQ(empty.Qry_Transform().At(1, 1), before.At(1, 1));
  EXPECT_EQ(Dimension(empty, "_height_"), 0);
}

TEST(kRSymbDimensionsTest, RotationTakesTheSignedRemainderOfATurn)
{
  struct Case {
    std::int32_t degrees;
    double expected;  // the rectangle's rotation, within one turn
  };
  // 450 leaves 90 after a full turn. -30 keeps its sign in the remainder and reads back as 330.
  for (const Case& c : std::vector<Case>{{450, 90.0}, {-30, 330.0}, {90, 90.0}}) {
    SCOPED_TRACE(c.degrees);
    auto symbol = BoxSymbol();
    const GlobalBlock snapshot = symbol->Exec_SetDimension("_rotation_", c.degrees, FootScale());
    EXPECT_TRUE(snapshot);
    EXPECT_NEAR(symbol->Qry_OrientedRect().Qry_Rotation() * 180 / std::numbers::pi, c.expected, 0.1);
    // The symbol already stands at this angle, so the second request changes nothing and gives no
    // snapshot.
    EXPECT_FALSE(symbol->Exec_SetDimension("_rotation_", c.degrees, FootScale()));
  }
  EXPECT_FALSE(BoxSymbol()->Exec_SetDimension("_colour_", 3, FootScale()));
}

TEST(kRSymbDimensionsTest, SetSizeRescalesLineWidthsExceptWhileCreating)
{
  auto symbol = BoxSymbol();
  symbol->Qry_Style().SetProfile(10);
  // Records the present area and width as the reference. It has to run before the resize.
  symbol->Exec_InitLineWidthMemory(FootScale());
  symbol->Exec_SetSize(2000, 800, FootScale());
  EXPECT_NEAR(Dimension(*symbol, "_width_"), 2000, 25);
  EXPECT_NEAR(Dimension(*symbol, "_height_"), 800, 25);
  // Doubling both sides makes four times the area, and the width grows with its square root: 10
  // becomes 20.
  EXPECT_EQ(symbol->Qry_Style().Qry_RawProfile(), 20);

  auto created = BoxSymbol();
  created->Qry_Style().SetProfile(10);
  // The draw tracker marks the symbol as still being created. In that state the size changes and
  // the line width stays at 10.
  created->Qry_Style().Exec_EnsureDrawTracker();
  ASSERT_TRUE(created->Qry_IsCreating());
  created->Exec_SetSize(2000, 800, FootScale());
  EXPECT_NEAR(Dimension(*created, "_width_"), 2000, 12);
  EXPECT_EQ(created->Qry_Style().Qry_RawProfile(), 10);
}

std::vector<std::string> MemoryOf(const kShape& symbol)
{
  std::vector<std::string> parts;
  std::string text = symbol.Qry_Property(symbol_props::kLineWidthMemory);
  for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',')) {
    parts.push_back(text.substr(0, comma));
    text.erase(0, comma + 1);
  }
  // The text after the last comma is a part as well, so an empty property yields one empty part
  // and not an empty list.
  parts.push_back(text);
  return parts;
}

TEST(kRSymbDimensionsTest, TheLineWidthMemoryKeepsWidthsInProportionToTheSize)
{
  std::vector<std::unique_ptr<kShape>> shapes;
  shapes.push_back(Rectangle(SPoint(0, 0), 1000, 400));
  // The three members cover three sources of a width: the style alone, a stored property that
  // overrides the style, and a style inside a nested symbol.
  shapes[0]->Qry_Style().SetProfile(6);
  shapes.push_back(Rectangle(SPoint(0, 0), 100, 100));
  shapes[1]->SetProperty(symbol_props::kLineWidth, "0.030480");
  auto nested = TwoRectangleSymbol();
  nested->Qry_Members().Qry_Members()[0]->Qry_Style().SetProfile(3);
  shapes.push_back(std::move(nested));
  kRSymb symbol(shapes);
  symbol.Qry_Style().SetProfile(10);
  symbol.Exec_Recalc();
  // A hundred units to the foot: the area of the rectangle in square metres, a width of 0.1 ft.
  const kDgmScale scale = FootScale();
  const int width = Dimension(symbol, "_width_");
  const int height = Dimension(symbol, "_height_");
  // Gives the memory three parts: area, reference width and last width applied. A foot of 100
  // units makes one unit 0.003048 m, so the width of 10 is 0.030480.
  symbol.Exec_InitLineWidthMemory(scale);
  const std::string area = FormatFixed(width * 0.003048 * height * 0.003048, 6);
  EXPECT_EQ(MemoryOf(symbol), (std::vector<std::string>{area, "0.030480", "0.030480"}));

  // Four times the area doubles every width, each from its own reference.
  symbol.Exec_SetSize(2 * width, 2 * height, scale);
  EXPECT_EQ(symbol.Qry_Style().Qry_RawProfile(), 20);
  EXPECT_EQ(MemoryOf(symbol), (std::vector<std::string>{area, "0.030480", "0.060960"}));
  const auto& members = symbol.Qry_Members().Qry_Members();
  // Each member's reference is its original width in metres, 6 x 0.003048 = 0.018288, while the
  // style holds the doubled 12. Keeping the original avoids adding up rounding over repeated
  // resizes.
  EXPECT_EQ(members[0]->Qry_Property(symbol_props::kLineWidth), "0.018288");
  EXPECT_EQ(members[0]->Qry_Style().Qry_RawProfile(), 12);
  // The stored 0.030480 m is 10 units and doubles to 20, whatever width the style had before.
  EXPECT_EQ(members[1]->Qry_Style().Qry_RawProfile(), 20);
  const auto& inner = dynamic_cast<const kRSymb&>(*members[2]);
  // Nested members are reached too: 3 x 0.003048 = 0.009144 is kept and the style becomes 6.
  EXPECT_EQ(inner.Qry_Members().Qry_Members()[0]->Qry_Property(symbol_props::kLineWidth), "0.009144");
  EXPECT_EQ(inner.Qry_Members().Qry_Members()[0]->Qry_Style().Qry_RawProfile(), 6);

  // A width changed by hand starts a new reference at the present size.
  symbol.Qry_Style().SetProfile(30);
  const int widthNow = Dimension(symbol, "_width_");
  const int heightNow = Dimension(symbol, "_height_");
  // The style's 30 no longer matches the remembered 20, so 30 x 0.003048 = 0.091440 and the
  // present area become the reference. Halving both sides leaves a quarter of the area and half
  // the width, 15, within 1 because the halves are whole numbers.
  symbol.Exec_SetSize(widthNow / 2, heightNow / 2, scale);
  EXPECT_NEAR(symbol.Qry_Style().Qry_RawProfile(), 15, 1);
  const std::vector<std::string> memory = MemoryOf(symbol);
  ASSERT_EQ(memory.size(), 3u);
  EXPECT_EQ(memory[0], FormatFixed(widthNow * 0.003048 * heightNow * 0.003048, 6));
  EXPECT_EQ(memory[1], "0.091440");
}

TEST(kRSymbDimensionsTest, WithoutAnAreaNoWidthChanges)
{
  auto symbol = BoxSymbol();
  symbol->Qry_Style().SetProfile(10);
  // With either area at zero there is no usable ratio, so both orders must leave the width alone.
  symbol->Exec_RescaleLineWidth(0.0, 5.0, FootScale());
  symbol->Exec_RescaleLineWidth(5.0, 0.0, FootScale());
  EXPECT_EQ(symbol->Qry_Style().Qry_RawProfile(), 10);
}

TEST(kRSymbDimensionsTest, OutlineOnlyFillsWhiteExceptWhereThereIsNoColour)
{
  std::vector<std::unique_ptr<kShape>> shapes = TwoRectangles();
  shapes[0]->Qry_Style().SetFill(0x0000FF, 1, 0);
  // A transparent fill has no colour to replace. Painting it white would cover what lies behind
  // it.
  shapes[1]->Qry_Style().SetFill(viColor(viColor::kTransparent), 1);
  auto nested = TwoRectangleSymbol();
  nested->Qry_Members().Qry_Members()[0]->Qry_Style().SetFill(0x00FF00, 1, 0);
  shapes.push_back(std::move(nested));
  kRSymb symbol(shapes);
  symbol.Qry_Style().SetFill(0xFF0000, 1, 0);
  symbol.Exec_OutlineOnly();

  // Returns -2 when the style has no fill colour. The wider type keeps that value apart from any
  // colour.
  const auto fill = [](const kShape& shape) {
    viColor colour;
    return shape.Qry_Style().Qry_FillColor(colour) ? static_cast<long long>(colour.Qry_RGB()) : -2LL;
  };
  const auto& members = symbol.Qry_Members().Qry_Members();
  EXPECT_EQ(fill(symbol), 0xFFFFFF);
  EXPECT_EQ(fill(*members[0]), 0xFFFFFF);
  EXPECT_NE(fill(*members[1]), 0xFFFFFF);
  // Shows that the change reaches members of a nested symbol and not just the direct ones.
  EXPECT_EQ(fill(*dynamic_cast<const kRSymb&>(*members[2]).Qry_Members().Qry_Members()[0]), 0xFFFFFF);
}
}  // namespace rsymb_dimensions_test
