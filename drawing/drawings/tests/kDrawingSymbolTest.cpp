/*
 * Checks how a drawing turns its "Symbol" layer into a single shape for placing or dragging, and
 * how it derives default sizes, hit tolerance and attribute lists from its scene type. Making a
 * symbol copies the layer's content, adds source and catalogue texts, may fill it white and gives
 * streets their default lane width; a drag symbol prefers a filled "Drag Image" layer. The fakes
 * replace services shared by the process, and the profile is read while a symbol is made, so both
 * must be in place before the call.
 */
#include "core/app/CAppCommon.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "core/seams/module/ModuleHooks.h"
#include "core/tables/PropertyTables.h"
#include "core/tables/SerialClassTable.h"
#include "drawing/drawings/DrawingSymbolsStartup.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/StreetLayerServices.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/ShapeCmdFakes.h"
#include "drawing/tests/SymbolShapeFakes.h"
#include "drawing/workbook/kWrkBk.h"
#include "shapes/dc/LogFontRecord.h"
#include "shapes/seams/SymbolRingServices.h"
#include "shapes/styles/ksText.h"
#include "tests/support/TempProfile.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A measuring tape stand-in, known to drawings by its class name.
class kLnTp : public FakeMember {
  // The class stands outside the test namespace together with its IMPLEMENT_SERIAL, since the
  // macros build identifiers from the bare class name.
  DECLARE_SERIAL(kLnTp)

public:
  kLnTp() = default;
  // Overridden so that a copy is again a kLnTp; the tests recognise a copied tape by its class.
  std::unique_ptr<kShape> Clone() const override
  {
    auto copy = std::make_unique<kLnTp>();
    copy->Exec_CopyFrom(*this);
    return copy;
  }
};
IMPLEMENT_SERIAL(kLnTp, FakeMember, SerialSchemaOf("kLnTp"))

namespace drawing_symbol_test {
namespace {
constexpr WORD kPropFile = 8;
constexpr WORD kPropClass = 21;
constexpr WORD kPropSource = 32;
constexpr WORD kPropSymbolPath = 505;
constexpr WORD kPropSceneType = 82;

// A catalogue that knows a single path. For others it returns false and leaves the texts as they
// were, which lets a test compare a known symbol with an unknown one.
class CatalogueSymbolMgr : public ISymbolMgr {
public:
  void CreateEngine() override {}
  void SetApplication(const std::string&) override {}
  std::int32_t Initialize(const std::string&, const std::string&, const std::string&, const std::string&) override
  {
    return 0;
  }
  bool Qry_CatalogueTexts(const std::string& symbolPath, CatalogueTexts& texts) const override
  {
    if (symbolPath != "Vehicles\\Car")
      return false;
    // In this order the texts end up as the symbol's own text, its property 70 and its property
    // 71.
    texts = {"Catalogue car", "CarProfile", "Car label"};
    return true;
  }
};

// The application object builds its symbol manager from this hook, so the fake catalogue is
// reached the same way as a real one.
ModuleHooks CatalogueHooks()
{
  ModuleHooks hooks;
  hooks.makeSymbolMgr = [] { return std::make_unique<CatalogueSymbolMgr>(); };
  return hooks;
}

// Notes the lane widths streets are given while it lives.
class ScopedLaneWidths {
public:
  ScopedLaneWidths()
  {
    StreetLayerServices services;
    // The callback holds this object's address, so the object must stay where it is until its
    // destructor has put the previous services back.
    services.setTravelLaneWidth = [this](kShape&, std::int32_t width) { widths.push_back(width); };
    m_previous = SetStreetLayerServices(std::move(services));
  }
  ~ScopedLaneWidths() { SetStreetLayerServices(std::move(m_previous)); }
  std::vector<std::int32_t> widths;

private:
  StreetLayerServices m_previous;
};

// Gives the shape a text component if it has none, starting from the default font, then sets the
// string and colour the white-filling tests look at.
void SetText(kShape& shape, const std::string& text, COLORREF colour)
{
  LOGFONT font{};
  InitDefaultLogFont(font);
  ksText* component = shape.Qry_Style().Exec_EnsureText(font, 0, 0);
  component->SetText(text);
  component->SetTextColor(viColor(colour));
}

// Returns kNotSet when the shape has no fill colour of its own, so a missing fill cannot be
// mistaken for black, which is 0.
COLORREF FillOf(const kShape& shape)
{
  viColor fill;
  return shape.Qry_Style().Qry_FillColor(fill) ? fill.Qry_RGB() : viColor::kNotSet;
}

COLORREF TextColourOf(const kShape& shape)
{
  viColor colour;
  const ksText* text = shape.Qry_Style().Qry_Text();
  return text != nullptr && text->Qry_TextColor(colour) ? colour.Qry_RGB() : viColor::kNotSet;
}

// Members are built in the order listed: the application and the replaced services come before the
// drawing that relies on them, and outlive it. The layer pointer is borrowed from the drawing.
class DrawingSymbol : public ::testing::Test {
protected:
  DrawingSymbol()
  {
    // Property 8 and the drawing's name together form the symbol's source, here "Vehicles\Car".
    m_drawing.SetProperty(kPropFile, "Vehicles");
    m_symbolLayer = m_drawing.Exec_AddLayer("Symbol");
  }
  kShape& AddToSymbol(std::unique_ptr<kShape> shape)
  {
    kShape& added = *shape;
    m_symbolLayer->Exec_AddShape(std::move(shape), false);
    return added;
  }

  CAppCommon m_app{CatalogueHooks()};
  ScopedSymbolShapes m_shapes;
  ScopedLaneWidths m_lanes;
  kDgmScale m_scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};
  kDrawing m_drawing{"Car", m_scale};
  kLayer* m_symbolLayer = nullptr;
};

TEST_F(DrawingSymbol, NoSymbolLayerOrNoShapesGiveNothing)
{
  // The layer exists but is still empty; the drawing below has no such layer at all. Both cases
  // give null.
  EXPECT_EQ(m_drawing.Exec_MakeSymbol(m_scale), nullptr);
  kDrawing bare("Bare", m_scale);
  EXPECT_EQ(bare.Exec_MakeSymbol(m_scale), nullptr);
  EXPECT_EQ(bare.Qry_DragSymbol(m_scale), nullptr);
}

TEST_F(DrawingSymbol, SourceAndCatalogueTexts)
{
  TempProfile profile;
  // A lone form item is copied without taking the layer's style, so its text stays.
  auto& box = AddToSymbol(std::make_unique<formItem>(SRect(0, 10, 10, 0)));
  box.SetProperty(kPropSymbolPath, "Vehicles\\Car");
  SetText(box, "own text", 0);
  auto symbol = m_drawing.Exec_MakeSymbol(m_scale);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Qry_Property(kPropSource), "Vehicles\\Car");
  ASSERT_NE(symbol->Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(symbol->Qry_Style().Qry_Text()->Qry_String(), "Catalogue car");
  EXPECT_EQ(symbol->Qry_Property(70), "CarProfile");
  EXPECT_EQ(symbol->Qry_Property(71), "Car label");

  // The catalogue does not know this path, so the next symbol keeps the text of the shape and gets
  // no property 70.
  box.SetProperty(kPropSymbolPath, "Unknown\\Thing");
  symbol = m_drawing.Exec_MakeSymbol(m_scale);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Qry_Style().Qry_Text()->Qry_String(), "own text");
  EXPECT_EQ(symbol->Qry_Property(70), "");
}

TEST_F(DrawingSymbol, SymbolRingsBuildTheDrawingsSymbolAtTheirScale)
{
  const DrawingSymbolServices previous = GetDrawingSymbolServices();
  InstallDrawingSymbols();
  const DrawingSymbolServices installed = GetDrawingSymbolServices();
  // The earlier services go back before the first assertion, so a failure cannot leave the
  // installed ones behind. The copy taken above is enough for the calls that follow.
  SetDrawingSymbolServices(previous);
  ASSERT_TRUE(installed.makeSymbol);

  TempProfile profile;
  AddToSymbol(std::make_unique<formItem>(SRect(0, 10, 10, 0)));
  // Differs from the fixture's scale in both units, so the later comparison shows that the
  // callback really changed the drawing's scale.
  const kDgmScale metric(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 1000);
  const std::unique_ptr<kShape> symbol = installed.makeSymbol(m_drawing, metric);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Qry_Property(kPropSource), "Vehicles\\Car");
  EXPECT_EQ(m_drawing.Qry_Scale(), metric);
  kDrawing bare("Bare", m_scale);
  EXPECT_EQ(installed.makeSymbol(bare, m_scale), nullptr);
}

// One row of the white-filling table: the drawing's property 8, the profile switch, and the fill
// and text colours expected on the symbol. The shape itself starts with a red fill and white text.
struct FillCase {
  const char* name;
  const char* file;
  const char* fillWhite;
  COLORREF fill;
  COLORREF text;
};

TEST_F(DrawingSymbol, WhiteFilling)
{
  const FillCase cases[] = {
      {"hazmat in any case keeps its colours", "HazMat_Signs", "1", 0x0000FF, 0xFFFFFF},
      {"links keeps its colours", "links", "1", 0x0000FF, 0xFFFFFF},
      {"a red fill is filled white and white text turns black", "Vehicles", "1", 0xFFFFFF, 0},
      {"off", "Vehicles", "0", 0x0000FF, 0xFFFFFF},
  };
  for (const FillCase& c : cases) {
    // Rebuilt for each row, because the switch is part of the row and must be in the profile
    // before the symbol is made.
    TempProfile profile(std::string("[Visual]\nSymbolFillWhite=") + c.fillWhite + "\n");
    kDrawing drawing("Sign", m_scale);
    drawing.SetProperty(kPropFile, c.file);
    auto figure = std::make_unique<formItem>(SRect(0, 10, 10, 0));
    figure->Qry_Style().SetFill(0x0000FF, 1, 0);
    SetText(*figure, "label", 0xFFFFFF);
    drawing.Exec_AddLayer("Symbol")->Exec_AddShape(std::move(figure), false);
    auto symbol = drawing.Exec_MakeSymbol(m_scale);
    ASSERT_NE(symbol, nullptr) << c.name;
    EXPECT_EQ(FillOf(*symbol), c.fill) << c.name;
    EXPECT_EQ(TextColourOf(*symbol), c.text) << c.name;
  }
}

TEST_F(DrawingSymbol, WhiteFillingOfTapesAndGroups)
{
  TempProfile profile("[Visual]\nSymbolFillWhite=1\n");
  AddToSymbol(std::make_unique<kLnTp>());
  auto tape = m_drawing.Exec_MakeSymbol(m_scale);
  ASSERT_NE(tape, nullptr);
  viColor line;
  // A tape shows white filling through its line colour, not through a fill.
  ASSERT_TRUE(tape->Qry_Style().Qry_LineColor(line));
  EXPECT_EQ(line.Qry_RGB(), 0xFFFFFFu);

  kDrawing groups("Group", m_scale);
  kLayer* layer = groups.Exec_AddLayer("Symbol");
  // The fill is set on the layer and not on the shapes. Two shapes make a group symbol, and the
  // fake group notes that it was asked to fill itself white.
  layer->Qry_Style().SetFill(0x00FF00, 1, 0);
  layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 30, 10, 20)), false);
  auto group = groups.Exec_MakeSymbol(m_scale);
  auto* symbol = dynamic_cast<kRSymb*>(group.get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(symbol->filledWhite);
}

TEST_F(DrawingSymbol, StreetTakesTheDefaultLaneWidth)
{
  TempProfile profile("[StreetDefaults]\nTravelLaneWidth=12 ft\n[Visual]\nSymbolFillWhite=1\n");
  AddToSymbol(std::make_unique<kStrt>(SRect(0, 10, 100, 0)));
  auto street = m_drawing.Exec_MakeSymbol(m_scale);
  ASSERT_NE(dynamic_cast<kStrt*>(street.get()), nullptr);
  // The profile's 12 ft become 12 * 100 = 1200 logical units, as the fixture's scale has 100 units
  // to a foot.
  EXPECT_EQ(m_lanes.widths, std::vector<std::int32_t>{1200});
  street = m_drawing.Qry_DragSymbol(m_scale);
  ASSERT_NE(street, nullptr);
  // Made, and dragged: the drag image gives the width again.
  EXPECT_EQ(m_lanes.widths, (std::vector<std::int32_t>{1200, 1200, 1200}));
}

TEST_F(DrawingSymbol, DragImageLayerWithContentDragsItsOwnPicture)
{
  TempProfile profile;
  AddToSymbol(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)));
  AddToSymbol(std::make_unique<FakeMember>(SRect(0, 30, 10, 20)));
  kLayer* drag = m_drawing.Exec_AddLayer("Drag Image");
  auto dragged = m_drawing.Qry_DragSymbol(m_scale);
  auto* fromSymbol = dynamic_cast<kRSymb*>(dragged.get());
  ASSERT_NE(fromSymbol, nullptr) << "an empty drag layer is passed over";
  EXPECT_EQ(fromSymbol->members.size(), 2u);
  EXPECT_TRUE(fromSymbol->filledWhite);

  // This value in the Symbol layer's property 21 keeps the dragged group from being filled white,
  // though the shapes are unchanged.
  m_symbolLayer->SetProperty(kPropClass, "ERS");
  dragged = m_drawing.Qry_DragSymbol(m_scale);
  ASSERT_NE(dynamic_cast<kRSymb*>(dragged.get()), nullptr);
  EXPECT_FALSE(static_cast<kRSymb&>(*dragged).filledWhite);

  drag->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 5, 5, 0)), false);
  drag->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 5, 5, 0)), false);
  // Reset, so that the missing white fill below comes from the drag picture itself and not from
  // the layer's property.
  m_symbolLayer->SetProperty(kPropClass, "");
  dragged = m_drawing.Qry_DragSymbol(m_scale);
  auto* picture = dynamic_cast<kRSymb*>(dragged.get());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->members.size(), 2u);
  EXPECT_FALSE(picture->filledWhite);
}

TEST_F(DrawingSymbol, WorkbookSymbolsComeFromTheFirstDrawing)
{
  TempProfile profile;
  kWrkBk workbook;
  // A workbook without drawings gives null for both kinds of symbol.
  EXPECT_EQ(workbook.Qry_FirstDrawingSymbol(m_scale), nullptr);
  EXPECT_EQ(workbook.Qry_FirstDrawingDragSymbol(m_scale), nullptr);
  auto first = std::make_unique<kDrawing>("First", m_scale);
  kLayer* symbol = first->Exec_AddLayer("Symbol");
  symbol->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), false);
  symbol->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 30, 10, 20)), false);
  // A tape comes first on this layer and on no other, so finding one at index 0 proves that the
  // drag picture was used and that the order of members was kept.
  first->Exec_AddLayer("Drag Image")->Exec_AddShape(std::make_unique<kLnTp>(), false);
  first->Qry_Layer("Drag Image")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 5, 5, 0)), false);
  workbook.Exec_AppendDrawing(std::move(first));
  workbook.Exec_AppendDrawing(std::make_unique<kDrawing>("Second", m_scale));
  auto made = workbook.Qry_FirstDrawingSymbol(m_scale);
  ASSERT_NE(dynamic_cast<kRSymb*>(made.get()), nullptr);
  // Property 8 was not set on this drawing, so nothing stands before the separator.
  EXPECT_EQ(made->Qry_Property(kPropSource), "\\First");
  auto dragged = workbook.Qry_FirstDrawingDragSymbol(m_scale);
  auto* picture = dynamic_cast<kRSymb*>(dragged.get());
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->members.size(), 2u);
  EXPECT_NE(dynamic_cast<kLnTp*>(picture->members[0].get()), nullptr);

  const kDgmScale metric(kDgmScale::kPageCentimetre, kDgmScale::kMetre, 100.0, 100);
  // Changes the unit from feet to metres in both drawings, including the second one, which has no
  // layers.
  workbook.Exec_SetScaleAll(metric);
  for (int i = 0; i < workbook.Qry_DrawingCount(); ++i)
    EXPECT_EQ(workbook.Qry_DrawingAt(i)->Qry_Scale().Qry_WorldUnit(), kDgmScale::kMetre) << i;
}

struct ExtentCase {
  const char* sceneType;
  double inches;
};

class DrawingSizes : public ::testing::Test {
protected:
  ScopedSymbolShapes m_shapes;
  kDgmScale m_scale{kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 100};
  kDrawing m_drawing{"d", m_scale};
};

TEST_F(DrawingSizes, DefaultExtentByScene)
{
  // Scene types outside the table's special ones, among them 0, -3 and 11, fall back to 2 inches.
  // The expected value goes through the same scale conversion, so the rows hold plain inches.
  const ExtentCase cases[] = {{"1", 2},  {"2", 12}, {"3", 240}, {"4", 2},  {"5", 48}, {"9", 6},
                              {"10", 2}, {"0", 2},  {"7", 2},   {"-3", 2}, {"11", 2}};
  for (const ExtentCase& c : cases) {
    m_drawing.SetProperty(kPropSceneType, c.sceneType);
    EXPECT_EQ(m_drawing.Qry_DefaultExtent(), m_scale.UnitsToLogical(c.inches, kDgmScale::kInch)) << c.sceneType;
  }
  // 240 in are 20 ft: 2000 logical units at a foot per 100.
  m_drawing.SetProperty(kPropSceneType, "3");
  EXPECT_EQ(m_drawing.Qry_DefaultExtent(), 2000);
}

TEST_F(DrawingSizes, SymbolExtentIsAFifthOfItsLargerSide)
{
  // By scene type alone the extent would be 6 in, or 50 units. The content of the Symbol layer
  // takes precedence: its larger side is 1000, and 1000 / 5 = 200.
  m_drawing.SetProperty(kPropSceneType, "9");
  m_drawing.Exec_AddLayer("Symbol")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 400, 1000, 0)), false);
  EXPECT_EQ(m_drawing.Qry_DefaultExtent(), 200);
}

TEST_F(DrawingSizes, HitTolerance)
{
  m_drawing.SetProperty(kPropSceneType, "3");
  // Without shapes the tolerance is a twentieth of the default extent: 2000 / 20 = 100.
  EXPECT_EQ(m_drawing.Qry_HitTolerance(), 2000 / 20);
  kLayer* layer = m_drawing.Exec_AddLayer("Layer");
  layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 40, 150, 0)), false);
  // With content the results fit a hundredth of the larger side, rounded down: 150 / 100 gives 1,
  // and 99 / 100 below gives 0.
  EXPECT_EQ(m_drawing.Qry_HitTolerance(), 1);
  kDrawing small("s", m_scale);
  small.Exec_AddLayer("Layer")->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 99, 10, 0)), false);
  EXPECT_EQ(small.Qry_HitTolerance(), 0);
}

TEST_F(DrawingSizes, NewDimensionLineSpansTheDefaultExtent)
{
  // Scene type 5 has an extent of 48 in, which is 4 ft or 400 units, so the line runs from the
  // origin to x = 400.
  m_drawing.SetProperty(kPropSceneType, "5");
  auto line = m_drawing.Qry_NewDimensionLine(7);
  auto* arc = dynamic_cast<ArcLine*>(line.get());
  ASSERT_NE(arc, nullptr);
  EXPECT_EQ(arc->from, SPoint(0, 0));
  EXPECT_EQ(arc->to, SPoint(400, 0));
  EXPECT_EQ(arc->setupLayer, 7u);
  EXPECT_EQ(arc->setupDrawing, &m_drawing);
}

// One row of the attribute table: the property numbers and the pairs of flag bit and flag set
// expected for a scene type. Both lists are compared in order, so a changed sequence fails as well
// as a changed entry.
struct AttribCase {
  const char* sceneType;
  std::vector<WORD> properties;
  std::vector<std::pair<std::uint32_t, int>> flags;
};

TEST_F(DrawingSizes, AttributeIdsByScene)
{
  const AttribCase cases[] = {
      {"1",
       {114, 82, 77, 75, 78, 1015, 1024, 18, 19, 1101, 1022, 504, 1012, 1013, 1021, 1014, 1016, 1010, 1011, 1004, 1005},
       {{0x4000000, 1}, {0x2000, 1}, {0x10000000, 1}, {2, 2}, {32, 2}, {4, 2}, {64, 2}, {128, 2}, {8, 2}}},
      {"3", {82, 77, 75, 78, 1004, 1005, 27, 45, 46, 47, 48, 7, 8, 9, 19, 30, 31}, {{8, 2}, {1, 2}}},
      {"9", {82, 77, 75, 78, 1004, 1005}, {{8, 2}}},
  };
  for (const AttribCase& c : cases) {
    m_drawing.SetProperty(kPropSceneType, c.sceneType);
    // Starts with an entry already in the list, which proves that the call appends and does not
    // replace what the caller collected before.
    std::vector<WORD> properties{1};
    std::vector<ShapeFlagRow> flags;
    m_drawing.Qry_AttribIds("ignored", properties, flags);
    std::vector<WORD> expected{1};
    expected.insert(expected.end(), c.properties.begin(), c.properties.end());
    EXPECT_EQ(properties, expected) << c.sceneType;
    std::vector<std::pair<std::uint32_t, int>> got;
    for (const ShapeFlagRow& row : flags) {
      got.emplace_back(row.bit, row.flagSet);
      // The wording of the names is left open; they just must not be empty.
      EXPECT_FALSE(row.name.empty()) << c.sceneType << " " << row.bit;
    }
    EXPECT_EQ(got, c.flags) << c.sceneType;
  }
}
}  // namespace
}  // namespace drawing_symbol_test
