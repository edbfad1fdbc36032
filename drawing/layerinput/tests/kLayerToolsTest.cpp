/*
 * Sends tool command ids to a drawing layer and checks the pending shape that results, with its
 * recorded tool, selection effect, style, flags and properties. The fixture replaces the installed
 * tool makers with fakes whose labels name what was asked for, adds a layer with one member, and
 * puts the former makers back at the end. Run hands an event straight to the layer, and Kind turns
 * the pending shape into text to compare. Tests that depend on settings write the profile before
 * sending the command that reads them. The last test builds its own application around a failing
 * symbol catalogue instead.
 */
#include "core/app/CAppCommon.h"
#include "core/seams/libraries/ISymbolMgr.h"
#include "core/seams/module/ModuleHooks.h"
#include "drawing/commands/kCmdMachine.h"
#include "drawing/drawings/kDrawing.h"
#include "drawing/layers/kLayer.h"
#include "drawing/layerservices/ToolShapeServices.h"
#include "drawing/tests/DrawingWindowTest.h"
#include "drawing/tests/LayerFakes.h"
#include "drawing/tests/SymbolShapeFakes.h"
#include "geometry/figures/closed/cfCirc.h"
#include "geometry/figures/closed/cfCrossWalk.h"
#include "geometry/figures/closed/cfEllip.h"
#include "geometry/figures/closed/cfPolyg.h"
#include "geometry/figures/closed/cfRectCrop.h"
#include "geometry/figures/closed/cfRectLasso.h"
#include "geometry/figures/closed/cfSq.h"
#include "geometry/figures/closed/kRectEllipses.h"
#include "geometry/figures/input/InputEvents.h"
#include "geometry/figures/input/TouchScreenMode.h"
#include "geometry/figures/outline/olArc.h"
#include "geometry/figures/outline/olLn.h"
#include "geometry/figures/outline/olPolyArc.h"
#include "shapes/kinds/kCfTxt.h"
#include "shapes/kinds/kCfWrap.h"
#include "shapes/kinds/kCmdBtn.h"
#include "shapes/kinds/kLasso.h"
#include "shapes/kinds/kRSect.h"
#include "shapes/styles/ksFill.h"
#include "shapes/styles/ksText.h"
#include "tests/support/LogCapture.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string_view>

namespace layer_tools_test {
namespace {

// A shape of a later subsystem as the fake tool services make it: its label says what it is.
class ToolShape : public FakeMember {
public:
  ToolShape(std::string label, UINT typeNameId, std::string typeName = {})
      : label(std::move(label)), typeNameId(typeNameId), typeName(std::move(typeName))
  {}
  UINT Qry_TypeNameId() const override { return typeNameId; }
  std::string Qry_TypeName() const override { return typeName; }
  std::string label;
  UINT typeNameId;
  std::string typeName;
  std::int32_t size = 0;
  BYTE flag = 0;
};

// A line shape with fixed end points. The figure given to the line maker is not kept; its kind
// survives in the label, and the type name id is what the maker chose for that kind.
class ToolLine : public kLnWrap {
public:
  ToolLine(std::string label, UINT typeNameId)
      : kLnWrap(SPoint(0, 0), SPoint(5, 0)), label(std::move(label)), typeNameId(typeNameId)
  {}
  UINT Qry_TypeNameId() const override { return typeNameId; }
  std::string Qry_TypeName() const override { return "line"; }
  std::string label;
  UINT typeNameId;
};

// The first matching cast wins, so a class deriving from another one in this list has to be tested
// before its base. A null figure fails each cast and ends as "?".
std::string FigureKind(const kFigure* figure)
{
  if (dynamic_cast<const cfRectLasso*>(figure))
    return "cfRectLasso";
  if (dynamic_cast<const cfRectCrop*>(figure))
    return "cfRectCrop";
  if (dynamic_cast<const cfSq*>(figure))
    return "cfSq";
  if (dynamic_cast<const cfCrossWalk*>(figure))
    return "cfCrossWalk";
  if (dynamic_cast<const cfCirc*>(figure))
    return "cfCirc";
  if (dynamic_cast<const cfEllip*>(figure))
    return "cfEllip";
  if (dynamic_cast<const cfPolyg*>(figure))
    return "cfPolyg";
  if (dynamic_cast<const cfRect*>(figure))
    return "cfRect";
  if (dynamic_cast<const olArc*>(figure))
    return "olArc";
  if (dynamic_cast<const olPolyArc*>(figure))
    return "olPolyArc";
  if (dynamic_cast<const olLn*>(figure))
    return "olLn";
  return "?";
}

// What the pending shape is: the fake's label, or the class with the closed figure it wraps.
std::string Kind(const kShape* shape)
{
  // "none" is the text the tests expect when the layer is idle.
  if (shape == nullptr)
    return "none";
  if (const auto* tool = dynamic_cast<const ToolShape*>(shape))
    return tool->label;
  if (const auto* line = dynamic_cast<const ToolLine*>(shape))
    return line->label;
  if (dynamic_cast<const kLasso*>(shape))
    return "kLasso";
  if (dynamic_cast<const kRSect*>(shape))
    return "kRSect";
  if (dynamic_cast<const kCfTxt*>(shape))
    return "kCfTxt";
  if (dynamic_cast<const kCmdBtn*>(shape))
    return "kCmdBtn";
  // The wrapped figure is named too, since many tools arm the same wrapper: a circle gives
  // "kCfWrap cfCirc", a square "kCfWrap cfSq".
  if (const auto* closed = dynamic_cast<const kCfWrap*>(shape))
    return "kCfWrap " + FigureKind(closed->Qry_Figure());
  return "other";
}

// The tools' makers, one set per installing subsystem.
struct ToolShapes {
  LineToolShapes lines;
  CalloutToolShapes callouts;
  StreetToolMaker street;
  CraterToolMaker crater;
  SymbolOfMaker symbolOf;
  StructureToolMaker structure;
};

// Installs the makers and returns the ones they replace.
ToolShapes Install(ToolShapes tools)
{
  // The results fill the aggregate by position, so these calls must stay in the order of the
  // struct's fields. Passing the returned set to Install again undoes the exchange.
  return {InstallLineToolShapes(std::move(tools.lines)),   InstallCalloutToolShapes(std::move(tools.callouts)),
          InstallStreetToolMaker(std::move(tools.street)), InstallCraterToolMaker(std::move(tools.crater)),
          InstallSymbolOfMaker(std::move(tools.symbolOf)), InstallStructureToolMaker(std::move(tools.structure))};
}

ToolShapes FakeTools()
{
  ToolShapes tools;
  tools.lines.makeLine = [](std::unique_ptr<outlineFigure> figure) -> std::unique_ptr<kShape> {
    const std::string kind = FigureKind(figure.get());
    // The id follows the figure, so connected lines and the highlighter, both olPolyArc, share
    // 5423. The switch-off test depends on that.
    const UINT id = kind == "olArc" ? 5018 : kind == "olPolyArc" ? 5423 : 5385;
    return std::make_unique<ToolLine>("line " + kind, id);
  };
  tools.lines.makeTape = [](const SPoint&, const SPoint&) -> std::unique_ptr<kShape> {
    return std::make_unique<ToolShape>("tape", 5398);
  };
  tools.lines.makeParking = [](const SPoint&, const SPoint&, std::int32_t, std::int32_t) -> std::unique_ptr<kShape> {
    return std::make_unique<ToolShape>("parking", 5420);
  };
  // Lanes and shoulders go into the label so that a test can see the arguments: 2 lanes with
  // shoulders give "street 2 with shoulders".
  tools.street = [](int lanes, std::int32_t, bool shoulders, std::int32_t) -> std::unique_ptr<kShape> {
    return std::make_unique<ToolShape>("street " + std::to_string(lanes) + (shoulders ? " with shoulders" : ""), 5603);
  };
  tools.lines.makeStripe = [](std::unique_ptr<olPolyArc>) -> std::unique_ptr<kShape> {
    return std::make_unique<ToolShape>("stripe", 5171);
  };
  tools.callouts.makeCallout = [](std::unique_ptr<olLn>) -> std::unique_ptr<kShape> {
    return std::make_unique<ToolShape>("callout", 5802, "callout");
  };
  // The pointer cast lets this answer false for other shapes. The callout functions below cast to
  // a reference, which throws std::bad_cast unless the shape is a ToolShape.
  tools.callouts.isCallout = [](const kShape& shape) {
    const auto* tool = dynamic_cast<const ToolShape*>(&shape);
    return tool != nullptr && tool->label == "callout";
  };
  tools.callouts.setCalloutFlag = [](kShape& shape, BYTE flag) { dynamic_cast<ToolShape&>(shape).flag = flag; };
  tools.callouts.calloutSize = [](const kShape& shape) { return dynamic_cast<const ToolShape&>(shape).size; };
  tools.callouts.setCalloutSize = [](kShape& shape, std::int32_t size) { dynamic_cast<ToolShape&>(shape).size = size; };
  tools.crater = [](const SRect&, double) -> std::unique_ptr<kShape> {
    return std::make_unique<ToolShape>("crater", 33832, "crater tool");
  };
  // Takes ownership of the inner shape and keeps just its description, so a wrapped star reads
  // "symbol of kCfWrap cfPolyg".
  tools.symbolOf = [](std::unique_ptr<kShape> shape) -> std::unique_ptr<kShape> {
    return std::make_unique<ToolShape>("symbol of " + Kind(shape.get()), 33833, "symbol");
  };
  tools.structure = []() -> std::unique_ptr<kShape> { return std::make_unique<ToolShape>("structure", 5026); };
  return tools;
}

// Each test starts with layer "A" active, the fake makers installed and one member in the layer
// whose selection can be watched.
class LayerToolsTest : public DrawingWindowTest {
protected:
  LayerToolsTest()
  {
    // The star is a polygon made by the closed kinds' makers.
    RegisterClosedFigureKinds();
    // The makers are shared beyond this object, so the replaced set is kept for the destructor to
    // put back. Otherwise later tests would run with these fakes.
    m_tools = Install(FakeTools());
    layer = drawing.Exec_AddLayer("A");
    drawing.Exec_ActivateLayer("A");
    machine.Exec_PushPath(layer->Qry_Id());
    // The id is kept rather than a pointer; Member looks the shape up again on each call.
    member = layer->Exec_AddShape(std::make_unique<FakeMember>(SRect(0, 10, 10, 0)), true);
  }
  ~LayerToolsTest() override { Install(m_tools); }

  // The texts are the command's arguments, so {"7"} makes "7" the first one. The event goes
  // directly to the layer, and the machine is passed along for commands.
  void Run(UINT command, std::array<std::string, 5> texts = {})
  {
    event_cmd event(&context, command, std::move(texts));
    layer->Ntfy_event(event, machine);
  }
  // The profile's whole text, read afresh by every setting read.
  void WriteProfile(std::string_view text)
  {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next command. Truncation drops the sections of an earlier call, and binary mode keeps each
    // \r\n as written.
    std::ofstream(profile.File(), std::ios::binary | std::ios::trunc) << text;
  }
  std::string Pending() const { return Kind(layer->Qry_PendingShape()); }
  kShape* Member()
  {
    kShape* found = nullptr;
    layer->Qry_Shapes().Qry_FindById(member, found);
    return found;
  }
  bool MemberSelected() const { return layer->Qry_Shapes().Qry_IsSelected(member); }

  kLayer* layer = nullptr;
  DWORD member = 0;
  kCmdMachine machine{&drawing};

private:
  ToolShapes m_tools;
};

TEST_F(LayerToolsTest, EachToolArmsItsShapeWithItsRecordedToolAndSelection)
{
  // The recorded tool is a separate column because it can differ from the command sent: 33828 is
  // recorded as 33816, and 40002 as 33817. The two lasso rows, 33810 and 33831, keep the
  // selection.
  struct Row {
    UINT id;
    const char* kind;
    std::int32_t recorded;
    bool deselects;
  };
  const std::vector<Row> rows = {
      {33801, "line olArc", 33801, true},
      {33803, "callout", 33803, true},
      {33804, "kCfWrap cfCirc", 33804, true},
      {33805, "kCmdBtn", 33805, true},
      {33806, "kCfWrap cfCrossWalk", 33806, true},
      {33808, "kCfWrap cfEllip", 33808, true},
      {33810, "kCfWrap cfRectLasso", 33810, false},
      {33811, "line olLn", 33811, true},
      {33812, "tape", 33812, true},
      {33815, "parking", 33815, true},
      {33816, "line olPolyArc", 33816, true},
      {33817, "kCfWrap cfPolyg", 33817, true},
      {33818, "kCfWrap cfRect", 33818, true},
      {33820, "kCfWrap cfSq", 33820, true},
      {33821, "street 2 with shoulders", 33821, true},
      {33822, "stripe", 33822, true},
      {33824, "kCfTxt", 33824, true},
      {33828, "line olPolyArc", 33816, true},
      {33829, "structure", 33829, true},
      {33830, "kCfWrap cfRectCrop", 33830, true},
      {33831, "kLasso", 33831, false},
      {33832, "crater", 33832, true},
      {33833, "symbol of kCfWrap cfPolyg", 33833, true},
      {40002, "kRSect", 33817, true},
  };
  for (const Row& row : rows) {
    // Starting idle keeps a row from switching off or replacing the shape of the row before. The
    // member is selected again because most rows drop the selection.
    layer->Exec_ClearPendingShape();
    layer->Qry_Shapes().Exec_Select(*Member());
    Run(row.id);
    EXPECT_EQ(Pending(), row.kind) << row.id;
    EXPECT_EQ(layer->Qry_PendingTool(), row.recorded) << row.id;
    EXPECT_EQ(MemberSelected(), !row.deselects) << row.id;
  }
  // The one member is the fixture's own. Arming 24 tools adds nothing to the layer and leaves the
  // machine's command count at zero.
  EXPECT_EQ(layer->Qry_Shapes().Qry_Members().size(), 1u) << "a pending shape is never a member";
  EXPECT_EQ(machine.Qry_CmdCount(), 0u);
}

TEST_F(LayerToolsTest, TheSameToolAgainSwitchesItOffAndAnotherReplacesIt)
{
  Run(33811);
  Run(33811);
  EXPECT_EQ(Pending(), "none") << "the line tool twice leaves the layer idle";
  Run(33811);
  EXPECT_EQ(Pending(), "line olLn") << "a third time arms it again";
  // Selecting the member first shows that replacing a pending shape also drops the selection, as
  // arming from idle does.
  layer->Qry_Shapes().Exec_Select(*Member());
  Run(33818);
  EXPECT_EQ(Pending(), "kCfWrap cfRect");
  EXPECT_FALSE(MemberSelected());

  // The highlighter replaces the rectangle left from above, then the connected lines tool finds a
  // shape with its own type name id and clears it instead of arming.
  Run(33828);
  Run(33816);
  EXPECT_EQ(Pending(), "none") << "connected lines switch the highlighter off (type name id 5423)";
  Run(33816);
  Run(33828);
  EXPECT_EQ(Pending(), "none") << "and the other way round";

  // The layer is idle here, so the first call arms the callout and the second one clears it.
  Run(33803);
  Run(33803);
  EXPECT_EQ(Pending(), "none") << "the callout compares the pending tool";
  Run(33805);
  Run(33805);
  EXPECT_EQ(Pending(), "kCmdBtn") << "the command button is always replaced";
}

TEST_F(LayerToolsTest, AFactoryWithoutAShapeArmsNothing)
{
  // Empties every maker. The set returned here can be dropped because the fixture still holds the
  // original makers for its destructor.
  Install({});
  // The rectangle needs none of the installed makers and arms. The line tool then removes it
  // before its own maker yields nothing, so the layer ends idle.
  Run(33818);
  Run(33811);
  EXPECT_EQ(Pending(), "none") << "the rectangle went, no line came";
  Run(33807);
  EXPECT_EQ(Pending(), "none") << "no dimension line without the line shapes";
}

TEST_F(LayerToolsTest, LengthsFallBackWhenTheirTextDoesNotParse)
{
  // "wide" is no length, so the stripe gets the fallback of 5, while "2 in" parses and is
  // converted through the drawing's scale.
  WriteProfile("[StreetDefaults]\r\nStripeWidth=wide\r\nCrossWalkLineWidth=2 in\r\n[StructDefaults]\r\nWallWidth=\r\n");
  Run(33822);
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Style().Qry_RawProfile(), 5);
  Run(33829);
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Style().Qry_RawProfile(), 5);
  Run(33806);
  kShape* crosswalk = layer->Qry_PendingShape();
  EXPECT_EQ(crosswalk->Qry_Style().Qry_RawProfile(), drawing.Qry_Scale().UnitsToLogical(2.0, kDgmScale::kInch));
  EXPECT_NE(crosswalk->Qry_Flag(5, 0x10), 0u);
}

TEST_F(LayerToolsTest, TheHighlighterIsYellowAndSixPixelsWide)
{
  Run(33828);
  kShape* line = layer->Qry_PendingShape();
  viColor colour;
  ASSERT_TRUE(line->Qry_Style().Qry_LineColor(colour));
  // Red is in the lowest byte, so 0xFFFF is red 255, green 255 and blue 0, which is yellow.
  EXPECT_EQ(colour.Qry_RGB(), 0xFFFFu);
  // A pixel is a third of the hit tolerance, so a tolerance of 9 gives a pixel of 3 and a line
  // width of 18. The cast to WORD cuts off any fraction.
  const double pixel = context.Qry_HitTolerance() / 3.0;
  EXPECT_EQ(line->Qry_Style().Qry_RawProfile(), static_cast<WORD>(6.0 * pixel));
  EXPECT_NE(line->Qry_Flag(4, 0x10), 0u);
}

TEST_F(LayerToolsTest, AreaCropZoomAndStarCarryTheirMarks)
{
  Run(40002);
  const ksFill* fill = layer->Qry_PendingShape()->Qry_Style().Qry_Fill();
  ASSERT_NE(fill, nullptr);
  viColor colour;
  ASSERT_TRUE(layer->Qry_PendingShape()->Qry_Style().Qry_FillColor(colour));
  // Read from the lowest byte up, this is red 166, green 202 and blue 240, a light blue.
  EXPECT_EQ(colour.Qry_RGB(), 0xF0CAA6u);
  EXPECT_EQ(fill->Qry_Type(), 106);
  Run(33830, {"7"});
  // The mask picks out one bit, so other edit state bits may be set without failing the test.
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_EditState() & 0x200, 0x200u);
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Property(11001), "7");
  Run(33810);
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_EditState() & 0x1, 0x1u);
  Run(33833);
  // The property is read from the shape that the symbol maker returned. The fake has already
  // destroyed the polygon inside, so a mark set on the polygon alone would not be found.
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Property(25), "PREDRAWSTAR");
}

TEST_F(LayerToolsTest, TheCalloutGetsItsNoteWithoutACommandAndIsNoMember)
{
  Run(33803);
  // The cast succeeds because the fake maker built the shape, which gives access to the flag and
  // size set through the callout functions.
  auto* callout = dynamic_cast<ToolShape*>(layer->Qry_PendingShape());
  ASSERT_NE(callout, nullptr);
  EXPECT_EQ(callout->flag, 1);
  EXPECT_EQ(callout->size, drawing.Qry_HitTolerance());
  // The line width is a fifth of the callout size: a tolerance of 50 gives size 50 and width 10.
  EXPECT_EQ(callout->Qry_Style().Qry_RawProfile(), drawing.Qry_HitTolerance() / 5);
  ASSERT_NE(callout->Qry_Style().Qry_Text(), nullptr);
  EXPECT_EQ(callout->Qry_Style().Qry_Text()->Qry_String(), "(new note)");
  EXPECT_EQ(layer->Qry_Shapes().Qry_Members().size(), 1u);
  EXPECT_EQ(machine.Qry_CmdCount(), 0u);
}

TEST_F(LayerToolsTest, LassoExportWidthFollowsTheSceneType)
{
  WriteProfile("[LassoOutput]\r\nLineWidth_Person=1 in\r\nLineWidth_Form=junk\r\n");
  const std::int32_t tolerance = static_cast<std::int32_t>(context.Qry_HitTolerance());
  struct Case {
    const char* sceneType;
    std::int32_t width;
  };
  // Scene type "2" gets the one inch from the profile. "1" and "7" end at the hit tolerance, which
  // is cut to a whole number above to match the width.
  const std::vector<Case> cases = {
      {"2", drawing.Qry_Scale().UnitsToLogical(1.0, kDgmScale::kInch)},
      {"1", tolerance},
      {"7", tolerance},
  };
  for (const Case& c : cases) {
    // The scene type is set before the tool runs, and the old lasso is cleared, so the width
    // checked belongs to a lasso armed under this case's type.
    drawing.SetProperty(82, c.sceneType);
    layer->Exec_ClearPendingShape();
    Run(33831);
    kShape* lasso = layer->Qry_PendingShape();
    EXPECT_EQ(lasso->Qry_Style().Qry_RawProfile(), c.width) << c.sceneType;
    EXPECT_NE(lasso->Qry_Flag(1, 0x2000), 0u);
    viColor colour;
    ASSERT_TRUE(lasso->Qry_Style().Qry_LineColor(colour));
    EXPECT_EQ(colour.Qry_RGB(), 0xFF0000u);
  }
}

TEST_F(LayerToolsTest, ToolDefaultsFollowTheAttachmentsSectionAfterAnyCommand)
{
  Run(33811);
  // 12345 is none of the tool ids used here; with "1" as first argument it gives the pending shape
  // its default width. A twip is 1/1440 inch, so 15 twips are 0.75 point, and the 40 and 30 below
  // are 2 and 1.5 points.
  Run(12345, {"1"});
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Style().Qry_RawProfile(), drawing.Qry_Scale().TwipsToLogical(15));
  Run(33832);
  Run(12345, {"1"});
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Style().Qry_RawProfile(), drawing.Qry_Scale().TwipsToLogical(40));
  Run(33804);
  // The trailing space makes the argument differ from "1", so the width stays 0. The same command
  // with the exact text then sets it, which shows that the argument made the difference.
  Run(12345, {"1 "});
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Style().Qry_RawProfile(), 0) << "argument 1 must be \"1\" exactly";
  Run(12345, {"1"});
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Style().Qry_RawProfile(), drawing.Qry_Scale().TwipsToLogical(30));

  // The key begins with the text the callout fake returns from Qry_TypeName. The colour is a
  // decimal number, read back unchanged.
  WriteProfile("[Attachments]\r\ncallout_ColorLine=4660\r\n");
  Run(33803);
  Run(12345, {"1"});
  viColor colour;
  ASSERT_TRUE(layer->Qry_PendingShape()->Qry_Style().Qry_LineColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 4660u);
}

TEST_F(LayerToolsTest, EveryCommandMarksThePendingShapeOfAnImageLayer)
{
  // The mixed case shows that the layer name is matched ignoring case. The arming command itself
  // is enough to set the property.
  layer->SetLayerName("iMaGe");
  Run(33818);
  EXPECT_EQ(layer->Qry_PendingShape()->Qry_Property(4), "8404992");
}
}  // namespace
}  // namespace layer_tools_test

namespace layer_tools_test {
namespace {

TEST_F(LayerToolsTest, TheDimensionLineToolComparesThePendingTool)
{
  // Declared before the first command so that its scope covers both runs of the tool.
  ScopedSymbolShapes symbolShapes;
  Run(33807);
  ASSERT_NE(layer->Qry_PendingShape(), nullptr);
  EXPECT_EQ(layer->Qry_PendingTool(), 33807);
  EXPECT_NE(layer->Qry_PendingShape()->Qry_Flag(4, 0x8), 0u);
  // The pending tool is still 33807, so the same command clears the shape instead of arming a new
  // one.
  Run(33807);
  EXPECT_EQ(Pending(), "none");
}

TEST_F(LayerToolsTest, TheCraterShowsAStarInBoldOfTheCraterColour)
{
  WriteProfile("[Colors]\r\nCraterToolText=255\r\n");
  Run(33832);
  const ksText* text = layer->Qry_PendingShape()->Qry_Style().Qry_Text();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Qry_String(), "*");
  EXPECT_EQ(text->Qry_LogFont().lfWeight, 700);
  // A negative lfHeight asks for a character height of 400 logical units, not a cell height. The
  // weight 700 is the Windows value for bold.
  EXPECT_EQ(text->Qry_LogFont().lfHeight, -400);
  viColor colour;
  ASSERT_TRUE(text->Qry_TextColor(colour));
  EXPECT_EQ(colour.Qry_RGB(), 255u);
}

// A symbol catalogue that knows the key "known" but cannot open its document.
class BrokenSymbolMgr : public ISymbolMgr {
public:
  void CreateEngine() override {}
  void SetApplication(const std::string&) override {}
  std::int32_t Initialize(const std::string&, const std::string&, const std::string&, const std::string&) override
  {
    return 0;
  }
  bool Qry_SymbolName(const std::string& key, std::string& name) const override
  {
    // The name is filled in even for an unknown key, so a caller has to go by the returned value
    // and not by the name.
    name = "Known symbol";
    return key == "known";
  }
  bool Qry_SymbolDocument(const std::string&, std::shared_ptr<ICasebookDocument>&, std::string& error) const override
  {
    // This text must reach the log, where the test looks for it after the key "known" has been
    // found.
    error = "no such file";
    return false;
  }
};

TEST(LayerSymbolPaintTest, AnUnknownKeyOrAFailingDocumentIsLoggedAndArmsNothing)
{
  ModuleHooks hooks;
  // The hook is set before the application is constructed from the hooks, so that the failing
  // catalogue is the one it can make.
  hooks.makeSymbolMgr = [] { return std::make_unique<BrokenSymbolMgr>(); };
  CAppCommon app(hooks);
  LogCapture capture;
  kDrawing drawing("Scene", kDgmScale(kDgmScale::kPageInch, kDgmScale::kFoot, 10.0, 1000));
  kLayer* layer = drawing.Exec_AddLayer("A");
  kCmdMachine machine(&drawing);
  machine.Exec_PushPath(layer->Qry_Id());
  // "unknown" fails at the name lookup and "known" at the document, so the two passes produce the
  // two different messages searched for below.
  for (const char* key : {"unknown", "known"}) {
    event_cmd event(nullptr, 33137, {key});
    layer->Ntfy_event(event, machine);
    EXPECT_EQ(layer->Qry_PendingShape(), nullptr) << key;
  }
  const std::string text = capture.Text();
  EXPECT_NE(text.find("Error processing ID_LSYMB_PAINT cmd - SymbolInfo object invalid"), std::string::npos);
  EXPECT_NE(text.find("Error processing ID_LSYMB_PAINT cmd - Error message: no such file"), std::string::npos);
  EXPECT_NE(text.find("Layers"), std::string::npos);
}
}  // namespace
}  // namespace layer_tools_test
